/*
 * Checks the vertex and index lists that the polygon, rounded rectangle and plane shapes build, by
 * corner positions, texture coordinates, triangle order and covered area. A vertex is nine
 * consecutive doubles, x and y first and u and v at offsets 7 and 8, so the helpers step by 9.
 * Geometry is read after validateNow, or in one test after asking for the outline, while clamped
 * sizes and bounds are read straight after construction or a setter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/display/graphics/NGon.h"
#include "engine/display/graphics/Plane.h"
#include "engine/display/graphics/RoundedRectangle.h"

using namespace vantrel;

namespace {

using Points = std::vector<std::pair<double, double>>;

// Positions rounded to 1e-9, so that sine and cosine noise does not matter.
Points positions(const std::vector<double>& v, int first = 0) {
    Points out;
    // The bound shifts along with first, so the last vertex still counts when reading starts
    // inside a vertex: with 18 doubles and first = 7, i takes 7 and 16.
    for (size_t i = first; i + 9 <= v.size() + first; i += 9) {
        // Adding 0.0 turns a rounded -0.0 into 0.0, which keeps failure messages readable; the
        // comparison treats the two as equal anyway.
        out.emplace_back(std::round(v[i] * 1e9) / 1e9 + 0.0, std::round(v[i + 1] * 1e9) / 1e9 + 0.0);
    }
    return out;
}

Points uvs(const std::vector<double>& v) {
    Points out;
    for (size_t i = 0; i + 9 <= v.size(); i += 9) {
        out.emplace_back(std::round(v[i + 7] * 1e9) / 1e9 + 0.0, std::round(v[i + 8] * 1e9) / 1e9 + 0.0);
    }
    return out;
}

// Sums half the absolute cross product of two edges for each index triple. Winding therefore does
// not matter, flat triangles add 0, and overlapping triangles are counted twice.
double area(const std::vector<double>& v, const std::vector<uint32_t>& idx) {
    double sum = 0;
    for (size_t t = 0; t + 3 <= idx.size(); t += 3) {
        const double ax = v[idx[t] * 9], ay = v[idx[t] * 9 + 1];
        const double bx = v[idx[t + 1] * 9], by = v[idx[t + 1] * 9 + 1];
        const double cx = v[idx[t + 2] * 9], cy = v[idx[t + 2] * 9 + 1];
        sum += std::abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
    }
    return sum;
}

} // namespace

TEST(NGon, SquareFromItsCentre) {
    NGon square(10, 4);
    square.validateNow();
    EXPECT_EQ(positions(square.vertices), (Points{{0, 0}, {0, -10}, {10, 0}, {0, 10}, {-10, 0}}));
    EXPECT_EQ(uvs(square.vertices), (Points{{0.5, 0.5}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}));
    // The fan shares the centre, vertex 0; its last triangle wraps from corner 4 back to corner 1.
    EXPECT_EQ(square.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
}

TEST(NGon, SettersClampAndSetTheBounds) {
    NGon n(10, 2);
    EXPECT_EQ(n.numSides(), 3);
    n.setRadius(-4);
    EXPECT_EQ(n.radius(), 0);
    // The second radius, 20, exceeds the first, 10, so the bounds must follow the larger of the
    // two.
    NGon ring(10, 10, 20);
    EXPECT_EQ(ring.minBounds.x, -20);
    EXPECT_EQ(ring.maxBounds.y, 20);
    ring.validateNow();
    // A hoop: outer then inner vertex per side, no centre; the larger radius is the outer one.
    ASSERT_EQ(ring.vertices.size(), 20u * 9);
    EXPECT_NEAR(ring.vertices[1], -20, 1e-12);
    EXPECT_NEAR(ring.vertices[9 + 1], -10, 1e-12);
    EXPECT_EQ(ring.indices.size(), 60u);
    // The last side joins its own pair 18, 19 to the first pair 0, 1, which closes the hoop.
    EXPECT_EQ(std::vector<uint32_t>(ring.indices.end() - 6, ring.indices.end()),
              (std::vector<uint32_t>{18, 19, 0, 0, 19, 1}));
}

TEST(NGon, SlicesAndRingSegments) {
    // Angles run clockwise from the top: 0 degrees is (0,-10) and 90 degrees is (10,0).
    NGon quarter(10, 4, 0, 0, 90);
    quarter.validateNow();
    EXPECT_EQ(positions(quarter.vertices), (Points{{0, 0}, {0, -10}, {10, 0}}));
    EXPECT_EQ(quarter.indices, (std::vector<uint32_t>{0, 1, 2}));

    NGon segment(10, 4, 5, 0, 90);
    segment.validateNow();
    EXPECT_EQ(positions(segment.vertices), (Points{{0, -10}, {0, -5}, {10, 0}, {5, 0}}));
    EXPECT_EQ(segment.indices, (std::vector<uint32_t>{3, 2, 1, 1, 2, 0}));

    NGon upperHalf(10, 4, 0, -90, 90);
    upperHalf.validateNow();
    EXPECT_EQ(positions(upperHalf.vertices), (Points{{0, 0}, {-10, 0}, {0, -10}, {10, 0}}));
}

TEST(NGon, FullTurnsGiveTheWholePolygon) {
    // Equal start and end angles count as a whole turn, not as an empty slice. Each case gives the
    // centre plus 6 corners and 6 triangles.
    for (double end : {0.0, 360.0, 720.0}) {
        NGon n(10, 6, 0, 0, end);
        n.validateNow();
        EXPECT_EQ(n.vertices.size(), 7u * 9) << end;
        EXPECT_EQ(n.indices.size(), 18u) << end;
    }
}

TEST(NGon, SliceClipsOntoThePolygonEdges) {
    // From 45 degrees to 135 on a square: the ends lie midway along its edges.
    NGon n(10, 4, 0, 45, 135);
    n.validateNow();
    EXPECT_EQ(positions(n.vertices), (Points{{0, 0}, {5, -5}, {10, 0}, {5, 5}}));
    // The whole square covers 200, so a 90 degree slice covers 50: two triangles of 25 each.
    EXPECT_NEAR(area(n.vertices, n.indices), 50, 1e-9);
}

TEST(RoundedRectangle, CornersAreFannedArcs) {
    struct Case {
        double w, h, r;
        size_t vertices, indices, outline;
    };
    // With k arc points per corner there are 12 + 4k vertices and 9 + 4k outline points. For k
    // above 0, each corner adds k + 1 triangles to the 30 base indices: k = 2 gives 30 + 4 * 9 =
    // 66.
    const Case cases[] = {
        {100, 50, 10, 20, 66, 17},  // 2 arc points per corner
        {100, 50, 40, 36, 114, 33},  // limited to 25: 6 arc points per corner
        {100, 50, 0, 12, 30, 9},
        {20, 20, 3, 16, 54, 13},    // 1 arc point per corner
    };
    for (const Case& c : cases) {
        RoundedRectangle rr(c.w, c.h, c.r, c.r, c.r, c.r);
        const std::vector<double> outline = rr.getStrokePoints();
        EXPECT_EQ(rr.vertices.size(), c.vertices * 9) << c.r;
        EXPECT_EQ(rr.indices.size(), c.indices) << c.r;
        EXPECT_EQ(outline.size(), c.outline * 2) << c.r;
        // The outline closes on itself.
        EXPECT_EQ(outline[0], outline[outline.size() - 2]);
        EXPECT_EQ(outline[1], outline.back());
    }
    RoundedRectangle rr(100, 50);
    const std::vector<double> outline = rr.getStrokePoints();
    // The default radius is 10. Two arc points cut the quarter circle into steps of 30 degrees, so
    // the first lies at about (1.34, 5) and the second mirrors it at (5, 1.34).
    EXPECT_NEAR(outline[2], 10 - 10 * std::sin(M_PI / 3), 1e-12);
    EXPECT_NEAR(outline[3], 5, 1e-12);
    EXPECT_NEAR(outline[4], 5, 1e-12);
    EXPECT_NEAR(outline[5], 10 - 10 * std::sin(M_PI / 3), 1e-12);
}

TEST(RoundedRectangle, SquareCornersOnlyTheCentreTrianglesHaveArea) {
    RoundedRectangle rr(100, 50, 0, 0, 0, 0);
    rr.validateNow();
    EXPECT_NEAR(area(rr.vertices, rr.indices), 5000, 1e-9);
    // Vertices 1, 4, 7 and 10 are the corners of the full rectangle. These two triangles alone
    // reach the total of 5000, so the remaining ones must be flat.
    EXPECT_NEAR(area(rr.vertices, {7, 1, 4, 7, 4, 10}), 5000, 1e-9);
}

TEST(RoundedRectangle, SizeAndRadiiClampAtZero) {
    RoundedRectangle rr(-5, 30);
    EXPECT_EQ(rr.width(), 0);
    EXPECT_EQ(rr.maxBounds.y, 30);
    rr.setCornerRadius(-1);
    EXPECT_EQ(rr.bottomRightRadius(), 0);
    rr.setWidth(40);
    rr.setCornerRadius(4);
    rr.validateNow();
    // The arcs are chords inside the true quarter circles: the triangles cover less than the
    // rounded rectangle, and more than the rectangle without its corner squares.
    const double a = area(rr.vertices, rr.indices);
    // In numbers, the area must lie between 1136 and about 1186.3.
    EXPECT_LT(a, 40 * 30 - 4 * (16 - M_PI * 4));
    EXPECT_GT(a, 40 * 30 - 4 * 16);
}

TEST(Plane, GridVerticesAndTriangles) {
    Plane p(100, 50);
    p.validateNow();
    EXPECT_EQ(positions(p.vertices), (Points{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
    EXPECT_EQ(uvs(p.vertices), (Points{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // Each grid cell gives two triangles, and vertices are numbered row by row.
    EXPECT_EQ(p.indices, (std::vector<uint32_t>{0, 1, 2, 2, 3, 1}));

    Plane wide(100, 50, 3, 2);
    wide.validateNow();
    EXPECT_EQ(wide.vertices.size(), 6u * 9);
    // Three columns and two rows make two cells; the second repeats the pattern of the first with
    // each index raised by 1.
    EXPECT_EQ(wide.indices, (std::vector<uint32_t>{0, 1, 3, 3, 4, 1, 1, 2, 4, 4, 5, 2}));
}

TEST(Plane, FewerThanTwoVerticesPerDirectionAreTakenAsTwo) {
    Plane p(100, 50, 1, 0);
    EXPECT_EQ(p.numVerticesX(), 2u);
    EXPECT_EQ(p.numVerticesY(), 2u);
    p.validateNow();
    EXPECT_EQ(positions(p.vertices), (Points{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
}

TEST(Plane, VertexFunctionIsExchangeableButNeverEmpty) {
    Plane p(10, 10);
    EXPECT_THROW(p.setVertexFunction(nullptr), std::invalid_argument);
    // The refused null must leave the default function in place.
    ASSERT_TRUE(p.vertexFunction());
    // The function appends one whole vertex of nine doubles per grid point. Spacing rows by 7
    // instead of the plane's 10 proves that the positions come from here.
    p.setVertexFunction([](uint32_t column, uint32_t row, double, double, uint32_t, uint32_t,
                           std::vector<double>& out, const std::optional<Matrix>&) {
        out.insert(out.end(), {double(column), double(row) * 7, 0, 1, 1, 1, 1, 0, 0});
    });
    p.validateNow();
    EXPECT_EQ(positions(p.vertices), (Points{{0, 0}, {1, 0}, {0, 7}, {1, 7}}));
}

TEST(Plane, TextureMatrixMapsTheGridCoordinatesOnceBuilt) {
    Plane p(100, 50);
    Matrix m;
    m.scale(100, 50);
    // The matrix is set before the geometry is built; it takes the unscaled corner (1,1) to
    // (100,50).
    p.setUVMatrix(m);
    p.validateNow();
    EXPECT_EQ(uvs(p.vertices), (Points{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
}
