// The engine's drawing on a real OpenGL ES 2 context (SDL's offscreen driver): quads, images, batches,
// blend modes, clipping, render textures, mip maps and the recovery from a lost context, read back as
// pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "HeadlessGl.h"
#include "engine/core/Engine.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/RenderTexture.h"
#include "engine/textures/Texture.h"
#include "platform/BitmapData.h"
#include "platform/sdl/GlTextureBase.h"
#include "support/EachRow.h"

using namespace vantrel;
using namespace vantrel::platform::testing;
using vantrel::platform::BitmapData;
using vantrel::testing::eachRow;

namespace {

constexpr double PI = 3.141592653589793;

// Gives each test its own headless host, engine and root sprite over a black stage, so a pixel
// that nothing has drawn on reads 0xFF000000. The root is dropped before the engine and the engine
// before the host, the reverse of the order in which SetUp makes them.
class GpuRender : public ::testing::Test {
protected:
    explicit GpuRender(bool handleLostContext = false) : mHandleLostContext(handleLostContext) {}

    void SetUp() override {
        host = makeHeadlessHost(800, 512);
        ASSERT_TRUE(host->hasGl()) << host->glError();
        // The setting is static on Engine and outlives a test, so it is written here before the
        // engine is made and put back to false in TearDown; otherwise the loss fixture's true
        // would carry over into the next test of the process.
        Engine::setHandleLostContext(mHandleLostContext);
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host->platform().stage());
        host->runFrame(); // the context arrives
        ASSERT_NE(Engine::context(), nullptr);
        root = std::dynamic_pointer_cast<Sprite>(engine->root());
        ASSERT_NE(root, nullptr);
        engine->stage().setColor(0x000000);
    }

    void TearDown() override {
        root.reset();
        engine.reset();
        Engine::setHandleLostContext(false);
        host.reset();
    }

    // The stage drawn and read back.
    std::shared_ptr<BitmapData> draw() { return engine->stage().drawToBitmapData(); }

    // Pixels are packed as 0xAARRGGBB: 0xFFFF8000 gives red 255, green 128 and blue 0.
    static int red(uint32_t p) { return int((p >> 16) & 0xFF); }
    static int green(uint32_t p) { return int((p >> 8) & 0xFF); }
    static int blue(uint32_t p) { return int(p & 0xFF); }

    std::unique_ptr<platform::SdlHost> host;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Sprite> root;

private:
    bool mHandleLostContext;
};

class GpuRenderAfterLoss : public GpuRender {
protected:
    GpuRenderAfterLoss() : GpuRender(true) {}
};

std::shared_ptr<Quad> quadAt(double x, double y, double w, double h, uint32_t color) {
    auto quad = std::make_shared<Quad>(w, h, color);
    quad->setPosition(x, y);
    return quad;
}

} // namespace

TEST_F(GpuRender, HalfTransparentRedOverBlackReadsAbout128) {
    auto quad = quadAt(0, 0, 800, 512, 0xFF0000);
    quad->setAlpha(0.5);
    root->addChild(quad);
    auto picture = draw();
    const uint32_t p = picture->getPixel32(400, 256);
    // Half of 255 over black is 127.5, so the margin of 2 takes in rounding either way; green and
    // blue get nothing from either layer and are compared exactly.
    EXPECT_NEAR(red(p), 128, 2);
    EXPECT_EQ(green(p), 0);
    EXPECT_EQ(blue(p), 0);
}

