/*
 * Builds and tears down the engine object, obtains the GPU context of its surface and keeps the
 * shader programs registered for it. The constructor makes the stage and helpers and hooks the
 * native events at once; the root object follows in initialize(), which runs from the surface's
 * "context3DCreate" event or, if a live context is already there, from a short timer. Programs
 * live in a static map keyed by surface, and their registry is renewed whenever a context arrives.
 * dispose() undoes the registrations and is also run by the destructor.
 */
#include "engine/core/Engine.h"

#include <cmath>
#include <exception>

#include "engine/animation/Juggler.h"
#include "engine/core/RenderSupport.h"
#include "engine/core/StatsDisplay.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/errors/ArgumentError.h"
#include "engine/errors/IllegalOperationError.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "engine/events/TouchProcessor.h"
#include "engine/geom/Rectangle.h"
#include "platform/Log.h"
#include "platform/NativeStage.h"
#include "platform/Platform.h"
#include "platform/Stage3D.h"

namespace vantrel {

// Non-owning: set by makeCurrent() and cleared in dispose() if it still points to that engine.
Engine* Engine::sCurrent = nullptr;
bool Engine::sHandleLostContext = false;

// Held in a function-local static, so the map is built on first use and does not depend on the
// initialization order of other statics.
std::map<const platform::Stage3D*, std::shared_ptr<ContextData>>& Engine::sContextData() {
    static std::map<const platform::Stage3D*, std::shared_ptr<ContextData>> data;
    return data;
}

// The platform timer counts milliseconds; frame times are kept in seconds, so 1500 becomes 1.5.
static double clockSeconds() { return platform::getTimer() / 1000.0; }

// ---- class-level accessors -------------------------------------------------------------------

platform::Context3D* Engine::context() { return sCurrent ? sCurrent->mContext.get() : nullptr; }

Juggler* Engine::juggler() { return sCurrent ? sCurrent->mJuggler.get() : nullptr; }

double Engine::contentScaleFactor() { return sCurrent ? sCurrent->instanceContentScaleFactor() : 1.0; }

bool Engine::multitouchEnabled() { return platform::Platform::current().multitouchInputMode == "touchPoint"; }

// The constructor reads this mode once, through touchEventTypes(), to choose its listeners. A
// later change would leave the engine listening to the wrong events, hence the exception.
void Engine::setMultitouchEnabled(bool value) {
    if (sCurrent) throw IllegalOperationError("'multitouchEnabled' must be set before Engine instance is created");
    platform::Platform::current().multitouchInputMode = value ? "touchPoint" : "none";
}

void Engine::setHandleLostContext(bool value) {
    if (sCurrent) throw IllegalOperationError("'handleLostContext' must be set before Engine instance is created");
    sHandleLostContext = value;
}

// ---- construction ----------------------------------------------------------------------------

Engine::Engine(RootClass rootClass, platform::NativeStage* stage, std::shared_ptr<Rectangle> viewPort,
               std::shared_ptr<platform::Stage3D> stage3D, std::string renderMode, std::string profile)
    : mNativeStage(stage) {
    if (!stage) throw ArgumentError("Stage must not be null");
    if (!rootClass) throw ArgumentError("Root class must not be null");
    // Without a viewport the picture covers the native stage at its present size; this is a copy
    // of the numbers, so it does not follow later resizes.
    if (!viewPort) viewPort = std::make_shared<Rectangle>(0, 0, stage->stageWidth(), stage->stageHeight());
    if (!stage3D) {
        if (stage->stage3Ds().empty()) throw ArgumentError("The stage has no GPU surface");
        stage3D = stage->stage3Ds().front();
    }

    // Made current before the stage and helpers are built, so code they run can already reach this
    // engine through the static accessors.
    makeCurrent();

    mRootClass = std::move(rootClass);
    mViewPort = std::move(viewPort);
    mPreviousViewPort = Rectangle();
    mStage3D = std::move(stage3D);
    // The stage takes its logical size from the viewport, with fractions cut off: a width of 800.7
    // gives a stage 800 wide. The two can differ later, and their ratio is the content scale.
    mStage = std::make_shared<Stage>(int(mViewPort->width), int(mViewPort->height), stage->color);

    mNativeOverlay = std::make_shared<platform::NativeSprite>();
    stage->displayList().addChild(mNativeOverlay);
    mNativeStageContentScaleFactor = 1.0;

    mTouchProcessor = std::make_shared<TouchProcessor>(mStage);
    mJuggler = std::make_shared<Juggler>();

    mAntiAliasing = 0;
    mSimulateMultitouch = false;
    mEnableErrorChecking = false;
    mProfile = std::move(profile);
    mSupportHighResolutions = false;
    mLastFrameTimestamp = clockSeconds();

    mSupport = std::make_shared<RenderSupport>();

    // Replaces any data an earlier engine left for the same surface.
    auto data = std::make_shared<ContextData>();
    (*data)[PROGRAM_DATA_NAME] = std::make_shared<ProgramMap>();
    sContextData()[mStage3D.get()] = data;

    // Unscaled and aligned to the top left, native coordinates keep the origin and units that the
    // viewport and touch arithmetic count in.
    stage->scaleMode = "noScale";
    stage->align = "TL";

    // The listeners capture a raw this; the weak token ties them to the engine's lifetime. The
    // returned ids are kept so that dispose() can remove them earlier.
    std::weak_ptr<const void> weak = std::static_pointer_cast<const void>(mLifetime);
    auto onStage = [&](const std::string& type, void (Engine::*handler)(platform::NativeEvent&)) {
        auto id = stage->addEventListener(type, [this, handler](platform::NativeEvent& e) { (this->*handler)(e); }, 0, weak);
        mStageListeners.emplace_back(type, id);
    };
    for (const auto& type : touchEventTypes()) onStage(type, &Engine::onTouch);
    onStage("enterFrame", &Engine::onEnterFrame);
    onStage("keyDown", &Engine::onKey);
    onStage("keyUp", &Engine::onKey);
    onStage("resize", &Engine::onResize);
    onStage("mouseLeave", &Engine::onMouseLeave);

    // Priority 10 puts these handlers ahead of listeners with a lower one, which lets
    // onContextCreated stop the event before they see it.
    auto onSurface = [&](const std::string& type, void (Engine::*handler)(platform::NativeEvent&)) {
        auto id = mStage3D->addEventListener(type, [this, handler](platform::NativeEvent& e) { (this->*handler)(e); }, 10, weak);
        mSurfaceListeners.emplace_back(type, id);
    };
    onSurface("context3DCreate", &Engine::onContextCreated);
    onSurface("error", &Engine::onStage3DError);

    auto existing = mStage3D->context3D();
    if (existing && !existing->isDisposed()) {
        mShareContext = true;
        // Deferred, so initialize() runs after the constructor has returned and the caller has had
        // a chance to add listeners for the context and root events.
        mShareTimer = platform::setTimeout(
            [this, weak] {
                if (weak.expired()) return;
                // Cleared first, so that removeNativeListeners() does not cancel a timer that has
                // already fired.
                mShareTimer = 0;
                initialize();
            },
            1);
    } else {
        mShareContext = false;
        try {
            // The context arrives later through "context3DCreate". An exception here becomes a
            // message on the overlay, and the constructor still completes.
            mStage3D->requestContext3D(renderMode, mProfile);
        } catch (const std::exception& e) {
            showFatalError(std::string("Context3D error: ") + e.what());
        }
    }
}

Engine::~Engine() { dispose(); }

// ---- context arrival and loss ----------------------------------------------------------------

void Engine::onContextCreated(platform::NativeEvent& event) {
    // An mContext that is already set means this event brings a replacement for a lost context.
    // Unless handling was enabled, the engine stops and keeps the event from the remaining
    // listeners.
    if (!sHandleLostContext && mContext) {
        stop();
        event.stopImmediatePropagation();
        showFatalError("Fatal error: The application lost the device context!");
        platform::log("[Engine] The device context was lost. Enable 'Engine.handleLostContext' to avoid this error.");
        return;
    }
    initialize();
}

// Runs once per context. The graphics part repeats each time, while initializeRoot() returns early
// once a root exists, so the display tree survives a lost context.
void Engine::initialize() {
    makeCurrent();
    initializeGraphicsAPI();
    initializeRoot();
    mTouchProcessor->setSimulateMultitouch(mSimulateMultitouch);
    // Restarts the clock, so the wait for the context does not count as passed time in the next
    // frame.
    mLastFrameTimestamp = clockSeconds();
}

void Engine::initializeGraphicsAPI() {
    mContext = mStage3D->context3D();
    mContext->setEnableErrorChecking(mEnableErrorChecking);
    // Programs belong to the context that created them, so a new context starts with an empty
    // registry. This comes before the event below, whose listeners may already register programs.
    contextData()[PROGRAM_DATA_NAME] = std::make_shared<ProgramMap>();
    // Forced, because the new context needs its back buffer configured even if the viewport has
    // not changed.
    updateViewPort(true);
    platform::debug("[Engine] Initialization complete.");
    platform::debug("[Engine] Display Driver: " + mContext->driverInfo());
    dispatchEventWith(Event::CONTEXT3D_CREATE, false, mContext);
}

void Engine::initializeRoot() {
    if (mRoot) return;
    auto instance = mRootClass.create();
    auto root = std::dynamic_pointer_cast<DisplayObject>(instance);
    if (!root) throw std::runtime_error("Invalid root class: [class " + mRootClass.name + "]");
    mRoot = root;
    // Index 0 puts the root beneath anything already added to the stage, such as a statistics
    // overlay.
    mStage->addChildAt(mRoot, 0);
    dispatchEventWith(Event::ROOT_CREATED, false, mRoot);
}

void Engine::onStage3DError(platform::NativeEvent& event) {
    auto* error = dynamic_cast<platform::NativeErrorEvent*>(&event);
    if (error && error->errorID == 3702) {
        const std::string mode = platform::Platform::current().playerType == "Desktop" ? "renderMode" : "wmode";
        showFatalError("Context3D not available! Possible reasons: wrong " + mode + " or missing device support.");
    } else {
        showFatalError("Stage3D error: " + (error ? error->text : std::string()));
    }
}

void Engine::showFatalError(const std::string& message) {
    mNativeOverlay->addChild(
        platform::NativeTextField::fatalError(message, mStage->stageWidth(), mStage->stageHeight()));
}

std::string Engine::fatalErrorText() const {
    for (const auto& child : mNativeOverlay->children())
        if (auto* text = dynamic_cast<platform::NativeTextField*>(child.get())) return text->text;
    return {};
}

// ---- start, stop, dispose ----------------------------------------------------------------------

void Engine::start() {
    mStarted = mRendering = true;
    mLastFrameTimestamp = clockSeconds();
}

// By default time stands still but the stage is still drawn on each native frame; passing true
// ends the drawing as well.
void Engine::stop(bool suspendRendering) {
    mStarted = false;
    mRendering = !suspendRendering;
}

void Engine::removeNativeListeners() {
    for (auto& [type, id] : mStageListeners) mNativeStage->removeEventListener(type, id);
    mStageListeners.clear();
    for (auto& [type, id] : mSurfaceListeners) mStage3D->removeEventListener(type, id);
    mSurfaceListeners.clear();
    // The pending timer is cancelled only while the platform object still exists, since this also
    // runs from the destructor.
    if (mShareTimer && platform::Platform::exists()) platform::clearTimeout(mShareTimer);
    mShareTimer = 0;
}

// The flag makes a second call do nothing, which matters because the destructor calls this again
// after an explicit dispose.
void Engine::dispose() {
    if (mDisposed) return;
    mDisposed = true;
    stop(true);
    removeNativeListeners();
    mNativeStage->displayList().removeChild(mNativeOverlay.get());
    if (mStage) mStage->dispose();
    if (mStatsDisplay) mStatsDisplay->dispose(); // also when it is hidden (off the stage)
    if (mSupport) mSupport->dispose();
    if (mTouchProcessor) mTouchProcessor->dispose();
    if (sCurrent == this) sCurrent = nullptr;
    // The context goes last, after the objects that draw with it. A shared one is left alone for
    // its other users.
    if (mContext && !mShareContext) mContext->dispose(false);
}

// ---- program registry --------------------------------------------------------------------------

ContextData& Engine::contextData() const {
    // Indexing inserts an empty slot for an unknown surface, which is then filled, so the returned
    // reference is valid either way.
    auto& slot = sContextData()[mStage3D.get()];
    if (!slot) slot = std::make_shared<ContextData>();
    return *slot;
}

ProgramMap& Engine::programs() const {
    auto& entry = contextData()[PROGRAM_DATA_NAME];
    if (!entry.has_value()) entry = std::make_shared<ProgramMap>();
    // The entry under this key must hold a shared pointer to a ProgramMap; any other type stored
    // there makes the cast throw std::bad_any_cast.
    return *std::any_cast<std::shared_ptr<ProgramMap>&>(entry);
}

bool Engine::hasProgram(const std::string& name) const {
    return programs().count(name) != 0;
}

std::shared_ptr<platform::Program3D> Engine::getProgram(const std::string& name) const {
    auto& map = programs();
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

// Disposes the program itself, so pointers handed out earlier by getProgram() then refer to a
// disposed program. Unknown names are ignored.
void Engine::deleteProgram(const std::string& name) {
    auto& map = programs();
    auto it = map.find(name);
    if (it == map.end()) return;
    it->second->dispose();
    map.erase(it);
}

// Needs an existing context. The old program of that name goes first, so if creating or uploading
// the new one throws, the name is left unregistered.
std::shared_ptr<platform::Program3D> Engine::registerProgram(const std::string& name,
                                                             const std::vector<uint8_t>& vertexShader,
                                                             const std::vector<uint8_t>& fragmentShader) {
    deleteProgram(name);
    auto program = mContext->createProgram();
    program->upload(vertexShader, fragmentShader);
    programs()[name] = program;
    return program;
}

std::shared_ptr<platform::Program3D> Engine::registerProgramFromSource(const std::string& name,
                                                                       const std::string& vertexShader,
                                                                       const std::string& fragmentShader) {
    deleteProgram(name);
    auto program = RenderSupport::assembleShader(vertexShader, fragmentShader);
    programs()[name] = program;
    return program;
}

// ---- properties ------------------------------------------------------------------------------

bool Engine::contextValid() const { return mContext && !mContext->isDisposed(); }

// Zero until updateViewPort() has run for the first time; after that, the visible part of the
// viewport in whole units.
int Engine::backBufferWidth() const { return mClippedViewPort ? int(mClippedViewPort->width) : 0; }

int Engine::backBufferHeight() const { return mClippedViewPort ? int(mClippedViewPort->height) : 0; }

// Back buffer pixels per stage unit: a viewport 640 wide over a stage 320 wide gives 2, or 4 when
// the native factor is 2.
double Engine::instanceContentScaleFactor() const {
    return mViewPort->width * mNativeStageContentScaleFactor / mStage->stageWidth();
}

void Engine::setAntiAliasing(int value) {
    if (mAntiAliasing == value) return;
    mAntiAliasing = value;
    // The update is forced because the rectangle itself has not changed and would otherwise be
    // skipped. Without a valid context the value waits for initializeGraphicsAPI().
    if (contextValid()) updateViewPort(true);
}

void Engine::setSupportHighResolutions(bool value) {
    if (mSupportHighResolutions == value) return;
    mSupportHighResolutions = value;
    if (contextValid()) updateViewPort(true);
}

void Engine::setEnableErrorChecking(bool value) {
    mEnableErrorChecking = value;
    if (mContext) mContext->setEnableErrorChecking(value);
}

void Engine::setSimulateMultitouch(bool value) {
    mSimulateMultitouch = value;
    // Before the context exists the value is just stored; initialize() hands it to the touch
    // processor.
    if (mContext) mTouchProcessor->setSimulateMultitouch(value);
}

void Engine::setTouchProcessor(std::shared_ptr<TouchProcessor> processor) {
    // Without this check, setting the same processor again would dispose the one that stays in
    // use. The new one must not be null, as advanceTime() uses it unchecked.
    if (processor == mTouchProcessor) return;
    if (mTouchProcessor) mTouchProcessor->dispose();
    mTouchProcessor = std::move(processor);
}

} // namespace vantrel
