/*
 * Checks tweens and the easing curves behind them against exact numbers. A tween turns the time
 * given to advanceTime into a progress value through its transition, then writes the resulting
 * numbers to a target by property name. The target here keeps a list of its writes, and a trace
 * keeps the order of callbacks, so tests can see what happened and when. Most tests advance a
 * tween by hand; one lets a juggler do it, to show how the end event and a restart work together.
 * The curves themselves are sampled at fixed ratios.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/utils/NumericProperties.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

// A target that records every write.
struct Target : NumericProperties {
    std::map<std::string, double> values{{"x", 0}, {"y", 0}, {"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}};
    // Holds only writes made through setNumericProperty. Tests that change the values map directly
    // leave no trace here.
    std::vector<double> xWrites;
    int reads = 0;
    // An unknown name returns false and leaves the output untouched. The method is const, yet
    // successful reads have to be counted, hence the cast; the targets in these tests are not
    // const objects, so that is allowed.
    bool getNumericProperty(const std::string& name, double& out) const override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        ++const_cast<Target*>(this)->reads;
        out = it->second;
        return true;
    }
    bool setNumericProperty(const std::string& name, double value) override {
        auto it = values.find(name);
        if (it == values.end()) return false;
        it->second = value;
        if (name == "x") xWrites.push_back(value);
        return true;
    }
};

// The order of the end event and the callbacks.
struct Trace {
    std::vector<std::string> events;
    // The callbacks hold this object's address, so it must stay in place for as long as the tween
    // is advanced. Update callbacks are left free for tests that want to add their own.
    void watch(Tween& tween) {
        tween.addEventListener(Event::REMOVE_FROM_JUGGLER, [this] { events.push_back("remove"); });
        tween.setOnStart([this] { events.push_back("start"); });
        tween.setOnRepeat([this] { events.push_back("repeat"); });
        tween.setOnComplete([this] { events.push_back("complete"); });
    }
};

} // namespace

TEST(Tween, LinearRunInQuartersThenFinished) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    tween.animate("x", 100);
    Trace trace;
    trace.watch(tween);
    // Each step is a quarter of the one second duration, giving 25, 50, 75 and 100. The end event
    // comes before onComplete, and the extra step afterwards changes nothing.
    for (int i = 0; i < 4; ++i) tween.advanceTime(0.25);
    EXPECT_EQ(target->xWrites, (std::vector<double>{25, 50, 75, 100}));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "remove", "complete"}));
    EXPECT_TRUE(tween.isComplete());
    tween.advanceTime(0.25);
    EXPECT_EQ(target->xWrites.size(), 4u);
    EXPECT_EQ(trace.events.size(), 3u);

    // One long step reaches the end and completes in that call.
    auto other = std::make_shared<Target>();
    Tween once(other, 1.0);
    once.animate("x", 100);
    Trace onceTrace;
    onceTrace.watch(once);
    once.advanceTime(3.0);
    // Time beyond the end is cut off: three seconds on a one second tween give a single write of
    // 100, not 300.
    EXPECT_EQ(other->xWrites, std::vector<double>{100});
    EXPECT_EQ(onceTrace.events, (std::vector<std::string>{"start", "remove", "complete"}));
}

TEST(Tween, DelayHoldsTheStartAndTheStartValueIsReadWhenItFirstMoves) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    tween.animate("x", 100);
    tween.setDelay(1.0);
    tween.setDelay(0.5); // replaces the first delay
    Trace trace;
    trace.watch(tween);
    tween.advanceTime(0.25);
    // The two steps use up the delay of 0.5 exactly. The tween then stands at time 0, which does
    // not yet count as started.
    tween.advanceTime(0.25);
    EXPECT_TRUE(target->xWrites.empty());
    EXPECT_TRUE(trace.events.empty());
    target->values["x"] = 20; // moved during the delay: the tween starts from here
    tween.advanceTime(0.25);
    EXPECT_EQ(trace.events, std::vector<std::string>{"start"});
    // The start value is 20, not the 0 it had when animate was called: 20 + (100 - 20) * 0.25 =
    // 40.
    EXPECT_EQ(target->xWrites, std::vector<double>{40});
}

TEST(Tween, RepeatWithReverseRunsBackAndReadsTheStartOnce) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    tween.animate("x", 100);
    tween.setRepeatCount(2);
    tween.setReverse(true);
    Trace trace;
    trace.watch(tween);
    // Two runs of one second need four of these eight steps. The other four fall on a finished
    // tween and write nothing.
    for (int i = 0; i < 8; ++i) tween.advanceTime(0.5);
    EXPECT_EQ(target->xWrites, (std::vector<double>{50, 100, 50, 0}));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "repeat", "remove", "complete"}));
    // The start value is kept from the first run. Reading it again at the turn would give 100, and
    // the way back would have nowhere to go.
    EXPECT_EQ(target->reads, 1);
}

TEST(Tween, RepeatDelayHoldsTheEndValueAndLeftOverTimeCarriesOn) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    tween.animate("x", 10);
    tween.setRepeatCount(2);
    tween.setRepeatDelay(1.0);
    tween.advanceTime(1.0);
    EXPECT_DOUBLE_EQ(target->values["x"], 10);
    tween.advanceTime(0.5);
    // 0.5 + 0.4 = 0.9 of the pause of 1.0 has passed, so the value is still held.
    tween.advanceTime(0.4);
    EXPECT_EQ(target->xWrites.size(), 1u); // held during the pause
    tween.advanceTime(0.6);                // 0.1 left of the pause, then 0.5 into the second run
    EXPECT_DOUBLE_EQ(target->values["x"], 5);
    EXPECT_FALSE(tween.isComplete());

    // Several whole runs inside one call.
    auto forever = std::make_shared<Target>();
    Tween endless(forever, 1.0);
    endless.animate("x", 10);
    // A repeat count of 0 means without end.
    endless.setRepeatCount(0);
    int repeats = 0;
    endless.setOnRepeat([&] { ++repeats; });
    // Three whole runs fit into 3.5 seconds, and the remaining 0.5 lands halfway through the
    // fourth, at 5. Each passage from one run to the next calls onRepeat, even inside one call.
    endless.advanceTime(3.5);
    EXPECT_EQ(repeats, 3);
    EXPECT_DOUBLE_EQ(forever->values["x"], 5);
    for (int i = 0; i < 100; ++i) endless.advanceTime(0.7);
    EXPECT_FALSE(endless.isComplete());
    EXPECT_EQ(endless.repeatCount(), 0);
}

TEST(Tween, RoundToIntRoundsHalvesUp) {
    auto target = std::make_shared<Target>();
    target->values["x"] = -5;
    Tween tween(target, 1.0);
    tween.animate("x", 5);
    tween.setRoundToInt(true);
    // The exact values are -2.5, 0, 2.5 and 5. Halves go towards positive infinity, unlike
    // std::round, which would turn -2.5 into -3.
    for (int i = 0; i < 4; ++i) tween.advanceTime(0.25);
    EXPECT_EQ(target->xWrites, (std::vector<double>{-2, 0, 3, 5})); // -2.5 -> -2, 2.5 -> 3
}

TEST(Tween, ZeroTimeDoesNothingAndZeroDurationIsTheMinimum) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 0.0);
    tween.animate("x", 10);
    Trace trace;
    trace.watch(tween);
    // A duration of 0 is raised to 0.0001, so there is always some time to pass before the end.
    EXPECT_DOUBLE_EQ(tween.totalTime(), 0.0001);
    // A step of 0 returns before anything starts: not even onStart is called.
    tween.advanceTime(0);
    EXPECT_TRUE(trace.events.empty());
    tween.advanceTime(0.0001);
    EXPECT_DOUBLE_EQ(target->values["x"], 10);
    EXPECT_TRUE(tween.isComplete());
}

// With a count of -3 the tween plays one run and fires the same end event and callbacks as with a
// count of 1. Only isComplete differs and stays false, so code that waits for a tween should
// listen for its end.
TEST(Tween, NegativeRepeatCountEndsLikeOneButIsNotComplete) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    tween.animate("x", 10);
    tween.setRepeatCount(-3);
    Trace trace;
    trace.watch(tween);
    tween.advanceTime(1.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "remove", "complete"}));
    EXPECT_FALSE(tween.isComplete());
    // A finished run stays finished: no further writes and no endless carry-over.
    tween.advanceTime(1.0);
    EXPECT_EQ(target->xWrites.size(), 1u);
}

TEST(Tween, ErrorsOfTransitionsAndEndValues) {
    auto target = std::make_shared<Target>();
    // The message is compared as well as the type, which EXPECT_THROW cannot do. FAIL catches the
    // case where nothing is thrown.
    try {
        Tween bad(target, 1.0, "wobble");
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid transiton: wobble");
    }
    Tween tween(target, 1.0);
    EXPECT_THROW(tween.setTransition("nope"), ArgumentError);
    try {
        // An empty function has neither a name nor anything to call, so it is refused.
        tween.reset(target, 1.0, TransitionFunc());
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Transition must be either a string or a function");
    }
    // Gives the tween a valid transition and a clean state again after the refused reset.
    tween.reset(target, 1.0);
    tween.animate("x", 5);
    tween.animate("x", 7);
    // Animating a property twice keeps both entries, and the lookup returns the first, 5.
    EXPECT_DOUBLE_EQ(tween.getEndValue("x"), 5);
    try {
        tween.getEndValue("y");
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "The property 'y' is not animated");
    }
}

TEST(Tween, ShortcutsAndCustomTransitionFunction) {
    auto target = std::make_shared<Target>();
    // The curve squares its ratio, so half the time gives a progress of 0.25. Each property then
    // moves a quarter of its way: the scales go from 1 towards 3 and reach 1.5, alpha falls from 1
    // to 0.75.
    Tween tween(target, 1.0, [](double r) { return r * r; });
    EXPECT_EQ(tween.transition(), "custom");
    tween.moveTo(10, 20);
    tween.scaleTo(3);
    tween.fadeTo(0);
    tween.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(tween.progress(), 0.25);
    EXPECT_DOUBLE_EQ(target->values["x"], 2.5);
    EXPECT_DOUBLE_EQ(target->values["y"], 5);
    EXPECT_DOUBLE_EQ(target->values["scaleX"], 1.5);
    EXPECT_DOUBLE_EQ(target->values["scaleY"], 1.5);
    EXPECT_DOUBLE_EQ(target->values["alpha"], 0.75);
}

// A tween that is reused through reset loses its start and complete callbacks, its animated
// properties and its repeat count, which returns to 1. The repeat callback and the next tween
// survive, so a caller who does not want them has to clear them.
TEST(Tween, ResetKeepsTheRepeatCallbackAndTheNextTweenOnly) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    auto next = std::make_shared<Tween>(target, 1.0);
    tween.setOnStart([] {});
    tween.setOnRepeat([] {});
    tween.setOnComplete([] {});
    tween.setNextTween(next);
    tween.setRepeatCount(4);
    tween.animate("x", 3);
    tween.reset(target, 2.0, Transitions::EASE_OUT);
    EXPECT_FALSE(tween.onStart());
    EXPECT_FALSE(tween.onComplete());
    EXPECT_TRUE(tween.onRepeat());
    EXPECT_EQ(tween.nextTween(), next);
    EXPECT_EQ(tween.repeatCount(), 1);
    EXPECT_THROW(tween.getEndValue("x"), ArgumentError);
}

TEST(Tween, CallbacksTakeBoundArguments) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    std::vector<std::string> seen;
    // Arguments given after the function are stored and passed on when the callback fires. Here
    // each one names its callback and adds a number.
    auto note = [&](std::string what, int n) { seen.push_back(what + ":" + std::to_string(n)); };
    tween.setOnStart(note, "start", 1);
    tween.setOnUpdate(note, "update", 2);
    tween.setOnComplete(note, "complete", 3);
    // No property is animated, yet the step still runs all three callbacks in order.
    tween.advanceTime(1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"start:1", "update:2", "complete:3"}));
}

TEST(Tween, OnCompleteRunsAfterTheJugglerDroppedItAndMayRestartIt) {
    Juggler juggler;
    auto target = std::make_shared<Target>();
    auto tween = std::make_shared<Tween>(target, 1.0);
    tween->animate("x", 10);
    int ends = 0;
    tween->addEventListener(Event::REMOVE_FROM_JUGGLER, [&] { ++ends; });
    // Starts as true, so the later check fails if the callback never runs.
    bool containedInOnComplete = true;
    // The tween stores this callback, so capturing its shared pointer would make it own itself.
    // The bare pointer is valid because the callback runs from the tween.
    tween->setOnComplete([&, t = tween.get()] {
        containedInOnComplete = juggler.contains(t);
        t->reset(target, 1.0); // clears onComplete: this runs once
        t->animate("x", 0);
        // The tween has already been dropped from the juggler, so it can be added again like a new
        // one. It now runs from 10 back to 0 and stands at 5 after half a second.
        juggler.add(t->shared_from_this());
    });
    juggler.add(tween);
    juggler.advanceTime(1.0);
    EXPECT_FALSE(containedInOnComplete);
    EXPECT_TRUE(juggler.contains(tween.get()));
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->values["x"], 5);
    juggler.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(target->values["x"], 0);
    // One end event for each of the two runs: unlike onComplete, the event listener survives the
    // reset.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(juggler.contains(tween.get()));
}

// The tween refers to its target without owning it. When the target is gone, time and callbacks go
// on, as the one update shows, and only the writes fall away.
TEST(Tween, AGoneTargetIsNeitherKeptAliveNorWritten) {
    auto target = std::make_shared<Target>();
    std::weak_ptr<Target> weak = target;
    Tween tween(target, 1.0);
    tween.animate("x", 10);
    target.reset();
    EXPECT_TRUE(weak.expired());
    int updates = 0;
    tween.setOnUpdate([&] { ++updates; });
    tween.advanceTime(1.0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(tween.target(), nullptr);
    tween.animate("y", 1); // no target: nothing is added
    EXPECT_THROW(tween.getEndValue("y"), ArgumentError);
}

struct TransitionCase {
    std::string name;
    double ratio;
    double expected;
};

// The combined curves follow from the simple ones. easeIn is the cube, 0.5 cubed = 0.125, and
// easeOut mirrors it, 1 - 0.125 = 0.875. easeInOut at 0.25 is half of easeIn at 0.5, 0.0625;
// easeOutIn at 0.25 is half of easeOut at 0.5, 0.4375.
TEST(Transitions, SamplePoints) {
    const std::vector<TransitionCase> cases = {
        {"linear", 0.3, 0.3},
        {"easeIn", 0.5, 0.125},
        {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},
        {"easeOutIn", 0.25, 0.4375},
        {"easeInBack", 0.5, -0.0876975},
        {"easeOutBack", 0.5, 1.0876975},
        {"easeInOutBack", 0.25, -0.04384875},
        {"easeOutInBack", 0.75, 0.45615125},
        {"easeInElastic", 0.5, -0.015625},
        {"easeOutElastic", 0.5, 1.015625},
        {"easeInOutElastic", 0.25, -0.0078125},
        {"easeOutInElastic", 0.25, 0.5078125},
        {"easeOutBounce", 0.2, 0.3025},
        {"easeOutBounce", 0.5, 0.765625},
        {"easeOutBounce", 0.8, 0.94},
        {"easeOutBounce", 0.95, 0.98453125},
        {"easeInBounce", 0.5, 0.234375},
        {"easeInOutBounce", 0.25, 0.1171875},
        {"easeOutInBounce", 0.75, 0.6171875},
    };
    eachRow(cases, [&](const auto& c) {
        TransitionFunc f = Transitions::getTransition(c.name);
        // Stops a row with an unknown name before its empty function is called. An ASSERT inside a
        // lambda leaves only the lambda.
        ASSERT_TRUE(f) << c.name;
        EXPECT_NEAR(f(c.ratio), c.expected, 1e-9) << c.name << " at " << c.ratio;
    });
}

TEST(Transitions, EveryBuiltInRunsFromZeroToOne) {
    const std::vector<std::string> names = {
        "linear", "easeIn", "easeOut", "easeInOut", "easeOutIn", "easeInBack", "easeOutBack", "easeInOutBack",
        "easeOutInBack", "easeInElastic", "easeOutElastic", "easeInOutElastic", "easeOutInElastic",
        "easeInBounce", "easeOutBounce", "easeInOutBounce", "easeOutInBounce"};
    eachRow(names, [&](const auto& name) {
        TransitionFunc f = Transitions::getTransition(name);
        ASSERT_TRUE(f) << name;
        EXPECT_NEAR(f(0.0), 0.0, 1e-12) << name;
        EXPECT_NEAR(f(1.0), 1.0, 1e-12) << name;
    });
    // Compared without tolerance: a tween that ends on this curve has to land on its end value
    // exactly.
    EXPECT_EQ(Transitions::easeOutBack(1.0), 1.0);
    // The back family overshoots on its way.
    double peak = 0;
    // Samples the curve in steps of 0.01. It climbs to about 1.1 a little past the middle and then
    // settles back to 1.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Transitions::easeOutBack(i / 100.0));
    EXPECT_NEAR(peak, 1.1, 0.01);
}

TEST(Transitions, RegistryAndAbstractClass) {
    // The registry is reached through static calls and is not tied to this test, so the name is
    // looked up before it is registered.
    EXPECT_FALSE(Transitions::getTransition("wobble"));
    Transitions::registerTransition("wobble", [](double r) { return 1 - r; });
    // A registered curve need not run from 0 to 1: this one falls, so a ratio of 0.25 gives 0.75.
    EXPECT_DOUBLE_EQ(Transitions::getTransition("wobble")(0.25), 0.75);
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0, "wobble"); // registered names work in tweens
    EXPECT_EQ(tween.transition(), "wobble");
    EXPECT_THROW(Transitions(), AbstractClassError);
}

TEST(Tween, CallbackOrderThroughARepeatAndTheEnd) {
    auto target = std::make_shared<Target>();
    Tween tween(target, 1.0);
    tween.animate("x", 10);
    tween.setRepeatCount(2);
    tween.setRepeatDelay(0.5);
    Trace trace;
    trace.watch(tween);
    // The cast cuts off the fraction, so a value of 2.5 is logged as "update2".
    tween.setOnUpdate([&] { trace.events.push_back("update" + std::to_string(int(target->values["x"]))); });
    // The first two steps finish run one. The 0.25 falls inside the pause and logs no update, the
    // next 0.5 uses the rest of the pause and goes 0.25 into run two, and the last 0.75 completes
    // it.
    for (double step : {0.5, 0.5, 0.25, 0.5, 0.75}) tween.advanceTime(step);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"start", "update5", "update10", "repeat", "update2",
                                                      "update10", "remove", "complete"}));
}

TEST(Transitions, ValuesAtQuarterSteps) {
    struct Row {
        std::string name;
        double values[5]; // at 0, 0.25, 0.5, 0.75, 1
    };
    // In the curves made of two halves, the middle value is 0.5 and the values at 0.25 and 0.75
    // add up to 1, such as 0.0625 and 0.9375 for easeInOut. A new row of that kind can be checked
    // the same way.
    const std::vector<Row> rows = {
        {"linear", {0.0, 0.25, 0.5, 0.75, 1.0}},
        {"easeIn", {0.0, 0.015625, 0.125, 0.421875, 1.0}},
        {"easeOut", {0.0, 0.578125, 0.875, 0.984375, 1.0}},
        {"easeInOut", {0.0, 0.0625, 0.5, 0.9375, 1.0}},
        {"easeOutIn", {0.0, 0.4375, 0.5, 0.5625, 1.0}},
        {"easeInBack", {0.0, -0.0641365625, -0.0876975, 0.1825903125, 1.0}},
        {"easeOutBack", {0.0, 0.8174096875, 1.0876975, 1.0641365625, 1.0}},
        {"easeInOutBack", {0.0, -0.04384875, 0.5, 1.04384875, 1.0}},
        {"easeOutInBack", {0.0, 0.54384875, 0.5, 0.45615125, 1.0}},
        {"easeInElastic", {0.0, -0.005524271728, -0.015625, 0.088388347648, 1.0}},
        {"easeOutElastic", {0.0, 0.911611652352, 1.015625, 1.005524271728, 1.0}},
        {"easeInOutElastic", {0.0, -0.0078125, 0.5, 1.0078125, 1.0}},
        {"easeOutInElastic", {0.0, 0.5078125, 0.5, 0.4921875, 1.0}},
        {"easeInBounce", {0.0, 0.02734375, 0.234375, 0.52734375, 1.0}},
        {"easeOutBounce", {0.0, 0.47265625, 0.765625, 0.97265625, 1.0}},
        {"easeInOutBounce", {0.0, 0.1171875, 0.5, 0.8828125, 1.0}},
        {"easeOutInBounce", {0.0, 0.3828125, 0.5, 0.6171875, 1.0}},
    };
    // Matched by index with the values of each row, so both arrays must keep the same order and
    // length.
    const double ratios[5] = {0, 0.25, 0.5, 0.75, 1};
    eachRow(rows, [&](const auto& row) {
        TransitionFunc f = Transitions::getTransition(row.name);
        ASSERT_TRUE(f) << row.name;
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(f(ratios[i]), row.values[i], 1e-9) << row.name << " at " << ratios[i];
    });
}
