/*
 * Judges whether words in one colour can be read on another. `unreadable` compares the luminances
 * of ink and ground through `contrastRatio` and returns either an empty string or a message naming
 * both colours.
 */
#include "Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Palette.h"

namespace vantrel::mediagen {

namespace {

double linearChannel(uint8_t value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// "red (220, 30, 30)": the palette's word for the colour when it is one of the palette's.
std::string describeColour(Rgba c) {
    const std::string word = paletteWordOf(c);
    return (word.empty() ? "" : word + " ") + "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " +
           std::to_string(c.b) + ")";
}

} // namespace

double relativeLuminance(Rgba c) {
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

double contrastRatio(Rgba a, Rgba b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The added 0.05 keeps the divisor above zero when the darker colour is black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string unreadable(const std::string& words, Rgba ink, Rgba ground, const std::string& where) {
    const double ratio = contrastRatio(ink, ground);
    if (ratio >= kLeastContrast) return {};
    char shown[16];
    // Cut down, not rounded: 2.996 shows as 2.99, where rounding would print 3.00 and seem to meet
    // the limit it misses.
    std::snprintf(shown, sizeof shown, "%.2f", std::floor(ratio * 100) / 100);
    return "\"" + words + "\" in " + describeColour(ink) + " on " + where + " " + describeColour(ground) +
           " cannot be read: their contrast is " + shown + ":1, and words need 3:1; give the words or what lies behind them " +
           "another colour";
}

} // namespace vantrel::mediagen
