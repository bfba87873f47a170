#pragma once
#include <string>

#include "engine/geom/Rectangle.h"
#include "engine/utils/ScaleMode.h"

namespace vantrel {

// Rectangle intersection and fitting. A holder of class-level operations.
struct RectangleUtil {
    RectangleUtil() = delete;

    // The overlap; rectangles that only touch give zero width or height; no overlap gives (0,0,0,0).
    // result may alias rect1 or rect2.
    static Rectangle& intersect(const Rectangle& rect1, const Rectangle& rect2, Rectangle& result);
    static Rectangle intersect(const Rectangle& rect1, const Rectangle& rect2) {
        Rectangle r;
        return intersect(rect1, rect2, r);
    }

    // Scales `rectangle` to fit `into` and centres it there. Throws ArgumentError
    // "Invalid scaleMode: <mode>" for an unknown mode.
    static Rectangle& fit(const Rectangle& rectangle, const Rectangle& into, const std::string& scaleMode,
                          bool pixelPerfect, Rectangle& result);
    static Rectangle fit(const Rectangle& rectangle, const Rectangle& into,
                         const std::string& scaleMode = ScaleMode::SHOW_ALL, bool pixelPerfect = false) {
        Rectangle r;
        return fit(rectangle, into, scaleMode, pixelPerfect, r);
    }

    // The nearest factor that is a whole number or the reciprocal of one (up or down).
    static double nextSuitableScaleFactor(double factor, bool up);
};

} // namespace vantrel
