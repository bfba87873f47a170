/*
 * Holds the root of the display tree. Each frame, advanceTime refills one reusable event and
 * broadcasts it; getChildEventListeners then supplies the receivers from the stage's own list of
 * registered objects instead of a walk through the tree. Hit tests fall back from the children to
 * the stage itself, and drawToBitmapData renders the tree once into the back buffer and copies the
 * result out.
 */
#include "engine/display/Stage.h"

#include <algorithm>

#include "engine/core/RenderSupport.h"
#include "engine/errors/Errors.h"
#include "platform/BitmapData.h"
#include "platform/Context3D.h"

namespace vantrel {

Stage::Stage(int width, int height, uint32_t color)
    : mWidth(width), mHeight(height), mColor(color), mEnterFrameEvent(Event::ENTER_FRAME, 0.0, false) {}

Stage::~Stage() = default;

void Stage::advanceTime(double passedTime) {
    mEnterFrameEvent.reset(Event::ENTER_FRAME, false, passedTime);
    broadcastEvent(&mEnterFrameEvent);
}

std::shared_ptr<DisplayObject> Stage::hitTest(const Point& localPoint, bool forTouch) {
    if (forTouch && (!visible() || !touchable())) return nullptr;
    // Both edges are inside: at width 100, x = 100 still counts and x = 100.5 does not.
    if (localPoint.x < 0 || localPoint.x > mWidth || localPoint.y < 0 || localPoint.y > mHeight) return nullptr;
    if (auto target = DisplayObjectContainer::hitTest(localPoint, forTouch)) return target;
    // Yields null when no shared_ptr owns the stage.
    return weak_from_this().lock();
}

std::shared_ptr<platform::BitmapData> Stage::drawToBitmapData(std::shared_ptr<platform::BitmapData> destination) {
    platform::Context3D* context = RenderSupport::context();
    if (!context) throw MissingContextError();
    RenderSupport support;
    if (!destination)
        destination = std::make_shared<platform::BitmapData>(context->backBufferWidth(), context->backBufferHeight(),
                                                             true, 0xFFFFFFFF);
    // A null target selects the back buffer, which is what the copy below reads.
    support.setRenderTarget(nullptr);
    support.setOrthographicProjection(0, 0, mWidth, mHeight);
    RenderSupport::clear(mColor, 1.0);
    render(support, 1.0);
    // Quads still waiting in the batch must be drawn before the copy, or they would be absent from
    // the bitmap.
    support.finishQuadBatch();
    // Copied before present, because the back buffer's content cannot be relied on once it has
    // been presented.
    context->drawToBitmapData(*destination);
    context->present();
    support.dispose();
    return destination;
}

void Stage::addEnterFrameListener(DisplayObject* listener) {
    // The raw pointer serves only for comparison on removal, which works even when the weak
    // pointer has expired; the weak pointer is the one used to reach the object.
    mEnterFrameListeners.push_back({listener, listener->weak_from_this()});
}

void Stage::removeEnterFrameListener(DisplayObject* listener) {
    for (auto it = mEnterFrameListeners.begin(); it != mEnterFrameListeners.end(); ++it) {
        if (it->object == listener) {
            mEnterFrameListeners.erase(it);
            return;
        }
    }
}

void Stage::getChildEventListeners(DisplayObject* object, const std::string& eventType,
                                   std::vector<std::shared_ptr<DisplayObject>>& listeners) {
    if (eventType == Event::ENTER_FRAME && object == this) {
        // Entries of objects that are gone are dropped (they cannot have left through the stage).
        mEnterFrameListeners.erase(std::remove_if(mEnterFrameListeners.begin(), mEnterFrameListeners.end(),
                                                  [](const EnterFrameEntry& e) { return e.weak.expired(); }),
                                   mEnterFrameListeners.end());
        const size_t count = mEnterFrameListeners.size();
        // Locking keeps every receiver alive for as long as the caller holds the list. An object
        // registered twice is appended twice.
        for (size_t i = 0; i < count; ++i)
            if (auto held = mEnterFrameListeners[i].weak.lock()) listeners.push_back(std::move(held));
    } else {
        DisplayObjectContainer::getChildEventListeners(object, eventType, listeners);
    }
}

void Stage::setWidth(double) { throw IllegalOperationError("Cannot set width of stage"); }
void Stage::setHeight(double) { throw IllegalOperationError("Cannot set height of stage"); }
void Stage::setX(double) { throw IllegalOperationError("Cannot set x-coordinate of stage"); }
void Stage::setY(double) { throw IllegalOperationError("Cannot set y-coordinate of stage"); }
void Stage::setScaleX(double) { throw IllegalOperationError("Cannot scale stage"); }
void Stage::setScaleY(double) { throw IllegalOperationError("Cannot scale stage"); }
void Stage::setRotation(double) { throw IllegalOperationError("Cannot rotate stage"); }
void Stage::setSkewX(double) { throw IllegalOperationError("Cannot skew stage"); }
void Stage::setSkewY(double) { throw IllegalOperationError("Cannot skew stage"); }
void Stage::setFilter(std::shared_ptr<FragmentFilter>) {
    throw IllegalOperationError("Cannot add filter to stage. Add it to 'root' instead!");
}

} // namespace vantrel
