/*
 * Checks the vertex store through its accessors and, where storage matters, through the raw number
 * array behind them. Each vertex takes eight numbers there, with red, green and blue at offsets 2
 * to 4 and alpha at 5, so vertex n's red is at n * 8 + 2. With premultiplied alpha the stored
 * channels are already scaled by alpha and reading a colour undoes that; without it they are
 * stored as given. Several expectations write raw numbers directly to reach states that the
 * setters would not produce.
 */
#include <gtest/gtest.h>

#include "engine/utils/VertexData.h"

using namespace vantrel;

TEST(VertexData, NewVerticesAreOpaqueBlackAtTheOrigin) {
    VertexData data(4);
    Point p;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.getColor(i), 0x000000u);
        EXPECT_EQ(data.getAlpha(i), 1.0);
        EXPECT_EQ(data.getPosition(i, p), Point(0, 0));
        EXPECT_EQ(data.getTexCoords(i, p), Point(0, 0));
    }
    // Black counts as a tint, so untouched vertices already report true.
    EXPECT_TRUE(data.tinted());
    EXPECT_EQ(data.rawData().size(), 32u);
}

TEST(VertexData, GrowingKeepsOldVerticesAndAddsOpaqueBlackOnes) {
    VertexData data(2);
    data.setPosition(1, 3, 4);
    data.setColor(0, 0x123456);
    data.setNumVertices(4);
    Point p;
    EXPECT_EQ(data.getPosition(1, p), Point(3, 4));
    EXPECT_EQ(data.getColor(0), 0x123456u);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(data.getAlpha(i), 1.0);
        EXPECT_EQ(data.getColor(i), 0u);
        EXPECT_EQ(data.getPosition(i, p), Point(0, 0));
    }
    // Shrinking drops vertices from the end, so vertex 0 keeps its colour.
    data.setNumVertices(1);
    EXPECT_EQ(data.rawData().size(), 8u);
    EXPECT_EQ(data.getColor(0), 0x123456u);
}

TEST(VertexData, AlphaWithAndWithoutPremultipliedColours) {
    VertexData pma(1, true);
    pma.setColor(0, 0xFF8000);
    pma.setAlpha(0, 0.0);
    EXPECT_EQ(pma.getAlpha(0), 0.001); // kept above 0 so the colour survives
    EXPECT_EQ(pma.getColor(0), 0xFF8000u);

    VertexData straight(1, false);
    straight.setAlpha(0, 0.0);
    EXPECT_EQ(straight.getAlpha(0), 0.0);
    // Alpha has no upper clamp here: 1.5 is read back as given.
    straight.setAlpha(0, 1.5);
    EXPECT_EQ(straight.getAlpha(0), 1.5);

    // A raw write bypasses the 0.001 floor; with alpha at 0 the colour cannot be recovered and
    // reads as black.
    pma.rawData()[5] = 0.0;
    EXPECT_EQ(pma.getColor(0), 0u);
}

TEST(VertexData, SetColorAndAlphaStoresPremultipliedChannels) {
    VertexData data(1, true);
    data.setColorAndAlpha(0, 0xFF8000, 0.5);
    const auto& raw = data.rawData();
    EXPECT_DOUBLE_EQ(raw[2], 0.5);
    // Green is 0x80, or 128 of 255, halved by the alpha: about 0.251.
    EXPECT_NEAR(raw[3], 128.0 / 255.0 * 0.5, 1e-12);
    EXPECT_EQ(raw[4], 0.0);
    EXPECT_EQ(raw[5], 0.5);
    EXPECT_EQ(data.getColor(0), 0xFF8000u);
}

TEST(VertexData, GetColorTruncates) {
    VertexData data(1, false);
    // 0.999 * 255 is 254.745, which truncates to 254 (0xFE); rounding would give 0xFF.
    data.rawData()[2] = 0.999;
    EXPECT_EQ(data.getColor(0) >> 16, 0xFEu);
}

TEST(VertexData, ScaleAlpha) {
    VertexData data(4, false);
    data.scaleAlpha(1, 1.0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.getAlpha(i), 1.0);
    // A count of -1 reaches from the start index to the last vertex.
    data.scaleAlpha(0, 0.5, -1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.getAlpha(i), 0.5);
    data.scaleAlpha(2, 0.5, 10); // clamped to the two that exist
    EXPECT_EQ(data.getAlpha(1), 0.5);
    EXPECT_EQ(data.getAlpha(3), 0.25);
}

TEST(VertexData, Bounds) {
    VertexData none(0);
    EXPECT_EQ(none.getBounds(), Rectangle(0, 0, 0, 0));
    Matrix translation(1, 0, 0, 1, 10, 20);
    // With no vertices the box is empty but still placed: the origin mapped through the matrix,
    // here (10, 20).
    EXPECT_EQ(none.getBounds(&translation), Rectangle(10, 20, 0, 0));

    VertexData quad(4);
    quad.setPosition(1, 100, 0);
    quad.setPosition(2, 0, 50);
    quad.setPosition(3, 100, 50);
    EXPECT_EQ(quad.getBounds(), Rectangle(0, 0, 100, 50));
    Matrix scale(-2, 0, 0, 1, 5, 5);
    // The negative scale swaps left and right: x = 100 maps to -2 * 100 + 5 = -195 and x = 0 to 5,
    // so the width stays positive at 200.
    EXPECT_EQ(quad.getBounds(&scale), Rectangle(-195, 5, 200, 50));
    EXPECT_EQ(quad.getBounds(nullptr, 1, 1), Rectangle(100, 0, 0, 0));
}

