#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Raster.h"

namespace vantrel::mediagen {

struct BakedFont {
    std::string xml;            // bitmap-font descriptor (root element "font")
    std::vector<uint8_t> png;   // the glyph page: white glyphs, coverage in alpha
    std::vector<std::string> missing; // characters no face of the list has
};

// Renders the printable ASCII characters of the font's faces at its pixel size into one page
// and writes the descriptor: info face/size/smooth, common lineHeight/base/scaleW/scaleH/pages,
// the page file <file>.png, one char per glyph and the face's kerning pairs. Face paths that
// are not absolute are taken below `fontDir`. Throws std::runtime_error on unusable faces.
BakedFont bakeFont(const FontEntry& font, FontLibrary& fonts, const std::filesystem::path& fontDir,
                   std::vector<std::string>& facesRead);

// A C++ source defining embeddedFonts() over the given files (name, bytes), in that order.
std::string embeddedFontsSource(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);

} // namespace vantrel::mediagen
