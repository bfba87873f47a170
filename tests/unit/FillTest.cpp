#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/display/graphics/Fill.h"
#include "engine/display/graphics/VertexList.h"

using namespace vantrel;

namespace {

using Corners = std::vector<std::pair<double, double>>;

Corners reversed(Corners c) {
    return Corners(c.rbegin(), c.rend());
}

void addCorners(Fill& fill, const Corners& corners) {
    for (const auto& [x, y] : corners) fill.addVertex(x, y);
}

// Positions (x, y) of the built vertex list.
Corners positions(const std::vector<double>& vertices) {
    Corners out;
    for (size_t i = 0; i + 9 <= vertices.size(); i += 9) out.emplace_back(vertices[i], vertices[i + 1]);
    return out;
}

double ringArea(const Corners& c) {
    double sum = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const auto& [x1, y1] = c[i];
        const auto& [x2, y2] = c[(i + 1) % c.size()];
        sum += x1 * y2 - x2 * y1;
    }
    return std::abs(sum) / 2;
}

double trianglesArea(const std::vector<double>& v, const std::vector<uint32_t>& idx) {
    double sum = 0;
    for (size_t t = 0; t + 3 <= idx.size(); t += 3) {
        const double ax = v[idx[t] * 9], ay = v[idx[t] * 9 + 1];
        const double bx = v[idx[t + 1] * 9], by = v[idx[t + 1] * 9 + 1];
        const double cx = v[idx[t + 2] * 9], cy = v[idx[t + 2] * 9 + 1];
        sum += std::abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2;
    }
    return sum;
}

const Corners kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // clockwise on screen

} // namespace

// Hits on the edges of the square follow the winding rule's edge handling: a vertical edge
// counts only for the clockwise outline, horizontal edges and top/bottom corners never.
TEST(FillHitTest, SquareEdgesAndCornersInBothOrders) {
    struct Case {
        double x, y;
        bool clockwise;
        bool counterClockwise;
    };
    const Case cases[] = {
        {5, 5, true, true},     {15, 5, false, false},  {10, 5, true, false}, {0, 5, true, false},
        {5, 0, false, false},   {5, 10, false, false},  {0, 0, false, false}, {10, 10, false, false},
        {-0.001, 5, false, false},
    };
    Fill cw;
    addCorners(cw, kSquare);
    Fill ccw;
    addCorners(ccw, reversed(kSquare));
    for (const Case& c : cases) {
        EXPECT_EQ(cw.shapeHitTest(c.x, c.y), c.clockwise) << "clockwise at " << c.x << "," << c.y;
        EXPECT_EQ(ccw.shapeHitTest(c.x, c.y), c.counterClockwise) << "counter-clockwise at " << c.x << "," << c.y;
    }
}

TEST(FillHitTest, HotspotPolygonsHitInsideAndMissOutsideForEitherCornerOrder) {
    struct Case {
        Corners corners;
        double inX, inY, outX, outY;
    };
    const Case cases[] = {
        {{{390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}}, 450, 300, 380, 300},
        {{{15, 158}, {113, 181}, {108, 396}, {6, 422}}, 60, 300, 200, 300},
    };
    for (const Case& c : cases) {
        for (const Corners& order : {c.corners, reversed(c.corners)}) {
            Fill fill;
            addCorners(fill, order);
            EXPECT_TRUE(fill.shapeHitTest(c.inX, c.inY));
            EXPECT_FALSE(fill.shapeHitTest(c.outX, c.outY));
            // The hit test never triangulates: a hotspot that is not drawn builds nothing.
            EXPECT_TRUE(fill.vertices.empty());
            EXPECT_TRUE(fill.indices.empty());
        }
    }
}

// A row level with a corner that the outline passes through (from above that row to below it, or
// along a level stretch) crosses the outline once there: points left of the polygon on that row
// miss and points inside it hit, in either corner order.
TEST(FillHitTest, ARowThroughASideCornerCrossesTheOutlineOnce) {
    struct Case {
        Corners corners;
        double y;
        double inX, outLeftX, outRightX;
    };
    const Case cases[] = {
        {{{548, 267}, {598, 217}, {680, 205}, {772, 213}, {782, 300}, {753, 371}, {705, 380}, {568, 359}}, 300, 600,
         360, 800},
        {{{0, 0}, {10, 0}, {12, 5}, {15, 5}, {10, 10}, {0, 10}}, 5, 5, -3, 16},
        {{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}}, 5, 7, -1, 11},
    };
    for (const Case& c : cases) {
        for (const Corners& order : {c.corners, reversed(c.corners)}) {
            Fill fill;
            addCorners(fill, order);
            EXPECT_TRUE(fill.shapeHitTest(c.inX, c.y)) << c.inX;
            EXPECT_FALSE(fill.shapeHitTest(c.outLeftX, c.y)) << c.outLeftX;
            EXPECT_FALSE(fill.shapeHitTest(c.outRightX, c.y)) << c.outRightX;
        }
    }
}

