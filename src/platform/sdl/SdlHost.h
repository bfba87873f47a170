#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/NativeOverlayLayout.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlCursor.h"

namespace vantrel::platform {

class GlContext3D;
class GlWindowCompositor;
class SdlAudioDevice;

struct SdlHostOptions {
    // The native full-screen size, which is the window's size.
    int screenWidth = 1024, screenHeight = 768;
    // No visible window: SDL's offscreen driver, with a real GL context.
    bool headless = false;
    // Quit after this many frames; 0 runs until the window is closed or quit() is called.
    int maxFrames = 0;
    // Swap in step with the display's refresh in a window. A window runs at most ~60 frames a
    // second either way; headless runs never wait.
    bool vsync = true;
    std::string title = "Vantrel";
};

// The real host: an SDL2 window with an OpenGL ES 2.0 context, the sound output, the Platform
// (installed for the host's lifetime), and the main loop. Each frame: SDL events become native
// events, the sound completions posted since the last frame are delivered, due timers run, "enterFrame" is dispatched on the native stage, then the window shows the stage colour,
// the GPU surface's last presented picture at the surface's position and the native overlay.
// A request for a GPU context on the first surface is answered asynchronously (a 0 ms timer):
// "context3DCreate" with a GlContext3D, or "error" 3702 when GL cannot be had. After a loss the
// host delivers a new context the same way.
class SdlHost {
public:
    // Throws std::runtime_error when SDL or the window cannot be set up. No GL is not an error
    // here: context requests then end in error 3702. The clock defaults to a SystemClock.
    explicit SdlHost(SdlHostOptions options = {}, std::unique_ptr<Clock> clock = nullptr);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Platform& platform() { return *mPlatform; }
    const SdlHostOptions& options() const { return mOptions; }
    // Whether an OpenGL ES 2.0 context exists.
    bool hasGl() const { return mGlContext != nullptr; }
    // Why there is no GL context (empty when there is one).
    const std::string& glError() const { return mGlError; }

    // Runs frames until the window is closed, quit() is called or maxFrames have run. onFrame is
    // called once per frame after "enterFrame".
    void run(const std::function<void()>& onFrame = {});
    // Runs one frame; false once the loop should end (then no frame was run).
    bool runFrame(const std::function<void()>& onFrame = {});
    void quit() { mQuit = true; }
    int frameCount() const { return mFrames; }

    // The last frame as the window showed it, top row first (read back on each call); empty
    // before the first frame and without GL.
    std::optional<BitmapData> lastFrame();
    // The sound output (silent when no audio device could be opened).
    SdlAudioDevice& audioDevice() { return *mAudio; }
    // The GPU context last delivered (null before the first).
    std::shared_ptr<GlContext3D> context() const { return mContext; }

    // Translates one SDL event into native events (the loop does this for every pending event;
    // exposed so tests can feed events).
    void handleEvent(const SDL_Event& event);

private:
    void initSdl();
    void shutdown();
    void scheduleDelivery(Stage3D& surface);
    void deliverContext(Stage3D& surface);
    void composeWindow();
    void drawOverlayText(const NativeOverlayItem& item);
    void deactivate();
    void activate();
    void dispatchMouse(const char* type, double x, double y);
    void dispatchTouch(const char* type, int id, double x, double y, double pressure, bool primary);

    struct Finger {
        int id;
        double x, y, pressure;
        bool primary;
    };

    SdlHostOptions mOptions;
    std::unique_ptr<Platform> mPlatform;
    std::unique_ptr<SdlAudioDevice> mAudio;
    bool mSdlVideo = false;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mGlContext = nullptr;
    std::string mGlError;
    std::unique_ptr<GlWindowCompositor> mCompositor;
    std::unique_ptr<SdlCursor> mCursor;
    std::shared_ptr<GlContext3D> mContext;
    Stage3D* mContextSurface = nullptr;
    bool mQuit = false;
    int mFrames = 0;

    bool mActive = true;
    bool mMouseDown = false;
    double mMouseX = 0, mMouseY = 0;
    std::map<SDL_FingerID, Finger> mFingers;
    int mNextTouchId = 1;
};

} // namespace vantrel::platform
