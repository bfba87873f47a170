// The geometry node as a display object: bounds, touch targeting and the box hit tests.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/display/Sprite.h"
#include "engine/display/graphics/Graphic.h"

using namespace vantrel;

namespace {

// A node whose local bounds are set by hand.
class Box : public Graphic {
public:
    Box(double minX, double minY, double maxX, double maxY) {
        minBounds = {minX, minY};
        maxBounds = {maxX, maxY};
    }
    void buildGeometry() override {}
};

} // namespace

TEST(GraphicBounds, InItsOwnSpaceAndMappedIntoAnother) {
    auto parent = std::make_shared<Sprite>();
    auto box = parent->addChild(std::make_shared<Box>(0, 0, 10, 20));
    Rectangle own = box->getBounds(box.get());
    EXPECT_EQ(own, Rectangle(0, 0, 10, 20));

    box->setPosition(5, 5);
    box->setRotation(std::numbers::pi / 2);
    Rectangle r = box->getBounds(parent.get());
    EXPECT_NEAR(r.x, -15, 1e-9);
    EXPECT_NEAR(r.right(), 5, 1e-9);
    EXPECT_NEAR(r.y, 5, 1e-9);
    EXPECT_NEAR(r.bottom(), 15, 1e-9);
    // The display object's size comes from the same bounds.
    EXPECT_NEAR(box->width(), 20, 1e-9);
}

TEST(GraphicHitTest, TouchTargetingHonoursVisibilityAndTouchability) {
    struct Case {
        bool visible, touchable, forTouch, hits;
    };
    const Case cases[] = {
        {true, true, true, true},    {false, true, true, false}, {true, false, true, false},
        {false, false, false, true}, {true, false, false, true},
    };
    for (const Case& c : cases) {
        auto box = std::make_shared<Box>(0, 0, 10, 10);
        box->setVisible(c.visible);
        box->setTouchable(c.touchable);
        EXPECT_EQ(box->hitTest(Point(5, 5), c.forTouch) != nullptr, c.hits)
            << c.visible << c.touchable << c.forTouch;
    }
}

TEST(GraphicHitTest, BoxTestsIncludeTheirEdgesAndWidenByTheDistance) {
    auto stage = std::make_shared<Sprite>();
    auto parent = stage->addChild(std::make_shared<Sprite>());
    auto box = parent->addChild(std::make_shared<Box>(0, 0, 10, 10));
    EXPECT_TRUE(box->shapeHitTest(10, 10));
    EXPECT_FALSE(box->shapeHitTest(10.5, 5));
    box->setPrecisionHitTestDistance(1);
    EXPECT_TRUE(box->shapeHitTestLocalInternal(10.5, 5));
    EXPECT_TRUE(box->shapeHitTestLocalInternal(-1, -1));
    EXPECT_FALSE(box->shapeHitTestLocalInternal(-1.5, 5));
    // The stage point goes through the parents' placement.
    parent->setScale(2);
    EXPECT_TRUE(box->shapeHitTest(20, 20));
    EXPECT_FALSE(box->shapeHitTest(21, 5));
    // Touch targeting asks the precise test only inside the bounds, which exclude their far edges.
    box->setPrecisionHitTest(true);
    EXPECT_EQ(box->hitTest(Point(10, 5)), nullptr);
    EXPECT_EQ(box->hitTest(Point(0, 0)), box);
}
