/*
 * Reads a whole font file into memory and answers metric and glyph queries on it through
 * stb_truetype. Only load() creates instances, and it returns one only after the parser has
 * accepted the data, so the other methods use mInfo without checking it.
 */
#include "platform/SystemFont.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "platform/Log.h"

namespace vantrel::platform {

std::shared_ptr<SystemFont> SystemFont::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("[Platform] Cannot read the font file " + path);
        return nullptr;
    }
    std::shared_ptr<SystemFont> font(new SystemFont());
    font->mPath = path;
    // stb_truetype keeps a pointer into these bytes rather than a copy, so mData must stay
    // unchanged for as long as mInfo is used.
    font->mData.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font->mInfo = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(font->mData.data(), 0);
    if (font->mData.empty() || offset < 0 || !stbtt_InitFont(font->mInfo.get(), font->mData.data(), offset)) {
        log("[Platform] Not a TrueType font: " + path);
        return nullptr;
    }
    stbtt_GetFontVMetrics(font->mInfo.get(), &font->mAscent, &font->mDescent, &font->mLineGap);
    return font;
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
SystemFont::~SystemFont() = default;

double SystemFont::scaleForSize(double pixels) const {
    return stbtt_ScaleForMappingEmToPixels(mInfo.get(), float(pixels));
}

int SystemFont::advance(char32_t codePoint) const {
    int advance = 0, leftBearing = 0;
    stbtt_GetCodepointHMetrics(mInfo.get(), int(codePoint), &advance, &leftBearing);
    return advance;
}

int SystemFont::kerning(char32_t first, char32_t second) const {
    return stbtt_GetCodepointKernAdvance(mInfo.get(), int(first), int(second));
}

SystemFont::Coverage SystemFont::rasterize(char32_t codePoint, double scale, double shiftX) const {
    Coverage out;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const float s = float(scale);
    stbtt_GetCodepointBitmapBoxSubpixel(mInfo.get(), int(codePoint), s, s, float(shiftX), 0.0f, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, has an empty box and yields a Coverage with no pixels.
    if (x1 <= x0 || y1 <= y0) return out;
    out.left = x0;
    out.top = y0;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    stbtt_MakeCodepointBitmapSubpixel(mInfo.get(), out.pixels.data(), out.width, out.height, out.width, s, s,
                                      float(shiftX), 0.0f, int(codePoint));
    return out;
}

} // namespace vantrel::platform
