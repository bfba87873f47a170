#pragma once
#include "engine/events/Event.h"

namespace vantrel {

// The frame event: its data is the passed time in seconds.
class EnterFrameEvent : public Event {
public:
    static inline const std::string ENTER_FRAME = "enterFrame";

    EnterFrameEvent(const std::string& type, double passedTime, bool bubbles = false)
        : Event(type, bubbles, passedTime) {}

    double passedTime() const {
        const double* value = dataAs<double>();
        return value ? *value : 0.0;
    }
    std::string className() const override { return "EnterFrameEvent"; }
};

} // namespace vantrel
