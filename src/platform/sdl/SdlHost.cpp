#include "platform/sdl/SdlHost.h"

#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/Log.h"
#include "platform/WindowLetterbox.h"
#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/GlWindowCompositor.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/XErrorTrap.h"

namespace vantrel::platform {

namespace {

// The GL driver libraries that the context loaded stay loaded until the process ends. SDL unloads
// them when its video shuts down; their allocations then belong to no module, which hides them
// from leak reports' suppressions and makes a clean exit report leaks that are not ours.
void pinGlDrivers() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* path = info->dlpi_name;
            if (path && (std::strstr(path, "/dri/") || std::strstr(path, "libEGL") || std::strstr(path, "libLLVM") ||
                         std::strstr(path, "libgallium") || std::strstr(path, "libglapi") ||
                         std::strstr(path, "libGLX") || std::strstr(path, "libGL.so")))
                dlopen(path, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Whether the user's own SDL_VIDEODRIVER (one name, or several separated by commas) names the
// driver.
bool videoDriverAskedFor(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked) return false;
    const std::string names = asked;
    for (size_t from = 0; from <= names.size();) {
        const size_t to = std::min(names.find(',', from), names.size());
        if (SDL_strcasecmp(names.substr(from, to - from).c_str(), driver) == 0) return true;
        from = to + 1;
    }
    return false;
}

// Draws a bitmap (premultiplied alpha) over an opaque frame into the rectangle, stretched to it
// (nearest pixel), as the compositor does in GL.
void drawOver(BitmapData& frame, const BitmapData& bitmap, const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    uint32_t* out = frame.data();
    for (int y = std::max(0, rect.y); y < std::min(frame.height(), rect.y + rect.height); ++y)
        for (int x = std::max(0, rect.x); x < std::min(frame.width(), rect.x + rect.width); ++x) {
            const uint32_t s = bitmap.getPixel32(int(int64_t(x - rect.x) * bitmap.width() / rect.width),
                                                 int(int64_t(y - rect.y) * bitmap.height() / rect.height));
            uint32_t& d = out[size_t(y) * size_t(frame.width()) + size_t(x)];
            const uint32_t keep = 255 - (s >> 24);
            uint32_t mixed = 0xFF000000u;
            for (int shift : {0, 8, 16})
                mixed |= std::min(255u, ((s >> shift) & 255) + (((d >> shift) & 255) * keep + 127) / 255) << shift;
            d = mixed;
        }
}

} // namespace

namespace {
constexpr int kErrorNoContext = 3702;
constexpr double kFrameMs = 1000.0 / 60.0;

// A GL driver that rasterises on the CPU (llvmpipe, the one of headless runs) bins each frame's
// triangles in heap memory on the drawing thread and frees it when the next frame begins; large
// vertex buffers are reallocated by the driver at each upload. With glibc's starting thresholds
// (128 KB) such memory goes back to the kernel every frame and is faulted in afresh at the next
// draw: a hundred pages and some milliseconds a frame for 1k sprites, thousands for 50k. glibc
// raises both thresholds by itself once a large block is freed, so a run was fast or slow by the
// order of its first frees. The host sets them where that adjustment ends (32 MB blocks stay on
// the heap, up to 64 MB of freed heap top is kept), once per process.
void keepFrameMemoryOnTheHeap() {
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)done;
#endif
}
} // namespace

SdlHost::SdlHost(SdlHostOptions options, std::unique_ptr<Clock> clock) : mOptions(std::move(options)) {
    if (mOptions.screenWidth <= 0 || mOptions.screenHeight <= 0)
        throw std::invalid_argument("Screen size must be positive");
    if (!clock) clock = std::make_unique<SystemClock>();
    keepFrameMemoryOnTheHeap();
    mPlatform = std::make_unique<Platform>(std::move(clock), mOptions.screenWidth, mOptions.screenHeight);
    try {
        initSdl();
        mAudio = std::make_unique<SdlAudioDevice>(mPlatform->audioMixer(), mPlatform->clock());
    } catch (...) {
        shutdown();
        throw;
    }
    Stage3D& surface = *mPlatform->stage().stage3Ds().front();
    surface.setRequestHandler([this](Stage3D& s, const std::string&, const std::string&) { scheduleDelivery(s); });
}

SdlHost::~SdlHost() { shutdown(); }

