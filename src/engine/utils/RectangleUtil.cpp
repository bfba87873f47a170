/*
 * Finds the overlap of two rectangles and scales one rectangle into another with its proportions
 * kept. fit takes one factor from the two side ratios, may round it through
 * nextSuitableScaleFactor, and centres the scaled size. The result is written last, after the
 * inputs have been read, so it may be one of them.
 */
#include "engine/utils/RectangleUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/errors/Errors.h"

namespace vantrel {

Rectangle& RectangleUtil::intersect(const Rectangle& rect1, const Rectangle& rect2, Rectangle& result) {
    double left = std::max(rect1.x, rect2.x);
    double right = std::min(rect1.x + rect1.width, rect2.x + rect2.width);
    double top = std::max(rect1.y, rect2.y);
    double bottom = std::min(rect1.y + rect1.height, rect2.y + rect2.height);
    if (left > right || top > bottom) result.setEmpty();
    else result.setTo(left, top, right - left, bottom - top);
    return result;
}

// Counts the divisor up from 1 until the reciprocal passes the factor. For 0.3, going up stops at
// 3 because 1/4 is no longer above it, giving 1/3, and going down stops at 4, giving 0.25.
double RectangleUtil::nextSuitableScaleFactor(double factor, bool up) {
    if (!(factor > 0)) return factor; // no whole-number reciprocal to find
    double divisor = 1.0;
    if (up) {
        if (factor >= 0.5) return std::ceil(factor);
        while (1.0 / (divisor + 1) > factor) ++divisor;
    } else {
        if (factor >= 1.0) return std::floor(factor);
        while (1.0 / divisor > factor) ++divisor;
    }
    return 1.0 / divisor;
}

Rectangle& RectangleUtil::fit(const Rectangle& rectangle, const Rectangle& into, const std::string& scaleMode,
                              bool pixelPerfect, Rectangle& result) {
    if (!ScaleMode::isValid(scaleMode)) throw ArgumentError("Invalid scaleMode: " + scaleMode);
    double factorX = into.width / rectangle.width;
    double factorY = into.height / rectangle.height;
    double factor = 1.0;
    if (scaleMode == ScaleMode::SHOW_ALL) {
        // For 100x50 into 200x200 the ratios are 2 and 4: the smaller gives 200x100 with
        // everything visible, the larger covers the target with 400x200.
        factor = factorX < factorY ? factorX : factorY;
        if (pixelPerfect) factor = nextSuitableScaleFactor(factor, false);
    } else if (scaleMode == ScaleMode::NO_BORDER) {
        factor = factorX > factorY ? factorX : factorY;
        if (pixelPerfect) factor = nextSuitableScaleFactor(factor, true);
    }
    double width = rectangle.width * factor;
    double height = rectangle.height * factor;
    result.setTo(into.x + (into.width - width) / 2, into.y + (into.height - height) / 2, width, height);
    return result;
}

} // namespace vantrel
