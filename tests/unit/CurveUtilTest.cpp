/*
 * Tests the flattening of quadratic and cubic curves into line points, returned as one flat list
 * of x, y pairs without the start point. A curve is cut in two even when straight, and a half is
 * split further while it strays from its chord by more than the error. The cases cover known
 * points, the effect of the error and the depth limit.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/util/CurveUtil.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::testing::eachRow;

TEST(CurveUtil, KnownCurvesGiveTheirPoints) {
    EXPECT_EQ(CurveUtil::quadraticCurve(0, 0, 50, 0, 100, 0), (std::vector<double>{50, 0, 100, 0}));
    EXPECT_EQ(CurveUtil::quadraticCurve(0, 0, 10, 10, 20, 0),
              (std::vector<double>{5, 3.75, 10, 5, 15, 3.75, 20, 0}));

    const std::vector<double> quad = CurveUtil::quadraticCurve(0, 0, 50, 100, 100, 0);
    ASSERT_EQ(quad.size(), 32u);
    // 32 numbers are 16 points, so the first lies at t = 1/16: x is 100/16, y is 2 * 1/16 * 15/16
    // * 100.
    EXPECT_EQ(quad[0], 6.25);
    EXPECT_EQ(quad[1], 11.71875);
    EXPECT_EQ(CurveUtil::cubicCurve(0, 0, 0, 100, 100, 100, 100, 0).size(), 32u);
}

TEST(CurveUtil, ErrorControlsThePointCountAndTheEndIsExact) {
    struct Case {
        bool cubic;
        double error;
    };
    const Case cases[] = {{false, 0.1}, {false, 0.75}, {false, 5}, {false, 1000},
                          {true, 0.1},  {true, 0.75},  {true, 5},  {true, 1000}};
    // Last size per curve kind, indexed by the cubic flag. SIZE_MAX lets the first row pass; the
    // rows of a kind must stay in order of rising error.
    size_t previous[2] = {SIZE_MAX, SIZE_MAX};
    eachRow(cases, [&](const Case& c) {
        const std::vector<double> pts =
            c.cubic ? CurveUtil::cubicCurve(1, 2, 30, 300, 280, -90, 333.3, 17.7, c.error)
                    : CurveUtil::quadraticCurve(1, 2, 150, 300, 333.3, 17.7, c.error);
        ASSERT_GE(pts.size(), 4u);
        EXPECT_EQ(pts[pts.size() - 2], 333.3);
        EXPECT_EQ(pts.back(), 17.7);
        EXPECT_LE(pts.size(), previous[c.cubic]) << "a larger error never gives more points";
        previous[c.cubic] = pts.size();
    });
}

TEST(CurveUtil, DeviationEqualToTheErrorIsNotSplit) {
    // The first halves of this curve deviate from their chords by exactly 1.25.
    EXPECT_EQ(CurveUtil::quadraticCurve(0, 0, 10, 10, 20, 0, 1.25).size(), 4u);
    // Just below 1.25 both halves split once more: 4 points, 8 numbers.
    EXPECT_EQ(CurveUtil::quadraticCurve(0, 0, 10, 10, 20, 0, 1.2499).size(), 8u);
}

TEST(CurveUtil, ZeroOrTinyErrorStopsAtTheDepthLimit) {
    // Each level of splitting doubles the points, so both halves split to the limit give 2 <<
    // MAX_DEPTH of them.
    const size_t limit = 2u * (2u << CurveUtil::MAX_DEPTH);  // floats: two halves, x and y
    for (double error : {0.0, 1e-300}) {
        const std::vector<double> pts = CurveUtil::cubicCurve(0, 0, 0, 100, 100, 100, 100, 0, error);
        EXPECT_EQ(pts.size(), limit);
        EXPECT_EQ(pts[pts.size() - 2], 100);
        EXPECT_EQ(pts.back(), 0);
    }
    // A straight curve needs no split even with a zero error.
    EXPECT_EQ(CurveUtil::quadraticCurve(0, 0, 50, 0, 100, 0, 0).size(), 4u);
}
