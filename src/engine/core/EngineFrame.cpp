// The engine object's frame loop, viewport and native input handlers.
#include <cmath>
#include <exception>
#include <string>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/core/StatsDisplay.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/events/TouchProcessor.h"
#include "platform/Log.h"
#include "platform/NativeStage.h"
#include "platform/Platform.h"
#include "platform/Stage3D.h"

namespace vantrel {

// With a shared context the native event does nothing, and the owner of the context calls
// nextFrame() or render() itself. A stopped engine that still renders redraws the stage without
// advancing time.
void Engine::onEnterFrame(platform::NativeEvent&) {
    if (mShareContext) return;
    if (mStarted)
        nextFrame();
    else if (mRendering && mDrawing)
        render();
}

void Engine::nextFrame() {
    const double now = platform::getTimer() / 1000.0;
    // Seconds since the previous frame, passed on without an upper limit: timer values 2000 and
    // 2020 give 0.02, and a long stall gives one large step.
    const double passedTime = now - mLastFrameTimestamp;
    mLastFrameTimestamp = now;
    advanceTime(passedTime);
    if (mDrawing) {
        render();
    } else if (contextValid()) {
        // Nothing is drawn, but the back buffer follows the viewport as it would: what is drawn into
        // a render texture meanwhile returns to a back buffer of the right size.
        makeCurrent();
        updateViewPort();
    }
}

// Touches go first, so their effects are in place when the stage and then the default juggler
// advance. Called directly, this steps the engine by a chosen time and leaves the frame timestamp
// alone.
void Engine::advanceTime(double passedTime) {
    makeCurrent();
    mTouchProcessor->advanceTime(passedTime);
    mStage->advanceTime(passedTime);
    mJuggler->advanceTime(passedTime);
}

void Engine::render() {
    if (!contextValid()) return;
    makeCurrent();
    // Must precede the projection below, which reads mClippedViewPort.
    updateViewPort();
    updateNativeOverlay();
    mSupport->nextFrame();
    // A frame starts unclipped, whatever a frame before it left pushed.
    mSupport->clearClipRects();
    // With a shared context, clearing and presenting are left to its owner, so this stage is drawn
    // over what is already there.
    if (!mShareContext) RenderSupport::clear(mStage->color(), 1.0);

    const double scaleX = mViewPort->width / mStage->stageWidth();
    const double scaleY = mViewPort->height / mStage->stageHeight();
    mContext->setDepthTest(false, platform::CompareMode::Always);
    mContext->setCulling(platform::TriangleFace::None);
    mSupport->setRenderTarget(nullptr);
    // A viewport starting left of or above the native stage has its hidden part cut off. With x =
    // -100, width 800 and a stage 400 wide, scaleX is 2: the projection starts at 50 and spans 700
    // / 2 = 350 units.
    mSupport->setOrthographicProjection(mViewPort->x < 0 ? -mViewPort->x / scaleX : 0.0,
                                        mViewPort->y < 0 ? -mViewPort->y / scaleY : 0.0,
                                        mClippedViewPort->width / scaleX, mClippedViewPort->height / scaleY);
    try {
        mStage->render(*mSupport, 1.0);
    } catch (const std::exception& e) {
        renderFailed(e.what());
    } catch (...) {
        renderFailed("unknown exception");
    }
    // Flushes the quads still collected, so they reach the picture before present() and the draw
    // count is read after them. The overlay was drawn already and shows this count in a later
    // frame.
    mSupport->finishQuadBatch();
    if (mStatsDisplay) mStatsDisplay->setDrawCount(mSupport->drawCount());
    if (!mShareContext) mContext->present();
}

void Engine::renderFailed(const std::string& what) {
    // The frame is still shown (what was drawn before the error); nothing the failed object pushed
    // stays for the frames after it.
    platform::log("[Engine] Error while rendering: " + what);
    mSupport->clearClipRects();
    mSupport->setRenderTarget(nullptr);
    mSupport->resetMatrix();
    mSupport->setBlendMode(BlendMode::NORMAL);
}

// Brings the surface and back buffer in line with the viewport. The force flag is for changes the
// comparison cannot see, such as a new context or another anti-aliasing value.
void Engine::updateViewPort(bool forceUpdate) {
    const Rectangle& vp = *mViewPort;
    if (!forceUpdate && mPreviousViewPort.width == vp.width && mPreviousViewPort.height == vp.height &&
        mPreviousViewPort.x == vp.x && mPreviousViewPort.y == vp.y)
        return;
    // The numbers are copied because callers change the live rectangle in place; keeping a pointer
    // would hide the change.
    mPreviousViewPort.setTo(vp.x, vp.y, vp.width, vp.height);
    mClippedViewPort = std::make_shared<Rectangle>(
        vp.intersection(Rectangle(0, 0, mNativeStage->stageWidth(), mNativeStage->stageHeight())));
    // The clipped rectangle is still needed for drawing, but the position and back buffer of a
    // shared surface are not touched.
    if (mShareContext) return;
    // Shrinks the buffer before the surface moves, so the old size is never combined with the new
    // position.
    if (mProfile == "baselineConstrained") configureBackBuffer(32, 32, mAntiAliasing, false);
    mStage3D->x = mClippedViewPort->x;
    mStage3D->y = mClippedViewPort->y;
    configureBackBuffer(int(mClippedViewPort->width), int(mClippedViewPort->height), mAntiAliasing, false,
                        mSupportHighResolutions);
    // Feeds instanceContentScaleFactor(), so it must follow the high-resolution setting the buffer
    // was configured with.
    mNativeStageContentScaleFactor = mSupportHighResolutions ? mNativeStage->contentsScaleFactor : 1.0;
}

void Engine::configureBackBuffer(int width, int height, int antiAlias, bool enableDepthAndStencil,
                                 bool wantsBestResolution) {
    mContext->configureBackBuffer(width, height, antiAlias, enableDepthAndStencil, wantsBestResolution);
}

// Gives native content on the overlay the stage's coordinates, by the same offset and scale as the
// picture.
void Engine::updateNativeOverlay() {
    mNativeOverlay->x = mViewPort->x;
    mNativeOverlay->y = mViewPort->y;
    mNativeOverlay->scaleX = mViewPort->width / mStage->stageWidth();
    mNativeOverlay->scaleY = mViewPort->height / mStage->stageHeight();
}

std::vector<std::string> Engine::touchEventTypes() {
    std::vector<std::string> types;
    const bool multitouch = multitouchEnabled();
    if (multitouch) types = {"touchBegin", "touchMove", "touchEnd"};
    // Mouse events are used when multitouch is off, and in addition to touches where there is a
    // cursor.
    if (!multitouch || platform::Platform::current().supportsCursor) {
        types.push_back("mouseDown");
        types.push_back("mouseMove");
        types.push_back("mouseUp");
    }
    return types;
}

void Engine::onTouch(platform::NativeEvent& event) {
    if (!mStarted) return;
    double x, y, pressure = 1.0, width = 1.0, height = 1.0;
    int id = 0;
    if (auto* mouse = dynamic_cast<platform::NativeMouseEvent*>(&event)) {
        x = mouse->stageX;
        y = mouse->stageY;
        if (event.type == "mouseDown")
            mLeftMouseDown = true;
        else if (event.type == "mouseUp")
            mLeftMouseDown = false;
    } else if (auto* touch = dynamic_cast<platform::NativeTouchEvent*>(&event)) {
        // Where a cursor exists the mouse events are listened to as well and stand for the primary
        // touch, so taking both would count one finger twice.
        if (platform::Platform::current().supportsCursor && touch->isPrimaryTouchPoint) return;
        x = touch->stageX;
        y = touch->stageY;
        id = touch->touchPointID;
        pressure = touch->pressure;
        width = touch->sizeX;
        height = touch->sizeY;
    } else {
        return;
    }

    std::string phase;
    if (event.type == "touchBegin" || event.type == "mouseDown")
        phase = TouchPhase::BEGAN;
    else if (event.type == "touchMove")
        phase = TouchPhase::MOVED;
    else if (event.type == "touchEnd" || event.type == "mouseUp")
        phase = TouchPhase::ENDED;
    else if (event.type == "mouseMove")
        phase = mLeftMouseDown ? TouchPhase::MOVED : TouchPhase::HOVER;
    else
        return;

    const Rectangle& vp = *mViewPort;
    // From native to stage coordinates: with the viewport at x = 100, 800 wide, and a stage 400
    // wide, a native x of 500 becomes 400 * 400 / 800 = 200.
    x = mStage->stageWidth() * (x - vp.x) / vp.width;
    y = mStage->stageHeight() * (y - vp.y) / vp.height;
    mTouchProcessor->enqueue(id, phase, x, y, pressure, width, height);
    // Unlike a finger, the mouse is still there after its release, so a hover follows the end at
    // the same point.
    if (event.type == "mouseUp") mTouchProcessor->enqueue(id, TouchPhase::HOVER, x, y);
}

void Engine::onKey(platform::NativeEvent& event) {
    if (!mStarted) return;
    auto* key = dynamic_cast<platform::NativeKeyboardEvent*>(&event);
    if (!key) return;
    KeyboardEvent keyEvent(event.type, key->charCode, key->keyCode, key->keyLocation, key->ctrlKey, key->altKey,
                           key->shiftKey);
    makeCurrent();
    mStage->broadcastEvent(&keyEvent);
    // Carries a listener's veto back to the native event, so the platform's own reaction to the
    // key is prevented too.
    if (keyEvent.isDefaultPrevented()) key->preventDefault();
}

// Just reports the new native size; neither the viewport nor the stage size changes unless a
// listener changes them.
void Engine::onResize(platform::NativeEvent&) {
    ResizeEvent resize(Event::RESIZE, mNativeStage->stageWidth(), mNativeStage->stageHeight());
    mStage->dispatchEvent(&resize);
}

bool Engine::showStats() const { return mStatsDisplay && mStatsDisplay->parent(); }

void Engine::setShowStats(bool value) {
    // Past this check, hiding implies that the overlay is on the stage, so the pointer below is
    // not null.
    if (value == showStats()) return;
    if (!value) {
        mStatsDisplay->removeFromParent();
    } else if (mStatsDisplay) {
        // An overlay shown again keeps the position and scale it had.
        mStage->addChild(mStatsDisplay);
    } else {
        showStatsAt("left", "top", 1);
    }
}

void Engine::showStatsAt(const std::string& hAlign, const std::string& vAlign, double scale) {
    if (!mContext) {
        // Once the root exists, with these arguments.
        mPendingStatsPlacement = StatsPlacement{hAlign, vAlign, scale};
        // A further call before the root exists replaces the stored placement, so the last one
        // counts.
        addEventListener(Event::ROOT_CREATED, EventListener(this, &Engine::onRootCreatedShowStats));
        return;
    }
    if (!mStatsDisplay) {
        mStatsDisplay = std::make_shared<StatsDisplay>();
        mStatsDisplay->setTouchable(false);
        mStage->addChild(mStatsDisplay);
    }
    const int stageWidth = mStage->stageWidth(), stageHeight = mStage->stageHeight();
    mStatsDisplay->setScaleX(scale);
    mStatsDisplay->setScaleY(scale);
    // Measured after scaling, since alignment needs the size as shown. On a stage 320 wide, an
    // overlay 51 wide goes to x = 269 on the right, or to 134 in the middle, where 134.5 is cut to
    // a whole number.
    const double width = mStatsDisplay->width(), height = mStatsDisplay->height();
    if (hAlign == "left") mStatsDisplay->setX(0);
    else if (hAlign == "right") mStatsDisplay->setX(stageWidth - width);
    else mStatsDisplay->setX(static_cast<int>((stageWidth - width) / 2));
    if (vAlign == "top") mStatsDisplay->setY(0);
    else if (vAlign == "bottom") mStatsDisplay->setY(stageHeight - height);
    else mStatsDisplay->setY(static_cast<int>((stageHeight - height) / 2));
}

void Engine::onRootCreatedShowStats() {
    // Removed first, so the placement is applied once.
    removeEventListener(Event::ROOT_CREATED, EventListener(this, &Engine::onRootCreatedShowStats));
    const StatsPlacement placement = mPendingStatsPlacement;
    showStatsAt(placement.hAlign, placement.vAlign, placement.scale);
}

void Engine::onMouseLeave(platform::NativeEvent&) { mTouchProcessor->enqueueMouseLeftStage(); }

} // namespace vantrel
