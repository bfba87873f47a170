/*
 * Runs the engine against a fake host that hands out contexts, frames, mouse, touch and key input
 * on request, so lifecycle, timing and input mapping can be checked without a window or GPU. The
 * usual path is host, then Engine (or Main, which builds one), then start, then grantContext,
 * which creates the root display object, then advance or an input call. The host is declared
 * before the engine because the engine holds on to the host's stage, and locals are destroyed in
 * reverse order. Small logging subclasses replace real drawing, touch handling and animation and
 * write into a shared vector, which turns the order of calls into plain data. The
 * handleLostContext switch is static and outlives a test, so the fixture resets it around each
 * test that uses it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/ArgumentError.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/Event.h"
#include "engine/events/TouchPhase.h"
#include "engine/events/TouchProcessor.h"
#include "game/Game.h"
#include "game/Main.h"
#include "platform/Log.h"
#include "platform/fake/FakeHost.h"
#include "support/LogCapture.h"

using namespace vantrel;
using platform::FakeHost;
using vantrel::testing::LogCapture;

namespace {

// Leaves the engine-wide switches as it found them.
struct EngineSwitches : ::testing::Test {
    // Main turns this switch on, so a test that follows one using Main would otherwise start with
    // lost-context handling enabled.
    void SetUp() override { Engine::setHandleLostContext(false); }
    void TearDown() override {
        // The setter throws while an engine is current, so the reset is skipped in that case
        // instead of raising an exception out of TearDown.
        if (!Engine::current()) Engine::setHandleLostContext(false);
    }
};

// One enqueued touch. The coordinates are in stage points, after the engine has mapped them from
// native pixels.
struct Entry {
    int id;
    std::string phase;
    double x, y;
};

// Records what the engine enqueues, and marks the frame's touch step.
class RecordingTouchProcessor : public TouchProcessor {
public:
    // The log may be null, for tests that look at the entries alone. The processor does not own
    // it, so the vector has to outlive the processor.
    RecordingTouchProcessor(std::shared_ptr<Stage> stage, std::vector<std::string>* log)
        : TouchProcessor(std::move(stage)), mLog(log) {}
    // Does not call the base class, so recorded touches go no further and cannot disturb a test
    // with touch events of their own. Pressure and size are dropped because no test here reads
    // them.
    void enqueue(int id, const std::string& phase, double x, double y, double pressure = 1.0,
                 double width = 1.0, double height = 1.0) override {
        entries.push_back({id, phase, x, y});
    }
    // Also leaves out the base class: the step shows up in the log but processes no queued
    // touches.
    void advanceTime(double passedTime) override {
        if (mLog) mLog->push_back("touch");
    }
    std::vector<Entry> entries;

private:
    std::vector<std::string>* mLog;
};

// Stands in for a drawn object: it logs the render call and issues no draw. It skips
// Sprite::render, so children added to it would not be rendered.
class LoggingSprite : public Sprite {
public:
    explicit LoggingSprite(std::vector<std::string>* log) : mLog(log) {}
    void render(RenderSupport& support, double parentAlpha) override { mLog->push_back("render"); }

private:
    std::vector<std::string>* mLog;
};

// Marks the point in a frame at which the juggler advances its animatables.
class LoggingAnimatable : public IAnimatable {
public:
    explicit LoggingAnimatable(std::vector<std::string>* log) : mLog(log) {}
    void advanceTime(double) override { mLog->push_back("juggler"); }

private:
    std::vector<std::string>* mLog;
};

// Only describes the root. The engine creates the Game from it when a context arrives, which is
// why root() is null before that.
RootClass gameRoot() { return RootClass::of<Game>("Game"); }

} // namespace

// Some screen sizes get equal bars above and below, so the height is the screen height minus twice
// y: for 1024 x 768, y is 64 and 768 - 2 * 64 = 640. For 2732 x 2048, y is 171 and 2048 - 342 =
// 1706. Other sizes use the full screen.
TEST(Viewport, TableOfScreenWidths) {
    // The rows for 1023 and 1025 sit one pixel either side of 1024 and get no bars, which pins the
    // match to the exact width instead of a range.
    struct Case {
        int w, h;
        Rectangle expected;
    } cases[] = {
        {1024, 768, {0, 64, 1024, 640}}, {2732, 2048, {0, 171, 2732, 1706}}, {480, 320, {0, 16, 480, 288}},
        {960, 640, {0, 32, 960, 576}},   {2048, 1536, {0, 128, 2048, 1280}}, {1136, 640, {0, 0, 1136, 640}},
        {1023, 768, {0, 0, 1023, 768}},  {1025, 768, {0, 0, 1025, 768}},
    };
    for (const auto& c : cases) {
        Rectangle vp = Main::viewPortFor(c.w, c.h);
        // The width is enough to name the failing row, since no two rows share one.
        EXPECT_EQ(vp.x, c.expected.x) << c.w;
        EXPECT_EQ(vp.y, c.expected.y) << c.w;
        EXPECT_EQ(vp.width, c.expected.width) << c.w;
        EXPECT_EQ(vp.height, c.expected.height) << c.w;
    }
}

// Covers the startup sequence through Main: the switches and the 800 x 512 stage are set and one
// context is requested at construction, while the root waits for the context.
TEST_F(EngineSwitches, MainStartsTheEngineAndTheRootArrivesWithTheContext) {
    FakeHost host(1024, 768);
    Main main(host.stage());
    Engine& engine = main.engine();
    EXPECT_TRUE(Engine::handleLostContext());
    EXPECT_TRUE(Engine::multitouchEnabled());
    EXPECT_EQ(engine.stage().stageWidth(), 800);
    EXPECT_EQ(engine.stage().stageHeight(), 512);
    ASSERT_EQ(host.requests().size(), 1u);
    EXPECT_EQ(host.requests()[0].renderMode, "auto");
    EXPECT_EQ(host.requests()[0].profile, "baselineConstrained");
    // Code that runs between construction and the first context must cope with a null root.
    EXPECT_EQ(engine.root(), nullptr);

    std::vector<std::string> events;
    // Both listeners go on before grantContext, because both events are dispatched inside that
    // call and a later listener would miss them.
    engine.addEventListener(Event::CONTEXT3D_CREATE, [&](Event*) { events.push_back("context3DCreate"); });
    engine.addEventListener(Event::ROOT_CREATED, [&](Event* e) {
        events.push_back("rootCreated");
        // any_cast needs the exact stored type, so the event has to carry a shared_ptr to
        // DisplayObject and not one to Game. The root is already readable from the engine when the
        // event fires.
        EXPECT_EQ(std::any_cast<std::shared_ptr<DisplayObject>>(e->data()), engine.root());
    });
    host.grantContext();
    EXPECT_EQ(events, (std::vector<std::string>{"context3DCreate", "rootCreated"}));
    ASSERT_NE(engine.root(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Game>(engine.root()), nullptr);
    EXPECT_EQ(engine.stage().getChildAt(0), engine.root());

    // Anti-aliasing 1 takes effect with the first back buffer: 32 x 32 first, then the viewport.
    auto& calls = host.context()->calls;
    std::vector<std::string> configs;
    // Keeps just the back buffer calls, in order; rfind with position 0 is a starts-with test.
    for (auto& c : calls)
        if (c.rfind("configureBackBuffer(", 0) == 0) configs.push_back(c);
    EXPECT_EQ(configs, (std::vector<std::string>{"configureBackBuffer(32,32,1,false,false)",
                                                 "configureBackBuffer(1024,640,1,false,false)"}));
    EXPECT_EQ(engine.backBufferWidth(), 1024);
    EXPECT_EQ(engine.backBufferHeight(), 640);
    // The surface is moved down by the height of the top bar, while the back buffer has the
    // viewport's size of 1024 x 640 and not the screen's.
    EXPECT_EQ(host.surface().y, 64);
}

TEST_F(EngineSwitches, SwitchesAreRefusedWhileAnEngineExists) {
    FakeHost host;
    {
        // The inner scope lets the last check run after the engine's destructor as well as after
        // dispose.
        Engine engine(gameRoot(), &host.stage());
        EXPECT_THROW(Engine::setHandleLostContext(true), std::exception);
        EXPECT_THROW(Engine::setMultitouchEnabled(true), std::exception);
        // These blocks check the wording only. They would pass if nothing were thrown, so the two
        // EXPECT_THROW lines above are what prove the refusal.
        try {
            Engine::setHandleLostContext(true);
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "'handleLostContext' must be set before Engine instance is created");
        }
        try {
            Engine::setMultitouchEnabled(true);
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "'multitouchEnabled' must be set before Engine instance is created");
        }
        // dispose gives up the current-engine slot while the object itself still exists, so the
        // switches can be set again from here on.
        engine.dispose();
        EXPECT_EQ(Engine::current(), nullptr);
        EXPECT_NO_THROW(Engine::setHandleLostContext(false));
    }
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST_F(EngineSwitches, ConstructorArgumentsAndInvalidRoot) {
    FakeHost host;
    try {
        Engine e(gameRoot(), nullptr);
        // FAIL records a failure and returns from the test body, so the handler below does not
        // catch it.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Stage must not be null");
    }
    try {
        Engine e(RootClass{}, &host.stage());
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Root class must not be null");
    }
    // A constructor that throws must not leave a half-built engine registered as current, or the
    // switches would stay locked and later tests would fail.
    EXPECT_EQ(Engine::current(), nullptr);

    // Can dispatch events but is not a DisplayObject, so the constructor accepts the class and the
    // mismatch shows up when the root is created with the context.
    struct NotADisplayObject : EventDispatcher {};
    Engine engine(RootClass::of<NotADisplayObject>("NotADisplayObject"), &host.stage());
    // Whether the error reaches the caller is left open; the test requires only that no root is
    // kept.
    try {
        host.grantContext();
    } catch (...) {
    }
    EXPECT_EQ(engine.root(), nullptr);
}

TEST_F(EngineSwitches, FrameOrderIsTouchEnterFrameJugglerRender) {
    FakeHost host(800, 512);
    std::vector<std::string> log;
    Engine engine(gameRoot(), &host.stage());
    // Replaces the default processor so that the touch step of the frame appears in the same log
    // as the other three.
    engine.setTouchProcessor(std::make_shared<RecordingTouchProcessor>(engine.stagePtr(), &log));
    engine.start();
    host.grantContext();
    auto child = std::make_shared<LoggingSprite>(&log);
    engine.stage().addChild(child);
    // A value no frame can produce, so a listener that did not run is visible in the check below.
    double passed = -1;
    child->addEventListener(Event::ENTER_FRAME, [&](Event* e) {
        log.push_back("enterFrame");
        passed = static_cast<EnterFrameEvent*>(e)->passedTime();
    });
    engine.defaultJuggler().add(std::make_shared<LoggingAnimatable>(&log));

    // The host counts in milliseconds and the engine in seconds, so 5000 arrives as 5.0.
    host.advance(5000); // no cap on the passed time
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "enterFrame", "juggler", "render"}));
    EXPECT_DOUBLE_EQ(passed, 5.0);
    EXPECT_GE(host.context()->presentCount, 1);
}

// Animation time depends on being started, not on having a context: two frames of 250 ms add up to
// 0.5 s while there is nothing to draw on.
TEST_F(EngineSwitches, TimeAdvancesWithoutAContextButNothingIsDrawn) {
    FakeHost host;
    Engine engine(gameRoot(), &host.stage());
    engine.start();
    host.advance(250);
    host.advance(250);
    EXPECT_NEAR(engine.defaultJuggler().elapsedTime(), 0.5, 1e-9);
    EXPECT_EQ(host.context(), nullptr);

    // Stopped without suspending: redrawn, but time stands still; suspended: nothing.
    host.grantContext();
    engine.stop();
    // Taken after stop, so the checks below count just the frames that follow it.
    const int presents = host.context()->presentCount;
    host.advance(100);
    EXPECT_EQ(host.context()->presentCount, presents + 1);
    EXPECT_NEAR(engine.defaultJuggler().elapsedTime(), 0.5, 1e-9);
    // The argument suspends rendering too, so the next host frame adds no present. Plain stop
    // above still added one.
    engine.stop(true);
    host.advance(100);
    EXPECT_EQ(host.context()->presentCount, presents + 1);
}

// The viewport is (0, 64, 1024, 640) and the stage 800 x 512, so x maps to x * 800 / 1024 and y to
// (y - 64) * 512 / 640. The press at (512, 384) becomes (400, 256), and the release at y = 10
// becomes (10 - 64) * 0.8 = -43.2.
TEST_F(EngineSwitches, TouchesAreMappedFromNativePixelsToStagePoints) {
    FakeHost host(1024, 768);
    // Set after the host exists and before Main builds the engine. The hover entries and the
    // handling of the primary touch point below go with this setting.
    platform::Platform::current().supportsCursor = true;
    Main main(host.stage());
    Engine& engine = main.engine();
    auto recorder = std::make_shared<RecordingTouchProcessor>(engine.stagePtr(), nullptr);
    engine.setTouchProcessor(recorder);
    host.grantContext();

    host.mouse("mouseDown", 512, 384);
    host.mouse("mouseMove", 0, 64);
    host.mouse("mouseUp", 512, 10);
    host.mouse("mouseMove", 20, 20);
    // Four mouse events give five entries, because the release queues an ended touch and then a
    // hover.
    ASSERT_EQ(recorder->entries.size(), 5u);
    EXPECT_EQ(recorder->entries[0].phase, TouchPhase::BEGAN);
    EXPECT_DOUBLE_EQ(recorder->entries[0].x, 400);
    EXPECT_DOUBLE_EQ(recorder->entries[0].y, 256);
    EXPECT_EQ(recorder->entries[1].phase, TouchPhase::MOVED);
    EXPECT_DOUBLE_EQ(recorder->entries[1].x, 0);
    EXPECT_DOUBLE_EQ(recorder->entries[1].y, 0);
    EXPECT_EQ(recorder->entries[2].phase, TouchPhase::ENDED);
    EXPECT_NEAR(recorder->entries[2].y, -43.2, 1e-9); // on the top bar: outside the stage
    EXPECT_EQ(recorder->entries[3].phase, TouchPhase::HOVER); // the hover that follows a release
    EXPECT_EQ(recorder->entries[4].phase, TouchPhase::HOVER);

    // With a cursor, the primary touch point arrives as mouse events only.
    host.touch("touchBegin", 1, 512, 384, /*primary*/ true);
    host.touch("touchBegin", 2, 1024, 704, false);
    // Two touches came in and one was recorded: the primary one was dropped, since it would
    // duplicate the mouse input. The other, at the bottom right corner of the viewport, maps to
    // the stage corner (800, 512).
    ASSERT_EQ(recorder->entries.size(), 6u);
    EXPECT_EQ(recorder->entries[5].id, 2);
    EXPECT_DOUBLE_EQ(recorder->entries[5].x, 800);
    EXPECT_DOUBLE_EQ(recorder->entries[5].y, 512);

    // Input before start or after stop is dropped.
    engine.stop();
    host.mouse("mouseDown", 1, 1);
    EXPECT_EQ(recorder->entries.size(), 6u);
}

