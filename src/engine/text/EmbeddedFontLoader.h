#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/text/EmbeddedFonts.h"

namespace vantrel::platform {
class BitmapData;
}

namespace vantrel {

class BitmapFont;

// Reads the bitmap fonts built into the program (EmbeddedFonts.h): for each font a descriptor
// "<file>.xml" and a glyph picture "<file>.png".
class EmbeddedFontLoader {
public:
    EmbeddedFontLoader() = delete;

    // The base names of the embedded fonts in build order (such as "Arial2").
    static std::vector<std::string> fontFiles();
    // The embedded file of that full name ("Arial2.xml"), or null.
    static const EmbeddedFile* find(const std::string& fileName);
    // The parsed descriptor of a font; null (and a log line) when it is missing or not XML.
    static std::shared_ptr<pugi::xml_document> descriptor(const std::string& file);
    // The decoded glyph picture of a font; null (and a log line) when it is missing or unreadable.
    static std::shared_ptr<platform::BitmapData> picture(const std::string& file);
    // A font made from both (the picture's texture with mipmaps, scale 1, "bgra"); null when either
    // is missing. Needs a GPU context.
    static std::shared_ptr<BitmapFont> createFont(const std::string& file);
};

} // namespace vantrel
