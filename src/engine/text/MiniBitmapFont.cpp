/*
 * Unpacks the built-in font's compressed glyph page into a bitmap, makes textures from it and
 * parses its descriptor. BitmapFont calls texture and xml when it is given neither a texture nor a
 * descriptor.
 */
#include "engine/text/MiniBitmapFont.h"

#include <stdexcept>
#include <vector>

#include "engine/textures/Texture.h"
#include "platform/BitmapData.h"
#include "platform/Zlib.h"

namespace vantrel {

#include "engine/text/MiniBitmapFontData.inc"

std::shared_ptr<platform::BitmapData> MiniBitmapFont::bitmapData() {
    std::vector<uint8_t> stream;
    stream.reserve(BITMAP_DATA_LENGTH * 4);
    for (size_t i = 0; i < BITMAP_DATA_LENGTH; ++i) {
        const uint32_t word = BITMAP_DATA[i];
        // The highest byte goes first: 0x11223344 adds 11, 22, 33, 44.
        stream.insert(stream.end(), {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)});
    }
    const std::vector<uint8_t> argb = platform::zlibUncompress(stream.data(), stream.size());
    // The pixel loop below reads exactly this many bytes, so a shorter result would be read past
    // its end.
    if (argb.size() != size_t(BITMAP_WIDTH) * BITMAP_HEIGHT * 4)
        throw std::runtime_error("The mini font's glyph page has the wrong size");

    auto bitmap = std::make_shared<platform::BitmapData>(BITMAP_WIDTH, BITMAP_HEIGHT, true, 0);
    uint32_t* pixels = bitmap->data();
    for (size_t i = 0; i < size_t(BITMAP_WIDTH) * BITMAP_HEIGHT; ++i) {
        const uint32_t a = argb[i * 4], r = argb[i * 4 + 1], g = argb[i * 4 + 2], b = argb[i * 4 + 3];
        // Bitmaps hold premultiplied colour.
        pixels[i] = a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
    }
    return bitmap;
}

std::shared_ptr<Texture> MiniBitmapFont::texture() {
    return Texture::fromBitmapData(bitmapData(), false, false, 1, "bgra");
}

const pugi::xml_document& MiniBitmapFont::xml() {
    static pugi::xml_document document;
    // As a static's initializer, the parse runs once, even when threads call together. The
    // document lives on, so nodes taken from it stay valid.
    static const bool loaded = document.load_string(XML_DATA);
    (void)loaded;
    return document;
}

} // namespace vantrel
