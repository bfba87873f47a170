#pragma once
#include <string>

#include "Raster.h"

// How well words stand out from what lies behind them: the contrast of two colours' relative
// luminances, as a reader's eye weighs red, green and blue.
namespace vantrel::mediagen {

// The least contrast words keep against the colour behind them.
inline constexpr double kLeastContrast = 3.0;

// A colour's relative luminance: its linear red, green and blue weighted by how bright each looks,
// from 0 (black) to 1 (white).
double relativeLuminance(Rgba c);

// (lighter + 0.05) / (darker + 0.05) of the two luminances: 1 for one colour twice, 21 for black
// on white.
double contrastRatio(Rgba a, Rgba b);

// What is wrong with `words` drawn in `ink` over `ground` (named `where`, "the picture's field"):
// "" when they keep the least contrast, else the pair, its contrast and what to do.
std::string unreadable(const std::string& words, Rgba ink, Rgba ground, const std::string& where);

} // namespace vantrel::mediagen