TEST_F(EngineSwitches, LostContextWithHandlingRebuildsProgramsAndKeepsTheRoot) {
    // Has to come before the engine is constructed, as the setter throws afterwards.
    Engine::setHandleLostContext(true);
    FakeHost host;
    Engine engine(gameRoot(), &host.stage());
    engine.start();
    int creates = 0, roots = 0;
    engine.addEventListener(Event::CONTEXT3D_CREATE, [&](Event*) { ++creates; });
    engine.addEventListener(Event::ROOT_CREATED, [&](Event*) { ++roots; });
    host.grantContext();
    auto root = engine.root();
    auto first = engine.registerProgram("quad", {1}, {2});
    // Registering a name again builds a new program in place of the old one, even when the code is
    // identical.
    auto replaced = engine.registerProgram("quad", {1}, {2});
    EXPECT_NE(first, replaced);
    EXPECT_TRUE(engine.hasProgram("quad"));

    host.loseContext();
    host.advance(16); // nothing drawn while the context is gone
    host.grantContext();
    EXPECT_EQ(creates, 2);
    // The context event fires for each new context, but the root is created once and survives the
    // loss with its state.
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(engine.root(), root);
    // Programs belong to the lost context, so the registry is emptied and getProgram returns null.
    // Code that uses a program has to register it again when it finds it missing.
    EXPECT_FALSE(engine.hasProgram("quad"));
    EXPECT_EQ(engine.getProgram("quad"), nullptr);
    EXPECT_TRUE(engine.isStarted());
    EXPECT_EQ(engine.fatalErrorText(), "");
}

