/*
 * Checks how queued input becomes touch events on an 800 by 512 stage. Entries go in through
 * enqueue, and listeners hear of them when advanceTime works through the queue, in as many cycles
 * as the repeated finger ids demand. Watched objects write each event they receive into one shared
 * log, so the order of its strings is the order of delivery. Key events are dispatched on the
 * stage and a deactivation comes from the platform's application; both take effect without passing
 * through the queue. The hand cursor test stands apart from the fixture and drives a whole engine
 * scope with mouse moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayTestSupport.h"
#include "FakeEngineScope.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchMarker.h"
#include "engine/events/TouchPhase.h"
#include "engine/events/TouchProcessor.h"
#include "platform/Platform.h"
#include "platform/fake/FakeContext3D.h"

using namespace vantrel;
using vantrel::test::Box;

namespace {

// Members are built in the order they are declared and destroyed in reverse. The platform
// therefore exists before the processor, which registers with its application, and outlives it.
// SetUp runs after all members are built, so the render context is in place only inside the test
// bodies; that is why multitouch simulation is switched on there.
class TouchProcessorTest : public ::testing::Test {
protected:
    platform::Platform platform{std::make_unique<platform::ManualClock>(), 1024, 768};
    // The touch marker's picture is a texture: simulated multitouch needs a GPU context.
    std::shared_ptr<platform::FakeContext3D> context = std::make_shared<platform::FakeContext3D>();
    void SetUp() override { RenderSupport::setContext(context.get()); }
    // RenderSupport was given a bare pointer, and the fake context dies with the fixture. Without
    // this reset a later test would find a pointer to a destroyed object.
    void TearDown() override { RenderSupport::setContext(nullptr); }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 512);
    std::shared_ptr<TouchProcessor> processor = std::make_shared<TouchProcessor>(stage);
    // One line per event an object receives: "<name>:<phases of its touches>".
    std::vector<std::string> log;

    // Adding a box also starts logging it, and every box lands directly on the stage. Tests that
    // need a parent in between, or an unwatched box, build their objects by hand.
    std::shared_ptr<Box> addBox(const std::string& name, double x, double y, double w = 100, double h = 100) {
        auto box = std::make_shared<Box>(w, h);
        box->setName(name);
        box->setPosition(x, y);
        stage->addChild(box);
        watch(box);
        return box;
    }

    void watch(const std::shared_ptr<DisplayObject>& object) {
        // The listener is stored in the object itself, so capturing the shared pointer would make
        // the object own itself and never be freed. The bare pointer is good for as long as the
        // listener can run.
        DisplayObject* raw = object.get();
        object->addEventListener(TouchEvent::TOUCH, [this, raw](Event* e) {
            auto* event = static_cast<TouchEvent*>(e);
            std::string line = raw->name() + ":";
            // Only touches on this object or on something inside it are listed, although the event
            // may carry more. Two fingers in a room give "room:began1 began2".
            for (const auto& touch : event->getTouches(raw)) line += touch->phase() + std::to_string(touch->id()) + " ";
            // An event without any touch of this object leaves the bare "a:", which tests read as
            // the pointer having left it.
            if (!line.empty() && line.back() == ' ') line.pop_back();
            log.push_back(line);
        });
    }

    // The event is dispatched at once, so the processor has reacted when this returns. Code 17 is
    // control and 16 is shift.
    void key(const std::string& type, uint32_t code) {
        KeyboardEvent event(type, 0, code);
        stage->dispatchEvent(&event);
    }

    // Both entries use finger 5, so one tap takes two cycles, began and then ended. The finger is
    // gone afterwards, and the next tap starts a new touch with the same id.
    void tap(double x, double y) {
        processor->enqueue(5, TouchPhase::BEGAN, x, y);
        processor->enqueue(5, TouchPhase::ENDED, x, y);
    }
};

} // namespace

// A cycle holds one state per finger, so the second entry for finger 5 has to wait for a cycle of
// its own. Were the two merged, a quick tap would be lost. Both cycles still run inside one
// advanceTime, and the ended touch is dropped after the last.
TEST_F(TouchProcessorTest, DownAndUpBetweenFramesGiveTwoCycles) {
    addBox("a", 0, 0);
    processor->enqueue(5, TouchPhase::BEGAN, 50, 50);
    processor->enqueue(5, TouchPhase::ENDED, 50, 50);
    processor->advanceTime(1 / 60.0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:began5", "a:ended5"}));
    EXPECT_TRUE(processor->currentTouches().empty());
}

// The two boxes are neither named nor watched, so only their common parent writes to the log. Its
// single line shows that an event bubbling up from two children arrives once.
TEST_F(TouchProcessorTest, FingersOfOneCycleShareOneEvent) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName("room");
    stage->addChild(sprite);
    watch(sprite);
    auto a = std::make_shared<Box>(100, 100);
    auto b = std::make_shared<Box>(100, 100);
    b->setX(200);
    sprite->addChild(a);
    sprite->addChild(b);

    processor->enqueue(1, TouchPhase::BEGAN, 50, 50);
    processor->enqueue(2, TouchPhase::BEGAN, 250, 50);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"room:began1 began2"});

    // Next frame: only finger 2 moves; finger 1 is stationary and still reported.
    log.clear();
    // Finger 1 has no entry in this frame. Its phase goes from began to stationary, and it travels
    // in the same event as the finger that moved.
    processor->enqueue(2, TouchPhase::MOVED, 260, 50);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"room:stationary1 moved2"});
}

// The chain of finger 1 is walked first, through a and room, then that of finger 2. Room has
// already been visited by then, so only b is added, which puts room between a and b in the log.
TEST_F(TouchProcessorTest, TwoFingersOnTwoObjectsGiveEachObjectOneEvent) {
    auto room = std::make_shared<Sprite>();
    room->setName("room");
    stage->addChild(room);
    watch(room);
    for (const auto& [name, x] : {std::pair<std::string, double>{"a", 0}, {"b", 200}}) {
        auto box = std::make_shared<Box>(100, 100);
        box->setName(name);
        box->setX(x);
        room->addChild(box);
        watch(box);
    }
    processor->enqueue(1, TouchPhase::BEGAN, 50, 50);
    processor->enqueue(2, TouchPhase::BEGAN, 250, 50);
    processor->advanceTime(0.1);
    // One cycle: each object hears the shared event once and finds its own fingers in it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:began1", "room:began1 began2", "b:began2"}));
}

// The target is fixed when the finger goes down. At x 250 the finger lies over b, yet a hears the
// move and b logs nothing. Three entries of one finger make three cycles within the single
// advanceTime.
TEST_F(TouchProcessorTest, AFingerKeepsTheObjectItBeganOn) {
    addBox("a", 0, 0);
    addBox("b", 200, 0);
    processor->enqueue(3, TouchPhase::BEGAN, 50, 50);
    processor->enqueue(3, TouchPhase::MOVED, 250, 50);
    processor->enqueue(3, TouchPhase::ENDED, 900, 50); // even off the stage
    processor->advanceTime(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:began3", "a:moved3", "a:ended3"}));
}

// Describes a second tap relative to a first one at (100, 100): the pause before it, its shift
// along x, and the tap count it should carry.
struct TapCase {
    double secondsLater;
    double distance;
    int expectedTapCount;
};

// The distance limit is inclusive: 25 points still make a double tap and 25.1 do not. A pause of
// 0.25 seconds is short enough and one of 0.35 is too long, even at 20 points.
TEST_F(TouchProcessorTest, TapCountsWithinTimeAndDistance) {
    const std::vector<TapCase> cases = {
        {0.25, 20, 2}, {0.25, 25, 2}, {0.25, 25.1, 1}, {0.35, 20, 1}, {0.25, 0, 2},
    };
    for (const auto& c : cases) {
        // Each case gets its own processor, so the taps of the case before cannot raise its count.
        TouchProcessor fresh(stage);
        fresh.enqueue(5, TouchPhase::BEGAN, 100, 100);
        fresh.enqueue(5, TouchPhase::ENDED, 100, 100);
        fresh.advanceTime(0.01);
        // No tap count is negative, so a case whose began event never arrives fails instead of
        // passing on a leftover value.
        int count = -1;
        // There are no boxes here, so the stage itself is the target. The listener writes to a
        // local of this loop pass and must be removed before the pass ends.
        auto listener = stage->addEventListener(TouchEvent::TOUCH, [&](Event* e) {
            if (auto t = static_cast<TouchEvent*>(e)->getTouch(stage.get(), TouchPhase::BEGAN)) count = t->tapCount();
        });
        // The queue is empty, so this call only moves time on. The second tap is then processed
        // with a step of 0.0, which keeps the pause exactly as long as the case says.
        fresh.advanceTime(c.secondsLater);
        fresh.enqueue(5, TouchPhase::BEGAN, 100 + c.distance, 100);
        fresh.advanceTime(0.0);
        stage->removeEventListener(TouchEvent::TOUCH, listener);
        EXPECT_EQ(count, c.expectedTapCount) << c.secondsLater << " s, " << c.distance << " points";
    }
}

// Each tap adds two counts, one for began and one for ended, hence the pairs. The taps follow each
// other by 0.1 seconds and about 5 points, well inside both limits.
TEST_F(TouchProcessorTest, ThirdQuickTapCountsThreeAndTheCountStaysThroughLaterPhases) {
    addBox("a", 0, 0);
    std::vector<int> counts;
    stage->addEventListener(TouchEvent::TOUCH, [&](Event* e) {
        for (const auto& t : static_cast<TouchEvent*>(e)->getTouches(stage.get())) counts.push_back(t->tapCount());
    });
    tap(50, 50);
    processor->advanceTime(0.1);
    tap(55, 50);
    processor->advanceTime(0.1);
    tap(60, 52);
    processor->advanceTime(0.1);
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3}));

    // A touch that never began (hover) has no taps.
    counts.clear();
    processor->enqueue(0, TouchPhase::HOVER, 10, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(counts, std::vector<int>{0});
}

// The pointer changes target without a button, so the old target needs a last event to learn that
// it was left. That event goes out before the one for the new target.
TEST_F(TouchProcessorTest, HoverLeavingAnObjectTellsItFirst) {
    addBox("a", 0, 0);
    addBox("b", 200, 0);
    processor->enqueue(0, TouchPhase::HOVER, 50, 50);
    processor->advanceTime(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"a:hover0"});

    log.clear();
    processor->enqueue(0, TouchPhase::HOVER, 250, 50);
    processor->advanceTime(0.1);
    // a finds no touch of the pointer any more; then b gets it.
    EXPECT_EQ(log, (std::vector<std::string>{"a:", "b:hover0"}));
}

// The pointer is put one point beyond the nearest edge and keeps its other coordinate. From (10,
// 300) the left edge is 10 points away and the bottom 212, so x becomes -1.
TEST_F(TouchProcessorTest, MouseLeavingTheStageMovesThePointerOutside) {
    addBox("a", 0, 250);
    processor->enqueue(0, TouchPhase::HOVER, 10, 300);
    processor->advanceTime(0.1);
    log.clear();
    processor->enqueueMouseLeftStage();
    processor->advanceTime(0.1);
    // The reference stays useful through the whole test because later entries of pointer 0 update
    // this same touch. It would dangle if the touch were dropped from the list and freed.
    const Touch& mouse = *processor->currentTouches().at(0);
    EXPECT_EQ(mouse.globalX(), -1);
    EXPECT_EQ(mouse.globalY(), 300);
    EXPECT_EQ(mouse.target(), nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"a:"});

    // From (400, 500) the bottom edge is nearest at 12 points, so y becomes 512 + 1 = 513 while x
    // stays 400.
    processor->enqueue(0, TouchPhase::HOVER, 400, 500);
    processor->advanceTime(0.1);
    processor->enqueueMouseLeftStage();
    processor->advanceTime(0.1);
    EXPECT_EQ(mouse.globalX(), 400);
    EXPECT_EQ(mouse.globalY(), 513);

    // With the button held nothing is queued.
    processor->enqueue(0, TouchPhase::BEGAN, 400, 300);
    processor->advanceTime(0.1);
    processor->enqueueMouseLeftStage();
    processor->advanceTime(0.1);
    EXPECT_EQ(mouse.globalY(), 300);
    // With an empty queue no cycle runs, so the phase stays began and does not turn stationary.
    EXPECT_EQ(mouse.phase(), TouchPhase::BEGAN);
}

// The application's event is handled at once, with no advanceTime in between. Finger 7 changes to
// ended while the hovering pointer keeps its phase, both arrive in one event, and the list is then
// emptied.
TEST_F(TouchProcessorTest, DeactivationEndsEveryTouchAndKeepsTheQueue) {
    addBox("a", 0, 0);
    processor->enqueue(7, TouchPhase::BEGAN, 50, 50);
    processor->enqueue(0, TouchPhase::HOVER, 60, 60);
    processor->advanceTime(0.1);
    processor->enqueue(7, TouchPhase::MOVED, 55, 50); // queued before the deactivation
    log.clear();

    platform.application().deactivate();
    EXPECT_EQ(log, std::vector<std::string>{"a:ended7 hover0"});
    EXPECT_TRUE(processor->currentTouches().empty());

    log.clear();
    processor->advanceTime(0.1);
    // The queued move makes a new touch (without a target, since it never began).
    ASSERT_EQ(processor->currentTouches().size(), 1u);
    EXPECT_EQ(processor->currentTouches()[0]->phase(), TouchPhase::MOVED);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchProcessorTest, DisposeStopsListeningToTheApplicationAndTheKeys) {
    EXPECT_TRUE(platform.application().hasEventListener("deactivate"));
    EXPECT_TRUE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
    // Simulation is switched on so that dispose also has a marker to take off the stage; the child
    // count of 0 depends on that.
    processor->setSimulateMultitouch(true);
    processor->dispose();
    EXPECT_FALSE(platform.application().hasEventListener("deactivate"));
    EXPECT_FALSE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
    EXPECT_FALSE(stage->hasEventListener(KeyboardEvent::KEY_UP));
    EXPECT_EQ(stage->numChildren(), 0);
    processor->dispose(); // twice is harmless
}

// The modifier state is remembered between key events and stamped on each touch event. Both keys
// are down for the first hover and up again for the second.
TEST_F(TouchProcessorTest, KeyFlagsReachEveryEventWithoutSimulation) {
    std::vector<std::pair<bool, bool>> flags;
    stage->addEventListener(TouchEvent::TOUCH, [&](Event* e) {
        auto* event = static_cast<TouchEvent*>(e);
        flags.emplace_back(event->shiftKey(), event->ctrlKey());
    });
    key(KeyboardEvent::KEY_DOWN, 17);
    key(KeyboardEvent::KEY_DOWN, 16);
    processor->enqueue(0, TouchPhase::HOVER, 10, 10);
    processor->advanceTime(0.1);
    key(KeyboardEvent::KEY_UP, 17);
    key(KeyboardEvent::KEY_UP, 16);
    processor->enqueue(0, TouchPhase::HOVER, 20, 10);
    processor->advanceTime(0.1);
    EXPECT_EQ(flags, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
    // No simulated finger appeared.
    EXPECT_EQ(processor->currentTouches().size(), 1u);
}

TEST_F(TouchProcessorTest, SimulatedSecondFingerMirrorsTheMouse) {
    processor->setSimulateMultitouch(true);
    ASSERT_TRUE(processor->simulateMultitouch());
    // The marker is the last child of the stage, which draws it above everything else.
    auto marker = std::dynamic_pointer_cast<TouchMarker>(stage->getChildAt(stage->numChildren() - 1));
    ASSERT_TRUE(marker);
    EXPECT_FALSE(marker->visible());

    processor->enqueue(0, TouchPhase::HOVER, 100, 100);
    processor->advanceTime(0.1);
    key(KeyboardEvent::KEY_DOWN, 17);
    EXPECT_TRUE(marker->visible());
    // The marker appears as soon as control goes down, but the simulated finger is queued and
    // becomes a touch only in this frame.
    processor->advanceTime(0.1);
    auto mock = processor->currentTouches().at(1);
    EXPECT_EQ(mock->id(), 1);
    EXPECT_EQ(mock->phase(), TouchPhase::HOVER);
    // The finger is the mouse mirrored at the stage's centre (400, 256): 2 * 400 - 100 = 700 and 2
    // * 256 - 100 = 412.
    EXPECT_EQ(mock->globalX(), 700);
    EXPECT_EQ(mock->globalY(), 412);

    // Mouse entries now bring the mirrored finger along.
    processor->enqueue(0, TouchPhase::BEGAN, 300, 200);
    processor->advanceTime(0.1);
    EXPECT_EQ(mock->phase(), TouchPhase::BEGAN);
    EXPECT_EQ(mock->globalX(), 500);
    EXPECT_EQ(mock->globalY(), 312);

    // With shift the centre travels with the mouse: both fingers move in parallel.
    key(KeyboardEvent::KEY_DOWN, 16);
    processor->enqueue(0, TouchPhase::MOVED, 310, 205);
    processor->advanceTime(0.1);
    // The mouse moved by (10, 5), so the centre is now (410, 261). Mirroring gives 2 * 410 - 310 =
    // 510 and 2 * 261 - 205 = 317, the same shift as the mouse.
    EXPECT_EQ(mock->globalX(), 510);
    EXPECT_EQ(mock->globalY(), 317);
    key(KeyboardEvent::KEY_UP, 16);

    // Releasing control lifts the simulated finger where it is.
    key(KeyboardEvent::KEY_UP, 17);
    EXPECT_FALSE(marker->visible());
    processor->advanceTime(0.1);
    ASSERT_EQ(processor->currentTouches().size(), 1u);
    EXPECT_EQ(processor->currentTouches()[0]->id(), 0);

    processor->setSimulateMultitouch(false);
    EXPECT_FALSE(processor->simulateMultitouch());
    EXPECT_EQ(marker->parent(), nullptr);
}

// The first entry gives pressure, width and height; the second leaves them out and gets 1.0 for
// each. Different ids let both share one cycle.
TEST_F(TouchProcessorTest, EntriesWithoutContactValuesAndTargetsGoneDuringDispatch) {
    auto box = addBox("a", 0, 0);
    processor->enqueue(2, TouchPhase::BEGAN, 10, 10, 0.5, 3, 4);
    processor->enqueue(0, TouchPhase::HOVER, 10, 10);
    // The box removes and disposes itself when touched; the finger's later events still reach the
    // stage along the chain it began with.
    box->addEventListener(TouchEvent::TOUCH, [&box] {
        // The variable is captured by reference and emptied here, so the check keeps a second call
        // from using a null pointer.
        if (box) {
            box->removeFromParent(true);
            box.reset();
        }
    });
    int stageEvents = 0;
    stage->addEventListener(TouchEvent::TOUCH, [&] { ++stageEvents; });
    processor->advanceTime(0.1);
    const auto& touches = processor->currentTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0]->pressure(), 0.5);
    EXPECT_EQ(touches[0]->width(), 3);
    EXPECT_EQ(touches[0]->height(), 4);
    EXPECT_EQ(touches[1]->pressure(), 1.0);
    EXPECT_EQ(touches[1]->width(), 1.0);
    EXPECT_EQ(touches[1]->height(), 1.0);

    processor->enqueue(2, TouchPhase::ENDED, 10, 10);
    processor->advanceTime(0.1);
    // The first event came from the cycle with began and hover, the second from the ended entry,
    // which arrived after the box had left the tree.
    EXPECT_EQ(stageEvents, 2);
    EXPECT_EQ(box, nullptr);
}

// An object with the hand cursor shows the platform's hand while the pointer is over it and the
// arrow once it has left; an object without it changes nothing.
TEST(HandCursor, TheHandShowsOverTheObjectAndTheArrowElsewhere) {
    vantrel::test::FakeEngineScope scope;
    auto button = std::make_shared<Quad>(100, 100);
    button->setUseHandCursor(true);
    scope.stage().addChild(button);
    auto plain = std::make_shared<Quad>(100, 100);
    plain->setX(200);
    scope.stage().addChild(plain);
    // A reference, so each check reads the cursor the platform has at that moment.
    std::string& cursor = scope.host.platform().mouseCursor;
    // A mouse move has its effect on the cursor only once a frame has run, so the two calls belong
    // together.
    auto pointAt = [&](double x, double y) {
        scope.host.mouse("mouseMove", x, y);
        scope.host.advance(16);
    };
    // The button covers x and y from 0 to 100 and the plain quad x from 200 to 300; (500, 400)
    // hits neither. The steps include a move within the button and a return to it from the plain
    // quad.
    struct Step {
        double x, y;
        const char* cursor;
    } steps[] = {{50, 50, "button"}, {60, 40, "button"}, {500, 400, "auto"}, {250, 50, "auto"}, {10, 10, "button"},
                 {250, 50, "auto"}};
    for (const Step& step : steps) {
        pointAt(step.x, step.y);
        EXPECT_EQ(cursor, step.cursor) << step.x << "," << step.y;
    }
    EXPECT_TRUE(button->useHandCursor());
    button->setUseHandCursor(false);
    // The last step left the pointer over the plain quad, so this move enters the button afresh,
    // now without its hand.
    pointAt(50, 50);
    EXPECT_EQ(cursor, "auto");
}
