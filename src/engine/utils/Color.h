/*
 * Packs colour components into 32-bit integers and takes them apart again, with blue in the lowest
 * byte, then green, red and alpha. It keeps no state, and its functions can be used in constant
 * expressions.
 */
#pragma once
#include <cstdint>

namespace vantrel {

// Colour packing and named colours (0xRRGGBB). A holder of constants: never instantiated.
struct Color {
    Color() = delete;

    // The top byte of these constants is zero, so getAlpha gives 0 for them.
    static constexpr uint32_t WHITE = 0xFFFFFF;
    static constexpr uint32_t SILVER = 0xC0C0C0;
    static constexpr uint32_t GRAY = 0x808080;
    static constexpr uint32_t BLACK = 0x000000;
    static constexpr uint32_t RED = 0xFF0000;
    static constexpr uint32_t MAROON = 0x800000;
    static constexpr uint32_t YELLOW = 0xFFFF00;
    static constexpr uint32_t OLIVE = 0x808000;
    static constexpr uint32_t LIME = 0x00FF00;
    static constexpr uint32_t GREEN = 0x008000;
    static constexpr uint32_t AQUA = 0x00FFFF;
    static constexpr uint32_t TEAL = 0x008080;
    static constexpr uint32_t BLUE = 0x0000FF;
    static constexpr uint32_t NAVY = 0x000080;
    static constexpr uint32_t FUCHSIA = 0xFF00FF;
    static constexpr uint32_t PURPLE = 0x800080;

    // Shifts the wanted byte to the bottom and masks off the rest: getGreen(0x808000) gives 0x8080
    // & 0xFF = 128.
    static constexpr int getAlpha(uint32_t color) { return static_cast<int>((color >> 24) & 0xFF); }
    static constexpr int getRed(uint32_t color) { return static_cast<int>((color >> 16) & 0xFF); }
    static constexpr int getGreen(uint32_t color) { return static_cast<int>((color >> 8) & 0xFF); }
    static constexpr int getBlue(uint32_t color) { return static_cast<int>(color & 0xFF); }

    // Components are not masked: values above 255 spill into the neighbouring component.
    static constexpr uint32_t rgb(int red, int green, int blue) {
        // For example, rgb(0, 256, 0) gives 0x010000, a red of 1.
        return (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
    }
    static constexpr uint32_t argb(int alpha, int red, int green, int blue) {
        // The casts come before the shifts because 255 << 24 does not fit a signed 32-bit int.
        return (static_cast<uint32_t>(alpha) << 24) | (static_cast<uint32_t>(red) << 16) |
               (static_cast<uint32_t>(green) << 8) | static_cast<uint32_t>(blue);
    }
};

} // namespace vantrel
