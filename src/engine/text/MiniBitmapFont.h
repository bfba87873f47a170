#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include <pugixml.hpp>

namespace vantrel::platform {
class BitmapData;
}

namespace vantrel {

class Texture;

// The engine's own bitmap font "mini": an 8-point pixel font (line height 8, baseline 7) of 191
// glyphs (codes 32 to 126, 161 to 255 and the euro sign) carried in the program. Its glyph page is
// stored as a zlib stream in big-endian 32-bit words; the pixel design lives in
// tools/minifont/glyphs.txt, from which tools/minifont/generate.py writes the data.
class MiniBitmapFont {
public:
    MiniBitmapFont() = delete;

    static constexpr int BITMAP_WIDTH = 128;
    static constexpr int BITMAP_HEIGHT = 64;
    static const uint32_t BITMAP_DATA[];
    static const size_t BITMAP_DATA_LENGTH;
    static const char* const XML_DATA;

    // The glyph page: 128 x 64 pixels, white glyphs on transparent.
    static std::shared_ptr<platform::BitmapData> bitmapData();
    // A new texture of the glyph page on every call (no mipmaps, scale 1, "bgra").
    static std::shared_ptr<Texture> texture();
    // The descriptor, parsed once; the same document every time.
    static const pugi::xml_document& xml();
};

} // namespace vantrel
