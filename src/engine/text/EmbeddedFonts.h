#pragma once
#include <cstddef>

namespace vantrel {

// A file built into the program.
struct EmbeddedFile {
    const char* name;           // file name, such as "Arial2.xml" or "Arial2.png"
    const unsigned char* data;  // its bytes; a 0 byte follows them (not counted in size)
    size_t size;
};

// The bitmap fonts rendered at build time (media/manifest/fonts.json): for each font its
// descriptor "<file>.xml" and then its glyph page "<file>.png", in the manifest's order.
const EmbeddedFile* embeddedFonts(size_t& count);

} // namespace vantrel
