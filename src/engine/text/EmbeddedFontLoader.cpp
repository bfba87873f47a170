/*
 * Finds font files in the table built into the program and turns a descriptor and its picture into
 * a BitmapFont. Every lookup goes through the table by file name, and a missing or unreadable file
 * is logged and gives null instead of an exception. createFont joins the two readers and uploads
 * the picture as a texture.
 */
#include "engine/text/EmbeddedFontLoader.h"

#include <stdexcept>

#include "engine/text/BitmapFont.h"
#include "engine/textures/Texture.h"
#include "platform/BitmapData.h"
#include "platform/DecodedMedia.h"
#include "platform/Log.h"

namespace vantrel {

namespace {
const std::string kDescriptor = ".xml";
const std::string kPicture = ".png";
} // namespace

// Only descriptors are listed, so a font with two files appears once: "Arial2.xml" gives "Arial2".
// The size test leaves out a file named just ".xml".
std::vector<std::string> EmbeddedFontLoader::fontFiles() {
    size_t count = 0;
    const EmbeddedFile* files = embeddedFonts(count);
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) {
        const std::string name = files[i].name;
        if (name.size() > kDescriptor.size() && name.ends_with(kDescriptor))
            names.push_back(name.substr(0, name.size() - kDescriptor.size()));
    }
    return names;
}

// The comparison is exact, including case and extension. The result points into the built-in
// table, so the caller must not free it.
const EmbeddedFile* EmbeddedFontLoader::find(const std::string& fileName) {
    size_t count = 0;
    const EmbeddedFile* files = embeddedFonts(count);
    for (size_t i = 0; i < count; ++i)
        if (fileName == files[i].name) return &files[i];
    return nullptr;
}

std::shared_ptr<pugi::xml_document> EmbeddedFontLoader::descriptor(const std::string& file) {
    const EmbeddedFile* data = find(file + kDescriptor);
    if (!data) {
        platform::log("[Engine] No embedded font descriptor " + file + kDescriptor);
        return nullptr;
    }
    // Nodes are only handles into their document, so the caller must hold the shared pointer while
    // using them.
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result = document->load_buffer(data->data, data->size);
    if (!result) {
        platform::log("[Engine] The embedded font descriptor " + file + kDescriptor + " is not XML: " +
                      result.description());
        return nullptr;
    }
    return document;
}

std::shared_ptr<platform::BitmapData> EmbeddedFontLoader::picture(const std::string& file) {
    const EmbeddedFile* data = find(file + kPicture);
    if (!data) {
        platform::log("[Engine] No embedded font picture " + file + kPicture);
        return nullptr;
    }
    // Only runtime_error and types derived from it become a log line and null; other exceptions
    // pass through.
    try {
        return platform::DecodedMedia::picture(data->data, data->size);
    } catch (const std::runtime_error& e) {
        platform::log("[Engine] The embedded font picture " + file + kPicture + ": " + e.what());
        return nullptr;
    }
}

std::shared_ptr<BitmapFont> EmbeddedFontLoader::createFont(const std::string& file) {
    // Both files are read before either is checked, so a font lacking both logs both problems.
    auto xml = descriptor(file);
    auto bitmap = picture(file);
    if (!xml || !bitmap) return nullptr;
    auto texture = Texture::fromBitmap(bitmap, true, false, 1, "bgra");
    return std::make_shared<BitmapFont>(texture, *xml, "embedded " + file + kDescriptor);
}

} // namespace vantrel