void SdlHost::initSdl() {
    if (mOptions.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start SDL video: ") + SDL_GetError());
    mSdlVideo = true;
    // With no display to show a window on, SDL falls back to a driver that shows nothing: the game
    // would run unseen until killed. Only --headless or the user's own SDL_VIDEODRIVER may choose one.
    const char* driver = SDL_GetCurrentVideoDriver();
    mShowsNothing = mOptions.headless ||
                    (driver && (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0));
    if (!mOptions.headless && mShowsNothing && !videoDriverAskedFor(driver))
        throw std::runtime_error("there is no display to open a window on (SDL found only its " + std::string(driver) +
                                 " video driver): start the game in a desktop session, or run it with --headless");
    mCursor = std::make_unique<SdlCursor>();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Blending may read the destination's alpha, as in any render target.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // The window's framebuffer is the GPU context's back buffer, which may be asked for depth and
    // stencil.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    const Uint32 shown = mOptions.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    Uint32 flags = shown | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mOptions.fullscreen && !mOptions.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int width = mOptions.screenWidth, height = mOptions.screenHeight;
    SDL_Rect usable{};
    if (!mOptions.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // Scaled down, keeping the screen's proportions, to fit the desktop.
        const double scale = std::min(double(usable.w) / width, double(usable.h) / height);
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    // A display may refuse the GL context with an X error (GLX over `ssh -X`, a GL driver that does
    // not load), which would end the program from inside SDL: it is kept, and means no GL.
    XErrorTrap trap;
    const auto refusedBy = [](const std::string& error) {
        return "the display refused an OpenGL context (X error " + error + ")";
    };
    mWindow = SDL_CreateWindow(mOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | flags);
    const std::string windowError = mWindow ? trap.caught(mWindow) : "";
    // Loaded for the window, kept loaded whatever its context comes to (see pinGlDrivers).
    pinGlDrivers();
    if (!mWindow || !windowError.empty()) {
        // A window without GL still gives input; context requests then fail with 3702. Why is kept
        // for the host's owner to say (glError).
        mGlError = "No OpenGL window: " + (windowError.empty() ? std::string(SDL_GetError()) : refusedBy(windowError));
        if (mWindow) SDL_DestroyWindow(mWindow);
        mWindow = SDL_CreateWindow(mOptions.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags);
        if (!mWindow) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
        if (const std::string late = trap.caught(mWindow); !late.empty() && windowError.empty())
            mGlError = "No OpenGL window: " + refusedBy(late);
        debug("[Platform] " + mGlError);
        return;
    }
    mGlContext = SDL_GL_CreateContext(mWindow);
    const std::string contextError = trap.caught(mWindow);
    if (!mGlContext || !contextError.empty()) {
        mGlError = "No OpenGL ES 2.0 context: " +
                   (contextError.empty() ? std::string(SDL_GetError()) : refusedBy(contextError));
        if (mGlContext) SDL_GL_DeleteContext(mGlContext);
        mGlContext = nullptr;
        debug("[Platform] " + mGlError);
        return;
    }
    SDL_GL_MakeCurrent(mWindow, mGlContext);
    pinGlDrivers();
    const bool vsync = !mOptions.headless && mOptions.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync) SDL_GL_SetSwapInterval(0);
    try {
        mCompositor = std::make_unique<GlWindowCompositor>();
    } catch (const std::exception& e) {
        mGlError = e.what();
        debug("[Platform] " + mGlError);
        SDL_GL_DeleteContext(mGlContext);
        mGlContext = nullptr;
    }
}

void SdlHost::shutdown() {
    // The audio thread stops before anything else goes.
    mAudio.reset();
    // GL objects go while the GL context is still current; a context the engine still holds
    // must not call back into a host that is gone.
    if (mContext) {
        mContext->setLossHandler({});
        mContext->dispose(false);
    }
    mCompositor.reset();
    mCursor.reset();
    if (mGlContext) SDL_GL_DeleteContext(mGlContext);
    mGlContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mSdlVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    if (mOptions.headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (mSoftwareWindow) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    mSoftwareWindow = false;
    mSdlVideo = false;
}

void SdlHost::scheduleDelivery(Stage3D& surface) {
    mPlatform->timers().setTimeout([this, &surface] { deliverContext(surface); }, 0);
}

void SdlHost::deliverContext(Stage3D& surface) {
    if (!mGlContext) {
        surface.deliverError(kErrorNoContext, mGlError);
        return;
    }
    if (mContext && !mContext->isDisposed()) mContext->dispose(false);
    auto context = std::make_shared<GlContext3D>();
    context->setLossHandler([this, &surface] { scheduleDelivery(surface); });
    context->setWindowPlacement([this, &surface](int width, int height) {
        prepareWindow();
        return placeSurface(surface, width, height);
    });
    mContext = context;
    mContextSurface = &surface;
    surface.deliverContext(context);
}

void SdlHost::run(const std::function<void()>& onFrame) {
    while (runFrame(onFrame)) {
    }
}

bool SdlHost::runFrame(const std::function<void()>& onFrame) {
    if (mQuit) return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    if (mQuit) return false;
    if (mGlContext) {
        SDL_GL_GetDrawableSize(mWindow, &mDrawableWidth, &mDrawableHeight);
        // A window shows the last frame now; headless, it stays readable until the window is drawn
        // into again.
        if (!mOptions.headless) prepareWindow();
    }
    if (!mOptions.headless) paceFrame();

    mAudio->update();
    mPlatform->audio().deliverCompletions();
    mPlatform->timers().runDue();
    NativeEvent enterFrame("enterFrame");
    mPlatform->stage().dispatchEvent(enterFrame);
    if (onFrame) onFrame();
    if (mCursor) mCursor->show(mPlatform->mouseCursor);

    if (!mGlContext && mWindow && mDrawing) composeWithoutGl();
    if (mGlContext) {
        if (mDrawing) composeWindow();
        // A window's swap hands the frame's drawing to the GL driver; a headless window's swap does
        // nothing, and a driver that rasterises on threads (llvmpipe) then keeps queueing the work of
        // frame after frame, with the memory it holds: gigabytes within minutes. Each headless frame
        // is handed over here instead (without waiting for it), also one that only drew into render
        // textures.
        if (mOptions.headless) glFlush();
    }
    ++mFrames;
    if (mOptions.maxFrames > 0 && mFrames >= mOptions.maxFrames) mQuit = true;
    return true;
}

void SdlHost::paceFrame() {
    // At most ~60 frames a second: a frame starts no sooner than 1/60 s after the one before.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    if (mLastFrameStart != 0) {
        const double elapsedMs = double(now - mLastFrameStart) * 1000.0 / double(frequency);
        if (elapsedMs < kFrameMs) {
            SDL_Delay(Uint32(kFrameMs - elapsedMs));
            now = SDL_GetPerformanceCounter();
        }
    }
    mLastFrameStart = now;
}

void SdlHost::prepareWindow() {
    if (!mFramePending) return;
    SDL_GL_SwapWindow(mWindow);
    mFramePending = false;
}

GlContext3D::WindowPlacement SdlHost::placeSurface(const Stage3D& surface, int backBufferWidth,
                                                   int backBufferHeight) const {
    const NativeStage& stage = mPlatform->stage();
    const WindowLetterbox box(stage.fullScreenWidth(), stage.fullScreenHeight(), mDrawableWidth, mDrawableHeight);
    return {box.toWindow(std::round(surface.x), std::round(surface.y), backBufferWidth, backBufferHeight),
            mDrawableWidth, mDrawableHeight};
}

void SdlHost::composeWindow() {
    NativeStage& stage = mPlatform->stage();
    const bool presented = mContext && !mContext->isDisposed() && mContext->takePresented();
    const bool picture = presented && mContextSurface && mContextSurface->visible;
    const auto overlay = layoutNativeOverlay(stage.displayList());
    const bool sameSize = mDrawableWidth == mShownWidth && mDrawableHeight == mShownHeight;
    // Nothing new: the window keeps its picture.
    if (!picture && overlay.empty() && !mOverlayShown && mPictureShown && sameSize) return;

    prepareWindow();
    mCompositor->begin(mDrawableWidth, mDrawableHeight);
    // Outside the GPU surface's picture the window shows black bars; the stage colour is what the
    // engine clears its own picture with.
    constexpr uint32_t kBarColor = 0x000000;
    if (picture) {
        const auto placed = placeSurface(*mContextSurface, mContext->backBufferWidth(), mContext->backBufferHeight());
        mCompositor->fillAround(placed.rect, kBarColor);
        // A window on a compositing desktop would show the picture's alpha; it is shown opaque.
        if (!mOptions.headless) mCompositor->makeOpaque(placed.rect);
    } else {
        mCompositor->fill({0, 0, mDrawableWidth, mDrawableHeight}, kBarColor);
    }
    const WindowLetterbox box(stage.fullScreenWidth(), stage.fullScreenHeight(), mDrawableWidth, mDrawableHeight);
    for (const auto& item : overlay) {
        if (item.hasBackground) {
            const PixelRect& r = item.background;
            mCompositor->fill(box.toWindow(r.x, r.y, r.width, r.height), item.backgroundColor);
        }
        drawOverlayText(item, box);
    }
    if (mContext) mContext->markGlStateDirty();
    mFramePending = true;
    mCaptureCurrent = false;
    mPictureShown = picture;
    mOverlayShown = !overlay.empty();
    mShownWidth = mDrawableWidth;
    mShownHeight = mDrawableHeight;
}

void SdlHost::composeWithoutGl() {
    NativeStage& stage = mPlatform->stage();
    const auto overlay = layoutNativeOverlay(stage.displayList());
    if (overlay.empty()) return;
    // SDL's own pixels of the window, which it would otherwise try to draw through a GL renderer.
    if (!mSoftwareWindow) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    mSoftwareWindow = true;
    SDL_Surface* surface = SDL_GetWindowSurface(mWindow);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        if (!mSoftwareFrame)
            log(std::string("[Platform] Cannot draw into the window without OpenGL: ") + SDL_GetError());
        return;
    }
    BitmapData frame(surface->w, surface->h, false, 0xFF000000);
    const WindowLetterbox box(stage.fullScreenWidth(), stage.fullScreenHeight(), surface->w, surface->h);
    for (const auto& item : overlay) {
        if (item.hasBackground) {
            const PixelRect& r = item.background;
            frame.fillRect(box.toWindow(r.x, r.y, r.width, r.height), 0xFF000000u | item.backgroundColor);
        }
        if (auto text = overlayText(item, box)) drawOver(frame, text->first, text->second);
    }
    if (SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), frame.width(), frame.height(), 32,
                                                                 frame.width() * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source, nullptr, surface, nullptr);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(mWindow);
    mSoftwareFrame = std::move(frame);
}

