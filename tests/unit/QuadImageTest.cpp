/*
 * Checks how quads and images keep colour, bounds and texture coordinates, without a GPU. Bounds
 * asked for in a parent's space are compared with a reference computed by transforming the four
 * stored vertices. Image cases feed in small fake textures and read the result either through
 * getters or through copyVertexDataTo, which yields the vertices as drawn. Several cases change
 * state in sequence, so their later expectations rest on the earlier setters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/errors/Errors.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/VertexData.h"

using namespace vantrel;

namespace {

// A stand-in texture of a given size in points (no GPU), optionally premultiplied or trimmed.
class PlainTexture : public Texture {
public:
    PlainTexture(double w, double h, bool pma = true) : mW(w), mH(h), mPma(pma) {}
    double width() const override { return mW; }
    double height() const override { return mH; }
    bool premultipliedAlpha() const override { return mPma; }
    void setFrame(std::shared_ptr<Rectangle> frame) { mFrame = std::move(frame); }

private:
    double mW, mH;
    bool mPma;
};

// Reference result: takes the quad's matrix into the given space and bounds vertices 0 to 3
// through it, so it holds for any rotation or skew.
Rectangle generalBounds(const Quad& quad, const DisplayObject* space) {
    Matrix m;
    quad.getTransformationMatrix(space, m);
    return quad.vertexData().getBounds(&m, 0, 4);
}

// Compares with a tolerance because rotation and skew leave rounding differences that exact
// equality would reject.
void expectNear(const Rectangle& a, const Rectangle& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);
}

} // namespace

TEST(Quad, ColourTintAndOwnBounds) {
    auto quad = std::make_shared<Quad>(100, 50);
    EXPECT_EQ(quad->color(), 0xFFFFFFu);
    EXPECT_FALSE(quad->tinted());
    EXPECT_EQ(quad->getBounds(quad.get()), Rectangle(0, 0, 100, 50));

    auto red = std::make_shared<Quad>(10, 10, 0xFF0000);
    EXPECT_TRUE(red->tinted());
    red->setColor(0xFFFFFF);
    EXPECT_FALSE(red->tinted());

    quad->setAlpha(0.5);
    EXPECT_TRUE(quad->tinted());
    quad->setAlpha(1.0);
    EXPECT_FALSE(quad->tinted());

    quad->setVertexColor(2, 0x00FF00);
    EXPECT_TRUE(quad->tinted());
    EXPECT_EQ(quad->getVertexColor(2), 0x00FF00u);
    EXPECT_EQ(quad->getVertexColor(3), 0xFFFFFFu);
    EXPECT_EQ(quad->color(), 0xFFFFFFu);
    // The tint must be worked out again from the vertices; a flag that only ever got set would
    // fail here.
    quad->setVertexColor(2, 0xFFFFFF);
    EXPECT_FALSE(quad->tinted());
    quad->setVertexAlpha(1, 0.5);
    EXPECT_TRUE(quad->tinted());
}

TEST(Quad, BoundsInTheParentMatchTheGeneralPath) {
    auto parent = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(100, 50);
    parent->addChild(quad);
    quad->setPosition(10, 20);
    quad->setPivotX(5);
    quad->setPivotY(5);
    quad->setScaleX(-2);
    // x runs from (0 - 5) * -2 + 10 = 20 to (100 - 5) * -2 + 10 = -180, so the left edge is -180
    // and the width stays positive at 200; y starts at 0 - 5 + 20 = 15.
    EXPECT_EQ(quad->getBounds(parent.get()), Rectangle(-180, 15, 200, 50));
    expectNear(quad->getBounds(parent.get()), generalBounds(*quad, parent.get()));

    // Each change below adds to the ones before, so the last comparison covers flips, skew and
    // rotation together.
    quad->setScaleY(-0.5);
    expectNear(quad->getBounds(parent.get()), generalBounds(*quad, parent.get()));
    quad->setSkewX(0.3);
    expectNear(quad->getBounds(parent.get()), generalBounds(*quad, parent.get()));
    quad->setRotation(1.0);
    expectNear(quad->getBounds(parent.get()), generalBounds(*quad, parent.get()));
}

TEST(Image, NullTextureAndSmoothingNames) {
    EXPECT_THROW(Image(nullptr), ArgumentError);
    try {
        Image image(nullptr);
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Texture cannot be null");
    }
    auto texture = std::make_shared<PlainTexture>(32, 16);
    auto image = std::make_shared<Image>(texture);
    // A rejected setter must leave the earlier value in place, for the texture here and for the
    // smoothing mode below.
    EXPECT_THROW(image->setTexture(nullptr), ArgumentError);
    EXPECT_EQ(image->texture(), texture);
    EXPECT_EQ(image->smoothing(), "bilinear");
    try {
        image->setSmoothing("cubic");
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid smoothing mode: cubic");
    }
    EXPECT_EQ(image->smoothing(), "bilinear");
    image->setSmoothing("none");
    EXPECT_EQ(image->smoothing(), "none");
}

TEST(Image, SizeFromFrameAndReadjusting) {
    auto trimmed = std::make_shared<PlainTexture>(30, 10);
    // Negative offsets place the 30 x 10 picture 5 right and 2 down in a 40 x 20 frame, leaving 5
    // free on the right and 8 below.
    trimmed->setFrame(std::make_shared<Rectangle>(-5, -2, 40, 20));
    auto image = std::make_shared<Image>(trimmed);
    EXPECT_EQ(image->getBounds(image.get()), Rectangle(0, 0, 40, 20));
    // The picture is drawn inside the frame: 5 right and 2 down.
    VertexData out(4);
    image->copyVertexDataTo(out);
    Point p;
    EXPECT_EQ(out.getPosition(0, p), Point(5, 2));

    // Swapping the texture keeps the old size until readjustSize is called.
    image->setTexture(std::make_shared<PlainTexture>(64, 64));
    EXPECT_EQ(image->getBounds(image.get()), Rectangle(0, 0, 40, 20));
    image->readjustSize();
    EXPECT_EQ(image->getBounds(image.get()), Rectangle(0, 0, 64, 64));
}

TEST(Image, ChangingThePremultipliedFlagKeepsColours) {
    auto image = std::make_shared<Image>(std::make_shared<PlainTexture>(8, 8, true));
    image->setColor(0x804020);
    image->setAlpha(1.0);
    // Premultiplied at half alpha, 0x804020 becomes 0x402010, so dropping the flag has to convert
    // stored colours, not just relabel them.
    image->setVertexAlpha(0, 0.5);
    image->setTexture(std::make_shared<PlainTexture>(8, 8, false));
    EXPECT_FALSE(image->premultipliedAlpha());
    EXPECT_EQ(image->color(), 0x804020u);
}

TEST(Image, TexCoordChangesReachTheNextCopy) {
    auto atlas = std::make_shared<PlainTexture>(100, 100);
    auto region = std::make_shared<SubTexture>(atlas, Rectangle(50, 0, 50, 50));
    auto image = std::make_shared<Image>(region);
    VertexData out(4);
    Point p;
    image->copyVertexDataTo(out);
    EXPECT_EQ(out.getTexCoords(3, p), Point(1.0, 0.5));
    // Coordinates are relative to the region, which covers u 0.5 to 1 and v 0 to 0.5 of the atlas:
    // 0.5 maps to 0.5 + 0.5 * 0.5 = 0.75 and 0.5 * 0.5 = 0.25. The getter still returns the
    // relative pair.
    image->setTexCoordsTo(3, 0.5, 0.5);
    image->copyVertexDataTo(out);
    EXPECT_EQ(out.getTexCoords(3, p), Point(0.75, 0.25));
    EXPECT_EQ(image->getTexCoords(3), Point(0.5, 0.5));
}
