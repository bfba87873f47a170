/*
 * Converts between colours held as four floating-point channels and packed integers of eight bits
 * per channel.
 */
#include "engine/extensions/ColorArgb.h"

namespace vantrel {

namespace {

// A channel as a byte: below 0 is 0, above 1 is 255, otherwise truncated; not a number counts as 0.
uint32_t channelByte(double value) {
    if (value > 1) return 255;
    if (!(value >= 0)) return 0;
    // Truncates instead of rounding: 0.5 gives 127.5 and so 127.
    return static_cast<uint32_t>(value * 255);
}

} // namespace

uint32_t ColorArgb::toRgb() const { return channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue); }

uint32_t ColorArgb::toArgb() const { return channelByte(alpha) << 24 | toRgb(); }

void ColorArgb::fromRgb(uint32_t color) {
    red = ((color >> 16) & 0xFF) / 255.0;
    green = ((color >> 8) & 0xFF) / 255.0;
    blue = (color & 0xFF) / 255.0;
}

void ColorArgb::fromArgb(uint32_t color) {
    // The alpha bits above red do no harm here, because fromRgb masks each channel after shifting:
    // 0x80FF0000 still gives a red of 1.
    fromRgb(color);
    alpha = ((color >> 24) & 0xFF) / 255.0;
}

void ColorArgb::copyFrom(const ColorArgb& argb) {
    red = argb.red;
    green = argb.green;
    blue = argb.blue;
    alpha = argb.alpha;
}

ColorArgb ColorArgb::makeFromRgb(uint32_t color) {
    ColorArgb result;
    result.fromRgb(color);
    return result;
}

ColorArgb ColorArgb::makeFromArgb(uint32_t color) {
    ColorArgb result;
    result.fromArgb(color);
    return result;
}

} // namespace vantrel