TEST_F(EngineSwitches, LostContextWithoutHandlingStopsWithTheFatalText) {
    FakeHost host;
    std::vector<std::string> lines;
    // The sink refers to a local vector, so the previous one is put back before the test ends;
    // otherwise later log lines would be written to a destroyed object.
    auto old = platform::setLogSink([&](const std::string& l) { lines.push_back(l); });
    Engine engine(gameRoot(), &host.stage());
    engine.start();
    host.grantContext();
    host.advance(16);
    host.loseContext();
    // The loss is followed by a fresh context on purpose: even with one at hand, the engine stays
    // stopped when handling is off.
    host.grantContext();
    platform::setLogSink(old);
    EXPECT_FALSE(engine.isStarted());
    EXPECT_EQ(engine.fatalErrorText(), "Fatal error: The application lost the device context!");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[Engine] The device context was lost. Enable 'Engine.handleLostContext' to avoid this error."),
              lines.end());
    const int presents = host.context()->presentCount;
    host.advance(16);
    EXPECT_EQ(host.context()->presentCount, presents); // the new context is never used
}

TEST_F(EngineSwitches, SurfaceErrorsShowTheFatalText) {
    // Id 3702 gives a fixed message that names renderMode on Desktop and wmode on PlugIn. The
    // other id passes the delivered text on behind a prefix, so "boom" becomes "Stage3D error:
    // boom".
    struct Case {
        int id;
        std::string playerType, text, expected;
    } cases[] = {
        {3702, "Desktop", "", "Context3D not available! Possible reasons: wrong renderMode or missing device support."},
        {3702, "PlugIn", "", "Context3D not available! Possible reasons: wrong wmode or missing device support."},
        {1, "Desktop", "boom", "Stage3D error: boom"},
    };
    for (const auto& c : cases) {
        FakeHost host;
        // Set before the engine is built, so the player type is in place whenever the engine reads
        // it.
        host.platform().playerType = c.playerType;
        Engine engine(gameRoot(), &host.stage());
        host.surface().deliverError(c.id, c.text);
        EXPECT_EQ(engine.fatalErrorText(), c.expected);
    }
}

