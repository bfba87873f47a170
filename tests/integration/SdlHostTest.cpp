/*
 * Drives an SDL-backed host with hand-built SDL events and frames, then checks what comes out:
 * native events, pixels read back from the window, timer order and error reports. The first tests
 * use headless hosts and push input straight through handleEvent, with an event log turning the
 * resulting stage and application events into text lines that can be compared as a list. The later
 * ones open real windows on a virtual X display, and are skipped when none can be started. There
 * the display and its environment variables must be in place before a host is constructed, and
 * frames are run until the window has reached the wanted size.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessGl.h"
#include "XvfbServer.h"
#include "platform/WindowLetterbox.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "support/EachRow.h"

using namespace vantrel::platform;
using namespace vantrel::platform::testing;
using vantrel::testing::eachRow;

namespace {

// Records the native events of the stage and the application as short lines.
class EventLog {
public:
    // The listeners capture this and are not removed here, so the log must stay at the same
    // address for as long as the platform can still dispatch events to it. The tests therefore
    // declare it beside the host and don't move it.
    explicit EventLog(Platform& p) {
        for (const char* type : {"mouseDown", "mouseUp", "mouseMove"})
            p.stage().addEventListener(type, [this](NativeEvent& e) {
                // The cast is unchecked: it relies on these three event names being dispatched
                // with a NativeMouseEvent. The touch and key listeners below make the same
                // assumption about their own types.
                auto& m = static_cast<NativeMouseEvent&>(e);
                add(e.type, "(" + num(m.stageX) + "," + num(m.stageY) + ")");
            });
        for (const char* type : {"touchBegin", "touchMove", "touchEnd"})
            p.stage().addEventListener(type, [this](NativeEvent& e) {
                auto& t = static_cast<NativeTouchEvent&>(e);
                // A contact in the middle of a 1000x500 screen with pressure 0.25 reads
                // "touchBegin #1(500,250) primary p0.25". The primary mark is left out for other
                // contacts, so a wrong flag shows up as a different line.
                add(e.type, "#" + std::to_string(t.touchPointID) + "(" + num(t.stageX) + "," + num(t.stageY) + ")" +
                                (t.isPrimaryTouchPoint ? " primary" : "") + " p" + num(t.pressure));
            });
        for (const char* type : {"keyDown", "keyUp"})
            p.stage().addEventListener(type, [this](NativeEvent& e) {
                auto& k = static_cast<NativeKeyboardEvent&>(e);
                // A charCode of 0 prints as empty quotes, which keeps keys without a character
                // apart from those with one. The code is narrowed to a single char, so this suits
                // single-byte characters.
                add(e.type, std::to_string(k.keyCode) + " '" + (k.charCode ? std::string(1, char(k.charCode)) : "") +
                                "' loc" + std::to_string(k.keyLocation) + (k.shiftKey ? " shift" : "") +
                                (k.ctrlKey ? " ctrl" : ""));
            });
        p.stage().addEventListener("mouseLeave", [this](NativeEvent& e) { add(e.type, ""); });
        p.stage().addEventListener("resize", [this, &p](NativeEvent& e) {
            add(e.type, std::to_string(p.stage().stageWidth()) + "x" + std::to_string(p.stage().stageHeight()));
        });
        for (const char* type : {"activate", "deactivate"})
            p.application().addEventListener(type, [this](NativeEvent& e) { add(e.type, ""); });
    }
    // Empties the log as it returns it, so the next expectation covers just the events that came
    // after this call.
    std::vector<std::string> take() { return std::exchange(mLines, {}); }

private:
    static std::string num(double v) {
        // Stream formatting drops trailing zeros and rounds to six significant digits. A float
        // position such as 0.6f * 1000, slightly above 600, therefore prints as "600", where
        // std::to_string would print six decimals and make the expected lines awkward.
        std::ostringstream s;
        s << v;
        return s.str();
    }
    void add(const std::string& type, const std::string& detail) {
        mLines.push_back(detail.empty() ? type : type + " " + detail);
    }
    std::vector<std::string> mLines;
};

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: 0.5, 0.5 in a
// 1000x500 window is the point (500,250). Mouse events, by contrast, are built with pixel
// positions.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, float pressure = 1.0f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = pressure;
    return e;
}
// For a size change, data1 and data2 carry the new width and height; the other window events used
// here leave them at 0.
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

TEST(SdlHost, WindowShowsBlackBarsThePresentedPictureAtTheSurfaceAndTheOverlay) {
    auto host = makeHeadlessHost(1024, 768);
    ASSERT_TRUE(host->hasGl()) << host->glError();
    NativeStage& stage = host->platform().stage();
    stage.color = 0x000000;
    auto ctx = requestContext(*host);
    ASSERT_NE(ctx, nullptr);
    Stage3D& surface = *stage.stage3Ds().front();
    // A 640-row picture placed at row 64 of a 768-row window covers rows 64 to 703, leaving bars
    // of 64 rows above and below.
    surface.y = 64;
    ctx->configureBackBuffer(1024, 640, 0, false);
    // The handle is kept because removing the listener later needs it; that is how the test stops
    // presenting while the host goes on running frames.
    auto presenting = stage.addEventListener("enterFrame", [&](NativeEvent&) {
        ctx->clear(1, 0, 0, 1);
        ctx->present();
    });
    auto field = std::make_shared<NativeTextField>();
    field->x = 100;
    field->y = 300;
    field->width = 200;
    field->height = 50;
    field->background = true;
    field->backgroundColor = 0x440000;
    stage.displayList().addChild(field);

    host->runFrame();
    auto frame = host->lastFrame();
    ASSERT_TRUE(frame.has_value());
    ASSERT_EQ(frame->width(), 1024);
    ASSERT_EQ(frame->height(), 768);
    // The probes sit on both sides of the edges: rows 63 and 64, then 703 and 704, for the
    // picture. The field covers x 100 to 299 and y 300 to 349, so (299,349) is its last pixel and
    // (300,300) already shows the picture. Colours are set without alpha but read back opaque,
    // 0x440000 as 0xFF440000.
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {{0, 0, 0xFF000000},   {0, 63, 0xFF000000},   {0, 64, 0xFFFF0000},   {1023, 703, 0xFFFF0000},
                  {0, 704, 0xFF000000}, {100, 300, 0xFF440000}, {299, 349, 0xFF440000}, {300, 300, 0xFFFF0000}};
    for (const auto& p : probes) EXPECT_EQ(frame->getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;

    // The overlay gone: the picture shows where it was.
    stage.displayList().removeChild(field.get());
    host->runFrame();
    EXPECT_EQ(host->lastFrame()->getPixel32(100, 300), 0xFFFF0000u);
    // Nothing presented and nothing else new: the window keeps its picture.
    stage.removeEventListener("enterFrame", presenting);
    host->runFrame();
    EXPECT_EQ(host->lastFrame()->getPixel32(100, 300), 0xFFFF0000u);
    EXPECT_EQ(host->lastFrame()->getPixel32(0, 64), 0xFFFF0000u);
    // An overlay shown without a new picture is shown over black.
    stage.displayList().addChild(field);
    host->runFrame();
    frame = host->lastFrame();
    EXPECT_EQ(frame->getPixel32(100, 300), 0xFF440000u);
    // This pixel was red one frame earlier. A redraw caused by the overlay alone does not bring
    // back the last presented picture.
    EXPECT_EQ(frame->getPixel32(0, 64), 0xFF000000u);
}

TEST(SdlHost, TranslatesPointerAndWindowEventsIntoNativeEvents) {
    auto host = makeHeadlessHost(1000, 500);
    EventLog log(host->platform());
    const SDL_Event events[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
        mouseMotion(11, 21),
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 12, 22),
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 13, 23),
        finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f, 0.25f),
        finger(SDL_FINGERDOWN, 8, 0.1f, 0.2f),
        finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f, 0.5f),
        finger(SDL_FINGERUP, 7, 0.25f, 0.5f, 0.5f),
        finger(SDL_FINGERUP, 8, 0.1f, 0.2f),
        finger(SDL_FINGERDOWN, 9, 0.0f, 0.0f),
        window(SDL_WINDOWEVENT_LEAVE),
        // The game's screen keeps its size whatever the window's.
        window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
    };
    for (const auto& e : events) host->handleEvent(e);
    // The right button and the size change leave no line. SDL finger ids 7, 8 and 9 become 1, 2
    // and 3: numbers are not reused after a contact ends. Finger 8 is not primary because 7 was
    // already down, while 9 is primary because it lands when no other finger is down. Finger 8 at
    // 0.1, 0.2 lands on (100,100), each fraction being scaled by its own side.
    EXPECT_EQ(log.take(), (std::vector<std::string>{
                              "mouseDown (10,20)",
                              "mouseMove (11,21)",
                              "mouseUp (13,23)",
                              "touchBegin #1(500,250) primary p0.25",
                              "touchBegin #2(100,100) p1",
                              "touchMove #1(250,250) primary p0.5",
                              "touchEnd #1(250,250) primary p0.5",
                              "touchEnd #2(100,100) p1",
                              "touchBegin #3(0,0) primary p1",
                              "mouseLeave",
                          }));
}

TEST(SdlHost, FocusLossEndsContactsStillDownThenDeactivates) {
    auto host = makeHeadlessHost(1000, 500);
    EventLog log(host->platform());
    host->handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    host->handleEvent(finger(SDL_FINGERMOTION, 7, 0.6f, 0.5f));
    host->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    host->handleEvent(mouseMotion(30, 40));
    // Drops the lines of the set-up events, so the next check sees what the focus loss itself
    // causes.
    log.take();

    host->handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    host->handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    host->handleEvent(finger(SDL_FINGERUP, 7, 0.7f, 0.5f));
    host->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 60));
    // The contacts end where they were last seen, the finger at 0.6 * 1000 = 600 and the mouse at
    // its last move, and before the deactivation. The real releases at 0.7 and (50,60) arrive
    // afterwards and add nothing, so listeners get one end for each contact. Minimizing after the
    // focus loss does not deactivate a second time.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"touchEnd #1(600,250) primary p1", "mouseUp (30,40)", "deactivate"}));

    host->handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    host->handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Restoring and regaining focus together give a single activate, mirroring the single
    // deactivate above.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"activate"}));
}

TEST(SdlHost, TranslatesKeys) {
    auto host = makeHeadlessHost(320, 200);
    EventLog log(host->platform());
    host->handleEvent(key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT));
    host->handleEvent(key(SDL_KEYDOWN, SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL));
    host->handleEvent(key(SDL_KEYUP, SDLK_1, SDL_SCANCODE_1));
    host->handleEvent(key(SDL_KEYDOWN, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER));
    host->handleEvent(key(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT));
    // Key codes differ from SDL's: SDLK_a is 97 but is reported as 65, with the character 'A'
    // because shift is held. The location tells the left control key (1) and the keypad's Enter
    // (3) from standard keys (0). Enter carries the character '\r', while control and the arrow
    // have none.
    EXPECT_EQ(log.take(), (std::vector<std::string>{
                              "keyDown 65 'A' loc0 shift",
                              "keyDown 17 '' loc1 ctrl",
                              "keyUp 49 '1' loc0",
                              "keyDown 13 '\r' loc3",
                              "keyDown 37 '' loc0",
                          }));
}

TEST(SdlHost, LoopRunsTimersBeforeEachFrameAndStopsAfterMaxFramesOrQuit) {
    auto options = headlessOptions(320, 200);
    options.maxFrames = 3;
    auto clock = std::make_unique<ManualClock>();
    // Taken before the clock is moved into the host, which owns it from then on. The pointer is
    // usable just as long as the host lives.
    ManualClock* manual = clock.get();
    SdlHost host(options, std::move(clock));
    EXPECT_EQ(&host.platform().clock(), manual);

    std::vector<std::string> order;
    host.platform().stage().addEventListener("enterFrame", [&](NativeEvent&) { order.push_back("frame"); });
    host.platform().timers().setTimeout([&] { order.push_back("timer"); }, 0);
    host.run([&] { manual->advance(16); });
    EXPECT_EQ(host.frameCount(), 3);
    // The timer is due at once and fires ahead of the first frame's listeners. It is a one-shot,
    // so the two later frames add no further timer line.
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "frame", "frame", "frame"}));
    // The limit still holds after run has returned: a further call reports that the loop is over.
    EXPECT_FALSE(host.runFrame());
    auto frame = host.lastFrame(); // still there once the loop has ended
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width(), 320);

    auto other = makeHeadlessHost(320, 200);
    EXPECT_FALSE(other->lastFrame().has_value());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event goes into SDL's process-wide queue, not to a particular host, so the runFrame
    // below has to be the next one to read it. The quit ends that call before a frame is counted.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(other->runFrame());
    EXPECT_EQ(other->frameCount(), 0);
}

TEST(SdlHost, WithoutGlAContextRequestEndsInError3702) {
    // An EGL library that cannot be loaded leaves the host without GL.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so.1", 1);
    // The variable has to be set before the host is built, since GL is loaded during construction.
    // It is unset right after, so that later tests in the same process get a working GL again.
    auto host = makeHeadlessHost(320, 200);
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    ASSERT_FALSE(host->hasGl());
    EXPECT_FALSE(host->glError().empty());
    Stage3D& surface = *host->platform().stage().stage3Ds().front();
    int errorID = 0;
    std::string text;
    surface.addEventListener("error", [&](NativeEvent& e) {
        errorID = static_cast<NativeErrorEvent&>(e).errorID;
        text = static_cast<NativeErrorEvent&>(e).text;
    });
    surface.requestContext3D();
    // The request returns before the listener has been called; the error arrives during the next
    // runFrame. That leaves callers time to add their listeners after requesting, and the frame
    // itself still succeeds without GL.
    EXPECT_EQ(errorID, 0); // answered on the main loop
    EXPECT_TRUE(host->runFrame());
    EXPECT_EQ(errorID, 3702);
    EXPECT_EQ(text, host->glError());
    EXPECT_EQ(surface.context3D(), nullptr);
    EXPECT_FALSE(host->lastFrame().has_value());
}

TEST(SdlHost, ShutsDownCleanlyWithResourcesStillHeld) {
    // Declared outside the block so that both outlive the host, which is destroyed at the closing
    // brace. What remains must be a disposed context and a texture that throws on upload, instead
    // of objects reaching into a GL context that is gone.
    std::shared_ptr<Context3D> kept;
    std::shared_ptr<Texture3D> texture;
    {
        auto host = makeHeadlessHost(320, 200);
        kept = requestContext(*host);
        ASSERT_NE(kept, nullptr);
        texture = kept->createTexture(4, 4, TextureFormat::Bgra, false);
    }
    EXPECT_EQ(kept->driverInfo(), "Disposed");
    EXPECT_THROW(texture->uploadFromBitmapData(BitmapData(4, 4)), std::runtime_error);
    // Dropped after the host is gone, so whatever clean-up these releases trigger has to manage
    // without it.
    texture.reset();
    kept.reset();
}

} // namespace

namespace {

// Sets environment variables for a scope and puts the old values back.
class EnvironmentScope {
public:
    // Stores the old value as a string of its own, because the pointer from getenv may stop being
    // valid once setenv runs. A variable that was not set is saved as nullopt, which differs from
    // one set to an empty value. The name is kept as a bare pointer, so pass a literal or
    // something that outlives the scope.
    void set(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        mSaved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentScope() {
        // Undoes the changes newest first. If a variable went from A to B to C, the saved values
        // are A then B; writing back B and then A ends at A, while the forward order would leave
        // B.
        for (auto it = mSaved.rbegin(); it != mSaved.rend(); ++it) {
            if (it->second) setenv(it->first, it->second->c_str(), 1);
            else unsetenv(it->first);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> mSaved;
};

// Windows on a virtual X display.
struct SdlHostWindow : ::testing::Test {
    // Declared before the environment, so it is destroyed after it: the variables are put back
    // first, then the display server goes. Hosts are locals of the test body and are gone before
    // either.
    std::optional<vantrel::testing::XvfbServer> display;
    EnvironmentScope environment;

    // Starts a display of this size for the windows the test opens; false without Xvfb.
    bool openDisplay(int width, int height) {
        display.emplace(width, height);
        if (!display->running()) return false;
        // Both variables must be set before a host is constructed, as SDL reads them when its
        // video part starts. If the server did not start, the environment is left untouched.
        environment.set("DISPLAY", display->display());
        environment.set("SDL_VIDEODRIVER", "x11");
        return true;
    }
    static SdlHostOptions windowed(int screenWidth, int screenHeight) {
        SdlHostOptions options;
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        options.vsync = false;
        return options;
    }
};

} // namespace

// A real window (on a virtual X display) resized to other proportions shows the whole game's
// screen, scaled to fit between black bars: its four corners are all there.
TEST_F(SdlHostWindow, AResizedWindowShowsTheWholeScreenLetterboxed) {
    if (!openDisplay(1920, 1200)) GTEST_SKIP() << "Xvfb is not available";
    SdlHost host(windowed(800, 512));
    ASSERT_TRUE(host.hasGl()) << host.glError();
    auto ctx = requestContext(host);
    ASSERT_NE(ctx, nullptr);
    ctx->configureBackBuffer(800, 512, 0, false);
    // Squares of 16 pixels at the corners of the 800x512 screen: 784 is 800 - 16 and 496 is 512 -
    // 16. The different colours also reveal a picture that is flipped or mirrored, not just one
    // that is cut off.
    struct Corner {
        int x, y;
        double r, g, b;
        uint32_t argb;
    } corners[] = {{0, 0, 0, 1, 0, 0xFF00FF00},
                   {784, 0, 0, 0, 1, 0xFF0000FF},
                   {0, 496, 1, 1, 0, 0xFFFFFF00},
                   {784, 496, 1, 1, 1, 0xFFFFFFFF}};
    host.platform().stage().addEventListener("enterFrame", [&](NativeEvent&) {
        ctx->clear(1, 0, 0, 1);
        for (const auto& c : corners) {
            ctx->setScissorRectangle(PixelRect{c.x, c.y, 16, 16});
            ctx->clear(c.r, c.g, c.b, 1);
        }
        // Without this the next frame's red clear would be confined to the last corner's square.
        ctx->setScissorRectangle(std::nullopt);
        ctx->present();
    });
    std::pair<double, double> clicked{-1, -1};
    host.platform().stage().addEventListener("mouseDown", [&](NativeEvent& e) {
        auto& mouse = static_cast<NativeMouseEvent&>(e);
        clicked = {mouse.stageX, mouse.stageY};
    });
    // The two sizes exercise both kinds of bars. For 640x480 the width limits the scale to 0.8, so
    // the screen is about 410 rows high with bars above and below. For 1500x600 the height limits
    // it to about 1.17, so the screen is about 938 wide with bars left and right.
    eachRow({std::pair{640, 480}, std::pair{1500, 600}}, [&](std::pair<int, int> size) {
        const auto [width, height] = size;
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SDL_SetWindowSize(host.window(), width, height);
        std::optional<BitmapData> frame;
        // The X server applies a resize in its own time, so frames are run until one of the new
        // size comes back, with 200 as the bound that turns a missing resize into a failure
        // instead of a hang.
        for (int i = 0; i < 200 && !(frame && frame->width() == width && frame->height() == height); ++i) {
            host.runFrame();
            frame = host.lastFrame();
        }
        ASSERT_TRUE(frame && frame->width() == width && frame->height() == height);
        const WindowLetterbox box(800, 512, width, height);
        for (const auto& c : corners) {
            const PixelRect r = box.toWindow(c.x, c.y, 16, 16);
            // Samples the middle of each scaled square, away from edges where scaling can blend
            // neighbouring colours.
            EXPECT_EQ(frame->getPixel32(r.x + r.width / 2, r.y + r.height / 2), c.argb) << c.x << "," << c.y;
        }
        const PixelRect screen = box.toWindow(0, 0, 800, 512);
        EXPECT_EQ(frame->getPixel32(screen.x + screen.width / 2, screen.y + screen.height / 2), 0xFFFF0000u);
        // The bars: above and below a window taller than the screen, left and right of a wider one.
        if (screen.y > 0) {
            EXPECT_EQ(frame->getPixel32(width / 2, screen.y - 1), 0xFF000000u);
            EXPECT_EQ(frame->getPixel32(width / 2, screen.y + screen.height), 0xFF000000u);
        }
        if (screen.x > 0) {
            EXPECT_EQ(frame->getPixel32(screen.x - 1, height / 2), 0xFF000000u);
            EXPECT_EQ(frame->getPixel32(screen.x + screen.width, height / 2), 0xFF000000u);
        }
        // Makes sure at least one of the two branches above ran; without bars both would be
        // skipped and nothing about them checked.
        EXPECT_TRUE(screen.x > 0 || screen.y > 0);
        // The mouse acts on the game's screen where the window shows it.
        const int clickX = screen.x + screen.width / 4, clickY = screen.y + screen.height / 4;
        // A quarter of the way into the shown screen is (200,128) in 800x512. At 640x480 that is
        // window x 160, and 160 / 0.8 = 200. The tolerance of 1 absorbs rounding to whole window
        // pixels.
        host.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, clickX, clickY));
        host.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, clickX, clickY));
        EXPECT_NEAR(clicked.first, 200, 1);
        EXPECT_NEAR(clicked.second, 128, 1);
    });
}

// A screen larger than the desktop opens a window scaled down to fit, in the screen's proportions;
// full screen (asked for, or F11) fills the display, and F11 goes back to the window.
TEST_F(SdlHostWindow, OpensScaledToTheDesktopAndGoesFullScreen) {
    if (!openDisplay(1024, 768)) GTEST_SKIP() << "Xvfb is not available";
    SdlHostOptions options = windowed(1600, 1024);
    {
        // The inner scope closes this window before the full-screen host below is opened.
        SdlHost host(options);
        int width = 0, height = 0;
        SDL_GetWindowSize(host.window(), &width, &height);
        EXPECT_LE(width, 1024);
        EXPECT_LE(height, 768);
        // At the full desktop width of 1024 the height would be about 655, which fits in 768. The
        // tolerance allows for whole-pixel sizes.
        EXPECT_NEAR(double(width) / height, 1600.0 / 1024.0, 0.01);
        // The stage reports the width of the game's screen, not that of the scaled window or of
        // the 1024-pixel display.
        EXPECT_EQ(host.platform().stage().fullScreenWidth(), 1600);
    }
    options.fullscreen = true;
    SdlHost host(options);
    // The frame's size once the display server has resized the window (or after 200 frames).
    auto frameSize = [&] {
        std::pair size{0, 0};
        for (int i = 0; i < 200 && size != std::pair{1024, 768}; ++i) {
            host.runFrame();
            if (auto frame = host.lastFrame()) size = {frame->width(), frame->height()};
        }
        return size;
    };
    EXPECT_EQ(frameSize(), (std::pair{1024, 768}));
    host.handleEvent(key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11));
    EXPECT_EQ(SDL_GetWindowFlags(host.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    host.handleEvent(key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11));
    // SDL_WINDOW_FULLSCREEN_DESKTOP is a mask of more than one bit, so the result is compared with
    // the whole mask; a non-zero test would also accept plain SDL_WINDOW_FULLSCREEN.
    EXPECT_EQ(SDL_GetWindowFlags(host.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    EXPECT_EQ(frameSize(), (std::pair{1024, 768}));
}
