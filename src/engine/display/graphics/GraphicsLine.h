#pragma once

#include <cstdint>
#include <limits>

#include "engine/display/graphics/IGraphicsData.h"

namespace vantrel {

// A line style record; a thickness that is not a number switches the line style off.
class GraphicsLine : public IGraphicsData {
public:
    explicit GraphicsLine(double thickness = std::numeric_limits<double>::quiet_NaN(), int32_t color = 0,
                          double alpha = 1.0)
        : mThickness(thickness), mColor(color), mAlpha(alpha) {}

    double thickness() const { return mThickness; }
    // 0xRRGGBB.
    int32_t color() const { return mColor; }
    double alpha() const { return mAlpha; }

private:
    double mThickness;
    int32_t mColor;
    double mAlpha;
};

} // namespace vantrel
