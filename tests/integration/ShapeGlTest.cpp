// Vector shapes drawn by the engine on a real GL context, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "HeadlessGl.h"
#include "engine/core/Engine.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/Texture.h"
#include "platform/BitmapData.h"

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::platform::testing;

namespace {

constexpr int W = 800, H = 512;

class ShapeGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host->hasGl()) << host->glError();
        Engine::setHandleLostContext(true);
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host->platform().stage());
        host->runFrame();  // the context arrives
        ASSERT_NE(Engine::context(), nullptr);
        engine->start();
        engine->stage().setColor(0x000000);
    }
    void TearDown() override {
        engine.reset();
        Engine::setHandleLostContext(false);
    }

    BitmapData frame() {
        host->runFrame();
        BitmapData out(W, H, true, 0);
        host->context()->drawToBitmapData(out);
        return out;
    }

    std::unique_ptr<SdlHost> host = makeHeadlessHost(W, H);
    std::unique_ptr<Engine> engine;
};

struct Probe {
    int x, y;
    uint32_t rgb;
};

void expectPixels(const BitmapData& picture, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        const uint32_t got = picture.getPixel32(p.x, p.y);
        // Red, green and blue, within one step each (the rasteriser's rounding of blended
        // colours); the back buffer's alpha is blended too and not looked at.
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = int((got >> shift) & 0xFF), b = int((p.rgb >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - b), 1) << std::hex << "at " << std::dec << p.x << "," << p.y << ": 0x" << std::hex
                                          << got << " for 0x" << p.rgb;
        }
    }
}

// The room-style polygon in green, a blue line under it, and a half-transparent white square
// in a moved and scaled container.
void drawScene(Stage& stage) {
    auto polygon = stage.addChild(std::make_shared<Shape>());
    polygon->graphics().beginFill(0x00FF00, 1);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}}) {
        polygon->graphics().lineTo(x, y);
    }
    polygon->graphics().endFill(false);

    auto line = stage.addChild(std::make_shared<Shape>());
    line->graphics().lineStyle(4, 0x0000FF, 1);
    line->graphics().moveTo(100, 450);
    line->graphics().lineTo(700, 450);

    auto holder = stage.addChild(std::make_shared<Sprite>());
    holder->setPosition(100, 100);
    holder->setScale(2);
    auto square = holder->addChild(std::make_shared<Shape>());
    square->setAlpha(0.5);
    square->graphics().beginFill(0xFFFFFF, 1);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {20, 0}, {20, 20}, {0, 20}}) {
        square->graphics().lineTo(x, y);
    }
    square->graphics().endFill();
}

const std::vector<Probe> kScenePixels{
    {450, 300, 0x00FF00}, {392, 350, 0x00FF00}, {512, 320, 0x00FF00},  // inside the polygon
    {380, 300, 0x000000}, {450, 360, 0x000000}, {520, 300, 0x000000},  // outside it
    {400, 448, 0x0000FF}, {400, 451, 0x0000FF}, {101, 450, 0x0000FF},  // on the line
    {400, 445, 0x000000}, {400, 454, 0x000000}, {98, 450, 0x000000},   // beside it
    {110, 110, 0x808080}, {139, 139, 0x808080},                         // the square, 40 wide
    {141, 120, 0x000000}, {99, 120, 0x000000},
};

} // namespace

TEST_F(ShapeGlTest, FilledPolygonStrokedLineAndTranslucentFillReadBack) {
    drawScene(engine->stage());
    expectPixels(frame(), kScenePixels);
}

TEST_F(ShapeGlTest, ShapesDrawAgainAfterAContextLoss) {
    drawScene(engine->stage());
    expectPixels(frame(), kScenePixels);
    auto lost = host->context();
    lost->simulateContextLoss();
    BitmapData after = frame();  // the new context arrives before this frame is drawn
    ASSERT_NE(host->context(), lost);
    expectPixels(after, kScenePixels);
}

TEST_F(ShapeGlTest, TextureFillsAndTextureLinesSampleTheirTexture) {
    // 64 x 64: red, green / blue, white quarters.
    auto bitmap = std::make_shared<BitmapData>(64, 64, true, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            bitmap->setPixel32(x, y, y < 32 ? (x < 32 ? 0xFFFF0000 : 0xFF00FF00) : (x < 32 ? 0xFF0000FF : 0xFFFFFFFF));
    auto texture = Texture::fromBitmapData(bitmap, false);

    auto shape = engine->stage().addChild(std::make_shared<Shape>());
    Graphics& g = shape->graphics();
    // An outline fill repeats the texture every 256 points.
    g.beginTextureFill(texture);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {256, 0}, {256, 256}, {0, 256}}) {
        g.lineTo(x, y);
    }
    g.endFill();
    // A rectangle maps the texture once over each texture size.
    g.beginTextureFill(texture);
    g.drawRect(500, 100, 64, 64);
    g.endFill();
    // A line runs u along its length in texture widths, v across it (0 above, 1 below here).
    g.lineTexture(8, texture);
    g.moveTo(300, 400);
    g.lineTo(428, 400);

    expectPixels(frame(), {
                              {64, 64, 0xFF0000}, {192, 64, 0x00FF00}, {64, 192, 0x0000FF}, {192, 192, 0xFFFFFF},
                              {516, 116, 0xFF0000}, {548, 116, 0x00FF00}, {516, 148, 0x0000FF}, {548, 148, 0xFFFFFF},
                              {316, 398, 0xFF0000}, {348, 401, 0xFFFFFF}, {380, 398, 0xFF0000}, {412, 401, 0xFFFFFF},
                              {316, 406, 0x000000}, {260, 64, 0x000000},
                          });
}
