/*
 * Checks the geometry a stroke builds from its points, its hit test, its pool of points and its
 * bounds. Points go in through addVertex and addDegenerates; validateNow then fills one flat array
 * of vertices, nine doubles each and two vertices per point, and one of triangle indices. The
 * helpers turn those arrays back into positions and areas, which are compared with numbers worked
 * out by hand. The arrays are read after a build, while the hit test and the bounds are asked
 * without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/display/graphics/Stroke.h"
#include "engine/display/graphics/StrokeVertex.h"

using namespace vantrel;

namespace {

using Points = std::vector<std::pair<double, double>>;

// Point i of the line comes out at entries 2i (positive side) and 2i + 1 (negative side).
Points outputPositions(const Stroke& s) {
    Points out;
    for (size_t i = 0; i + 9 <= s.vertices.size(); i += 9) out.emplace_back(s.vertices[i], s.vertices[i + 1]);
    return out;
}

// t is an offset into the indices, not a triangle number, so callers step by 3. Half the absolute
// cross product of two edges gives the area whichever way the triangle winds.
double triangleArea(const Stroke& s, size_t t) {
    const auto p = [&](size_t k) { return std::pair{s.vertices[s.indices[k] * 9], s.vertices[s.indices[k] * 9 + 1]}; };
    const auto [ax, ay] = p(t);
    const auto [bx, by] = p(t + 1);
    const auto [cx, cy] = p(t + 2);
    return std::abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
}

// Two runs drawn the way the pen draws them: a move between them adds the joining points.
void drawTwoRuns(Stroke& s) {
    s.addVertex(0, 0, 2);
    s.addVertex(10, 0, 2);
    // Adds two points, so the finished line holds six: 0 and 1 are the first run, 2 and 3 join, 4
    // and 5 are the second run.
    s.addDegenerates(20, 20);
    s.addVertex(20, 20, 2);
    s.addVertex(30, 20, 2);
}

} // namespace

TEST(StrokeGeometry, StraightSegmentHasSquareEnds) {
    Stroke s;
    s.addVertex(0, 0, 2);
    s.addVertex(10, 0, 2);
    s.validateNow();
    // Thickness 2 puts each side 1 away from the centre line, and the ends stay at x = 0 and x =
    // 10.
    EXPECT_EQ(outputPositions(s), (Points{{0, 1}, {0, -1}, {10, 1}, {10, -1}}));
    // The last of the nine values tells the sides apart: 1 on the positive side, 0 on the
    // negative.
    EXPECT_EQ(s.vertices[8], 1);
    EXPECT_EQ(s.vertices[17], 0);
    EXPECT_EQ(s.indices, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
}

TEST(StrokeGeometry, JoinsAreMitredOnTheBisectorAndLimited) {
    Stroke corner;
    corner.addVertex(0, 0, 2);
    corner.addVertex(10, 0, 2);
    corner.addVertex(10, 10, 2);
    corner.validateNow();
    const Points p = outputPositions(corner);
    // The normals (0, 1) and (-1, 0) of the two segments add up to the offset (-1, 1), so the
    // sides of (10, 0) land on (9, 1) and (11, -1).
    EXPECT_NEAR(p[2].first, 9, 1e-12);
    EXPECT_NEAR(p[2].second, 1, 1e-12);
    EXPECT_NEAR(p[3].first, 11, 1e-12);
    EXPECT_NEAR(p[3].second, -1, 1e-12);

    Stroke sharp;  // nearly doubles back
    sharp.addVertex(0, 0, 2);
    sharp.addVertex(10, 0, 2);
    sharp.addVertex(0, 0.01, 2);
    sharp.validateNow();
    const Points q = outputPositions(sharp);
    // The segments enclose about 0.001 radians, so a full mitre would reach 1 / sin(0.0005), about
    // 2000 units; the limit holds it at 8.
    EXPECT_NEAR(std::hypot(q[2].first - 10, q[2].second), 8, 1e-9);

    Stroke reversal;  // exactly doubles back: the join has no direction
    reversal.addVertex(0, 0, 2);
    reversal.addVertex(10, 0, 2);
    reversal.addVertex(0, 0, 2);
    reversal.validateNow();
    // Index 18 is the x of point 1, after two vertices of nine values. The normals (0, 1) and (0,
    // -1) cancel out, and NaN needs isnan because it never equals itself.
    EXPECT_TRUE(std::isnan(reversal.vertices[18]));
}

TEST(StrokeGeometry, SeparateRunsShareOneStripWithZeroAreaLinks) {
    Stroke s;
    drawTwoRuns(s);
    ASSERT_EQ(s.numVertices(), 6);
    s.validateNow();
    // Six points give 12 vertices, and the five segments between them take 6 indices each, 30 in
    // all.
    EXPECT_EQ(s.vertices.size(), 12u * 9);
    ASSERT_EQ(s.indices.size(), 30u);
    const Points p = outputPositions(s);
    EXPECT_EQ(p[2], (std::pair<double, double>{10, 1}));   // square end of the first run
    EXPECT_EQ(p[3], (std::pair<double, double>{10, -1}));
    EXPECT_EQ(p[8], (std::pair<double, double>{20, 21}));  // square start of the second run
    EXPECT_EQ(p[9], (std::pair<double, double>{20, 19}));
    for (size_t t = 0; t < 30; t += 3) {
        // Segment k owns offsets 6k to 6k + 5, so segments 1 to 3 cover 6 to 23, and only the
        // first and last have an area.
        const bool link = t >= 6 && t < 24;  // quads of points 1-2, 2-3 and 3-4
        if (link) EXPECT_EQ(triangleArea(s, t), 0) << "triangle " << t / 3;
        else EXPECT_GT(triangleArea(s, t), 0) << "triangle " << t / 3;
    }
}

TEST(StrokeGeometry, BuildingAfterAPenMoveKeepsTheJumpForLaterPoints) {
    Stroke s;
    s.addVertex(0, 0, 2);
    s.addVertex(10, 0, 2);
    s.addDegenerates(20, 20);
    s.validateNow();
    // The pending joining points are not drawn ...
    EXPECT_EQ(s.vertices.size(), 2u * 2 * 9);
    EXPECT_EQ(s.indices.size(), 6u);
    // ... but stay in the line, so the next run does not connect to the first.
    EXPECT_EQ(s.numVertices(), 4);
    s.addVertex(20, 20, 2);
    s.addVertex(30, 20, 2);
    s.validateNow();

    // A line built once from the same points is the yardstick: the build in between must leave no
    // trace in the final arrays.
    Stroke reference;
    drawTwoRuns(reference);
    reference.validateNow();
    EXPECT_EQ(s.numVertices(), 6);
    EXPECT_EQ(s.vertices, reference.vertices);
    EXPECT_EQ(s.indices, reference.indices);
}

TEST(StrokeGeometry, GrowableAndPresizedBuildsAgree) {
    Stroke s;
    drawTwoRuns(s);
    // The extra point has its own thickness, colours and alphas, so a value that one builder
    // placed differently would show.
    s.addVertex(35, 40, 3, 0x102030, 0.5, 0x405060, 0.25);
    s.buildGeometryOriginal();
    // Both builders write to the same two members, so the first result is copied before the second
    // run.
    const std::vector<double> v = s.vertices;
    const std::vector<uint32_t> i = s.indices;
    s.buildGeometryPreAllocatedVectors();
    EXPECT_EQ(s.vertices, v);
    EXPECT_EQ(s.indices, i);
}

TEST(StrokeGeometry, SidesTakeTheirOwnColours) {
    Stroke s;
    s.addVertex(0, 0, 2, 0x336699, 0.5, 0xFF0000, 1);
    s.validateNow();  // a single point: two vertices, no triangle
    ASSERT_EQ(s.vertices.size(), 18u);
    EXPECT_TRUE(s.indices.empty());
    EXPECT_EQ(s.vertices[3], 1);  // positive side: colour1
    EXPECT_EQ(s.vertices[4], 0);
    EXPECT_EQ(s.vertices[6], 1);
    // Offsets 3 to 6 hold red, green, blue and alpha as fractions: 0x33 / 255 = 0.2 and 0x99 / 255
    // = 0.6.
    EXPECT_NEAR(s.vertices[9 + 3], 0.2, 1e-12);  // negative side: colour0
    EXPECT_NEAR(s.vertices[9 + 5], 0.6, 1e-12);
    EXPECT_EQ(s.vertices[9 + 6], 0.5);
}

TEST(StrokeGeometry, LineStartingWithAJoiningPointCannotBeBuilt) {
    Stroke s;
    s.addVertex(0, 0);
    // The mark goes on the point added last, so it has to be set before the second point is added.
    s.setLastVertexAsDegenerate(Stroke::c_degenerateUseNext);
    s.addVertex(10, 0);
    EXPECT_THROW(
        {
            try {
                s.validateNow();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Degenerate on first line vertex");
                // Rethrown because EXPECT_THROW sees only an exception that leaves the block.
                throw;
            }
        },
        std::runtime_error);
}

TEST(StrokeHitTest, BandReachesAFullThicknessFromTheCentreLine) {
    Stroke s;
    s.addVertex(0, 0, 2);
    s.addVertex(10, 0, 2);
    struct Case {
        double x, y;
        bool hit;
    };
    // The band is 2 to each side although the drawn line reaches only 1. Its limits belong to it,
    // as (10, 2) hits, but it does not go past the ends: (-0.5, 0) misses.
    const Case cases[] = {{5, 1.9, true}, {5, 2.1, false}, {-0.5, 0, false}, {10, 2, true}, {5, -2, true}};
    for (const Case& c : cases) EXPECT_EQ(s.shapeHitTestLocalInternal(c.x, c.y), c.hit) << c.x << "," << c.y;

    Stroke one;
    one.addVertex(0, 0, 2);
    // A single point has no segment to test against, so even its own position misses.
    EXPECT_FALSE(one.shapeHitTestLocalInternal(0, 0));
}

TEST(StrokeHitTest, TheJumpBetweenRunsHasNoThickness) {
    Stroke s;
    drawTwoRuns(s);  // jump from (10, 0) to (20, 20)
    // (15, 10) is the exact middle of the jump. Moving 0.5 to the right leaves the line by about
    // 0.45, which misses until the precision distance is 1.
    EXPECT_TRUE(s.shapeHitTestLocalInternal(15, 10));
    EXPECT_FALSE(s.shapeHitTestLocalInternal(15.5, 10));
    s.setPrecisionHitTestDistance(1);
    EXPECT_TRUE(s.shapeHitTestLocalInternal(15.5, 10));
}

TEST(StrokePool, ClearedPointsAreReused) {
    Stroke first;
    first.addVertex(0, 0);
    first.addVertex(1, 1);
    first.addVertex(2, 2);
    // The pool is shared between strokes and may hold points from earlier tests, so the counts are
    // compared with this value: three come back, two are taken, one more than before is left.
    const size_t before = StrokeVertex::poolLength();
    first.clear();
    EXPECT_EQ(first.numVertices(), 0);
    EXPECT_EQ(StrokeVertex::poolLength(), before + 3);
    Stroke second;
    second.addVertex(5, 5);
    second.addVertex(6, 6);
    EXPECT_EQ(StrokeVertex::poolLength(), before + 1);
    EXPECT_EQ(second.getVertexPosition(1).x, 6);
    EXPECT_THROW(second.getVertexPosition(2), std::out_of_range);
}

TEST(StrokeBounds, FollowThePoints) {
    Stroke s;
    s.addVertex(5, -3);
    // The first point sets both corners; bounds that grew from zero would have a minimum x of 0
    // here.
    EXPECT_EQ(s.minBounds.x, 5);
    EXPECT_EQ(s.maxBounds.x, 5);
    s.addVertex(-2, 8);
    EXPECT_EQ(s.minBounds.x, -2);
    EXPECT_EQ(s.maxBounds.x, 5);
    EXPECT_EQ(s.minBounds.y, -3);
    EXPECT_EQ(s.maxBounds.y, 8);
}
