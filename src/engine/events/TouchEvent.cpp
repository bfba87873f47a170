/*
 * Answers listeners' queries about the touches on an object and delivers one event along the
 * bubble chains of several touches. The queries filter the shared touch list through
 * Touch::isTouching, so an ancestor of a touch's target also finds that touch. Repeated calls of
 * dispatch share the list of visited objects, which is why one event object has to serve a whole
 * cycle.
 */
#include "engine/events/TouchEvent.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchPhase.h"

namespace vantrel {

namespace {

// Reused by getTouch and interactsWith; empty between calls.
TouchList& scratchTouches() {
    static TouchList touches;
    return touches;
}

} // namespace

TouchEvent::TouchEvent(const std::string& type, std::shared_ptr<const TouchList> touches, bool shiftKey,
                       bool ctrlKey, bool bubbles)
    : Event(type, bubbles), mShiftKey(shiftKey), mCtrlKey(ctrlKey), mTimestamp(-1.0),
      mTouches(touches ? std::move(touches) : std::make_shared<const TouchList>()) {
    setData(mTouches);
    // A timestamp that is still NaN fails the comparison and is passed over; 1.5 and 2.0 give 2.0.
    for (const auto& touch : *mTouches)
        if (touch->timestamp() > mTimestamp) mTimestamp = touch->timestamp();
}

TouchEvent::TouchEvent(const std::string& type, TouchList touches, bool shiftKey, bool ctrlKey, bool bubbles)
    : TouchEvent(type, std::make_shared<const TouchList>(std::move(touches)), shiftKey, ctrlKey, bubbles) {}

void TouchEvent::getTouches(const DisplayObject* target, const std::string& phase, TouchList& result) const {
    for (const auto& touch : *mTouches)
        if (touch->isTouching(target) && (phase.empty() || touch->phase() == phase)) result.push_back(touch);
}

TouchList TouchEvent::getTouches(const DisplayObject* target, const std::string& phase) const {
    TouchList result;
    getTouches(target, phase, result);
    return result;
}

// A negative id takes the earliest match in list order. The result is copied out before the
// scratch list is cleared.
std::shared_ptr<Touch> TouchEvent::getTouch(const DisplayObject* target, const std::string& phase, int id) const {
    TouchList& touches = scratchTouches();
    getTouches(target, phase, touches);
    std::shared_ptr<Touch> found;
    if (!touches.empty()) {
        if (id < 0) {
            found = touches.front();
        } else {
            auto it = std::find_if(touches.begin(), touches.end(), [&](const auto& t) { return t->id() == id; });
            if (it != touches.end()) found = *it;
        }
    }
    // Clearing drops the references, so the static list does not keep touches and their targets
    // alive; it can keep its capacity for the next call.
    touches.clear();
    return found;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const {
    TouchList& touches = scratchTouches();
    getTouches(target, "", touches);
    bool result = false;
    for (auto it = touches.rbegin(); it != touches.rend(); ++it) {
        if ((*it)->phase() != TouchPhase::ENDED) {
            result = true;
            break;
        }
    }
    touches.clear();
    return result;
}

void TouchEvent::dispatch(const std::shared_ptr<const Touch::BubbleChain>& chainPtr) {
    if (!chainPtr || chainPtr->empty()) return;
    // Held for the walk: listeners may change the touch's target or release any of these objects.
    const std::shared_ptr<const Touch::BubbleChain> held = chainPtr;
    const Touch::BubbleChain& chain = *held;
    // A chain that reaches this point has at least one element, so chain[0] exists.
    const size_t chainLength = bubbles() ? chain.size() : 1;
    EventDispatcher* previousTarget = target();
    setTarget(chain[0].get());

    for (size_t i = 0; i < chainLength; ++i) {
        const std::shared_ptr<DisplayObject>& element = chain[i];
        // With the chains [A, P, S] and [B, P, S], the second call reaches only B, because P and S
        // already had the event.
        const bool visited = std::any_of(mVisitedObjects.begin(), mVisitedObjects.end(),
                                         [&](const auto& o) { return o == element; });
        if (visited) continue;
        const bool stopPropagation = element->invokeEvent(this);
        mVisitedObjects.push_back(element);
        // Stopping ends this chain only. Objects further up were not recorded as visited and can
        // still get the event through another touch's chain.
        if (stopPropagation) break;
    }

    setTarget(previousTarget);
}

} // namespace vantrel