TEST_F(EngineSwitches, ViewportChangesApplyAtTheNextFrame) {
    FakeHost host(1024, 768);
    // Reaches 100 pixels past the left edge and 76 past the right one (-100 + 1200 = 1100 against
    // 1024), so clipping leaves x = 0 and a width of 1024.
    auto vp = std::make_shared<Rectangle>(-100, 0, 1200, 768);
    Engine engine(gameRoot(), &host.stage(), vp);
    engine.stage().setStageWidth(800);
    engine.stage().setStageHeight(512);
    engine.start();
    host.grantContext();
    EXPECT_EQ(engine.backBufferWidth(), 1024);
    EXPECT_EQ(engine.clippedViewPort()->x, 0);
    EXPECT_EQ(host.surface().x, 0);

    vp->x = 0; // the caller's rectangle is the live viewport
    vp->width = 1024;
    const auto before = host.context()->countCalls("configureBackBuffer(");
    host.advance(16);
    // One reconfiguration is two calls, 32 x 32 and then the real size, hence the step of 2. The
    // clipped area is the same as before, so it is the change to the viewport itself that triggers
    // it. The second frame finds no change and adds nothing.
    EXPECT_EQ(host.context()->countCalls("configureBackBuffer("), before + 2);
    host.advance(16);
    EXPECT_EQ(host.context()->countCalls("configureBackBuffer("), before + 2);

    engine.setAntiAliasing(1); // a new value reconfigures at once
    EXPECT_EQ(host.context()->countCalls("configureBackBuffer("), before + 4);
    engine.setAntiAliasing(1); // the same value does not
    EXPECT_EQ(host.context()->countCalls("configureBackBuffer("), before + 4);
}

