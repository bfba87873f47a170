#pragma once
#include <limits>
#include <memory>

#include "engine/text/BitmapChar.h"

namespace vantrel {

// One glyph placed by a bitmap font's layout: the top-left corner of its image in the layout box
// and the factor it is drawn at. Records belong to the font that made them and are reused.
struct CharLocation {
    explicit CharLocation(std::shared_ptr<BitmapChar> glyph) : bitmapChar(std::move(glyph)) {}

    std::shared_ptr<BitmapChar> bitmapChar;
    double scale = std::numeric_limits<double>::quiet_NaN();
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
};

} // namespace vantrel
