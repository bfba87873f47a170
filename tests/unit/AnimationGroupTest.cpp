#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Sprite.h"
#include "engine/utils/NumericProperties.h"
#include "support/NumericBag.h"

using namespace vantrel;

namespace {

// A target with one number, "x".
struct Props : vantrel::testing::NumericBag {
    Props() { values["x"] = 0; }
};

std::shared_ptr<Tween> moveX(Juggler& juggler, const std::shared_ptr<Props>& target, double to, double time) {
    auto tween = std::make_shared<Tween>(target, time);
    tween->animate("x", to);
    juggler.add(tween);
    return tween;
}

} // namespace

// Two screens and the engine itself animate on one default juggler.
TEST(AnimationGroup, PurgeRemovesOnlyTheGroupsOwnObjects) {
    Juggler defaultJuggler;
    auto room = AnimationGroup::create(nullptr, &defaultJuggler);
    auto hud = AnimationGroup::create(nullptr, &defaultJuggler);
    auto roomProps = std::make_shared<Props>(), hudProps = std::make_shared<Props>(),
         fadeProps = std::make_shared<Props>();
    moveX(*room, roomProps, 100, 1.0);
    moveX(*hud, hudProps, 100, 1.0);
    moveX(defaultJuggler, fadeProps, 100, 1.0); // e.g. a sound fade
    int roomCalls = 0;
    room->delayCall([&] { ++roomCalls; }, 0.5);

    defaultJuggler.advanceTime(0.25);
    room->purge();
    defaultJuggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(roomProps->values["x"], 25); // stopped where it was
    EXPECT_EQ(roomCalls, 0);
    EXPECT_DOUBLE_EQ(hudProps->values["x"], 75);
    EXPECT_DOUBLE_EQ(fadeProps->values["x"], 75);

    // A purged group still runs what the screen starts afterwards.
    moveX(*room, roomProps, 0, 0.25);
    defaultJuggler.advanceTime(0.25);
    EXPECT_DOUBLE_EQ(roomProps->values["x"], 0);
    EXPECT_TRUE(defaultJuggler.contains(room.get()));
}

TEST(AnimationGroup, DisposeCancelsEverythingAndLeavesTheParentJuggler) {
    Juggler defaultJuggler;
    auto group = AnimationGroup::create(nullptr, &defaultJuggler);
    auto props = std::make_shared<Props>();
    auto tween = moveX(*group, props, 100, 1.0);
    std::vector<std::string> calls;
    // A delayed call ends the screen mid-pass: the tween after it in the same pass no longer runs.
    group->delayCall([&] {
        calls.push_back("exit");
        group->dispose();
    }, 0.5);
    auto late = moveX(*group, props, -100, 1.0);

    defaultJuggler.advanceTime(0.5);
    EXPECT_EQ(calls, std::vector<std::string>{"exit"});
    EXPECT_TRUE(group->isDisposed());
    EXPECT_FALSE(defaultJuggler.contains(group.get()));
    EXPECT_DOUBLE_EQ(props->values["x"], 50); // the first tween ran, the later one did not

    // Nothing is accepted any more, and the group holds nothing.
    int lateCalls = 0;
    auto refused = group->delayCall([&] { ++lateCalls; }, 0.1);
    EXPECT_FALSE(group->contains(refused.get()));
    group->advanceTime(1.0);
    defaultJuggler.advanceTime(1.0);
    EXPECT_EQ(lateCalls, 0);
    EXPECT_DOUBLE_EQ(props->values["x"], 50);
    group->dispose(); // twice is harmless
}

TEST(AnimationGroup, ADelayedCallWhoseOwnerWasDisposedNeverRuns) {
    Juggler defaultJuggler;
    auto screen = std::make_shared<Sprite>();
    auto group = AnimationGroup::create(screen, &defaultJuggler);
    int calls = 0;
    group->delayCall([&] { ++calls; }, 1.0);
    defaultJuggler.advanceTime(0.5);

    // The screen goes without disposing its group itself.
    screen->dispose();
    defaultJuggler.advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(group->isDisposed());
    EXPECT_FALSE(defaultJuggler.contains(group.get()));

    // The same when the owner is gone altogether.
    auto other = std::make_shared<Sprite>();
    auto otherGroup = AnimationGroup::create(other, &defaultJuggler);
    otherGroup->delayCall([&] { ++calls; }, 0.1);
    other.reset();
    defaultJuggler.advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(defaultJuggler.contains(otherGroup.get()));
}

TEST(AnimationGroup, AChainedTweenStaysInItsGroup) {
    Juggler defaultJuggler;
    auto group = AnimationGroup::create(nullptr, &defaultJuggler);
    auto props = std::make_shared<Props>();
    auto first = moveX(*group, props, 10, 0.5);
    auto second = std::make_shared<Tween>(props, 0.5);
    second->animate("x", 20);
    first->setNextTween(second);
    defaultJuggler.advanceTime(0.5);
    EXPECT_TRUE(group->contains(second.get()));
    EXPECT_FALSE(defaultJuggler.contains(second.get()));
    group->purge(); // so the screen's purge cancels the rest of the chain too
    defaultJuggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(props->values["x"], 10);
}
