/*
 * Checks touches, and the events that carry them, without a processor. Setting a touch's target
 * records the chain of ancestors at that moment, and both the queries of an event and the dispatch
 * of a touch work from this recorded chain, not from the live tree. Several touches can dispatch
 * the same event in turn, and the event remembers which objects it has visited.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/errors/Errors.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

using namespace vantrel;
using vantrel::test::Box;

namespace {

// The target must already hang in its tree, because setTarget reads the ancestors right away. A
// null target is allowed and gives a touch that belongs to no object.
std::shared_ptr<Touch> touchOn(int id, const std::shared_ptr<DisplayObject>& target, const std::string& phase,
                               double timestamp = 0) {
    auto touch = std::make_shared<Touch>(id);
    touch->setTarget(target);
    touch->setPhase(phase);
    touch->setTimestamp(timestamp);
    return touch;
}

// stage > sprite > {left, right}, and a separate box on the stage.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 512);
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::shared_ptr<Box> left = std::make_shared<Box>(10, 10);
    std::shared_ptr<Box> right = std::make_shared<Box>(10, 10);
    std::shared_ptr<Box> other = std::make_shared<Box>(10, 10);
    // A touch on left gets a chain of three: left, sprite, stage. Left and right share the last
    // two, which is what the tests on visiting once rely on.
    Tree() {
        stage->addChild(sprite);
        sprite->addChild(left);
        sprite->addChild(right);
        stage->addChild(other);
    }
};

} // namespace

TEST(Touch, PositionsMovesAndLocalCoordinates) {
    Tree tree;
    tree.sprite->setPosition(100, 50);
    tree.sprite->setScale(2);
    Touch touch(3);
    touch.setGlobalX(10);
    touch.setGlobalY(20);
    // The first position written also becomes the previous one, so a new touch does not seem to
    // have jumped from 0.
    EXPECT_EQ(touch.previousGlobalX(), 10);
    EXPECT_EQ(touch.previousGlobalY(), 20);
    touch.setGlobalX(15);
    touch.setGlobalY(30);
    EXPECT_EQ(touch.previousGlobalX(), 10);

    Point movement = touch.getMovement(tree.stage.get());
    EXPECT_DOUBLE_EQ(movement.x, 5);
    EXPECT_DOUBLE_EQ(movement.y, 10);
    Point local = touch.getLocation(tree.left.get());
    // The sprite sits at (100, 50) with scale 2, so the global point (15, 30) becomes (-42.5, -10)
    // inside it.
    EXPECT_DOUBLE_EQ(local.x, (15 - 100) / 2.0);
    EXPECT_DOUBLE_EQ(local.y, (30 - 50) / 2.0);
    Point localMove = touch.getMovement(tree.left.get());
    // A movement is a difference of two local points: the sprite's position cancels out and only
    // its scale remains, 5 / 2 = 2.5.
    EXPECT_DOUBLE_EQ(localMove.x, 2.5);
    EXPECT_THROW(touch.getLocation(nullptr), ArgumentError);

    // No phase was ever set here, so the text also shows that a touch starts as hover.
    EXPECT_EQ(touch.toString(), "Touch 3: globalX=15, globalY=30, phase=hover");
    Touch fresh(1);
    EXPECT_EQ(fresh.tapCount(), 0);
    EXPECT_EQ(fresh.pressure(), 1.0);
    EXPECT_EQ(fresh.target(), nullptr);
}

TEST(Touch, ChainIsASnapshotAndCloneKeepsThePreviousPosition) {
    Tree tree;
    Touch touch(1);
    touch.setGlobalX(1);
    // The second write makes previous and current differ, 1 and 2, so a clone that copied only the
    // current position would be noticed.
    touch.setGlobalX(2);
    touch.setTarget(tree.left);
    EXPECT_TRUE(touch.isTouching(tree.left.get()));
    EXPECT_TRUE(touch.isTouching(tree.sprite.get()));
    EXPECT_TRUE(touch.isTouching(tree.stage.get()));
    EXPECT_FALSE(touch.isTouching(tree.right.get()));

    auto copy = touch.clone();
    EXPECT_EQ(copy->previousGlobalX(), 1);
    EXPECT_EQ(copy->globalX(), 2);
    EXPECT_EQ(copy->bubbleChain(), touch.bubbleChain());
    // Equal content in separate containers: giving one touch a new target leaves the chain of the
    // other alone.
    EXPECT_NE(copy->sharedBubbleChain(), touch.sharedBubbleChain());

    // Removed from the tree: the chain still names the old ancestors, and holds the object alive.
    std::weak_ptr<Box> weakLeft = tree.left;
    tree.left->removeFromParent(true);
    tree.left.reset();
    EXPECT_FALSE(weakLeft.expired());
    EXPECT_TRUE(touch.isTouching(tree.sprite.get()));
    // The touch and its clone each hold the box through their own chain. Both have to let go
    // before the weak pointer expires.
    touch.setTarget(nullptr);
    copy.reset();
    EXPECT_TRUE(weakLeft.expired());
    EXPECT_FALSE(touch.isTouching(tree.stage.get()));
}

TEST(TouchEvent, QueriesReadTheSharedListByTargetPhaseAndId) {
    Tree tree;
    auto list = std::make_shared<TouchList>();
    list->push_back(touchOn(4, tree.left, TouchPhase::ENDED, 2.0));
    list->push_back(touchOn(7, tree.right, TouchPhase::STATIONARY, 3.0));
    list->push_back(touchOn(9, nullptr, TouchPhase::BEGAN, 1.0));
    TouchEvent event(TouchEvent::TOUCH, std::shared_ptr<const TouchList>(list), true, false);
    // The event's time is the latest of its touches. Here that is the middle one, so taking the
    // first or the last would fail.
    EXPECT_DOUBLE_EQ(event.timestamp(), 3.0);
    EXPECT_TRUE(event.shiftKey());
    EXPECT_FALSE(event.ctrlKey());

    TouchList onSprite = event.getTouches(tree.sprite.get());
    ASSERT_EQ(onSprite.size(), 2u);
    EXPECT_EQ(onSprite[0]->id(), 4);
    EXPECT_EQ(onSprite[1]->id(), 7);
    EXPECT_EQ(event.getTouches(tree.sprite.get(), TouchPhase::ENDED).size(), 1u);
    TouchList appended{(*list)[2]};
    // This form adds to the list it is given without clearing it: touch 9 was there before, touch
    // 7 joins it.
    event.getTouches(tree.right.get(), "", appended);
    EXPECT_EQ(appended.size(), 2u);

    // Two touches match, and the first in list order is returned.
    EXPECT_EQ(event.getTouch(tree.sprite.get())->id(), 4);
    EXPECT_EQ(event.getTouch(tree.sprite.get(), "", 7)->id(), 7);
    EXPECT_EQ(event.getTouch(tree.sprite.get(), "", 5), nullptr);
    EXPECT_EQ(event.getTouch(tree.other.get()), nullptr);
    EXPECT_FALSE(event.interactsWith(tree.left.get()));  // only an ended touch
    EXPECT_TRUE(event.interactsWith(tree.right.get()));
    EXPECT_FALSE(event.interactsWith(tree.other.get()));

    // The event reads the list at query time.
    (*list)[1]->setPhase(TouchPhase::ENDED);
    // With touch 7 ended too, everything under the sprite has ended, so it no longer counts as
    // touched, though all three touches remain in the event.
    EXPECT_FALSE(event.interactsWith(tree.sprite.get()));
    EXPECT_EQ(event.touches().size(), 3u);
}

TEST(TouchEvent, DispatchVisitsEachObjectOnceAndRestoresTheTarget) {
    Tree tree;
    std::vector<std::string> log;
    auto record = [&](const std::string& name, const std::shared_ptr<DisplayObject>& object) {
        object->addEventListener(TouchEvent::TOUCH, [&log, name](Event* e) {
            // Logs who was called and which object the event named as its target, for example
            // "sprite@left" while the event bubbles from left.
            log.push_back(name + "@" + static_cast<DisplayObject*>(e->target())->name());
        });
    };
    tree.left->setName("left");
    tree.right->setName("right");
    record("left", tree.left);
    record("right", tree.right);
    record("sprite", tree.sprite);
    record("stage", tree.stage);

    auto a = touchOn(1, tree.left, TouchPhase::BEGAN);
    auto b = touchOn(2, tree.right, TouchPhase::BEGAN);
    auto none = touchOn(3, nullptr, TouchPhase::BEGAN);
    TouchEvent event(TouchEvent::TOUCH, TouchList{a, b, none});
    a->dispatchEvent(&event);
    b->dispatchEvent(&event);
    none->dispatchEvent(&event);
    // The second dispatch reaches only right, since sprite and stage were visited through left.
    // The touch without a target has no chain and adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"left@left", "sprite@left", "stage@left", "right@right"}));
    EXPECT_EQ(event.target(), nullptr);

    // Without bubbling only the touched object hears it.
    log.clear();
    TouchEvent flat(TouchEvent::TOUCH, TouchList{a}, false, false, false);
    a->dispatchEvent(&flat);
    EXPECT_EQ(log, std::vector<std::string>{"left@left"});

    // A stop stays in force for the later chains of the same event.
    log.clear();
    // Added after the recording listener, so left is logged before the stop takes effect.
    tree.left->addEventListener(TouchEvent::TOUCH, [](Event* e) { e->stopPropagation(); });
    TouchEvent stopped(TouchEvent::TOUCH, TouchList{a, b});
    a->dispatchEvent(&stopped);
    b->dispatchEvent(&stopped);
    // The first object of each chain still hears a stopped event, so right is logged; the
    // ancestors are skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"left@left", "right@right"}));
}

TEST(TouchEvent, ATargetDisposedByItsListenerIsStillSafeForTheRestOfTheChain) {
    Tree tree;
    int spriteCalls = 0;
    tree.left->addEventListener(TouchEvent::TOUCH, [&tree] {
        tree.left->removeFromParent(true);
        // After this the recorded chain keeps the box alive while its own listener is still
        // running.
        tree.left.reset();
        tree.sprite->removeFromParent(true);
        tree.sprite.reset();
    });
    // The disposed objects stay in the chain (held, not freed) and the walk goes on to the stage.
    tree.sprite->addEventListener(TouchEvent::TOUCH, [&spriteCalls] { ++spriteCalls; });
    int stageCalls = 0;
    tree.stage->addEventListener(TouchEvent::TOUCH, [&stageCalls] { ++stageCalls; });
    auto touch = touchOn(1, tree.left, TouchPhase::BEGAN);
    TouchEvent event(TouchEvent::TOUCH, TouchList{touch});
    touch->dispatchEvent(&event);
    EXPECT_EQ(spriteCalls, 0); // disposal removed its listeners before its turn
    EXPECT_EQ(stageCalls, 1);
    // The chain still lists left, sprite and stage, although the first two have left the tree.
    EXPECT_EQ(touch->bubbleChain().size(), 3u);
}

TEST(TouchPhase, IsAClassOfConstants) {
    EXPECT_EQ(TouchPhase::HOVER, "hover");
    EXPECT_EQ(TouchPhase::STATIONARY, "stationary");
    EXPECT_THROW(TouchPhase(), AbstractClassError);
}