TEST(VertexData, SwitchingPremultipliedAlphaConvertsColours) {
    VertexData data(2, false);
    data.setColor(0, 0xFF0000);
    data.setAlpha(0, 0.5);
    data.setColor(1, 0x00FF00);
    data.setAlpha(1, 0.0);
    // The second argument asks for the stored channels to be converted too: red 1.0 * 0.5 becomes
    // 0.5, and switching back divides it to 1.0 again.
    data.setPremultipliedAlpha(true, true);
    EXPECT_EQ(data.rawData()[2], 0.5);
    EXPECT_EQ(data.rawData()[8 + 3], 0.0); // transparent stays transparent
    data.rawData()[8 + 3] = 0.25;           // (a stray number under alpha 0)
    data.setPremultipliedAlpha(false, true);
    EXPECT_EQ(data.rawData()[2], 1.0);
    EXPECT_EQ(data.rawData()[8 + 3], 0.25); // alpha 0: nothing to divide by, unchanged
    // Only the flag: the numbers are reinterpreted.
    data.setPremultipliedAlpha(true, false);
    EXPECT_EQ(data.rawData()[2], 1.0);
}

TEST(VertexData, CloneCopyAndTransformedCopy) {
    VertexData data(4, true);
    for (int i = 0; i < 4; ++i) data.setPosition(i, i, 10 * i);
    auto part = data.clone(1, 2);
    ASSERT_EQ(part->numVertices(), 2);
    EXPECT_TRUE(part->premultipliedAlpha());
    Point p;
    EXPECT_EQ(part->getPosition(0, p), Point(1, 10));
    EXPECT_EQ(part->getPosition(1, p), Point(2, 20));
    EXPECT_EQ(data.clone()->numVertices(), 4);

    VertexData target(6, false);
    Matrix move(1, 0, 0, 1, 100, 0);
    // Source vertices 0 to 3 land on target vertices 2 to 5, so target 5 is source 3, (3, 30),
    // moved right by 100. The target keeps its own size and alpha mode.
    data.copyTransformedTo(target, 2, &move, 0, 4);
    EXPECT_EQ(target.numVertices(), 6);
    EXPECT_FALSE(target.premultipliedAlpha());
    EXPECT_EQ(target.getPosition(5, p), Point(103, 30));
    data.copyTo(target, 0, 3, 1);
    EXPECT_EQ(target.getPosition(0, p), Point(3, 30));
}

TEST(VertexData, AppendTakesColoursAsTheyAre) {
    VertexData a(1, false), b(2, true);
    b.setColorAndAlpha(1, 0xFFFFFF, 0.5);
    a.append(b);
    ASSERT_EQ(a.numVertices(), 3);
    // The second vertex of b is now vertex 2 of a; its red stays at the premultiplied 0.5 although
    // a stores straight colours.
    EXPECT_EQ(a.rawData()[2 * 8 + 2], 0.5);
}

TEST(VertexData, TransformVertexAndTexCoords) {
    VertexData data(2);
    data.setPosition(0, 1, 2);
    data.setPosition(1, 3, 4);
    data.transformVertex(0, Matrix(0, 1, -1, 0, 10, 0), 2); // quarter turn, then right by 10
    Point p;
    // The matrix gives x' = -y + 10 and y' = x, so (1, 2) becomes (8, 1).
    EXPECT_EQ(data.getPosition(0, p), Point(8, 1));
    EXPECT_EQ(data.getPosition(1, p), Point(6, 3));
    data.translateVertex(1, 1, 1);
    EXPECT_EQ(data.getPosition(1, p), Point(7, 4));
    data.setTexCoords(1, 0.25, 0.75);
    EXPECT_EQ(data.getTexCoords(1, p), Point(0.25, 0.75));
}

TEST(VertexData, ToString) {
    EXPECT_EQ(VertexData(0).toString(), "[VertexData \n]");
    VertexData data(2);
    data.setUniformColor(0xFFFFFF);
    // 1.25 lies exactly between two one-decimal values; the expected text has 1.2, not 1.3.
    data.setPosition(1, 1.25, 2);
    data.setTexCoords(1, 0.5, 1);
    EXPECT_EQ(data.toString(), "[VertexData \n"
                               "  [Vertex 0: x=0.0, y=0.0, rgb=ffffff, a=1.00, u=0.0000, v=0.0000],\n"
                               "  [Vertex 1: x=1.2, y=2.0, rgb=ffffff, a=1.00, u=0.5000, v=1.0000]\n"
                               "]");
}
