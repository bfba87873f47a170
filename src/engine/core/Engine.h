#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/geom/Rectangle.h"
#include "platform/Context3D.h"
#include "platform/NativeDisplay.h"
#include "platform/NativeEvent.h"
#include "platform/TimerQueue.h"

namespace vantrel::platform {
class NativeStage;
class Stage3D;
}

namespace vantrel {

class DisplayObject;
class Juggler;
class RenderSupport;
class Stage;
class StatsDisplay;
class TouchProcessor;

// The class of the program's root object: a name (its text form in errors) and a factory.
struct RootClass {
    std::string name;
    std::function<std::shared_ptr<EventDispatcher>()> create;

    template <class T>
    static RootClass of(std::string name) {
        return RootClass{std::move(name), [] { return std::static_pointer_cast<EventDispatcher>(std::make_shared<T>()); }};
    }
    explicit operator bool() const { return bool(create); }
};

// Per-surface data: the program registry under PROGRAM_DATA_NAME and whatever else a user keeps
// per GPU surface (the bitmap-font registry of text fields, for instance).
using ContextData = std::map<std::string, std::any>;
using ProgramMap = std::map<std::string, std::shared_ptr<platform::Program3D>>;

// The engine object: owns the stage, the default juggler, the render support and the touch
// processor; obtains the GPU context of one surface, creates the root once the context exists,
// keeps the program registry and runs the frame loop from the native stage's "enterFrame".
class Engine : public EventDispatcher {
public:
    static constexpr const char* VERSION = "1.4.1";
    static constexpr const char* PROGRAM_DATA_NAME = "Engine.programs";

    Engine(RootClass rootClass, platform::NativeStage* stage,
           std::shared_ptr<Rectangle> viewPort = nullptr, std::shared_ptr<platform::Stage3D> stage3D = nullptr,
           std::string renderMode = "auto", std::string profile = "baselineConstrained");
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Class-level accessors.
    static Engine* current() { return sCurrent; }
    static platform::Context3D* context();
    static Juggler* juggler();
    static double contentScaleFactor();
    static bool multitouchEnabled();
    static void setMultitouchEnabled(bool value);
    static bool handleLostContext() { return sHandleLostContext; }
    static void setHandleLostContext(bool value);

    void dispose();
    void start();
    void stop(bool suspendRendering = false);
    void makeCurrent() { sCurrent = this; }

    // Frame loop.
    void nextFrame();
    void advanceTime(double passedTime);
    void render();

    // Program registry of this engine's surface.
    std::shared_ptr<platform::Program3D> registerProgram(const std::string& name, const std::vector<uint8_t>& vertexShader,
                                                         const std::vector<uint8_t>& fragmentShader);
    std::shared_ptr<platform::Program3D> registerProgramFromSource(const std::string& name, const std::string& vertexShader,
                                                                   const std::string& fragmentShader);
    void deleteProgram(const std::string& name);
    std::shared_ptr<platform::Program3D> getProgram(const std::string& name) const;
    bool hasProgram(const std::string& name) const;

    bool isStarted() const { return mStarted; }
    bool isRendering() const { return mRendering; }
    // Whether frames are drawn (the default). Off, each frame still advances the game (touches,
    // animation, timers) but draws nothing: a headless run that reads only some frames skips the rest.
    void setDrawing(bool drawing) { mDrawing = drawing; }
    bool isDrawing() const { return mDrawing; }
    Juggler& defaultJuggler() { return *mJuggler; }
    platform::Context3D* contextInstance() const { return mContext.get(); }
    ContextData& contextData() const;
    int backBufferWidth() const;
    int backBufferHeight() const;

    bool simulateMultitouch() const { return mSimulateMultitouch; }
    void setSimulateMultitouch(bool value);
    bool enableErrorChecking() const { return mEnableErrorChecking; }
    void setEnableErrorChecking(bool value);
    int antiAliasing() const { return mAntiAliasing; }
    void setAntiAliasing(int value);
    bool supportHighResolutions() const { return mSupportHighResolutions; }
    void setSupportHighResolutions(bool value);
    // The live viewport: changes to it are applied at the next frame.
    Rectangle& viewPort() { return *mViewPort; }
    void setViewPort(const Rectangle& value) { *mViewPort = value; }
    const Rectangle* clippedViewPort() const { return mClippedViewPort.get(); }
    double instanceContentScaleFactor() const;
    platform::NativeSprite& nativeOverlay() { return *mNativeOverlay; }
    Stage& stage() { return *mStage; }
    std::shared_ptr<Stage> stagePtr() const { return mStage; }
    platform::Stage3D& stage3D() { return *mStage3D; }
    std::shared_ptr<platform::Stage3D> stage3DPtr() const { return mStage3D; }
    platform::NativeStage& nativeStage() { return *mNativeStage; }
    std::shared_ptr<DisplayObject> root() const { return mRoot; }
    bool shareContext() const { return mShareContext; }
    void setShareContext(bool value) { mShareContext = value; }
    const std::string& profile() const { return mProfile; }
    TouchProcessor& touchProcessor() { return *mTouchProcessor; }
    void setTouchProcessor(std::shared_ptr<TouchProcessor> processor);
    RenderSupport& renderSupport() { return *mSupport; }
    // Expires when this engine object is destroyed, so records kept per engine elsewhere can
    // hold the engine weakly.
    std::weak_ptr<const void> lifetimeToken() const { return mLifetime; }
    // The fatal-error text shown over the picture, empty when there is none.
    std::string fatalErrorText() const;

