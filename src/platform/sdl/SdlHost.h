#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/NativeOverlayLayout.h"
#include "platform/WindowLetterbox.h"
#include "platform/Platform.h"
#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/SdlCursor.h"

namespace vantrel::platform {

class GlWindowCompositor;
class SdlAudioDevice;

struct SdlHostOptions {
    // The game's screen (the native stage's full-screen size). A window opens at this size, scaled
    // down to fit the desktop's usable area; whatever size it gets, the screen is letterboxed into it.
    int screenWidth = 1024, screenHeight = 768;
    // No visible window: SDL's offscreen driver, with a real GL context.
    bool headless = false;
    // Quit after this many frames; 0 runs until the window is closed or quit() is called.
    int maxFrames = 0;
    // The window fills the whole display (F11 in the window switches back and forth).
    bool fullscreen = false;
    // Swap in step with the display's refresh in a window. A window runs at most ~60 frames a
    // second either way; headless runs never wait.
    bool vsync = true;
    std::string title = "Vantrel";
};

// The real host: an SDL2 window with an OpenGL ES 2.0 context, the sound output, the Platform
// (installed for the host's lifetime), and the main loop. Each frame: SDL events become native
// events, the sound completions posted since the last frame are delivered, due timers run,
// "enterFrame" is dispatched on the native stage, then the window frame is finished: the GPU
// context draws its picture straight into the window (at the surface's position), the host adds
// black bars around it and the native overlay over it; headless, the frame's GL work is then flushed
// to the driver (a window's swap does that). A frame in which nothing was presented and
// the overlay is empty leaves the window as it was. The native stage (the game's screen) is shown
// whole in the window, scaled to fit between bars (WindowLetterbox).
// A request for a GPU context on the first surface is answered asynchronously (a 0 ms timer):
// "context3DCreate" with a GlContext3D, or "error" 3702 when GL cannot be had. After a loss the
// host delivers a new context the same way.
class SdlHost {
public:
    // Throws std::runtime_error when SDL or the window cannot be set up, and when a window is asked
    // for where there is no display to show it (SDL found only a driver that shows nothing, and
    // neither `headless` nor the user's own SDL_VIDEODRIVER chose it). No GL is not an error here:
    // context requests then end in error 3702, the window shows only the native overlay, and why is
    // glError() (a debug line only). The clock defaults to a SystemClock.
    explicit SdlHost(SdlHostOptions options = {}, std::unique_ptr<Clock> clock = nullptr);
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Platform& platform() { return *mPlatform; }
    const SdlHostOptions& options() const { return mOptions; }
    // Whether an OpenGL ES 2.0 context exists.
    bool hasGl() const { return mGlContext != nullptr; }
    // Whether anyone can see the window: not headless, nor on a video driver that shows nothing
    // (offscreen, dummy) that the user's own SDL_VIDEODRIVER chose.
    bool windowSeen() const { return !mShowsNothing; }
    // Why there is no GL context (empty when there is one).
    const std::string& glError() const { return mGlError; }

    // Runs frames until the window is closed, quit() is called or maxFrames have run. onFrame is
    // called once per frame after "enterFrame".
    void run(const std::function<void()>& onFrame = {});
    // Runs one frame; false once the loop should end (then no frame was run).
    bool runFrame(const std::function<void()>& onFrame = {});
    void quit() { mQuit = true; }
    int frameCount() const { return mFrames; }
    // Whether the frames run from now on are finished in the window (the default). Off, the window
    // keeps the frame finished last (for a headless run that reads only some frames; the engine is
    // told to draw nothing meanwhile, see Engine::setDrawing).
    void setDrawing(bool drawing) { mDrawing = drawing; }

    // The last frame the host finished, as the window shows it, top row first. It is read back from
    // the window on demand, before it is swapped out, so call it after runFrame() and before the next
    // one; once a windowed run has gone on to a frame that drew nothing new, a frame that was not read
    // cannot be read any more. Empty then and before the first frame. Without GL, the window shows
    // only the native overlay (a fatal error's text), drawn into SDL's own pixels of the window: the
    // last frame that showed it, empty before one did.
    std::optional<BitmapData> lastFrame();
    // The sound output (silent when no audio device could be opened).
    SdlAudioDevice& audioDevice() { return *mAudio; }
    // The window (for tests that resize it).
    SDL_Window* window() const { return mWindow; }
    // Switches between a window and the whole display.
    void toggleFullscreen();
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
    // Without GL: the native overlay over black, drawn into the window's own pixels.
    void composeWithoutGl();
    // Before anything draws into the window: the frame finished last is swapped in (shown).
    void prepareWindow();
    void paceFrame();
    GlContext3D::WindowPlacement placeSurface(const Stage3D& surface, int backBufferWidth, int backBufferHeight) const;
    void drawOverlayText(const NativeOverlayItem& item, const WindowLetterbox& box);
    // A text field of the overlay drawn at its scale in the window, and the window rectangle it goes
    // into; nothing for a field that shows no text.
    static std::optional<std::pair<BitmapData, PixelRect>> overlayText(const NativeOverlayItem& item,
                                                                       const WindowLetterbox& box);
    void deactivate();
    void activate();
    // Maps window points to the game's screen.
    WindowLetterbox inputLetterbox() const;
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
    // Headless, or a video driver that shows nothing.
    bool mShowsNothing = false;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mGlContext = nullptr;
    std::string mGlError;
    std::unique_ptr<GlWindowCompositor> mCompositor;
    std::unique_ptr<SdlCursor> mCursor;
    std::shared_ptr<GlContext3D> mContext;
    Stage3D* mContextSurface = nullptr;
    bool mQuit = false;
    int mFrames = 0;
    bool mDrawing = true;
    uint64_t mLastFrameStart = 0;

    // The window's framebuffer size, read at the start of each frame.
    int mDrawableWidth = 0, mDrawableHeight = 0;
    // A finished frame waits in the window's back buffer, not yet swapped in.
    bool mFramePending = false;
    // The window shows a picture the context presented (not only bars and overlay), at this size.
    bool mPictureShown = false;
    bool mOverlayShown = false;
    int mShownWidth = 0, mShownHeight = 0;
    // The last frame read back, and whether it is the last one finished.
    std::optional<BitmapData> mCapture;
    bool mCaptureCurrent = false;
    // Without GL: the window is drawn through SDL's own pixels, and what it showed last.
    bool mSoftwareWindow = false;
    std::optional<BitmapData> mSoftwareFrame;

    bool mActive = true;
    bool mMouseDown = false;
    double mMouseX = 0, mMouseY = 0;
    std::map<SDL_FingerID, Finger> mFingers;
    int mNextTouchId = 1;
};

} // namespace vantrel::platform