// A key pressed on the native stage reaches a child's listener, and preventDefault there is
// carried back to the native event. The key-up has no listener and comes back unprevented.
TEST_F(EngineSwitches, KeysAreBroadcastAndDefaultPreventionReturns) {
    FakeHost host;
    Engine engine(gameRoot(), &host.stage());
    engine.start();
    auto child = std::make_shared<Sprite>();
    engine.stage().addChild(child);
    child->addEventListener("keyDown", [](Event* e) { static_cast<KeyboardEvent*>(e)->preventDefault(); });
    auto down = host.key("keyDown", 65);
    EXPECT_TRUE(down.isDefaultPrevented());
    auto up = host.key("keyUp", 65);
    EXPECT_FALSE(up.isDefaultPrevented());
}

// A native stage without a GPU surface is refused with an error, not read past its end.
TEST_F(EngineSwitches, AStageWithoutASurfaceIsRefused) {
    FakeHost host(800, 512);
    // The stage is valid and so is the root class, which leaves the empty surface list as the
    // reason for the error.
    host.stage().stage3Ds().clear();
    EXPECT_THROW(Engine(RootClass::of<Sprite>("Sprite"), &host.stage()), ArgumentError);
}

namespace {

// Draws its clipped children, then fails while drawing.
class FailingQuad : public Quad {
public:
    using Quad::Quad;
    // Throws after the base class has drawn, so the exception leaves with work already queued and
    // with the parent's clip rectangle and matrices still pushed.
    void render(RenderSupport& support, double parentAlpha) override {
        Quad::render(support, parentAlpha);
        throw std::runtime_error("no picture today");
    }
};

} // namespace

