#pragma once
#include <string>
#include <vector>

#include "Manifest.h"

namespace vantrel::mediagen {

struct Placement {
    int x = 0;
    int y = 0;
};

struct Packing {
    int width = 0;   // powers of two
    int height = 0;
    std::vector<Placement> places; // in the order of the sizes given
};

// Packs rectangles into rows on a sheet whose sides are powers of two, choosing the smallest
// sheet (then the squarest). `padding` pixels stay free right of and below every rectangle.
// Throws std::runtime_error when they do not fit on a sheet of maxSide x maxSide.
Packing packRectangles(const std::vector<Size>& sizes, int padding, int maxSide = 4096);

// The descriptor of a sheet: a TextureAtlas root with imagePath and one SubTexture per region,
// sorted by name as the loader lists them.
std::string atlasXml(const std::string& imageFile, const std::vector<SubTextureEntry>& textures,
                     const std::vector<Placement>& places);

// Escapes text for an XML attribute value.
std::string xmlEscape(const std::string& text);

} // namespace vantrel::mediagen