    // The statistics overlay (frame rate, memory, draw calls) on top of the stage. Showing it twice
    // makes one overlay; hiding it keeps it for the next time.
    bool showStats() const;
    void setShowStats(bool value);
    // Shows the overlay at a corner or the middle ("left"/"right"/other, "top"/"bottom"/other) at a
    // scale. Before the context exists it waits for "rootCreated".
    void showStatsAt(const std::string& hAlign = "left", const std::string& vAlign = "top", double scale = 1);
    // The overlay, once made (null before).
    const std::shared_ptr<StatsDisplay>& statsDisplay() const { return mStatsDisplay; }

    // The native event types the engine listens to for touches (built anew on every read).
    static std::vector<std::string> touchEventTypes();

private:
    void initialize();
    void initializeGraphicsAPI();
    void initializeRoot();
    void updateViewPort(bool forceUpdate = false);
    void configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                             bool wantsBestResolution = false);
    void updateNativeOverlay();
    // A failing draw of the display tree: logged, and the state it left pushed is undone.
    void renderFailed(const std::string& what);
    void showFatalError(const std::string& message);
    bool contextValid() const;
    // The registry lives in the per-surface context data, not in the engine object.
    ProgramMap& programs() const;

    void onStage3DError(platform::NativeEvent& event);
    void onContextCreated(platform::NativeEvent& event);
    void onEnterFrame(platform::NativeEvent& event);
    void onKey(platform::NativeEvent& event);
    void onResize(platform::NativeEvent& event);
    void onMouseLeave(platform::NativeEvent& event);
    void onTouch(platform::NativeEvent& event);
    void removeNativeListeners();
    void onRootCreatedShowStats();

    static Engine* sCurrent;
    static bool sHandleLostContext;
    static std::map<const platform::Stage3D*, std::shared_ptr<ContextData>>& sContextData();

    std::shared_ptr<platform::Stage3D> mStage3D;
    std::shared_ptr<Stage> mStage;
    RootClass mRootClass;
    std::shared_ptr<DisplayObject> mRoot;
    std::shared_ptr<Juggler> mJuggler;
    std::shared_ptr<RenderSupport> mSupport;
    std::shared_ptr<TouchProcessor> mTouchProcessor;
    std::shared_ptr<StatsDisplay> mStatsDisplay;
    // Where a statistics overlay asked for before the context goes.
    struct StatsPlacement {
        std::string hAlign, vAlign;
        double scale = 1;
    };
    StatsPlacement mPendingStatsPlacement;
    int mAntiAliasing = 0;
    bool mSimulateMultitouch = false;
    bool mEnableErrorChecking = false;
    double mLastFrameTimestamp = 0;
    bool mLeftMouseDown = false;
    bool mShareContext = false;
    std::string mProfile;
    bool mSupportHighResolutions = false;
    std::shared_ptr<platform::Context3D> mContext;
    bool mStarted = false;
    bool mRendering = false;
    bool mDrawing = true;
    bool mDisposed = false;
    std::shared_ptr<Rectangle> mViewPort;
    Rectangle mPreviousViewPort;
    std::shared_ptr<Rectangle> mClippedViewPort;
    platform::NativeStage* mNativeStage;
    std::shared_ptr<platform::NativeSprite> mNativeOverlay;
    double mNativeStageContentScaleFactor = 1.0;

    // Registrations on the native stage and the surface, removed on dispose. The engine's
    // lifetime token makes them weak: a listener never outlives the engine object.
    std::shared_ptr<int> mLifetime = std::make_shared<int>(0);
    std::vector<std::pair<std::string, platform::NativeEventDispatcher::ListenerId>> mStageListeners;
    std::vector<std::pair<std::string, platform::NativeEventDispatcher::ListenerId>> mSurfaceListeners;
    platform::TimerQueue::TimerId mShareTimer = 0;
};

} // namespace vantrel