TEST(FillHitTest, WindingNumberSignFollowsCornerDirection) {
    Fill cw;
    addCorners(cw, kSquare);
    Fill ccw;
    addCorners(ccw, reversed(kSquare));
    EXPECT_EQ(Fill::windingNumberAroundPoint(cw.fillVertices, 5, 5), -1);
    EXPECT_EQ(Fill::windingNumberAroundPoint(ccw.fillVertices, 5, 5), 1);
    EXPECT_EQ(Fill::windingNumberAroundPoint(cw.fillVertices, 50, 5), 0);
}

TEST(FillHitTest, FewerThanThreeCornersOrDisposedNeverHits) {
    Fill two;
    two.addVertex(0, 0);
    two.addVertex(10, 10);
    EXPECT_FALSE(two.shapeHitTest(5, 5));
    two.validateNow();
    EXPECT_TRUE(two.indices.empty());

    Fill empty;
    EXPECT_FALSE(empty.shapeHitTest(0, 0));
    EXPECT_FALSE(empty.shapeHitTestLocalInternal(0, 0));

    Fill disposed;
    addCorners(disposed, kSquare);
    ASSERT_TRUE(disposed.shapeHitTest(5, 5));
    disposed.dispose();
    EXPECT_FALSE(disposed.shapeHitTest(5, 5));
    disposed.dispose();  // a second dispose does nothing more
    EXPECT_FALSE(disposed.shapeHitTest(5, 5));
}

TEST(FillHitTest, PlacementMovesThePolygon) {
    auto parent = std::make_shared<Sprite>();
    auto fill = parent->addChild(std::make_shared<Fill>());
    addCorners(*fill, kSquare);
    fill->setX(100);
    fill->setY(50);
    EXPECT_TRUE(fill->shapeHitTest(105, 55));
    EXPECT_FALSE(fill->shapeHitTest(5, 5));
}

TEST(FillHitTest, TouchTargetingUsesBoundsThenWindingWhenPrecise) {
    auto triangle = std::make_shared<Fill>();
    addCorners(*triangle, {{0, 0}, {10, 0}, {0, 10}});
    // (8, 8) is inside the bounds but outside the triangle.
    EXPECT_EQ(triangle->hitTest(Point(8, 8)), triangle);
    triangle->setPrecisionHitTest(true);
    EXPECT_EQ(triangle->hitTest(Point(8, 8)), nullptr);
    EXPECT_EQ(triangle->hitTest(Point(2, 2)), triangle);
    // Right and bottom edges of the bounds are outside.
    EXPECT_EQ(triangle->hitTest(Point(10, 0.0)), nullptr);
}

TEST(FillGeometry, SquareTriangulatesIntoTwoTriangles) {
    Fill fill;
    addCorners(fill, kSquare);
    EXPECT_TRUE(fill.isInvalid);
    fill.validateNow();
    EXPECT_EQ(positions(fill.vertices), kSquare);
    EXPECT_EQ(fill.indices, (std::vector<uint32_t>{3, 0, 1, 2, 3, 1}));
}