std::optional<BitmapData> SdlHost::lastFrame() {
    if (!mCompositor) return mSoftwareFrame;
    if (mFramePending && !mCaptureCurrent) {
        mCapture = mCompositor->read();
        mCaptureCurrent = true;
        if (mContext) mContext->markGlStateDirty();
    }
    if (!mCaptureCurrent) return std::nullopt;
    return mCapture;
}

void SdlHost::drawOverlayText(const NativeOverlayItem& item, const WindowLetterbox& box) {
    if (auto text = overlayText(item, box)) mCompositor->drawBitmap(text->first, text->second);
}

std::optional<std::pair<BitmapData, PixelRect>> SdlHost::overlayText(const NativeOverlayItem& item,
                                                                     const WindowLetterbox& box) {
    const NativeTextField& field = *item.field;
    if (field.text.empty()) return std::nullopt;
    // The text is drawn at the field's scale in the window, so it stays sharp; a field stretched
    // unevenly is drawn at the smaller scale and stretched the rest of the way.
    const double scale = std::min(std::abs(item.scaleX), std::abs(item.scaleY)) * box.scale();
    if (!(scale > 0)) return std::nullopt;
    const int width = int(std::ceil(field.width * scale)), height = int(std::ceil(field.height * scale));
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return std::nullopt;
    BitmapData bitmap(width, height, true, 0);
    field.draw(bitmap, 0, 0, scale);
    return std::pair{std::move(bitmap), box.toWindow(std::round(item.x), std::round(item.y),
                                                     std::round(field.width * std::abs(item.scaleX)),
                                                     std::round(field.height * std::abs(item.scaleY)))};
}