// A display object that throws while drawing inside a clipped sprite: the error is logged, the
// frame is still presented, and the next frame starts with no clip rectangle pushed.
TEST_F(EngineSwitches, AFailingDrawIsLoggedAndTheFrameStillPresented) {
    FakeHost host(800, 512);
    Engine engine(RootClass::of<Sprite>("Sprite"), &host.stage());
    engine.start();
    auto context = host.grantContext();
    // Fetched after grantContext, because the root does not exist earlier.
    auto root = std::dynamic_pointer_cast<Sprite>(engine.root());
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rectangle(10, 10, 100, 100));
    clipped->addChild(std::make_shared<FailingQuad>(50, 50));
    root->addChild(clipped);

    // Every failing frame is reported; the repeats of the same line are on the debug channel.
    LogCapture log(true);
    // The second pass shows that the first failure left nothing behind that changes the next
    // frame.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        // Cleared on each pass so that the present count belongs to one frame.
        context->calls.clear();
        engine.render();
        EXPECT_EQ(context->countCalls("present("), 1);
        // The exception skips the pops in the sprites it passes through, so the engine has to
        // empty both stacks itself. Entries left over would clip and shift everything drawn later.
        EXPECT_EQ(engine.renderSupport().clipRectStackSize(), 0);
        EXPECT_EQ(engine.renderSupport().matrixStackSize(), 0);
        EXPECT_FALSE(context->scissorRectangle) << "nothing clips the next frame";
    }
    EXPECT_EQ(log.count("[Engine] Error while rendering: no picture today"), 2);
}
