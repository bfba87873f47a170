#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace vantrel::platform {

// One TrueType face read from a font file, drawn through stb_truetype. Lengths in font units
// unless a scale (pixels per font unit, from scaleForSize) is given.
class SystemFont {
public:
    // Null (and a log line) when the file cannot be read or is not a font.
    static std::shared_ptr<SystemFont> load(const std::string& path);
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    const std::string& path() const { return mPath; }
    // Pixels per font unit for a font size in pixels (the em square's size).
    double scaleForSize(double pixels) const;
    int ascent() const { return mAscent; }
    int descent() const { return mDescent; } // negative: below the baseline
    int lineGap() const { return mLineGap; }
    int advance(char32_t codePoint) const;
    int kerning(char32_t first, char32_t second) const;

    // A glyph as coverage (0..255), `width` x `height`, its top-left corner at (left, top) from the
    // pen position on the baseline (y grows downwards). shiftX is the pen's fraction of a pixel.
    struct Coverage {
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> pixels;
    };
    Coverage rasterize(char32_t codePoint, double scale, double shiftX) const;

private:
    SystemFont() = default;

    std::string mPath;
    std::vector<uint8_t> mData;
    std::unique_ptr<stbtt_fontinfo> mInfo;
    int mAscent = 0, mDescent = 0, mLineGap = 0;
};

} // namespace vantrel::platform
