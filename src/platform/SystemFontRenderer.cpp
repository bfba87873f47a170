/*
 * Turns UTF-8 text into measured lines and then blends their glyphs into a bitmap. layout() picks
 * a face, splits the text at line breaks, wraps each paragraph and records the scale and line
 * metrics; draw() takes that result and positions every glyph from it, so both should be given the
 * same format. Faces are loaded on demand and kept in a cache shared by all later layouts of the
 * same renderer.
 */
#include "platform/SystemFontRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/BitmapData.h"
#include "platform/Utf8.h"

namespace vantrel::platform {

namespace {

enum class Family { Sans, Serif, Mono };

struct FamilyName {
    const char* name;
    Family family;
};

const FamilyName kNames[] = {
    {"verdana", Family::Sans},        {"arial", Family::Sans},          {"helvetica", Family::Sans},
    {"tahoma", Family::Sans},         {"_sans", Family::Sans},          {"sans-serif", Family::Sans},
    {"dejavu sans", Family::Sans},    {"times", Family::Serif},         {"times new roman", Family::Serif},
    {"georgia", Family::Serif},       {"_serif", Family::Serif},        {"serif", Family::Serif},
    {"dejavu serif", Family::Serif},  {"courier", Family::Mono},        {"courier new", Family::Mono},
    {"_typewriter", Family::Mono},    {"monospace", Family::Mono},      {"dejavu sans mono", Family::Mono},
};

const char* fileOf(Family family, bool bold) {
    switch (family) {
    case Family::Serif: return bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf";
    case Family::Mono: return bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf";
    default: return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    }
}

std::string lower(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Italic glyphs lean by this much of their height above the baseline.
constexpr double kSlant = 0.2;

// Blends one colour over a pixel, channel by channel, with coverage as the opacity; the result's
// alpha is mixed towards 255. Black at coverage 128 over opaque white gives 0 + (255 * 127 + 127)
// / 255 = 127 in each colour channel and 128 + 127 = 255 in alpha. Coverage 255 replaces the pixel
// entirely.
uint32_t over(uint32_t dst, uint32_t color, unsigned coverage) {
    if (coverage == 0) return dst;
    const unsigned a = coverage;
    const unsigned inv = 255 - a;
    auto mix = [&](int shift, unsigned src) {
        const unsigned d = (dst >> shift) & 0xFF;
        return (std::min(255u, (src * a + 127) / 255 + (d * inv + 127) / 255)) << shift;
    };
    return mix(24, 255) | mix(16, (color >> 16) & 0xFF) | mix(8, (color >> 8) & 0xFF) | mix(0, color & 0xFF);
}

} // namespace

SystemFontRenderer& SystemFontRenderer::shared() {
    static SystemFontRenderer renderer;
    return renderer;
}

SystemFontRenderer::SystemFontRenderer() : mFontDirectory("/usr/share/fonts/truetype/dejavu") {}

void SystemFontRenderer::setFontDirectory(std::string directory) {
    if (directory == mFontDirectory) return;
    mFontDirectory = std::move(directory);
    // The cache is keyed by file name without the directory, so faces from the old directory would
    // otherwise still be returned.
    mFaces.clear();
}

std::shared_ptr<SystemFont> SystemFontRenderer::face(const std::string& name, bool bold, bool deviceFonts) {
    const std::string key = lower(name);
    const FamilyName* found = nullptr;
    for (const auto& n : kNames)
        if (key == n.name) found = &n;
    if (!found && !deviceFonts) return nullptr;
    const std::string file = fileOf(found ? found->family : Family::Sans, bold);
    auto it = mFaces.find(file);
    // A failed load is cached as null too, so an unreadable file is tried and logged once rather
    // than at every layout, until the directory changes.
    if (it == mFaces.end()) it = mFaces.emplace(file, SystemFont::load(mFontDirectory + "/" + file)).first;
    return it->second;
}

// Adds up advances in font units and scales the sum once. Kerning counts only between two
// characters inside the range, because the first character of a line has no neighbour to its left.
double SystemFontRenderer::lineWidth(const SystemFont& font, double scale, const std::u32string& text, size_t begin,
                                     size_t end, bool kerning) const {
    while (end > begin && isSpace(text[end - 1])) --end;
    double units = 0;
    for (size_t i = begin; i < end; ++i) {
        if (kerning && i > begin) units += font.kerning(text[i - 1], text[i]);
        units += font.advance(text[i]);
    }
    return units * scale;
}

SystemFontRenderer::TextLayout SystemFontRenderer::layout(const std::string& text, const NativeTextFormat& format,
                                                          double wrapWidth, bool deviceFonts) {
    TextLayout out;
    const std::u32string chars = utf8ToCodePoints(text);
    out.font = face(format.font, format.bold, deviceFonts);
    // Written as a negated comparison so that a NaN size is rejected as well. Clearing the font is
    // what makes draw() return at once for such a layout.
    if (!out.font || chars.empty() || !(format.size > 0)) {
        out.font = nullptr;
        return out;
    }
    const SystemFont& font = *out.font;
    out.scale = font.scaleForSize(format.size);
    out.ascent = font.ascent() * out.scale;
    // The descent is negative, so subtracting it adds to the height: ascent 1500, descent -500 and
    // gap 100 make a step of 2100 units.
    out.lineStep = (font.ascent() - font.descent() + font.lineGap()) * out.scale;

    // Paragraphs end at line breaks; each is wrapped on its own.
    size_t start = 0;
    while (start <= chars.size()) {
        // Two breaks in a row leave start equal to end; the loop below then still pushes one empty
        // line, which keeps the blank line visible.
        size_t end = start;
        while (end < chars.size() && !isBreak(chars[end])) ++end;
        // Wrap [start, end).
        size_t lineStart = start;
        while (true) {
            size_t lineEnd = end;
            if (wrapWidth > 0 && lineWidth(font, out.scale, chars, lineStart, end, format.kerning) > wrapWidth) {
                // The longest head that fits, preferably ending after a space.
                size_t fit = lineStart;
                size_t lastSpace = std::u32string::npos;
                for (size_t i = lineStart; i < end; ++i) {
                    // A space never ends the search, so spaces at the wrap point stay on the line
                    // they follow, even past the edge. With room for five equal-width characters,
                    // "ab cd ef" breaks at the "e" and gives "ab cd " and "ef".
                    if (lineWidth(font, out.scale, chars, lineStart, i + 1, format.kerning) > wrapWidth &&
                        !isSpace(chars[i]))
                        break;
                    fit = i + 1;
                    if (isSpace(chars[i])) lastSpace = i;
                }
                if (lastSpace != std::u32string::npos) lineEnd = lastSpace + 1;
                else lineEnd = std::max(fit, lineStart + 1); // at least one character per line
            }
            Line line;
            line.text = chars.substr(lineStart, lineEnd - lineStart);
            line.width = lineWidth(font, out.scale, chars, lineStart, lineEnd, format.kerning);
            out.width = std::max(out.width, line.width);
            out.lines.push_back(std::move(line));
            if (lineEnd >= end) break;
            lineStart = lineEnd;
        }
        if (end >= chars.size()) break;
        // A "\r\n" pair is skipped as one break: in "a\r\nb" the first paragraph ends at 1 and the
        // next starts at 3.
        start = end + ((chars[end] == U'\r' && end + 1 < chars.size() && chars[end + 1] == U'\n') ? 2 : 1);
        if (start == chars.size()) {
            out.lines.push_back(Line{}); // a break at the very end starts an empty last line
            break;
        }
    }
    const double lineHeight = (font.ascent() - font.descent()) * out.scale;
    // There is one line gap fewer than there are lines. Non-empty text has pushed at least one
    // line by now, so the subtraction cannot wrap around.
    out.height = double(out.lines.size()) * lineHeight + double(out.lines.size() - 1) * font.lineGap() * out.scale;
    return out;
}

void SystemFontRenderer::draw(const TextLayout& layout, const NativeTextFormat& format, double boxWidth,
                              BitmapData& target, double tx, double ty) const {
    if (!layout.font) return;
    const SystemFont& font = *layout.font;
    const uint32_t color = format.color & 0xFFFFFF;
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const Line& line = layout.lines[li];
        // Any alignment other than "center" or "right" keeps this left inset. A 40-pixel line in a
        // 100-pixel box starts at 2, 30 when centred, or 58 when right-aligned.
        double x = 2;
        if (format.align == "center") x = (boxWidth - line.width) / 2;
        else if (format.align == "right") x = boxWidth - 2 - line.width;
        x += tx;
        // The baseline is rounded to a whole pixel once per line, so all its glyphs sit on the
        // same row; only horizontal positions keep a fraction.
        const int baseline = int(std::lround(ty + 2 + layout.ascent + double(li) * layout.lineStep));
        double pen = x;
        for (size_t i = 0; i < line.text.size(); ++i) {
            const char32_t c = line.text[i];
            if (format.kerning && i > 0) pen += font.kerning(line.text[i - 1], c) * layout.scale;
            if (!isSpace(c)) {
                // The pen splits into a whole column and a fraction for the rasterizer: 10.75
                // gives column 10 and shift 0.75. Using floor keeps the fraction from going
                // negative when the pen is left of 0.
                const double whole = std::floor(pen);
                const SystemFont::Coverage g = font.rasterize(c, layout.scale, pen - whole);
                for (int row = 0; row < g.height; ++row) {
                    const int y = baseline + g.top + row;
                    // Rows above the baseline have a negative g.top + row and move right, those
                    // below move left: 10 rows above shifts by 2 pixels, 5 below by -1. The
                    // advance is not affected.
                    const int lean = format.italic ? int(std::lround(-(g.top + row) * kSlant)) : 0;
                    for (int col = 0; col < g.width; ++col) {
                        const int px = int(whole) + g.left + col + lean;
                        const unsigned cov = g.pixels[size_t(row) * size_t(g.width) + size_t(col)];
                        if (cov) target.setPixel32(px, y, over(target.getPixel32(px, y), color, cov));
                    }
                }
            }
            pen += font.advance(c) * layout.scale;
        }
        if (format.underline && line.width > 0) {
            const int thickness = std::max(1, int(std::lround(format.size / 16)));
            // Thickness and distance grow with the font size but stay at least one pixel: size 32
            // gives 2 rows starting 3 below the baseline, size 12 gives 1 row starting 1 below.
            const int top = baseline + std::max(1, int(std::lround(format.size * 0.1)));
            for (int y = top; y < top + thickness; ++y)
                for (int px = int(std::floor(x)); px < int(std::ceil(x + line.width)); ++px)
                    target.setPixel32(px, y, over(target.getPixel32(px, y), color, 255));
        }
    }
}

} // namespace vantrel::platform