TEST(FillGeometry, BowTieIsCutAtItsCrossing) {
    const Corners bowTie{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
    Fill fill;
    addCorners(fill, bowTie);
    EXPECT_EQ(Fill::windingNumberAroundPoint(fill.fillVertices, 2, 5), -1);
    EXPECT_EQ(Fill::windingNumberAroundPoint(fill.fillVertices, 8, 5), 1);
    EXPECT_EQ(Fill::windingNumberAroundPoint(fill.fillVertices, 5, 2), 0);
    EXPECT_TRUE(fill.shapeHitTest(2, 5));
    EXPECT_TRUE(fill.shapeHitTest(8, 5));
    EXPECT_FALSE(fill.shapeHitTest(5, 2));

    fill.validateNow();
    EXPECT_EQ(positions(fill.vertices), (Corners{{10, 0}, {5, 5}, {10, 10}, {0, 0}, {5, 5}, {0, 10}}));
    EXPECT_EQ(fill.indices, (std::vector<uint32_t>{5, 3, 4, 1, 0, 2}));
    // The fill's own corners are not touched by the build.
    EXPECT_EQ(fill.numVertices(), 4);
    EXPECT_EQ(Fill::windingNumberAroundPoint(fill.fillVertices, 8, 5), 1);
}

TEST(FillGeometry, ConcaveAndSelfCrossingOutlinesCoverTheirArea) {
    struct Case {
        const char* name;
        Corners corners;
        double area;  // of what the triangles cover
    };
    const Case cases[] = {
        {"L shape", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, 400},
        {"comb", {{0, 0}, {30, 0}, {30, 20}, {25, 20}, {25, 5}, {20, 5}, {20, 20}, {10, 20}, {10, 5}, {5, 5},
                  {5, 20}, {0, 20}}, 30 * 20 - 2 * 5 * 15},
        {"room hotspot", {{390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}},
         ringArea({{390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}})},
        {"bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 50},
    };
    for (const Case& c : cases) {
        for (const Corners& order : {c.corners, reversed(c.corners)}) {
            Fill fill;
            addCorners(fill, order);
            fill.validateNow();
            EXPECT_EQ(fill.indices.size() % 3, 0u) << c.name;
            EXPECT_NEAR(trianglesArea(fill.vertices, fill.indices), c.area, 1e-6) << c.name;
        }
    }
}

TEST(FillGeometry, TriangulationReturnsEveryWorkingNodeToThePool) {
    Fill fill;
    addCorners(fill, {{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    fill.validateNow();  // warms the pool
    const size_t spare = VertexList::nodePoolLength();
    fill.isInvalid = true;
    fill.validateNow();
    EXPECT_EQ(VertexList::nodePoolLength(), spare);
}

TEST(FillGeometry, VertexRecordsCarryColourAndMappedTextureCoordinates) {
    Fill fill;
    fill.addVertex(0, 0, 0x336699, 0.5);
    fill.addVertex(256, 0);
    fill.addVertex(256, 512);
    fill.validateNow();
    ASSERT_EQ(fill.vertices.size(), 27u);
    EXPECT_NEAR(fill.vertices[3], 0.2, 1e-12);
    EXPECT_NEAR(fill.vertices[4], 0.4, 1e-12);
    EXPECT_NEAR(fill.vertices[5], 0.6, 1e-12);
    EXPECT_EQ(fill.vertices[6], 0.5);
    // A texture repeats every 256 units.
    EXPECT_EQ(fill.vertices[9 * 2 + 7], 1.0);
    EXPECT_EQ(fill.vertices[9 * 2 + 8], 2.0);
}

TEST(FillCorners, BoundsAlwaysContainTheOrigin) {
    Fill fill;
    addCorners(fill, {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    EXPECT_EQ(fill.minBounds.x, 0);
    EXPECT_EQ(fill.minBounds.y, 0);
    EXPECT_EQ(fill.maxBounds.x, 15);
    EXPECT_EQ(fill.maxBounds.y, 15);
    fill.clear();
    EXPECT_EQ(fill.numVertices(), 0);
    EXPECT_EQ(fill.maxBounds.x, 0);
    EXPECT_EQ(fill.fillVertices, nullptr);
}

TEST(FillCorners, DegeneratesCarryAnOpenOutlineToANewPlace) {
    Fill empty;
    empty.addDegenerates(50, 50);
    EXPECT_EQ(empty.numVertices(), 0);

    Fill fill;
    addCorners(fill, {{0, 0}, {10, 0}, {10, 10}});
    fill.addDegenerates(50, 50);
    ASSERT_EQ(fill.numVertices(), 5);
    Corners got;
    const VertexList* n = fill.fillVertices;
    do {
        got.emplace_back((*n->vertex)[0], (*n->vertex)[1]);
        n = n->next;
    } while (n != fill.fillVertices);
    EXPECT_EQ(got, (Corners{{0, 0}, {10, 0}, {10, 10}, {10, 10}, {50, 50}}));
}

TEST(VertexListPool, HandsBackTheNodeReleasedLast) {
    VertexList* a = VertexList::getNode();
    VertexList* b = VertexList::getNode();
    VertexList* c = VertexList::getNode();
    const size_t before = VertexList::nodePoolLength();
    VertexList::releaseNode(a);
    VertexList::releaseNode(b);
    VertexList::releaseNode(c);
    EXPECT_EQ(VertexList::nodePoolLength(), before + 3);
    EXPECT_EQ(c->index, -1);
    EXPECT_EQ(c->next, nullptr);
    EXPECT_EQ(VertexList::getNode(), c);
    EXPECT_EQ(VertexList::getNode(), b);
    EXPECT_EQ(VertexList::getNode(), a);
    VertexList::releaseNode(a);
    VertexList::releaseNode(b);
    VertexList::releaseNode(c);
}

TEST(VertexListPool, CloneSharesRecordsAndReverseKeepsTheHead) {
    Fill fill;
    addCorners(fill, kSquare);
    VertexList* copy = VertexList::clone(fill.fillVertices);
    EXPECT_EQ(copy->vertex, fill.fillVertices->vertex);
    EXPECT_EQ(copy->next->head, copy);
    EXPECT_TRUE(Fill::isClockWise(copy));
    VertexList::reverse(copy);
    EXPECT_FALSE(Fill::isClockWise(copy));
    EXPECT_EQ((*copy->next->vertex)[1], 10);  // now runs to (0, 10) first
    VertexList::dispose(copy);
}