TEST_F(GpuRender, QuadsLandOnThePixelsTheirMatricesGive) {
    // Scaled: x 100..140, y 50..60. Turned a quarter clockwise about its origin at (300, 100): the
    // 20 x 10 quad covers x 290..300, y 100..120.
    auto scaled = quadAt(100, 50, 20, 10, 0xFF0000);
    scaled->setScaleX(2);
    auto turned = quadAt(300, 100, 20, 10, 0x00FF00);
    // A quarter turn takes a local point (x, y) to (300 - y, 100 + x), so the 20 of width runs
    // down from y 100 and the 10 of height runs left from x 300.
    turned->setRotation(PI / 2);
    root->addChild(scaled);
    root->addChild(turned);
    auto picture = draw();
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {
        {100, 50, 0xFFFF0000}, {139, 59, 0xFFFF0000}, {99, 55, 0xFF000000},  {140, 55, 0xFF000000},
        {120, 49, 0xFF000000}, {120, 60, 0xFF000000}, {290, 100, 0xFF00FF00}, {299, 119, 0xFF00FF00},
        {289, 110, 0xFF000000}, {300, 110, 0xFF000000}, {295, 120, 0xFF000000}, {295, 99, 0xFF000000},
    };
    // The probes sit on both sides of the edges: x 139 is the last red column of the scaled quad
    // and x 140 is already stage, because a range such as 100..140 leaves its upper end out.
    for (const auto& p : probes) EXPECT_EQ(picture->getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;
}

TEST_F(GpuRender, ClipRectanglesCutFromTheTopLeft) {
    auto clipped = std::make_shared<Sprite>();
    // The rectangle is x, y, width, height, so the quad shows at x 10..39 and y 20..59. A clip
    // measured from the bottom of the 512-pixel stage would land on rows 452..491 and fail the
    // first probe.
    clipped->setClipRect(Rectangle(10, 20, 30, 40));
    clipped->addChild(quadAt(0, 0, 800, 512, 0xFF0000));
    root->addChild(clipped);
    auto picture = draw();
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {{10, 20, 0xFFFF0000}, {39, 59, 0xFFFF0000}, {9, 20, 0xFF000000},
                  {40, 30, 0xFF000000}, {20, 19, 0xFF000000}, {20, 60, 0xFF000000}};
    for (const auto& p : probes) EXPECT_EQ(picture->getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;
}

TEST_F(GpuRender, RenderTexturesAreUprightAndClippedFromTheirTopLeft) {
    auto texture = std::make_shared<RenderTexture>(64, 64, false);
    auto marks = std::make_shared<Sprite>();
    marks->addChild(quadAt(0, 0, 16, 8, 0xFF0000));   // top left
    marks->addChild(quadAt(0, 56, 64, 8, 0x00FF00));  // bottom row
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rectangle(40, 0, 8, 16));
    clipped->addChild(quadAt(0, 0, 64, 64, 0x0000FF)); // only x 40..48, y 0..16
    marks->addChild(clipped);
    texture->draw(marks.get());

    auto image = std::make_shared<Image>(texture);
    // A texture pixel (x, y) lands on stage pixel (100 + x, 100 + y): the green row that starts at
    // y 56 is looked for at 156. A picture upside down would have green at the top instead.
    image->setPosition(100, 100);
    // Without smoothing an edge pixel takes one texel's colour and is not mixed with its
    // neighbour, which the exact comparisons at x 115 and 116 need.
    image->setSmoothing("none");
    root->addChild(image);
    auto picture = draw();
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {
        {100, 100, 0xFFFF0000}, {115, 107, 0xFFFF0000}, {116, 100, 0xFF000000}, {100, 108, 0xFF000000},
        {100, 156, 0xFF00FF00}, {163, 163, 0xFF00FF00}, {100, 155, 0xFF000000}, {140, 100, 0xFF0000FF},
        {147, 115, 0xFF0000FF}, {148, 100, 0xFF000000}, {140, 116, 0xFF000000}, {139, 100, 0xFF000000},
    };
    for (const auto& p : probes) EXPECT_EQ(picture->getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;
}

TEST_F(GpuRender, PersistentRenderTexturesKeepEarlierDrawings) {
    auto persistent = std::make_shared<RenderTexture>(32, 32);
    auto transient = std::make_shared<RenderTexture>(32, 32, false);
    auto first = quadAt(0, 0, 8, 8, 0xFF0000), second = quadAt(16, 16, 8, 8, 0x00FF00);
    // Both textures get the same two drawings, one call each. The first keeps red and green; the
    // one made with false holds what the last call drew, so its red corner, at x 102 after the
    // shift by 100, reads as the black stage.
    for (auto* t : {persistent.get(), transient.get()}) {
        t->draw(first.get());
        t->draw(second.get());
    }
    auto a = std::make_shared<Image>(persistent), b = std::make_shared<Image>(transient);
    b->setX(100);
    root->addChild(a);
    root->addChild(b);
    auto picture = draw();
    EXPECT_EQ(picture->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(18, 18), 0xFF00FF00u);
    EXPECT_EQ(picture->getPixel32(102, 2), 0xFF000000u);
    EXPECT_EQ(picture->getPixel32(118, 18), 0xFF00FF00u);
}

TEST_F(GpuRender, MipChainsAreComplete) {
    struct Case {
        int width, height;
    } cases[] = {{256, 64}, {100, 60}};
    // One size has powers of two on both sides and the other does not. At a sixteenth, 100 x 60
    // covers about 6 x 4 pixels, so pixel (1, 1) is still inside. The ASSERT ends this row's
    // lambda, not the whole test.
    eachRow(cases, [&](const auto& c) {
        auto bitmap = std::make_shared<BitmapData>(c.width, c.height, true, 0xFF00FF00);
        auto texture = Texture::fromBitmapData(bitmap, true);
        auto* base = dynamic_cast<platform::GlTextureBase*>(texture->base());
        ASSERT_NE(base, nullptr);
        EXPECT_TRUE(base->mipComplete()) << c.width << "x" << c.height;

        // Sampled far below its size with mip maps, the picture is still all green.
        root->removeChildren(0, -1, true);
        auto image = std::make_shared<Image>(texture);
        image->setSmoothing("trilinear");
        image->setScale(1.0 / 16);
        root->addChild(image);
        auto picture = draw();
        EXPECT_EQ(picture->getPixel32(1, 1), 0xFF00FF00u) << c.width << "x" << c.height;
    });
}

TEST_F(GpuRender, BlendModesAgainstTheirFactors) {
    engine->stage().setColor(0x336699); // destination (0.2, 0.4, 0.6), opaque
    // Source: (1.0, 0.5, 0.0) at alpha 0.5, premultiplied (0.5, 0.25, 0.0).
    struct Case {
        const std::string* mode;
        // Expected colours, worked from the premultiplied source s, its alpha a and the
        // destination d. For red, with s 0.5, a 0.5 and d 0.2: normal s + d(1 - a) = 0.6, add s +
        // d = 0.7, multiply s*d + d(1 - a) = 0.2, screen s + d(1 - s) = 0.6, erase d(1 - a) = 0.1.
        double r, g, b;
    } cases[] = {
        {&BlendMode::NONE, 0.5, 0.25, 0.0},     {&BlendMode::NORMAL, 0.6, 0.45, 0.3},
        {&BlendMode::ADD, 0.7, 0.65, 0.6},      {&BlendMode::MULTIPLY, 0.2, 0.3, 0.3},
        {&BlendMode::SCREEN, 0.6, 0.55, 0.6},   {&BlendMode::ERASE, 0.1, 0.2, 0.3},
    };
    int x = 0;
    for (const auto& c : cases) {
        auto quad = quadAt(x, 0, 20, 20, 0xFF8000);
        quad->setAlpha(0.5);
        quad->setBlendMode(*c.mode);
        root->addChild(quad);
        // Quads 20 wide stand 40 apart, so the blends do not overlap, and x + 10 below samples
        // each in its middle.
        x += 40;
    }
    auto picture = draw();
    x = 0;
    for (const auto& c : cases) {
        const uint32_t p = picture->getPixel32(x + 10, 10);
        EXPECT_NEAR(red(p), c.r * 255, 2.5) << *c.mode;
        EXPECT_NEAR(green(p), c.g * 255, 2.5) << *c.mode;
        EXPECT_NEAR(blue(p), c.b * 255, 2.5) << *c.mode;
        x += 40;
    }
}

TEST_F(GpuRender, AtlasImagesAndFlattenedSpritesDrawTheirPictures) {
    auto bitmap = std::make_shared<BitmapData>(64, 32, true, 0xFFFF0000);
    bitmap->fillRect({32, 0, 32, 32}, 0xFF0000FF);
    auto atlas = Texture::fromBitmapData(bitmap, false);
    Rectangle left(0, 0, 32, 32), right(32, 0, 32, 32);
    // The image a takes the blue right half and stands at x 0..31, b the red left half at x
    // 40..71, so an image that ignored its region would show red at (5, 105). Pixel 35 falls in
    // the gap between them.
    auto a = std::make_shared<Image>(Texture::fromTexture(atlas, &right));
    auto b = std::make_shared<Image>(Texture::fromTexture(atlas, &left));
    b->setX(40);
    auto group = std::make_shared<Sprite>();
    group->addChild(a);
    group->addChild(b);
    group->setY(100);
    group->flatten();
    root->addChild(group);
    auto picture = draw();
    EXPECT_EQ(picture->getPixel32(5, 105), 0xFF0000FFu);
    EXPECT_EQ(picture->getPixel32(45, 105), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(35, 105), 0xFF000000u);
}

TEST_F(GpuRenderAfterLoss, TheSameSceneReadsBackTheSamePixels) {
    auto bitmap = std::make_shared<BitmapData>(100, 60, true, 0xFFFF8000);
    bitmap->fillRect({0, 30, 100, 30}, 0x80400080); // a half-transparent purple half
    auto picture = std::make_shared<Image>(Texture::fromBitmapData(bitmap, true));
    picture->setPosition(10, 10);
    auto colour = std::make_shared<Image>(Texture::fromColor(20, 20, 0xFF00FFFF));
    colour->setPosition(200, 10);
    auto flat = std::make_shared<Sprite>();
    flat->addChild(quadAt(300, 10, 30, 30, 0x00FF00));
    flat->flatten();
    root->addChild(picture);
    root->addChild(colour);
    root->addChild(flat);
    root->addChild(quadAt(400, 10, 30, 30, 0xFFFFFF));

    auto before = draw();
    auto lost = host->context();
    lost->simulateContextLoss();
    host->runFrame(); // the new context arrives; programs, buffers and textures come back
    ASSERT_NE(host->context(), lost);
    ASSERT_NE(Engine::context(), nullptr);
    EXPECT_NE(Engine::context()->driverInfo(), "Disposed");
    auto after = draw();
    // This pixel lies in the picture's opaque upper half, at (40, 10) within it. It keeps the
    // comparison below from passing on two frames that are equally blank.
    EXPECT_EQ(after->getPixel32(50, 20), 0xFFFF8000u);
    int different = 0;
    for (int y = 0; y < before->height(); ++y)
        for (int x = 0; x < before->width(); ++x) different += before->getPixel32(x, y) != after->getPixel32(x, y);
    EXPECT_EQ(different, 0);
}
