/*
 * Checks the drawing calls of Graphics without a GPU: styles and pen steps go in, and the nodes
 * that appear as children of the owning Shape are read back. Beginning a fill creates no node;
 * line steps create the fill and give it its corners, so a style has to be set before the steps it
 * should colour. Rectangles, ellipses and rounded rectangles get nodes of their own beside the
 * polygon fill and share its stroke for their outlines. Hit tests go to the latest polygon fill,
 * which goes on answering after endFill() has dropped it as the current one. Small helpers turn
 * fills and strokes into point lists, so that whole shapes are compared at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/display/Graphics.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/graphics/Fill.h"
#include "engine/display/graphics/GraphicsEndFill.h"
#include "engine/display/graphics/GraphicsLine.h"
#include "engine/display/graphics/GraphicsMaterialFill.h"
#include "engine/display/graphics/GraphicsPath.h"
#include "engine/display/graphics/GraphicsTextureFill.h"
#include "engine/display/graphics/NGon.h"
#include "engine/display/graphics/Plane.h"
#include "engine/display/graphics/RoundedRectangle.h"
#include "engine/display/graphics/Stroke.h"
#include "engine/display/materials/StandardMaterial.h"
#include "engine/errors/Errors.h"
#include "engine/textures/ConcreteTexture.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using Points = std::vector<std::pair<double, double>>;

// Spans x 390 to 515 and y 238 to 355, so the tests use (450, 300) as a point inside and (380,
// 300) as one just left of the leftmost corner.
const Points kRoomHotspot{{390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}};

// Reads a fill's corners in the order they were added. A fill without corners has a null list and
// gives an empty result.
Points corners(const Fill& fill) {
    Points out;
    const VertexList* n = fill.fillVertices;
    if (n == nullptr) return out;
    // The corners form a ring: the last one links back to the first. The test comes after the step
    // because the start node is also the end mark; a plain while loop would stop before reading
    // anything.
    do {
        out.emplace_back((*n->vertex)[0], (*n->vertex)[1]);
        n = n->next;
    } while (n != fill.fillVertices);
    return out;
}

// Gives a stroke's points in drawing order, with repeated points kept, since the repeats mark
// where runs meet.
Points linePoints(const Stroke& s) {
    Points out;
    for (int i = 0; i < s.numVertices(); ++i) out.emplace_back(s.getVertexPosition(i).x, s.getVertexPosition(i).y);
    return out;
}

// Picks the direct children of one type by dynamic cast, in child order. Others are skipped, so an
// empty result means that no such node was made.
template <typename T>
std::vector<std::shared_ptr<T>> childrenOf(const Shape& c) {
    std::vector<std::shared_ptr<T>> out;
    for (int i = 0; i < c.numChildren(); ++i) {
        if (auto t = std::dynamic_pointer_cast<T>(c.getChildAt(i))) out.push_back(t);
    }
    return out;
}

// The member order matters: both references are bound from the shape, so it has to be declared,
// and thereby constructed, before them.
struct Canvas {
    std::shared_ptr<Shape> shape = std::make_shared<Shape>();
    Shape& container = *shape;
    Graphics& g = shape->graphics();
};

} // namespace

// Runs the polygon in both winding directions, because a hit test that relied on the sign of the
// area would fail for one of them.
TEST(GraphicsHotspot, RoomPolygonHitsInsideForEitherCornerOrder) {
    eachRow({kRoomHotspot, Points(kRoomHotspot.rbegin(), kRoomHotspot.rend())}, [&](const Points& order) {
        Canvas c;
        c.g.beginFill(0xFF0000, 1);
        for (const auto& [x, y] : order) c.g.lineTo(x, y);
        c.g.endFill(false);
        // Set after endFill(false), the flag still reaches the finished fill. After a plain
        // endFill() it does not, as KeepsItsFillWhateverEndFillIsCalledWith shows.
        c.g.setPrecisionHitTest(true);
        EXPECT_TRUE(c.g.shapeHitTest(450, 300));
        EXPECT_FALSE(c.g.shapeHitTest(380, 300));
        ASSERT_EQ(c.container.numChildren(), 1);
        auto fill = childrenOf<Fill>(c.container).at(0);
        EXPECT_EQ(corners(*fill), order);  // the pen's start is not a corner
        EXPECT_TRUE(fill->precisionHitTest());
        EXPECT_TRUE(fill->vertices.empty());  // never drawn, never triangulated
    });
}

TEST(GraphicsHotspot, HitsAtTheStagePositionThroughTheWholeParentChain) {
    for (const Points& order : {kRoomHotspot, Points(kRoomHotspot.rbegin(), kRoomHotspot.rend())}) {
        auto stage = std::make_shared<Sprite>();  // the top of the tree: stage coordinates
        auto moved = stage->addChild(std::make_shared<Sprite>());
        moved->setPosition(100, 50);
        auto scaled = moved->addChild(std::make_shared<Sprite>());
        scaled->setScale(0.5);
        auto hotspot = scaled->addChild(std::make_shared<Shape>());
        hotspot->setTouchable(false);
        hotspot->graphics().beginFill(0x0000FF, 1);
        for (const auto& [x, y] : order) hotspot->graphics().lineTo(x, y);
        hotspot->graphics().endFill(false);
        hotspot->setAlpha(0);
        hotspot->graphics().setPrecisionHitTest(true);
        // Local (450, 300) is on the stage at (100 + 225, 50 + 150); local (380, 300) at (290, 200).
        EXPECT_TRUE(hotspot->graphics().shapeHitTest(325, 200));
        EXPECT_FALSE(hotspot->graphics().shapeHitTest(290, 200));
        // On the stage (450, 300) is local ((450 - 100) / 0.5, (300 - 50) / 0.5) = (700, 500),
        // outside the polygon. It would hit if the stage point were wrongly taken as a local one.
        EXPECT_FALSE(hotspot->graphics().shapeHitTest(450, 300));
        // Invisible and untouchable: never a touch target, whatever the point.
        EXPECT_EQ(stage->hitTest(Point(325, 200), true), nullptr);
    }
}

TEST(GraphicsHotspot, KeepsItsFillWhateverEndFillIsCalledWith) {
    Canvas c;
    c.g.beginFill(0x00FF00);
    for (const auto& [x, y] : kRoomHotspot) c.g.lineTo(x, y);
    c.g.endFill();
    // No longer current, yet the fill still answers the hit test that follows: the two are tracked
    // apart.
    EXPECT_EQ(c.g.currentFill(), nullptr);
    EXPECT_TRUE(c.g.shapeHitTest(450, 300));
    // The precision flag set now reaches no existing fill.
    c.g.setPrecisionHitTest(true);
    EXPECT_FALSE(childrenOf<Fill>(c.container).at(0)->precisionHitTest());
}

TEST(GraphicsHotspot, NoFillOrTooFewCornersNeverHits) {
    Canvas c;
    EXPECT_FALSE(c.g.shapeHitTest(0, 0));
    c.g.beginFill(0xFF0000, 1);
    EXPECT_FALSE(c.g.shapeHitTest(0, 0));  // style set, no corner yet
    c.g.lineTo(10, 10);
    c.g.lineTo(20, 10);
    // The point lies exactly on the line between the two corners, but two corners enclose no area.
    EXPECT_FALSE(c.g.shapeHitTest(15, 10));
    // Takes shared ownership before endFill() lets the fill go, so that its disposal can still be
    // checked.
    auto fill = c.g.currentFill();
    c.g.endFill();
    // With only two corners the fill cannot be drawn, so ending it disposes it and takes it out of
    // the container instead of leaving it there.
    EXPECT_TRUE(fill->isDisposed());
    EXPECT_EQ(c.container.numChildren(), 0);
    EXPECT_FALSE(c.g.shapeHitTest(15, 10));

    // A disposed fill never hits either.
    Canvas gone;
    gone.g.beginFill(0xFF0000, 1);
    for (const auto& [x, y] : kRoomHotspot) gone.g.lineTo(x, y);
    gone.g.endFill(false);
    ASSERT_TRUE(gone.g.shapeHitTest(450, 300));
    // The canvas keeps its pointer to the shape, so the object outlives dispose() and its graphics
    // can still be asked.
    gone.shape->dispose();
    EXPECT_FALSE(gone.g.shapeHitTest(450, 300));
}

TEST(GraphicsHotspot, LaterFillAnswersOnceItExists) {
    Canvas c;
    c.g.beginFill(0xFF0000);
    for (const auto& [x, y] : Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) c.g.lineTo(x, y);
    c.g.endFill(false);
    c.g.beginFill(0x0000FF);
    // The new style alone makes no fill, so until the next line step the first square goes on
    // answering hit tests.
    EXPECT_EQ(c.g.currentFill(), nullptr);
    EXPECT_TRUE(c.g.shapeHitTest(5, 5));
    for (const auto& [x, y] : Points{{100, 100}, {110, 100}, {110, 110}}) c.g.lineTo(x, y);
    c.g.endFill(false);
    EXPECT_EQ(c.container.numChildren(), 2);  // the first fill is still drawn
    EXPECT_FALSE(c.g.shapeHitTest(5, 5));
    // Inside the triangle: 8 to the right of the corner (100, 100) but only 2 below it, so under
    // its diagonal's y of 108.
    EXPECT_TRUE(c.g.shapeHitTest(108, 102));
}

TEST(GraphicsPen, MovesShapeTheFillCorners) {
    Canvas c;
    c.g.beginFill(0xFF0000);
    c.g.moveTo(5, 5);
    c.g.lineTo(10, 10);
    // A move made before the fill exists only places the pen, so (5, 5) is no corner; the line
    // step adds just its end point.
    EXPECT_EQ(corners(*c.g.currentFill()), (Points{{10, 10}}));

    Canvas open;
    open.g.beginFill(0xFF0000);
    for (const auto& [x, y] : Points{{0, 0}, {10, 0}, {10, 10}}) open.g.lineTo(x, y);
    open.g.moveTo(50, 50);
    // Once the fill exists, a move adds two corners, the old pen position and the new one. That is
    // why (10, 10) appears twice before (50, 50).
    EXPECT_EQ(corners(*open.g.currentFill()), (Points{{0, 0}, {10, 0}, {10, 10}, {10, 10}, {50, 50}}));
}

TEST(GraphicsPen, StylesReachTheNodeMaterials) {
    Canvas c;
    c.g.precisionHitTest();
    c.g.setPrecisionHitTest(true);
    c.g.setPrecisionHitTestDistance(3);
    c.g.beginFill(0x336699, 0.5);
    c.g.lineStyle(2, 0x112233, 0.25);
    c.g.lineTo(10, 0);
    c.g.lineTo(10, 10);
    auto fill = c.g.currentFill();
    auto stroke = c.g.currentStroke();
    EXPECT_TRUE(fill->precisionHitTest());
    EXPECT_EQ(stroke->precisionHitTestDistance(), 3);
    EXPECT_EQ(fill->material()->color(), 0x336699u);
    EXPECT_EQ(fill->material()->alpha(), 0.5);
    EXPECT_EQ(stroke->material()->color(), 0x112233u);
    EXPECT_EQ(stroke->material()->alpha(), 0.25);

    auto material = std::make_shared<StandardMaterial>();
    // Starts a new fill style without an endFill() first. The next line step makes a fill that
    // uses this very material object, not a copy.
    c.g.beginMaterialFill(material);
    c.g.lineTo(0, 0);
    EXPECT_EQ(c.g.currentFill()->material(), material);
    // The caller's material keeps its own white: the colour of the earlier beginFill() is not
    // written into it.
    EXPECT_EQ(material->color(), 0xFFFFFFu);
}

TEST(GraphicsStroke, RunsSplitByPenMoves) {
    Canvas c;
    c.g.lineStyle(2);
    c.g.lineTo(10, 0);  // no pen yet: starts at the origin
    EXPECT_EQ(linePoints(*c.g.currentStroke()), (Points{{0, 0}, {10, 0}}));

    Canvas runs;
    runs.g.lineStyle(2);
    runs.g.moveTo(0, 0);
    runs.g.lineTo(10, 0);
    runs.g.moveTo(20, 20);
    runs.g.lineTo(30, 20);
    auto stroke = runs.g.currentStroke();
    // The pen move does not break the stroke in two. It repeats the end of the first run and the
    // start of the second, so two lines of two points become six points in one node.
    EXPECT_EQ(linePoints(*stroke), (Points{{0, 0}, {10, 0}, {10, 0}, {20, 20}, {20, 20}, {30, 20}}));
    // Nothing is rendered here, so the mesh has to be built by hand before its sizes can be read.
    stroke->validateNow();
    // Six points with two vertices each, nine numbers per vertex. The five stretches between the
    // points take two triangles each: 5 * 2 * 3 = 30 indices.
    EXPECT_EQ(stroke->vertices.size(), 12u * 9);
    EXPECT_EQ(stroke->indices.size(), 30u);

    runs.g.lineStyle();  // no thickness: line style off, nothing more drawn
    runs.g.lineTo(50, 50);
    // Switching the style off lets go of the stroke but does not remove it: the one child left is
    // the finished line.
    EXPECT_EQ(runs.g.currentStroke(), nullptr);
    EXPECT_EQ(runs.container.numChildren(), 1);
}

TEST(GraphicsCurves, PointsBecomePenSteps) {
    Canvas c;
    c.g.beginFill(0xFF0000);
    // The curve is cut into four steps, and a missing pen counts as the origin. At a quarter of
    // the way the point is (5, 3.75), which is only moved to, so the corners start with the
    // halfway point (10, 5).
    c.g.curveTo(10, 10, 20, 0);  // no pen: the first curve point is moved to
    EXPECT_EQ(corners(*c.g.currentFill()), (Points{{10, 5}, {15, 3.75}, {20, 0}}));
    EXPECT_EQ(c.g.penX(), 20);

    Canvas cubic;
    cubic.g.lineStyle(1);
    cubic.g.moveTo(0, 0);
    cubic.g.cubicCurveTo(0, 100, 100, 100, 100, 0);
    const Points line = linePoints(*cubic.g.currentStroke());
    EXPECT_EQ(line.size(), 17u);  // the pen's start and the 16 curve points
    EXPECT_EQ(line.front(), (std::pair<double, double>{0, 0}));
    EXPECT_EQ(line.back(), (std::pair<double, double>{100, 0}));
}

TEST(GraphicsPrimitives, EllipseSideCountAndPlacement) {
    struct Case {
        double radius;
        int sides;
    };
    // The side count is radius * pi / 2 rounded down, but at least 6: radius 5 gives 7.85 and so
    // 7, radius 1 gives 1.57 and so 6, radius 100 gives 157.08 and so 157.
    for (const Case& k : {Case{5, 7}, Case{1, 6}, Case{100, 157}}) {
        Canvas c;
        c.g.beginFill(0xFF0000);
        c.g.drawCircle(3, 4, k.radius);
        auto ngon = childrenOf<NGon>(c.container).at(0);
        EXPECT_EQ(ngon->numSides(), k.sides);
        EXPECT_EQ(ngon->x(), 3);
        EXPECT_EQ(ngon->y(), 4);
    }
    Canvas c;
    c.g.beginFill(0xFF0000);
    c.g.lineStyle(1);
    c.g.drawEllipse(50, 50, 40, 20);
    auto ngon = childrenOf<NGon>(c.container).at(0);
    // The last two arguments are the full width and height. The node is a circle of half the
    // width, 20, squashed by 20 / 40 = 0.5 to a half-height of 10, which puts the top of the
    // outline at 50 - 10 = 40.
    EXPECT_EQ(ngon->radius(), 20);
    EXPECT_EQ(ngon->scaleY(), 0.5);
    const Points outline = linePoints(*c.g.currentStroke());
    ASSERT_EQ(outline.size(), 24u);  // (20 + 10) * pi / 4: 23 sides, back to the top
    EXPECT_EQ(outline.front(), (std::pair<double, double>{50, 40}));
    EXPECT_NEAR(outline.back().first, 50, 1e-9);
    EXPECT_NEAR(outline.back().second, 40, 1e-9);
}

TEST(GraphicsPrimitives, RectangleByStyle) {
    Canvas lineOnly;
    lineOnly.g.lineStyle(1);
    lineOnly.g.drawRect(10, 20, 30, 40);
    // Without a fill style no plane is made; the outline returns to its first corner, so four
    // sides need five points.
    EXPECT_TRUE(childrenOf<Plane>(lineOnly.container).empty());
    EXPECT_EQ(linePoints(*lineOnly.g.currentStroke()),
              (Points{{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}}));

    Canvas fillOnly;
    fillOnly.g.beginFill(0xFF0000);
    fillOnly.g.drawRect(10, 20, 30, 40);
    ASSERT_EQ(fillOnly.container.numChildren(), 1);
    auto plane = childrenOf<Plane>(fillOnly.container).at(0);
    EXPECT_EQ(plane->x(), 10);
    EXPECT_EQ(plane->width(), 30);
    // With a plain colour there is no texture size to divide by, so the matrix holds the
    // rectangle's own width and height.
    EXPECT_EQ(plane->uvMatrix()->a, 30);
    EXPECT_EQ(plane->uvMatrix()->d, 40);
    EXPECT_EQ(fillOnly.g.currentStroke(), nullptr);
}

// Draws primitives in the middle of a polygon. Their outlines go through the line style, and the
// polygon must neither gain their points as corners nor be replaced as the current fill.
TEST(GraphicsPrimitives, LeaveTheCurrentFillAndAddNoSecondFill) {
    Canvas c;
    c.g.beginFill(0xFF0000, 0.5);
    for (const auto& [x, y] : Points{{0, 0}, {10, 0}, {10, 10}}) c.g.lineTo(x, y);
    auto fill = c.g.currentFill();
    c.g.lineStyle(2);
    c.g.drawRect(100, 100, 20, 20);
    c.g.drawEllipse(200, 200, 20, 20);
    c.g.drawRoundRect(300, 300, 40, 40, 8);
    EXPECT_EQ(c.g.currentFill(), fill);
    EXPECT_EQ(corners(*fill), (Points{{0, 0}, {10, 0}, {10, 10}}));
    // Only the primitives and one stroke of their outlines: no fill of the outlines on top.
    EXPECT_EQ(childrenOf<Fill>(c.container).size(), 1u);
    EXPECT_EQ(childrenOf<Plane>(c.container).size(), 1u);
    EXPECT_EQ(childrenOf<NGon>(c.container).size(), 1u);
    EXPECT_EQ(childrenOf<RoundedRectangle>(c.container).size(), 1u);
    EXPECT_EQ(childrenOf<Stroke>(c.container).size(), 1u);
    // The triangle still answers hit tests after the primitives: (8, 2) lies on its side of the
    // diagonal from (0, 0) to (10, 10).
    EXPECT_TRUE(c.g.shapeHitTest(8, 2));
}

TEST(GraphicsPrimitives, RoundRectOutlineIsOffsetToItsPlace) {
    Canvas c;
    c.g.lineStyle(1);
    c.g.drawRoundRect(100, 50, 100, 50, 10);
    EXPECT_TRUE(childrenOf<RoundedRectangle>(c.container).empty());
    const Points outline = linePoints(*c.g.currentStroke());
    // Four points for each of the four corners and one to close the outline. Points 0 and 3 are
    // the ends of the top-left arc: 10 below the corner (100, 50) and 10 to the right of it.
    ASSERT_EQ(outline.size(), 17u);
    EXPECT_EQ(outline.front(), (std::pair<double, double>{100, 60}));
    EXPECT_EQ(outline[3], (std::pair<double, double>{110, 50}));
}

TEST(GraphicsPaths, CommandsTakeTheirNumbers) {
    Canvas c;
    c.g.lineStyle(1);
    // Command 1 is a move and 2 a line, with two numbers each; 0 takes none. Command 5 takes four
    // and uses only the last two, so 9, 9 are skipped and the line goes to (20, 20).
    c.g.drawPath({1, 2, 0, 5}, {0, 0, 10, 0, 9, 9, 20, 20});
    EXPECT_EQ(linePoints(*c.g.currentStroke()), (Points{{0, 0}, {10, 0}, {20, 20}}));

    Canvas shortData;
    shortData.g.lineStyle(1);
    // The move uses up 0, 0, which leaves the line with an x but no y. Running out of numbers
    // throws instead of drawing a guessed point.
    EXPECT_THROW(shortData.g.drawPath({1, 2}, {0, 0, 10}), std::out_of_range);
}

TEST(GraphicsPaths, RecordsReplayInOrder) {
    auto path = std::make_shared<GraphicsPath>();
    path->moveTo(0, 0);
    path->lineTo(10, 0);
    path->wideLineTo(10, 10);
    path->lineTo(0, 10);
    EXPECT_EQ(*path->commands(), (std::vector<int32_t>{1, 2, 5, 2}));
    // The wide line stores two zeros ahead of its point, matching the four numbers its command
    // takes on replay, so four commands have ten numbers.
    EXPECT_EQ(*path->data(), (std::vector<double>{0, 0, 10, 0, 0, 0, 10, 10, 0, 10}));

    Canvas c;
    c.g.drawGraphicsData({std::make_shared<GraphicsLine>(1.0, 0xFF, 1.0), path});
    EXPECT_EQ(linePoints(*c.g.currentStroke()), (Points{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(c.g.currentStroke()->material()->color(), 0xFFu);

    // A line record without thickness switches the line style off; an end-fill forgets the fill.
    auto material = std::make_shared<StandardMaterial>();
    c.g.drawGraphicsData({std::make_shared<GraphicsLine>(), std::make_shared<GraphicsMaterialFill>(material), path,
                          std::make_shared<GraphicsEndFill>()});
    EXPECT_EQ(c.g.currentStroke(), nullptr);
    EXPECT_EQ(c.g.currentFill(), nullptr);
    // The end-fill record has already cleared the current fill, so the finished one has to be
    // found among the children.
    auto fills = childrenOf<Fill>(c.container);
    ASSERT_EQ(fills.size(), 1u);
    // The move comes before the fill exists; the three line steps are its corners.
    EXPECT_EQ(corners(*fills[0]), (Points{{10, 0}, {10, 10}, {0, 10}}));
    EXPECT_EQ(fills[0]->material(), material);
}

TEST(GraphicsPaths, RecordListsAreSharedNotCopied) {
    auto data = std::make_shared<std::vector<double>>();
    // One list is missing and one is handed in: the path makes its own command list but writes
    // into the caller's data, so the move shows up there.
    GraphicsPath path(nullptr, data);
    path.moveTo(1, 2);
    EXPECT_EQ(*data, (std::vector<double>{1, 2}));
    path.commands()->push_back(2);
    path.data()->insert(path.data()->end(), {3, 4});
    EXPECT_EQ(path.commands()->size(), 2u);
    // With both lists missing the path creates them itself, so recording works without any set-up.
    GraphicsPath empty(nullptr, nullptr);
    empty.lineTo(5, 5);
    EXPECT_EQ(empty.data()->size(), 2u);
    EXPECT_EQ(empty.winding(), "evenOdd");
}

TEST(GraphicsClear, DisposesEveryChildAndForgetsThePen) {
    Canvas c;
    // A child that Graphics did not create: clear() empties the whole container, so anything else
    // added to the shape is disposed with the drawing.
    auto foreign = std::make_shared<Plane>(5, 5);
    c.container.addChild(foreign);
    c.g.beginFill(0xFF0000);
    c.g.lineStyle(1);
    for (const auto& [x, y] : kRoomHotspot) c.g.lineTo(x, y);
    c.g.setPrecisionHitTest(true);
    auto fill = c.g.currentFill();
    c.g.clear();
    EXPECT_EQ(c.container.numChildren(), 0);
    EXPECT_TRUE(foreign->isDisposed());
    EXPECT_TRUE(fill->isDisposed());
    EXPECT_FALSE(c.g.shapeHitTest(450, 300));
    // NaN stands for "no pen yet", so the next step after clear() does not continue from the last
    // old point.
    EXPECT_TRUE(std::isnan(c.g.penX()));
    EXPECT_TRUE(c.g.precisionHitTest());  // kept across clear
    c.g.lineTo(1, 1);  // both styles ended: nothing drawn
    EXPECT_EQ(c.container.numChildren(), 0);
}

TEST(GraphicsNodes, RefuseToReplaceCurrentNodes) {
    Canvas c;
    c.g.beginFill(0xFF0000);
    c.g.lineStyle(1);
    c.g.lineTo(1, 1);
    EXPECT_THROW(c.g.createFill(), std::logic_error);
    // Caught by hand because the message is checked as well; EXPECT_THROW looks only at the type.
    // FAIL() is reached only if nothing was thrown.
    try {
        c.g.createStroke();
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Current stroke should be disposed via endStroke() first.");
    }
    Graphics orphan(nullptr);
    // Setting a style needs no container, so this passes even with none; the error comes with the
    // line step, which has to add a node.
    orphan.beginFill(0);
    EXPECT_THROW(orphan.lineTo(1, 1), std::invalid_argument);
}

namespace {

// Has no GPU texture behind it. That is enough here, where textures are only compared by identity
// and asked for their size, never rendered.
std::shared_ptr<Texture> textureOf(int width, int height) {
    return std::make_shared<ConcreteTexture>(nullptr, "bgra", width, height, false, true);
}

} // namespace

TEST(GraphicsTextures, TextureFillSharesTheTextureShaderAndMapsInTextureSizes) {
    auto texture = textureOf(64, 32);
    Canvas c;
    c.g.beginTextureFill(texture);
    for (const auto& [x, y] : Points{{0, 0}, {10, 0}, {10, 10}}) c.g.lineTo(x, y);
    auto material = c.g.currentFill()->material();
    EXPECT_EQ(material->fragmentShader(), Graphics::textureFragmentShader());
    ASSERT_EQ(material->textures().size(), 1u);
    EXPECT_EQ(material->textures()[0], texture);
    EXPECT_EQ(material->color(), 0xFFFFFFu);
    EXPECT_EQ(material->alpha(), 1);

    // A primitive's texture matrix: its size, then the texture's size, then the caller's matrix.
    Matrix shift;
    shift.translate(0.5, 0);
    c.g.beginTextureFill(texture, shift);
    c.g.drawRect(0, 0, 32, 64);
    auto plane = childrenOf<Plane>(c.container).at(0);
    // 32 / 64 = 0.5 across and 64 / 32 = 2 down. The shift comes last and so stays 0.5, in whole
    // textures, instead of being scaled with the rectangle.
    EXPECT_EQ(plane->uvMatrix()->a, 0.5);
    EXPECT_EQ(plane->uvMatrix()->d, 2);
    EXPECT_EQ(plane->uvMatrix()->tx, 0.5);
    EXPECT_EQ(plane->material()->fragmentShader(), Graphics::textureFragmentShader());

    // No texture: refused, and the fill style stays as it was.
    EXPECT_THROW(c.g.beginTextureFill(nullptr), ArgumentError);
    c.g.lineTo(20, 20);
    EXPECT_NE(c.g.currentFill(), nullptr);
}

TEST(GraphicsTextures, MaterialFillMapsInSizesOfItsFirstTexture) {
    auto material = std::make_shared<StandardMaterial>();
    material->textures().push_back(textureOf(64, 32));
    Matrix doubled;
    doubled.scale(2, 2);
    Canvas c;
    // The matrix acts inversely here: doubling the texture halves the coordinates. Down the side
    // that is 64 / 2 / 32 = 1; applied directly it would give 4.
    c.g.beginMaterialFill(material, doubled);
    c.g.drawRect(0, 0, 128, 64);
    auto plane = childrenOf<Plane>(c.container).at(0);
    EXPECT_EQ(plane->material(), material);
    EXPECT_EQ(plane->uvMatrix()->a, 1);  // 128, halved, in widths of 64
    EXPECT_EQ(plane->uvMatrix()->d, 1);
}

TEST(GraphicsTextures, TextureLineMeasuresUAlongTheLineInTextureWidths) {
    auto texture = textureOf(64, 16);
    struct Case {
        bool textured;
        std::vector<double> u;
    };
    // The points lie 0, 32 and 96 along the line, which in widths of 64 is 0, 0.5 and 1.5; u is
    // not cut off at 1. Without a texture it stays 0.
    for (const Case& k : {Case{true, {0, 0.5, 1.5}}, Case{false, {0, 0, 0}}}) {
        Canvas c;
        if (k.textured) c.g.lineTexture(2, texture);
        else c.g.lineStyle(2);
        c.g.moveTo(0, 0);
        c.g.lineTo(32, 0);
        c.g.lineTo(96, 0);
        auto stroke = c.g.currentStroke();
        EXPECT_EQ(stroke->material()->textures().empty(), !k.textured);
        stroke->validateNow();
        std::vector<double> u;
        // Each point has two vertices of nine numbers, hence the step of 18; u is at offset 7 of
        // the first one.
        for (size_t i = 0; i < 3; ++i) u.push_back(stroke->vertices[18 * i + 7]);
        EXPECT_EQ(u, k.u);
    }
    // Without a thickness or a texture the line style is off.
    Canvas off;
    off.g.lineTexture(NAN, texture);
    off.g.lineTo(10, 0);
    off.g.lineTexture(2, nullptr);
    off.g.lineTo(20, 0);
    EXPECT_EQ(off.container.numChildren(), 0);
}

TEST(GraphicsTextures, TextureFillRecordStartsATextureFill) {
    auto texture = textureOf(16, 16);
    auto path = std::make_shared<GraphicsPath>();
    // The path has no move, so its first line step already creates the fill and (0, 0) counts as a
    // corner.
    for (const auto& [x, y] : Points{{0, 0}, {10, 0}, {10, 10}}) path->lineTo(x, y);
    Canvas c;
    c.g.drawGraphicsData({std::make_shared<GraphicsTextureFill>(texture), path});
    ASSERT_NE(c.g.currentFill(), nullptr);
    EXPECT_EQ(c.g.currentFill()->material()->textures().at(0), texture);
}
