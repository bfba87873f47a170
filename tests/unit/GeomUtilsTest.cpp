/*
 * Pins down the geometry, colour, scaling and text helpers with small fixed inputs and results
 * worked out by hand. Each test builds its own values, so the tests share no state and can run in
 * any order. Results that pass through trigonometry or inexact fractions are compared within a
 * small tolerance, the others exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/errors/Errors.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Rectangle.h"
#include "engine/utils/Color.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/MathUtil.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "engine/utils/ScaleMode.h"
#include "engine/utils/formatString.h"

using namespace vantrel;

TEST(Geom, RectangleContainsIsHalfOpen) {
    Rectangle r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(0, 0));
    EXPECT_TRUE(r.contains(9.99, 9.99));
    EXPECT_FALSE(r.contains(10, 5));
    EXPECT_FALSE(r.contains(5, 10));
    EXPECT_EQ(r.right(), 10);
    EXPECT_EQ(r.intersection(Rectangle(5, 5, 10, 10)), Rectangle(5, 5, 5, 5));
    // Rectangles that only share the edge x = 10 overlap in nothing, in keeping with the half-open
    // right side.
    EXPECT_TRUE(r.intersection(Rectangle(10, 0, 5, 5)).isEmpty());
}

TEST(Geom, MatrixStepsAppendAfterPresentTransform) {
    Matrix m;
    m.translate(10, 0);
    m.scale(2, 2); // after the translation: the translation is scaled too
    // (1, 1) moves to (11, 1) and is then doubled to (22, 2). Scaling first would give (12, 2).
    Point p = m.transformPoint(Point(1, 1));
    EXPECT_DOUBLE_EQ(p.x, 22);
    EXPECT_DOUBLE_EQ(p.y, 2);
    Matrix r;
    r.rotate(PI / 2);
    Point q = r.transformPoint(Point(1, 0));
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);
    Matrix c(2, 0, 0, 2, 5, 5);
    // The new offset is added unscaled: 5 + 1 and 5 + 2. The opposite order would double it and
    // give (7, 9).
    c.concat(Matrix(1, 0, 0, 1, 1, 2)); // then translate
    EXPECT_EQ(c, Matrix(2, 0, 0, 2, 6, 7));
    Matrix inv(2, 1, -1, 3, 4, 5);
    Matrix orig = inv;
    // invert() changes the matrix in place, so the copy in orig is needed for the round trip.
    inv.invert();
    Point back = inv.transformPoint(orig.transformPoint(Point(3, -7)));
    EXPECT_NEAR(back.x, 3, 1e-12);
    EXPECT_NEAR(back.y, -7, 1e-12);
}

TEST(Utils, AnglesAndPowersOfTwo) {
    EXPECT_DOUBLE_EQ(deg2rad(180), PI);
    EXPECT_DOUBLE_EQ(rad2deg(PI), 180);
    EXPECT_DOUBLE_EQ(deg2rad(90), PI / 2);
    EXPECT_EQ(getNextPowerOfTwo(1), 1);
    EXPECT_EQ(getNextPowerOfTwo(2), 2);
    EXPECT_EQ(getNextPowerOfTwo(3), 4);
    EXPECT_EQ(getNextPowerOfTwo(1000), 1024);
    EXPECT_EQ(getNextPowerOfTwo(1024), 1024);
    EXPECT_EQ(getNextPowerOfTwo(0), 1);
    EXPECT_EQ(getNextPowerOfTwo(-5), 1);
    // The next power would be 2^31, which a signed 32-bit int can't hold.
    EXPECT_THROW(getNextPowerOfTwo((1 << 30) + 1), RangeError);
}

TEST(Utils, Colors) {
    uint32_t c = Color::argb(1, 2, 3, 4);
    EXPECT_EQ(c, 0x01020304u);
    EXPECT_EQ(Color::getAlpha(c), 1);
    EXPECT_EQ(Color::getRed(c), 2);
    EXPECT_EQ(Color::rgb(0x12, 0x34, 0x56), 0x123456u);
    // Components aren't masked: 256 << 16 is 0x1000000, so the excess lands in the alpha byte and
    // red reads 0.
    EXPECT_EQ(Color::rgb(256, 0, 0), 16777216u);
    EXPECT_EQ(Color::getAlpha(Color::rgb(256, 0, 0)), 1);
    EXPECT_EQ(Color::getRed(Color::rgb(256, 0, 0)), 0);
}

TEST(Utils, RectangleFitAndIntersect) {
    Rectangle stage(0, 0, 800, 512), screen(0, 0, 1024, 768);
    // The width ratio is 1024/800 = 1.28 and the height ratio 768/512 = 1.5. SHOW_ALL takes the
    // smaller, giving height 655.36 and a top margin of (768 - 655.36) / 2 = 56.32. NO_BORDER
    // takes the larger, so x = (1024 - 1200) / 2 = -88.
    Rectangle r = RectangleUtil::fit(stage, screen, ScaleMode::SHOW_ALL);
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_NEAR(r.y, 56.32, 1e-9);
    EXPECT_DOUBLE_EQ(r.width, 1024);
    EXPECT_NEAR(r.height, 655.36, 1e-9);
    EXPECT_EQ(RectangleUtil::fit(stage, screen, ScaleMode::NO_BORDER), Rectangle(-88, 0, 1200, 768));
    EXPECT_EQ(RectangleUtil::fit(stage, screen, ScaleMode::NONE), Rectangle(112, 128, 800, 512));
    // With the last argument true, the factor 1.28 drops to 1, so the result equals that of NONE.
    EXPECT_EQ(RectangleUtil::fit(stage, screen, ScaleMode::SHOW_ALL, true), Rectangle(112, 128, 800, 512));
    try {
        RectangleUtil::fit(stage, screen, "bogus");
        // Reached only when nothing was thrown; it ends the test as failed.
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid scaleMode: bogus");
        EXPECT_EQ(e.errorID(), 0);
    }
    // False steps down and true steps up, to a whole factor or a fraction such as 1/2 or 1/3.
    EXPECT_DOUBLE_EQ(RectangleUtil::nextSuitableScaleFactor(0.7, false), 0.5);
    EXPECT_DOUBLE_EQ(RectangleUtil::nextSuitableScaleFactor(1.7, false), 1);
    EXPECT_DOUBLE_EQ(RectangleUtil::nextSuitableScaleFactor(0.6, true), 1);
    EXPECT_DOUBLE_EQ(RectangleUtil::nextSuitableScaleFactor(0.3, true), 1.0 / 3);
    // Touching edges keep their position with zero width, while a real gap gives all zeros.
    EXPECT_EQ(RectangleUtil::intersect(Rectangle(0, 0, 10, 10), Rectangle(10, 0, 10, 10)), Rectangle(10, 0, 0, 10));
    EXPECT_EQ(RectangleUtil::intersect(Rectangle(0, 0, 10, 10), Rectangle(11, 0, 5, 5)), Rectangle(0, 0, 0, 0));
}

TEST(Utils, FormatStringAndNames) {
    EXPECT_EQ(formatString("{0}-{1}-{0}", "a", 7), "a-7-a");
    EXPECT_EQ(formatString("{0}-{1}"), "{0}-{1}");
    // Placeholders are replaced one after another: {0} turns the text into "{1}{1}", then both
    // become x.
    EXPECT_EQ(formatString("{0}{1}", "{1}", "x"), "xx");
    EXPECT_EQ(formatString("{0} {1}", true, 0.5), "true 0.5");
    EXPECT_EQ(numberToString(1e21), "1e+21");
    EXPECT_EQ(numberToString(123456), "123456");
    EXPECT_EQ(numberToString(0.000001), "0.000001");
    EXPECT_EQ(numberToString(1.5e-7), "1.5e-7");
    EXPECT_EQ(numberToString(-2.25), "-2.25");
    EXPECT_FALSE(HAlign::isValid("Left"));
    EXPECT_TRUE(ScaleMode::isValid("showAll"));
}

TEST(Utils, MatrixUtilOperations) {
    Matrix m(1, 2, 3, 4, 5, 6);
    // The 2D offset goes to elements 12 and 13, and the ones at 10 and 15 leave z and w unchanged.
    Matrix3D m3 = MatrixUtil::convertTo3D(m);
    EXPECT_EQ(m3.rawData[0], 1);
    EXPECT_EQ(m3.rawData[1], 2);
    EXPECT_EQ(m3.rawData[4], 3);
    EXPECT_EQ(m3.rawData[5], 4);
    EXPECT_EQ(m3.rawData[12], 5);
    EXPECT_EQ(m3.rawData[13], 6);
    EXPECT_EQ(m3.rawData[10], 1);
    EXPECT_EQ(m3.rawData[15], 1);
    Point p = MatrixUtil::transformCoords(m, 1, 1);
    // x = 1 + 3 + 5 and y = 2 + 4 + 6.
    EXPECT_EQ(p, Point(9, 12));
    // prepending acts first on coordinates
    Matrix t(2, 0, 0, 2, 0, 0);
    // The existing scale doubles the prepended offset (3, 4) to (6, 8); an appended one would stay
    // (3, 4).
    MatrixUtil::prependTranslation(t, 3, 4);
    EXPECT_EQ(t, Matrix(2, 0, 0, 2, 6, 8));
    Matrix base(1, 2, 3, 4, 5, 6), prep(0, 1, -1, 0, 7, 8);
    Matrix expected = prep;
    // Prepending prep to base must equal appending base to prep.
    expected.concat(base);
    MatrixUtil::prependMatrix(base, prep);
    EXPECT_EQ(base, expected);
    Matrix rot;
    MatrixUtil::prependRotation(rot, PI / 2);
    Point q = MatrixUtil::transformCoords(rot, 1, 0);
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);
}
