#pragma once
#include <cstdint>

namespace vantrel {

// A colour of four floating-point channels, nominally 0 to 1. Channels may leave that range (a
// particle's colour drifts through its life); the integer forms clamp them.
class ColorArgb {
public:
    explicit ColorArgb(double red = 0, double green = 0, double blue = 0, double alpha = 0)
        : red(red), green(green), blue(blue), alpha(alpha) {}
    virtual ~ColorArgb() = default;

    // 0xRRGGBB of the clamped channels.
    virtual uint32_t toRgb() const;
    // 0xAARRGGBB of the clamped channels.
    virtual uint32_t toArgb() const;
    // Red, green and blue from 0xRRGGBB; alpha stays as it was.
    virtual void fromRgb(uint32_t color);
    virtual void fromArgb(uint32_t color);
    virtual void copyFrom(const ColorArgb& argb);

    // A new colour (all channels 0) with the instance operation of the same name applied.
    static ColorArgb makeFromRgb(uint32_t color);
    static ColorArgb makeFromArgb(uint32_t color);

    double red, green, blue, alpha;
};

} // namespace vantrel
