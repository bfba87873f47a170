#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"

namespace vantrel {

class DisplayObject;

// The "touch" event: carries the touch processor's list of current touches (not a copy) to the
// objects under them. Listeners ask it for the touches on themselves:
//
//     if (auto touch = event->getTouch(this, TouchPhase::ENDED)) { ... touch->globalX() ... }
//
// One event serves one processing cycle: every object receives it at most once, however many
// touch chains it lies in. Like every event, it must not be kept beyond the listener call.
class TouchEvent : public Event {
public:
    static inline const std::string TOUCH = "touch";

    // The event reads the list as it is at the time of each query.
    TouchEvent(const std::string& type, std::shared_ptr<const TouchList> touches, bool shiftKey = false,
               bool ctrlKey = false, bool bubbles = true);
    // The same over a private copy of the list.
    TouchEvent(const std::string& type, TouchList touches, bool shiftKey = false, bool ctrlKey = false,
               bool bubbles = true);

    // Appends to result every touch on target (the target or an ancestor of the touch's target), in
    // the list's order, with that phase when a phase is given ("" = any phase).
    void getTouches(const DisplayObject* target, const std::string& phase, TouchList& result) const;
    TouchList getTouches(const DisplayObject* target, const std::string& phase = "") const;
    // The first touch on target (with that phase, with that id when id >= 0), or null.
    std::shared_ptr<Touch> getTouch(const DisplayObject* target, const std::string& phase = "", int id = -1) const;
    // Whether a touch on target is in any phase but "ended".
    bool interactsWith(const DisplayObject* target) const;

    // Engine-internal: delivers the event along one chain (only element 0 when it does not bubble),
    // skipping objects that already received it; the event's target is restored afterwards.
    void dispatch(const std::shared_ptr<const Touch::BubbleChain>& chain);

    // The newest timestamp among the touches, -1 without touches.
    double timestamp() const { return mTimestamp; }
    // A copy of the list.
    TouchList touches() const { return *mTouches; }
    bool shiftKey() const { return mShiftKey; }
    bool ctrlKey() const { return mCtrlKey; }
    std::string className() const override { return "TouchEvent"; }

private:
    bool mShiftKey;
    bool mCtrlKey;
    double mTimestamp;
    std::shared_ptr<const TouchList> mTouches;
    // Held until the event goes, so that identity checks never meet a reused address.
    std::vector<std::shared_ptr<DisplayObject>> mVisitedObjects;
};

} // namespace vantrel