WindowLetterbox SdlHost::inputLetterbox() const {
    int w = mOptions.screenWidth, h = mOptions.screenHeight;
    if (mWindow) SDL_GetWindowSize(mWindow, &w, &h);
    const NativeStage& stage = mPlatform->stage();
    return WindowLetterbox(stage.fullScreenWidth(), stage.fullScreenHeight(), w, h);
}

void SdlHost::dispatchMouse(const char* type, double x, double y) {
    const WindowLetterbox box = inputLetterbox();
    NativeMouseEvent e(type);
    e.stageX = box.toScreenX(x);
    e.stageY = box.toScreenY(y);
    mPlatform->stage().dispatchEvent(e);
}

void SdlHost::dispatchTouch(const char* type, int id, double x, double y, double pressure, bool primary) {
    NativeTouchEvent e(type);
    e.stageX = x;
    e.stageY = y;
    e.touchPointID = id;
    e.pressure = pressure;
    e.isPrimaryTouchPoint = primary;
    mPlatform->stage().dispatchEvent(e);
}

void SdlHost::toggleFullscreen() {
    if (!mWindow) return;
    const bool full = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::deactivate() {
    if (!mActive) return;
    mActive = false;
    // Contacts still down end where they were last seen.
    auto fingers = std::move(mFingers);
    mFingers.clear();
    for (const auto& [sdlId, f] : fingers) dispatchTouch("touchEnd", f.id, f.x, f.y, f.pressure, f.primary);
    if (mMouseDown) {
        mMouseDown = false;
        dispatchMouse("mouseUp", mMouseX, mMouseY);
    }
    mPlatform->application().deactivate();
}

void SdlHost::activate() {
    if (mActive) return;
    mActive = true;
    mPlatform->application().activate();
}

void SdlHost::handleEvent(const SDL_Event& event) {
    NativeStage& stage = mPlatform->stage();
    switch (event.type) {
    case SDL_QUIT:
        mQuit = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // F11 belongs to the window.
        if (event.key.keysym.sym == SDLK_F11) {
            if (event.type == SDL_KEYDOWN && !event.key.repeat) toggleFullscreen();
            break;
        }
        NativeKeyboardEvent e(event.type == SDL_KEYDOWN ? "keyDown" : "keyUp");
        const SDL_Keysym& k = event.key.keysym;
        e.keyCode = nativeKeyCode(k.sym);
        e.charCode = nativeCharCode(k.sym, k.mod);
        e.keyLocation = nativeKeyLocation(k.scancode);
        e.ctrlKey = (k.mod & KMOD_CTRL) != 0;
        e.altKey = (k.mod & KMOD_ALT) != 0;
        e.shiftKey = (k.mod & KMOD_SHIFT) != 0;
        stage.dispatchEvent(e);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.button != SDL_BUTTON_LEFT) break;
        mMouseX = event.button.x;
        mMouseY = event.button.y;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (!down && !mMouseDown) break; // already ended (focus was lost meanwhile)
        mMouseDown = down;
        dispatchMouse(down ? "mouseDown" : "mouseUp", mMouseX, mMouseY);
        break;
    }
    case SDL_MOUSEMOTION:
        mMouseX = event.motion.x;
        mMouseY = event.motion.y;
        dispatchMouse("mouseMove", mMouseX, mMouseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = mOptions.screenWidth, h = mOptions.screenHeight;
        if (mWindow) SDL_GetWindowSize(mWindow, &w, &h);
        const WindowLetterbox box = inputLetterbox();
        const double x = box.toScreenX(double(event.tfinger.x) * w), y = box.toScreenY(double(event.tfinger.y) * h);
        const double pressure = event.tfinger.pressure;
        auto it = mFingers.find(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            if (it != mFingers.end()) break;
            Finger f{mNextTouchId++, x, y, pressure, mFingers.empty()};
            mFingers.emplace(event.tfinger.fingerId, f);
            dispatchTouch("touchBegin", f.id, x, y, pressure, f.primary);
            break;
        }
        if (it == mFingers.end()) break; // ended already (focus was lost meanwhile)
        Finger f = it->second;
        f.x = x;
        f.y = y;
        f.pressure = pressure;
        if (event.type == SDL_FINGERUP) {
            mFingers.erase(it);
            dispatchTouch("touchEnd", f.id, x, y, pressure, f.primary);
        } else {
            it->second = f;
            dispatchTouch("touchMove", f.id, x, y, pressure, f.primary);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE: {
            NativeEvent e("mouseLeave");
            stage.dispatchEvent(e);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            deactivate();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            activate();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace vantrel::platform
