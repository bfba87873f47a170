/*
 * These tests pin down how a juggler advances the animatables it holds, when it lets them go, and
 * how delayed calls and tweens behave under it. Time moves only through explicit advanceTime
 * calls, so each expectation can be worked out by hand from the seconds passed in. A removed entry
 * may stay as a null slot until a later pass closes it, so some checks read the list after a
 * further pass or count only the entries that are not null. The pooled tween tests also depend on
 * a tween pool that outlives each test, so those that compare pool sizes fill it before counting.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "DisplayTestSupport.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/utils/NumericProperties.h"
#include "platform/Log.h"
#include "support/NumericBag.h"

using vantrel::testing::LogCapture;

using namespace vantrel;

namespace {

// The tween pool is shared by the whole program: a test that counts it first gives it a tween of its
// own, so that what it sees does not depend on the tests that ran before it.
void seedTweenPool() {
    Juggler juggler;
    auto target = std::make_shared<vantrel::testing::NumericBag>();
    target->values["alpha"] = 1;
    // The 0.1 second tween ends inside the 0.2 second pass, and ending is what hands it back to
    // the pool.
    juggler.tween(target, 0.1, {{"alpha", 0.5}});
    juggler.advanceTime(0.2);
    ASSERT_GE(Tween::poolSize(), 1u);
}

// Something that moves with time and runs a script on each step.
struct Stepper : IAnimatable {
    std::function<void(double)> onStep;
    int steps = 0;
    void advanceTime(double time) override {
        // Counted before the script runs, so a step that throws, purges or removes its own object
        // still counts.
        ++steps;
        if (onStep) onStep(time);
    }
};

using Props = vantrel::testing::NumericBag;

// Counts the entries that are not null. The size of the list would include the slots of objects
// removed since the last pass that closed holes.
size_t liveEntries(const Juggler& juggler) {
    size_t n = 0;
    for (auto& o : juggler.objects()) n += o != nullptr;
    return n;
}

} // namespace

TEST(Juggler, AddingTwiceKeepsOneEntryAndOneRemoveTakesItOut) {
    Juggler juggler;
    auto a = std::make_shared<Stepper>();
    juggler.add(a);
    juggler.add(a);
    // A null object is ignored, so the size checked next stays 1.
    juggler.add(nullptr);
    EXPECT_EQ(juggler.objects().size(), 1u);
    EXPECT_TRUE(juggler.contains(a.get()));
    juggler.advanceTime(0.1);
    EXPECT_EQ(a->steps, 1);
    juggler.remove(a.get());
    EXPECT_FALSE(juggler.contains(a.get()));
    juggler.advanceTime(0.1);
    EXPECT_EQ(a->steps, 1);
    EXPECT_TRUE(juggler.objects().empty());
    // Time adds up even when nothing is left to advance: 0.1 with the object plus 0.1 after its
    // removal.
    EXPECT_DOUBLE_EQ(juggler.elapsedTime(), 0.2);
}

TEST(Juggler, SelfRemovalAndAdditionsDuringAPass) {
    Juggler juggler;
    auto self = std::make_shared<Stepper>();
    auto added = std::make_shared<Stepper>();
    auto last = std::make_shared<Stepper>();
    self->onStep = [&](double) {
        juggler.remove(self.get());
        juggler.add(added);
    };
    juggler.add(self);
    juggler.add(last);

    // The list starts as self, last. Self empties slot 0 and appends the new object at slot 2,
    // while last keeps slot 1 and still gets its step.
    juggler.advanceTime(1);
    EXPECT_EQ(self->steps, 1);
    EXPECT_EQ(added->steps, 0); // added during the pass: first advanced in the next
    EXPECT_EQ(last->steps, 1);
    // The hole left behind the walk is closed by the next pass; the new object comes last.
    ASSERT_EQ(juggler.objects().size(), 3u);
    EXPECT_EQ(juggler.objects()[0], nullptr);
    EXPECT_EQ(juggler.objects()[2].get(), added.get());

    // This pass closes the hole: last moves from slot 1 to 0 and the added object from 2 to 1, so
    // their order is kept.
    juggler.advanceTime(1);
    EXPECT_EQ(self->steps, 1);
    EXPECT_EQ(added->steps, 1);
    ASSERT_EQ(juggler.objects().size(), 2u);
    EXPECT_EQ(juggler.objects()[0].get(), last.get());
    EXPECT_EQ(juggler.objects()[1].get(), added.get());
}

TEST(Juggler, RemovalBeforeItsTurnSkipsTheObject) {
    Juggler juggler;
    auto first = std::make_shared<Stepper>();
    auto second = std::make_shared<Stepper>();
    first->onStep = [&](double) { juggler.remove(second.get()); };
    juggler.add(first);
    juggler.add(second);
    juggler.advanceTime(1);
    EXPECT_EQ(second->steps, 0);
    // The hole lay ahead of the walk this time, so the same pass closes it and no second pass is
    // needed.
    EXPECT_EQ(juggler.objects().size(), 1u);
}

TEST(Juggler, PurgeInsideAStepStopsThePassAndEmptiesTheList) {
    Juggler juggler;
    auto a = std::make_shared<Stepper>();
    auto purger = std::make_shared<Stepper>();
    auto after = std::make_shared<Stepper>();
    std::weak_ptr<Stepper> weakPurger = purger;
    purger->onStep = [&](double) { juggler.purge(); };
    juggler.add(a);
    juggler.add(purger);
    juggler.add(after);
    purger.reset(); // only the juggler holds it now: it must survive its own purge

    juggler.advanceTime(1);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(after->steps, 0);
    // With the local pointer reset, expiry shows that the juggler kept no reference to the purger
    // once the pass was over.
    EXPECT_TRUE(weakPurger.expired());
    // Null slots may remain right after a purge during a pass, so only live entries are counted
    // here; the list itself is checked after the next pass.
    EXPECT_EQ(liveEntries(juggler), 0u);
    juggler.advanceTime(1);
    EXPECT_TRUE(juggler.objects().empty());
}

TEST(Juggler, AThrowingStepIsLoggedAndThePassGoesOn) {
    LogCapture log;
    Juggler juggler;
    auto thrower = std::make_shared<Stepper>();
    auto hole = std::make_shared<Stepper>();
    auto next = std::make_shared<Stepper>();
    thrower->onStep = [](double) { throw std::runtime_error("boom"); };
    juggler.add(hole);
    juggler.add(thrower);
    juggler.add(next);
    // Leaves a hole in front of the thrower, so the pass has entries to move down at the moment
    // the exception comes.
    juggler.remove(hole.get());

    juggler.advanceTime(1);
    EXPECT_EQ(next->steps, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("boom"), std::string::npos);
    // The holes were closed as usual.
    EXPECT_EQ(juggler.objects().size(), 2u);
}

TEST(DelayedCall, FiresOnceTheDelayHasRunOut) {
    Juggler juggler;
    int calls = 0;
    auto call = juggler.delayCall([&] { ++calls; }, 1.5);
    ASSERT_TRUE(call);
    juggler.advanceTime(1.0);
    EXPECT_EQ(calls, 0);
    // The total is now 2.0 seconds, past the 1.5 second delay, where the first pass had reached
    // only 1.0.
    juggler.advanceTime(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(call->isComplete());
    EXPECT_FALSE(juggler.contains(call.get()));
    call->advanceTime(5.0); // complete: changes nothing
    EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, RepeatsWithinOnePassAndForEver) {
    Juggler juggler;
    int calls = 0;
    auto three = juggler.delayCall([&] { ++calls; }, 1.0);
    three->setRepeatCount(3);
    // One pass covers the runs due at 1, 2 and 3 seconds. The third uses up the count, so the last
    // half second does nothing.
    juggler.advanceTime(3.5);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(juggler.contains(three.get()));

    int forever = 0;
    auto endless = juggler.delayCall([&] { ++forever; }, 0.5);
    // A count of 0 means no end. Each 1.0 second pass holds two runs of 0.5 seconds, so ten passes
    // give 20, and the count stays 0.
    endless->setRepeatCount(0);
    for (int i = 0; i < 10; ++i) juggler.advanceTime(1.0);
    EXPECT_EQ(forever, 20);
    EXPECT_TRUE(juggler.contains(endless.get()));
    EXPECT_EQ(endless->repeatCount(), 0);
}

TEST(DelayedCall, ArgumentsAreBoundAndAZeroDelayBecomesTheMinimum) {
    Juggler juggler;
    std::vector<std::string> seen;
    auto record = [&](const std::string& text, int n) { seen.push_back(text + std::to_string(n)); };
    auto call = juggler.delayCall(record, 0.0, std::string("run"), 7);
    EXPECT_DOUBLE_EQ(call->totalTime(), 0.0001);
    // Half of the minimum delay must not fire the call; the second half completes it.
    juggler.advanceTime(0.00005);
    EXPECT_TRUE(seen.empty());
    juggler.advanceTime(0.00005);
    EXPECT_EQ(seen, std::vector<std::string>{"run7"});

    // Without a function there is nothing to schedule: the result is null and nothing is added.
    EXPECT_EQ(juggler.delayCall(nullptr, 1.0), nullptr);
    EXPECT_EQ(liveEntries(juggler), 0u);
}

TEST(DelayedCall, TheCallSeesItsRunAndMayChangeTheCount) {
    Juggler juggler;
    // Declared before the call is made because the function reads this variable by reference when
    // it runs.
    std::shared_ptr<DelayedCall> call;
    std::vector<int> countsSeen;
    call = juggler.delayCall(
        [&] {
            countsSeen.push_back(call->repeatCount());
            if (countsSeen.size() == 2) call->setRepeatCount(1); // stop after this run
        },
        1.0);
    call->setRepeatCount(5);
    // Ten seconds would be enough for all five runs. The second run sees a count of 4 and sets it
    // to 1, which makes that run the last.
    juggler.advanceTime(10.0);
    EXPECT_EQ(countsSeen, (std::vector<int>{5, 4}));
    EXPECT_FALSE(juggler.contains(call.get()));
}

TEST(DelayedCall, ResetFromItsOwnCallReplacesTheFunctionSafely) {
    int second = 0;
    auto call = std::make_shared<DelayedCall>(nullptr, 1.0); // no function: runs pass silently
    call->advanceTime(2.0);
    EXPECT_TRUE(call->isComplete());

    // Resetting revives the completed call. The function holds a raw pointer, since a shared one
    // stored inside the call would keep the call alive for ever. Its inner reset replaces the
    // function that is still running.
    call->reset([&, c = call.get()] { c->reset([&] { ++second; }, 2.0); }, 1.0);
    call->advanceTime(1.0);
    EXPECT_EQ(second, 0);
    EXPECT_DOUBLE_EQ(call->totalTime(), 2.0);
    call->advanceTime(2.0);
    EXPECT_EQ(second, 1);
}

TEST(Juggler, RemoveTweensAndContainsTweensLookOnlyAtTweensOfThatTarget) {
    Juggler juggler;
    auto a = std::make_shared<Props>();
    auto b = std::make_shared<Props>();
    a->values["x"] = 0;
    b->values["x"] = 0;
    auto ta1 = std::make_shared<Tween>(a, 1.0);
    auto ta2 = std::make_shared<Tween>(a, 1.0);
    auto tb = std::make_shared<Tween>(b, 1.0);
    auto call = std::make_shared<DelayedCall>([] {}, 1.0);
    // The two tweens of a stand at both ends with other entries between them, so a removal that
    // stopped at the first match would leave ta2 behind.
    for (std::shared_ptr<IAnimatable> o : std::vector<std::shared_ptr<IAnimatable>>{ta1, call, tb, ta2}) juggler.add(o);

    EXPECT_TRUE(juggler.containsTweens(a));
    EXPECT_FALSE(juggler.containsTweens(nullptr));
    juggler.removeTweens(a);
    juggler.removeTweens(nullptr);
    EXPECT_FALSE(juggler.containsTweens(a));
    EXPECT_TRUE(juggler.containsTweens(b));
    EXPECT_TRUE(juggler.contains(call.get()));
    EXPECT_FALSE(juggler.contains(ta1.get()));
    // Removal must also take the juggler's listener off the tween, not just empty its slot.
    EXPECT_FALSE(ta2->hasEventListener(Event::REMOVE_FROM_JUGGLER));
}

TEST(Juggler, ACompletedTweenStartsItsNextTweenInTheFollowingPass) {
    Juggler juggler;
    auto target = std::make_shared<Props>();
    target->values = {{"x", 0}, {"y", 0}};
    auto first = std::make_shared<Tween>(target, 1.0);
    first->animate("x", 10);
    auto second = std::make_shared<Tween>(target, 1.0);
    second->animate("y", 10);
    first->setNextTween(second);
    juggler.add(first);

    juggler.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(target->values["x"], 10);
    EXPECT_TRUE(juggler.contains(second.get()));
    EXPECT_DOUBLE_EQ(target->values["y"], 0); // added, not yet advanced
    // Half of the one second run takes y from 0 to 5.
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->values["y"], 5);

    // A negative repeat count ends the run but never counts as complete: no next tween.
    auto third = std::make_shared<Tween>(target, 1.0);
    auto fourth = std::make_shared<Tween>(target, 1.0);
    third->setRepeatCount(-1);
    third->setNextTween(fourth);
    juggler.add(third);
    juggler.advanceTime(1.0);
    EXPECT_FALSE(juggler.contains(third.get()));
    EXPECT_FALSE(juggler.contains(fourth.get()));
}

TEST(Juggler, PooledTweenFromAPropertyList) {
    Juggler juggler;
    auto sound = std::make_shared<Props>();
    sound->values["volume"] = 1.0;
    int updates = 0, completions = 0;
    // Must come before the count is read: the test expects one tween fewer, which needs at least
    // one in the pool.
    seedTweenPool();
    const size_t poolBefore = Tween::poolSize();

    juggler.tween(sound, 2.0,
                  {{"volume", 0.0},
                   {"transition", Transitions::EASE_IN},
                   {"delay", 1},
                   {"onUpdate", [&] { ++updates; }},
                   {"onComplete", [&] { ++completions; }}});
    EXPECT_EQ(Tween::poolSize(), poolBefore - 1) << "taken from the pool";
    ASSERT_EQ(juggler.objects().size(), 1u);
    auto* tween = dynamic_cast<Tween*>(juggler.objects()[0].get());
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->transition(), "easeIn");
    EXPECT_DOUBLE_EQ(tween->getEndValue("volume"), 0.0);

    juggler.advanceTime(1.0); // the delay
    EXPECT_EQ(updates, 0);
    juggler.advanceTime(1.0);
    // The delay used up the first second, so the tween is halfway. Ease-in is cubic, and 0.5 cubed
    // is 0.125 of the way from 1 to 0.
    EXPECT_DOUBLE_EQ(sound->values["volume"], 1.0 - 0.125);
    juggler.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(sound->values["volume"], 0.0);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 1);
    // Back in the pool and out of the juggler.
    EXPECT_EQ(Tween::poolSize(), poolBefore);
    // The finished tween's slot may still be in the list, and this extra pass clears it.
    juggler.advanceTime(0.1);
    EXPECT_TRUE(juggler.objects().empty());
}

TEST(Juggler, PooledTweenRejectsUnknownNamesAndAddsNothing) {
    Juggler juggler;
    auto target = std::make_shared<Props>();
    target->values["alpha"] = 1;
    seedTweenPool();
    const size_t poolBefore = Tween::poolSize();
    ASSERT_GE(poolBefore, 1u);
    try {
        // The valid alpha entry does not save the call: one unknown name rejects the whole list,
        // and nothing is added.
        juggler.tween(target, 1.0, {{"alpha", 0.0}, {"colour", 5}});
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid property: colour");
    }
    EXPECT_TRUE(juggler.objects().empty());
    // The tween taken from the pool is neither added nor given back.
    EXPECT_EQ(Tween::poolSize(), poolBefore - 1);

    // An unknown transition name fails the same way, with the transition's own message.
    EXPECT_THROW(juggler.tween(target, 1.0, {{"transition", "wobble"}}), ArgumentError);
    EXPECT_TRUE(juggler.objects().empty());
}

TEST(Juggler, PooledTweenStartsItsChainAndIsReusedWithoutIt) {
    Juggler juggler;
    auto target = std::make_shared<Props>();
    target->values = {{"x", 0}, {"y", 0}};
    auto chained = std::make_shared<Tween>(target, 1.0);
    chained->animate("y", 4);
    juggler.tween(target, 1.0, {{"x", 2}, {"nextTween", chained}, {"onRepeat", [] {}}});
    // A weak pointer identifies the tween later without keeping it alive, so it can only be found
    // again if the pool holds it.
    std::weak_ptr<IAnimatable> pooled = juggler.objects()[0];
    juggler.advanceTime(1.0);
    EXPECT_TRUE(juggler.contains(chained.get()));
    // The chained tween was added during the previous pass, so its full second runs here.
    juggler.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(target->values["y"], 4);

    // The next pooled tween is the same object, clean of its former chain and callbacks.
    auto reused = Tween::fromPool(target, 1.0);
    EXPECT_EQ(reused.get(), pooled.lock().get());
    EXPECT_EQ(reused->nextTween(), nullptr);
    EXPECT_FALSE(reused->onRepeat());
    EXPECT_EQ(reused->transition(), "linear");
    // Given back by hand, because this tween never entered a juggler that would return it on
    // completion.
    Tween::toPool(reused);
}

TEST(Juggler, DisplayObjectsAreTweenedByPropertyName) {
    Juggler juggler;
    auto box = std::make_shared<test::Box>(10, 10);
    juggler.tween(box, 1.0, {{"x", 100}, {"alpha", 0.0}, {"roundToInt", true}});
    // Chosen to fall off a whole number: x would be 50.5 without rounding and becomes 51.
    juggler.advanceTime(0.505);
    EXPECT_EQ(box->x(), 51);
    EXPECT_EQ(box->alpha(), 0); // rounded too
    EXPECT_TRUE(juggler.containsTweens(box));
    juggler.removeTweens(box);
    EXPECT_FALSE(juggler.containsTweens(box));

    try {
        // Names are checked against the target: volume worked on a bag that held it, but a display
        // object has no such property.
        juggler.tween(box, 1.0, {{"volume", 0.5}});
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid property: volume");
    }
}
