#pragma once
#include "engine/events/Event.h"
#include "engine/geom/Point.h"

namespace vantrel {

// Sent when the native stage changes size: its data is the point (width, height).
class ResizeEvent : public Event {
public:
    static inline const std::string RESIZE = "resize";

    ResizeEvent(const std::string& type, int width, int height, bool bubbles = false)
        : Event(type, bubbles, Point(width, height)) {}

    int width() const {
        const Point* p = dataAs<Point>();
        return p ? static_cast<int>(p->x) : 0;
    }
    int height() const {
        const Point* p = dataAs<Point>();
        return p ? static_cast<int>(p->y) : 0;
    }
    std::string className() const override { return "ResizeEvent"; }
};

} // namespace vantrel
