/*
 * Pins down how display objects turn their placement properties into matrices, and how
 * parent-to-child matrices, bounds, hit tests and access by property name follow from them. Each
 * test builds its own small tree of Box leaves and Sprite containers and compares the engine's
 * answers with numbers worked out by hand. Setters change the placement and a later getter must
 * reflect it, so the order of statements within a test matters: many checks rely on values set
 * several lines earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/errors/Errors.h"
#include "engine/utils/MathUtil.h"

using namespace vantrel;
using vantrel::test::Box;

namespace {

// Maps a point as x' = a*x + c*y + tx and y' = b*x + d*y + ty. The entries are compared with a
// tolerance because the cosine of PI / 2 in doubles is a tiny number, not exactly 0.
void expectMatrix(const Matrix& m, double a, double b, double c, double d, double tx, double ty) {
    EXPECT_NEAR(m.a, a, 1e-9);
    EXPECT_NEAR(m.b, b, 1e-9);
    EXPECT_NEAR(m.c, c, 1e-9);
    EXPECT_NEAR(m.d, d, 1e-9);
    EXPECT_NEAR(m.tx, tx, 1e-9);
    EXPECT_NEAR(m.ty, ty, 1e-9);
}

// Returns the message of an engine Error, or a marker text if nothing was thrown, so a missing
// throw shows up as a readable mismatch. An exception of another type passes through and fails the
// test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const Error& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace

TEST(DisplayObject, Defaults) {
    auto box = std::make_shared<Box>(10, 10);
    expectMatrix(box->transformationMatrix(), 1, 0, 0, 1, 0, 0);
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_TRUE(box->visible());
    EXPECT_TRUE(box->touchable());
    EXPECT_EQ(box->blendMode(), "auto");
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->stage(), nullptr);
    EXPECT_EQ(box->root(), nullptr);
    // A detached object is its own base, although its root is null.
    EXPECT_EQ(box->base(), box.get());
}

TEST(DisplayObject, MatrixCompositionWithPivotScaleRotationAndSkew) {
    auto box = std::make_shared<Box>(10, 10);
    box->setPivotX(10);
    box->setPivotY(20);
    box->setScale(2);
    box->setPosition(100, 100);
    // The pivot is scaled before it is taken off the position: 100 - 2 * 10 = 80 and 100 - 2 * 20
    // = 60.
    expectMatrix(box->transformationMatrix(), 2, 0, 0, 2, 80, 60);
    Point p = MatrixUtil::transformCoords(box->transformationMatrix(), 10, 20);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);

    // With rotation: the pivot still lands on (x, y).
    box->setRotation(PI / 2);
    const Matrix& m = box->transformationMatrix();
    // The scaled pivot (20, 40) turned by 90 degrees becomes (-40, 20); subtracting that from
    // (100, 100) gives (140, 80).
    expectMatrix(m, 0, 2, -2, 0, 100 + 40, 100 - 20);
    p = MatrixUtil::transformCoords(m, 10, 20);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);

    // With skew: the skew path gives the same pivot rule.
    box->setSkewX(0.3);
    p = MatrixUtil::transformCoords(box->transformationMatrix(), 10, 20);
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);

    // The getter returns the object's own matrix, rebuilt in place.
    const Matrix* before = &box->transformationMatrix();
    // A caller that keeps the reference sees every rebuilt placement through it, so it must copy
    // the matrix to keep an old one.
    box->setX(5);
    EXPECT_EQ(before, &box->transformationMatrix());
}

TEST(DisplayObject, AnglesAreNormalisedAndAlphaClamped) {
    auto box = std::make_shared<Box>(1, 1);
    // One full turn is taken off: 3 * PI / 2 - 2 * PI = -PI / 2.
    box->setRotation(3 * PI / 2);
    EXPECT_NEAR(box->rotation(), -PI / 2, 1e-12);
    box->setRotation(5 * PI);
    EXPECT_NEAR(box->rotation(), PI, 1e-12);
    // Both ends of the range are legal and must come back unchanged; -PI is not folded onto PI.
    box->setRotation(-PI);
    EXPECT_EQ(box->rotation(), -PI);
    box->setRotation(PI);
    EXPECT_EQ(box->rotation(), PI);
    box->setSkewX(3 * PI / 2);
    EXPECT_NEAR(box->skewX(), -PI / 2, 1e-12);
    box->setSkewY(-3 * PI / 2);
    EXPECT_NEAR(box->skewY(), PI / 2, 1e-12);
    box->setAlpha(1.5);
    EXPECT_EQ(box->alpha(), 1);
    box->setAlpha(-0.2);
    EXPECT_EQ(box->alpha(), 0);
}

TEST(DisplayObject, MatrixDecomposition) {
    auto box = std::make_shared<Box>(1, 1);
    box->setPivotX(3);
    // A quarter turn moved to (5, 6). The translation already holds the whole offset, so the pivot
    // of 3 has to be reset to 0, or the next rebuild would shift the object.
    box->setTransformationMatrix(Matrix(0, 1, -1, 0, 5, 6));
    EXPECT_EQ(box->x(), 5);
    EXPECT_EQ(box->y(), 6);
    EXPECT_NEAR(box->scaleX(), 1, 1e-12);
    EXPECT_NEAR(box->scaleY(), 1, 1e-12);
    EXPECT_NEAR(box->rotation(), PI / 2, 1e-12);
    // A plain rotation is reported as rotation with both skews exactly 0, not as two equal skews.
    EXPECT_EQ(box->skewX(), 0);
    EXPECT_EQ(box->skewY(), 0);
    EXPECT_EQ(box->pivotX(), 0);
    expectMatrix(box->transformationMatrix(), 0, 1, -1, 0, 5, 6);

    auto mirror = std::make_shared<Box>(1, 1);
    // A horizontal flip keeps both scales positive and is expressed as a skewY of PI: a = 1 *
    // cos(PI) = -1.
    mirror->setTransformationMatrix(Matrix(-1, 0, 0, 1, 0, 0));
    EXPECT_NEAR(mirror->scaleX(), 1, 1e-12);
    EXPECT_NEAR(mirror->scaleY(), 1, 1e-12);
    EXPECT_EQ(mirror->skewX(), 0);
    EXPECT_NEAR(mirror->skewY(), PI, 1e-12);
    EXPECT_EQ(mirror->rotation(), 0);
    mirror->setY(0.5); // a later placement change rebuilds through the skew path
    expectMatrix(mirror->transformationMatrix(), -1, 0, 0, 1, 0, 0.5);

    // Round trip of a composed placement.
    auto a = std::make_shared<Box>(1, 1);
    a->setPosition(12, -4);
    a->setScaleX(2);
    a->setScaleY(3);
    a->setRotation(0.7);
    auto b = std::make_shared<Box>(1, 1);
    // With unequal scales but no skew, the matrix still splits back into the values it was built
    // from.
    b->setTransformationMatrix(a->transformationMatrix());
    EXPECT_NEAR(b->rotation(), 0.7, 1e-9);
    EXPECT_NEAR(b->scaleX(), 2, 1e-9);
    EXPECT_NEAR(b->scaleY(), 3, 1e-9);
}

TEST(DisplayObject, GetTransformationMatrixBetweenObjectsOfATree) {
    auto root = std::make_shared<Sprite>();
    auto left = root->addChild(std::make_shared<Sprite>());
    auto right = root->addChild(std::make_shared<Sprite>());
    auto a = left->addChild(std::make_shared<Box>(10, 10));
    auto b = right->addChild(std::make_shared<Box>(10, 10));
    left->setPosition(100, 0);
    left->setScale(2);
    a->setPosition(5, 5);
    right->setRotation(PI / 2);
    right->setPosition(0, 50);
    b->setPosition(10, 0);

    // a's (0, 0) is root's (110, 10); b's (0, 0) is root's (0, 60).
    Point inRoot = MatrixUtil::transformCoords(a->getTransformationMatrix(root.get()), 0, 0);
    EXPECT_NEAR(inRoot.x, 110, 1e-9);
    EXPECT_NEAR(inRoot.y, 10, 1e-9);
    // Neither box is an ancestor of the other, so the conversion has to go up to the shared root
    // and down the other branch.
    Matrix aToB = a->getTransformationMatrix(b.get());
    Point inB = MatrixUtil::transformCoords(aToB, 0, 0);
    // root (110, 10) in right's space: rotated -90 about (0, 50): (10 - 50, -110) -> (-40, -110); minus b's x.
    EXPECT_NEAR(inB.x, -40 - 10, 1e-9);
    EXPECT_NEAR(inB.y, -110, 1e-9);
    // And back.
    Point back = MatrixUtil::transformCoords(b->getTransformationMatrix(a.get()), inB.x, inB.y);
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    // The special cases: itself, parent, top (null), a direct child.
    expectMatrix(a->getTransformationMatrix(a.get()), 1, 0, 0, 1, 0, 0);
    expectMatrix(a->getTransformationMatrix(left.get()), 1, 0, 0, 1, 5, 5);
    expectMatrix(a->getTransformationMatrix(nullptr), 2, 0, 0, 2, 110, 10);
    // Going down to a child uses only the inverse of the child's placement; left's own scale and
    // position play no part.
    expectMatrix(left->getTransformationMatrix(a.get()), 1, 0, 0, 1, -5, -5);
    // A parentless object: the null target gives its own matrix.
    auto lone = std::make_shared<Box>(1, 1);
    lone->setX(7);
    expectMatrix(lone->getTransformationMatrix(nullptr), 1, 0, 0, 1, 7, 0);
    // localToGlobal / globalToLocal
    Point g = a->localToGlobal(Point(1, 1));
    // The top object has no placement of its own, so the result is 2 * 1 + 110 = 112.
    EXPECT_NEAR(g.x, 112, 1e-9);
    Point l = a->globalToLocal(g);
    EXPECT_NEAR(l.x, 1, 1e-9);
    EXPECT_NEAR(l.y, 1, 1e-9);
}

TEST(DisplayObject, ObjectNotConnectedToTarget) {
    auto tree1 = std::make_shared<Sprite>();
    auto a = tree1->addChild(std::make_shared<Box>(1, 1));
    auto tree2 = std::make_shared<Sprite>();
    auto b = tree2->addChild(std::make_shared<Box>(1, 1));
    EXPECT_EQ(errorOf([&] { a->getTransformationMatrix(b.get()); }), "Object not connected to target");
    EXPECT_THROW(a->getTransformationMatrix(b.get()), ArgumentError);
    // The scratch list is empty again: a later query in one tree works.
    auto c = tree1->addChild(std::make_shared<Box>(1, 1));
    // a and c share a parent, so a's origin seen from c is 0 - 3 = -3. Entries left behind by the
    // failed queries could be mistaken for ancestors here.
    c->setX(3);
    expectMatrix(a->getTransformationMatrix(c.get()), 1, 0, 0, 1, -3, 0);
}

TEST(DisplayObject, BoundsAndSize) {
    auto parent = std::make_shared<Sprite>();
    auto box = parent->addChild(std::make_shared<Box>(100, 40));
    box->setPosition(10, 20);
    EXPECT_EQ(box->bounds(), Rectangle(10, 20, 100, 40));
    EXPECT_EQ(box->width(), 100);
    box->setRotation(PI / 2);
    Rectangle r = box->bounds();
    // A quarter turn sends (x, y) to (-y, x), so the height of 40 spans x from -40 to 0, and
    // adding the position of 10 starts it at -30. Width and height swap.
    EXPECT_NEAR(r.x, -30, 1e-9);
    EXPECT_NEAR(r.width, 40, 1e-9);
    EXPECT_NEAR(r.height, 100, 1e-9);
    box->setRotation(0);
    box->setWidth(50);
    // The size is reached through the scale: 50 / 100 = 0.5.
    EXPECT_NEAR(box->scaleX(), 0.5, 1e-12);
    auto zero = std::make_shared<Box>(0, 10);
    zero->setWidth(50);
    // No scale can widen an object of zero width, and dividing by that width would give infinity,
    // so the scale stays at 1.
    EXPECT_EQ(zero->scaleX(), 1);

    // Containers unite their children's bounds; an empty one is a point.
    auto second = parent->addChild(std::make_shared<Box>(10, 10));
    second->setPosition(-20, 100);
    // The box, now half as wide, covers x 10 to 60 and y 20 to 60; the second covers x -20 to -10
    // and y 100 to 110. Together that is 80 wide and 90 high.
    EXPECT_EQ(parent->getBounds(parent.get()), Rectangle(-20, 20, 80, 90));
    auto outer = std::make_shared<Sprite>();
    auto empty = outer->addChild(std::make_shared<Sprite>());
    empty->setPosition(50, 60);
    EXPECT_EQ(empty->getBounds(outer.get()), Rectangle(50, 60, 0, 0));

    // alignPivot
    auto b2 = std::make_shared<Box>(100, 40);
    b2->alignPivot();
    // Without arguments the pivot goes to the centre: 100 / 2 and 40 / 2.
    EXPECT_EQ(b2->pivotX(), 50);
    EXPECT_EQ(b2->pivotY(), 20);
    EXPECT_EQ(errorOf([&] { b2->alignPivot("top", "left"); }), "Invalid horizontal alignment: top");
    EXPECT_EQ(errorOf([&] { b2->alignPivot("left", "left"); }), "Invalid vertical alignment: left");
    EXPECT_EQ(b2->pivotX(), 0); // already set when the vertical name fails
}

TEST(DisplayObject, HitTestMissesInvisibleOrUntouchableForTouch) {
    auto box = std::make_shared<Box>(10, 10);
    EXPECT_EQ(box->hitTest(Point(5, 5), true), box);
    EXPECT_EQ(box->hitTest(Point(10, 5)), nullptr); // right edge outside
    EXPECT_EQ(box->hitTest(Point(5, 10)), nullptr); // bottom edge outside
    // The left and top edges do count, so the box covers 0 up to but not including 10 on each
    // axis, and adjoining boxes do not both claim their shared edge.
    EXPECT_EQ(box->hitTest(Point(0, 0)), box);
    box->setVisible(false);
    EXPECT_EQ(box->hitTest(Point(5, 5), true), nullptr);
    // Visibility is ignored when the query is not for a touch.
    EXPECT_EQ(box->hitTest(Point(5, 5), false), box);
    box->setVisible(true);
    box->setTouchable(false);
    EXPECT_EQ(box->hitTest(Point(5, 5), true), nullptr);
    box->setTouchable(true);
    box->setAlpha(0);
    EXPECT_EQ(box->hitTest(Point(5, 5), true), box); // alpha plays no part

    auto parent = std::make_shared<Sprite>();
    auto under = parent->addChild(std::make_shared<Box>(10, 10));
    auto over = parent->addChild(std::make_shared<Box>(10, 10));
    over->setX(5);
    // under covers x 0 to 10 and over covers 5 to 15, so x = 7 lies in both.
    EXPECT_EQ(parent->hitTest(Point(7, 5)), over);   // the higher index wins
    EXPECT_EQ(parent->hitTest(Point(2, 5)), under);
    EXPECT_EQ(parent->hitTest(Point(50, 5)), nullptr); // a container is not hit by itself
    // An untouchable container shuts its whole subtree out of touch queries, even though the
    // children themselves are still touchable.
    parent->setTouchable(false);
    EXPECT_EQ(parent->hitTest(Point(7, 5), true), nullptr);
    EXPECT_EQ(parent->hitTest(Point(7, 5), false), over);
    parent->setTouchable(true);
    over->setVisible(false);
    // A hidden child does not block the touch; it falls through to the sibling beneath.
    EXPECT_EQ(parent->hitTest(Point(7, 5), true), under);
}

TEST(DisplayObject, NumericPropertiesByName) {
    auto box = std::make_shared<Box>(20, 10);
    NumericProperties& props = *box;
    EXPECT_TRUE(props.setNumericProperty("x", 12));
    // Access by name obeys the same rules as the setters: alpha 3 is clamped to 1, and width 40 on
    // a box 20 wide becomes a scaleX of 2.
    EXPECT_TRUE(props.setNumericProperty("alpha", 3));
    EXPECT_TRUE(props.setNumericProperty("width", 40));
    double v = 0;
    EXPECT_TRUE(props.getNumericProperty("x", v));
    EXPECT_EQ(v, 12);
    EXPECT_TRUE(props.getNumericProperty("alpha", v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(props.getNumericProperty("scaleX", v));
    EXPECT_EQ(v, 2);
    // An unknown name is reported by the return value, not by an exception.
    EXPECT_FALSE(props.getNumericProperty("volume", v));
    EXPECT_FALSE(props.setNumericProperty("volume", 1));
    for (const char* name : {"y", "scaleY", "rotation", "pivotX", "pivotY", "skewX", "skewY", "height"})
        EXPECT_TRUE(props.getNumericProperty(name, v)) << name;
}

// Angles many turns away, and the infinities, come back at once (into the range, or NaN).
TEST(DisplayObject, HugeAndInfiniteAnglesAreNormalizedAtOnce) {
    auto box = std::make_shared<Box>(10, 10);
    // Taking off one turn at a time would never finish for 1e300 or 1e20: neighbouring doubles
    // there lie further apart than 2 * PI, so the subtraction changes nothing.
    for (double angle : {1e300, -1e300, 1e20, 64 * PI + 0.5, -1e9 - 0.25}) {
        SCOPED_TRACE(angle);
        box->setRotation(angle);
        EXPECT_GE(box->rotation(), -PI);
        EXPECT_LE(box->rotation(), PI);
        box->setSkewX(angle);
        EXPECT_LE(std::abs(box->skewX()), PI);
    }
    // 64 * PI is 32 whole turns, which leaves 0.5.
    box->setRotation(64 * PI + 0.5);
    EXPECT_NEAR(box->rotation(), 0.5, 1e-9);
    // Infinity has no remainder within a turn, so NaN is the expected answer. It needs isnan
    // because NaN never compares equal, even to itself.
    for (double angle : {INFINITY, -INFINITY, NAN}) {
        box->setRotation(angle);
        EXPECT_TRUE(std::isnan(box->rotation())) << angle;
    }
}
