/*
 * Paints labelled pictures, transparent overlays and particles into RGBA pixel buffers, with text
 * rendered by FreeType. A FontLibrary opens and owns the font faces; a TextPainter borrows one, so
 * the library must outlive it, and sets the pixel size before it measures or draws. paintStandIn
 * and paintOverlay lay the ground first and then hand their lines to drawLabel, which shrinks and
 * wraps them until they fit and only then draws. Text that does not fit comes back as a message,
 * with "" for success, whereas a font that cannot be opened or sized throws.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Contrast.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vantrel::mediagen {

// Negative sizes become 0 and give an empty picture. Pixels lie row by row from the top, four
// bytes each in the order r, g, b, a, so pixel (x, y) starts at byte (y * width + x) * 4.
Image::Image(int width, int height, Rgba fill)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4) {
    if (!(fill == Rgba{0, 0, 0, 0})) fillRect(0, 0, width, height, fill); // the pixels start clear
}

Rgba Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return {0, 0, 0, 0};
    const uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
}

// Overwrites the pixels, alpha included, without blending. The rectangle is clipped to the picture
// first, and an empty remainder must return before the first pixel's address is taken.
void Image::fillRect(int x, int y, int w, int h, Rgba c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(mWidth, x + w), y1 = std::min(mHeight, y + h);
    if (x0 >= x1 || y0 >= y1) return;
    const size_t span = static_cast<size_t>(x1 - x0) * 4;
    uint8_t* first = &mPixels[(static_cast<size_t>(y0) * mWidth + x0) * 4];
    for (size_t i = 0; i < span; i += 4) {
        first[i] = c.r; first[i + 1] = c.g; first[i + 2] = c.b; first[i + 3] = c.a;
    }
    // Every further row is a copy of the first, which is already filled.
    for (int yy = y0 + 1; yy < y1; ++yy)
        std::copy(first, first + span, &mPixels[(static_cast<size_t>(yy) * mWidth + x0) * 4]);
}

// The frame grows inwards from the rectangle's edge. The sides overlap at the corners, which does
// no harm because fillRect replaces instead of blending.
void Image::strokeRect(int x, int y, int w, int h, int thickness, Rgba c) {
    fillRect(x, y, w, thickness, c);
    fillRect(x, y + h - thickness, w, thickness, c);
    fillRect(x, y, thickness, h, c);
    fillRect(x + w - thickness, y, thickness, h, c);
}

// Mixes the colour in by coverage from 0 to 255; the 127 rounds to the nearest step. With coverage
// 128, a channel of 100 under 200 becomes (200 * 128 + 100 * 127 + 127) / 255 = 150. The colour's
// own alpha is not used.
void Image::blend(int x, int y, uint8_t coverage, Rgba c) {
    if (coverage == 0 || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    uint8_t* p = &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4];
    auto mix = [&](uint8_t dst, uint8_t src) {
        return static_cast<uint8_t>((src * coverage + dst * (255 - coverage) + 127) / 255);
    };
    p[0] = mix(p[0], c.r);
    p[1] = mix(p[1], c.g);
    p[2] = mix(p[2], c.b);
    // Taking the larger value keeps an opaque picture opaque, while on a clear layer the alpha
    // ends up as the letters' coverage, which is what paintOverlay reads back.
    p[3] = std::max(p[3], coverage);
}

// Copies pixels with their alpha and does not blend, so clear source pixels erase what was there.
// Parts beyond the edges are cut off; with x = -3 the copy starts at source column 3.
void Image::blit(const Image& src, int x, int y) {
    int x0 = std::max(0, x), x1 = std::min(mWidth, x + src.width());
    if (x0 >= x1) return;
    for (int yy = std::max(0, y); yy < std::min(mHeight, y + src.height()); ++yy) {
        const uint8_t* from = &src.mPixels[(static_cast<size_t>(yy - y) * src.mWidth + (x0 - x)) * 4];
        std::copy(from, from + static_cast<size_t>(x1 - x0) * 4, &mPixels[(static_cast<size_t>(yy) * mWidth + x0) * 4]);
    }
}

// Alpha is dropped, not applied: a clear pixel comes out in whatever colour it stores.
std::vector<uint8_t> Image::rgb() const {
    std::vector<uint8_t> out(static_cast<size_t>(mWidth) * mHeight * 3);
    for (size_t i = 0, o = 0; i < mPixels.size(); i += 4, o += 3) {
        out[o] = mPixels[i];
        out[o + 1] = mPixels[i + 1];
        out[o + 2] = mPixels[i + 2];
    }
    return out;
}

// This is 32-bit FNV-1a. Reading the bytes as unsigned gives the same hash whether or not plain
// char is signed, and the multiplication wraps by design.
uint32_t nameHash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The same name gives the same colour on each run. Separate parts of the hash choose hue (0 to
// 359), saturation (0.35 to 0.64) and value (0.55 to 0.89), which keeps the colours muted and away
// from black.
Rgba colourForName(const std::string& name) {
    uint32_t h = nameHash(name);
    double hue = static_cast<double>(h % 360);
    double sat = 0.35 + static_cast<double>((h >> 9) % 30) / 100.0;
    double val = 0.55 + static_cast<double>((h >> 17) % 35) / 100.0;
    double c = val * sat;
    double hp = hue / 60.0;
    double x = c * (1.0 - std::fabs(std::fmod(hp, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    // Each case is a 60 degree sector of the colour wheel. Hue 90 gives hp = 1.5 and x = c / 2, so
    // case 1 sets green to c and red to half of it; m then lifts all three channels until the
    // largest equals val.
    switch (static_cast<int>(hp)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
    }
    double m = val - c;
    auto to8 = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {to8(r + m), to8(g + m), to8(b + m), 255};
}

// Malformed input never fails: a bad byte becomes U+FFFD and decoding goes on at the very next
// byte, so a lead byte followed by 'A' yields U+FFFD and then 'A'.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // Besides bytes that cannot start a character, this catches a sequence cut off by the end
        // of the text, so the loop below cannot read past it.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For
        // E2 80 A2 that is 2, then 2 * 64 + 0 = 128, then 128 * 64 + 0x22 = 0x2022, the bullet.
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&mLibrary) != 0) throw std::runtime_error("cannot start FreeType");
}

// The faces go first, because FT_Done_FreeType frees what they belong to.
FontLibrary::~FontLibrary() {
    for (auto& [path, face] : mFaces) FT_Done_Face(face);
    FT_Done_FreeType(mLibrary);
}

// Opens each path once and hands out the same face afterwards. The caller must not free it. A
// failed open throws before anything is stored, so a later call tries again.
FT_Face FontLibrary::face(const std::string& path) {
    auto it = mFaces.find(path);
    if (it != mFaces.end()) return it->second;
    FT_Face f = nullptr;
    if (FT_New_Face(mLibrary, path.c_str(), 0, &f) != 0)
        throw std::runtime_error("cannot open the font file " + path + " (is its Debian package installed? see tools/setup/packages.txt)");
    mFaces[path] = f;
    return f;
}

TextPainter::TextPainter(FontLibrary& fonts, const std::string& facePath) : mFace(fonts.face(facePath)) {}

void TextPainter::setSize(int px) {
    if (px == mSize) return;
    if (FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(px)) != 0)
        throw std::runtime_error("the label font cannot be drawn at " + std::to_string(px) + " px");
    // Stored only after FreeType accepted the size, so a refused size is not mistaken for the
    // current one.
    mSize = px;
}

// Gives the width in whole pixels. FreeType counts in 1/64 pixel, and adding 63 before the shift
// rounds up: a pen at 130 gives 193 >> 6 = 3, so the text is not reported narrower than its
// advances.
int TextPainter::measure(const std::string& text, int px) {
    setSize(px);
    long pen = 0;
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        FT_UInt index = FT_Get_Char_Index(mFace, cp);
        // Glyph index 0 means the font lacks the character, and such a glyph takes no part in
        // kerning.
        if (previous && index && FT_HAS_KERNING(mFace)) {
            FT_Vector k;
            FT_Get_Kerning(mFace, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        pen += advance(px, index);
        previous = index;
    }
    return static_cast<int>((pen + 63) >> 6);
}

// The cache spares wrapWords and drawLabel from loading the same glyphs for each trial width. On a
// miss the glyph is loaded at the face's current size, so setSize(px) must come first, as in
// measure. A glyph that cannot be loaded counts as 0, matching draw, which skips it without moving
// the pen.
long TextPainter::advance(int px, unsigned glyphIndex) {
    auto key = std::make_pair(px, glyphIndex);
    auto it = mAdvances.find(key);
    if (it != mAdvances.end()) return it->second;
    long a = FT_Load_Glyph(mFace, glyphIndex, FT_LOAD_DEFAULT) == 0 ? mFace->glyph->advance.x : 0;
    mAdvances[key] = a;
    return a;
}

int TextPainter::ascender(int px) {
    setSize(px);
    return static_cast<int>((mFace->size->metrics.ascender + 63) >> 6);
}

int TextPainter::lineHeight(int px) {
    setSize(px);
    return static_cast<int>((mFace->size->metrics.height + 63) >> 6);
}

// baselineY is the line the letters stand on, not the top of the row; callers add ascender(px) to
// the top. The kerning and advances must follow the same steps as measure, or centred and wrapped
// text would miss its place.
void TextPainter::draw(Image& image, const std::string& text, int px, int x, int baselineY, Rgba colour) {
    setSize(px);
    long pen = static_cast<long>(x) << 6;
    FT_UInt previous = 0;
    for (char32_t cp : decodeUtf8(text)) {
        FT_UInt index = FT_Get_Char_Index(mFace, cp);
        if (previous && index && FT_HAS_KERNING(mFace)) {
            FT_Vector k;
            FT_Get_Kerning(mFace, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x;
        }
        previous = index;
        if (FT_Load_Glyph(mFace, index, FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = mFace->glyph;
        const FT_Bitmap& bm = g->bitmap;
        int left = static_cast<int>(pen >> 6) + g->bitmap_left;
        // bitmap_top counts upwards from the baseline while picture rows count downwards, hence
        // the subtraction.
        int top = baselineY - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                uint8_t cov;
                // A monochrome bitmap packs eight pixels into a byte, leftmost in the highest bit:
                // column 10 is byte 1 under mask 0x20. Otherwise each byte is a coverage value.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    cov = (bm.buffer[row * static_cast<unsigned>(bm.pitch) + col / 8] & (0x80 >> (col % 8))) ? 255 : 0;
                else
                    cov = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
                image.blend(left + static_cast<int>(col), top + static_cast<int>(row), cov, colour);
            }
        pen += g->advance.x;
    }
}

// Adds the wrapped rows to whatever is in the list and returns false when a word is too wide,
// possibly after adding earlier rows. An empty line adds no row and still succeeds.
bool wrapWords(const std::string& line, int px, int maxWidth, TextPainter& painter, std::vector<std::string>& rows) {
    std::string rest = line;
    while (!rest.empty() && painter.measure(rest, px) > maxWidth) {
        // The longest start that fits and ends where a word ends: before a space, after '-' or '/'.
        size_t cut = 0, next = 0;
        // Starting at 1 makes each accepted cut at least one character long, so the rest shrinks
        // on every round and 0 can stand for "no cut found".
        for (size_t n = 1; n < rest.size(); ++n) {
            const char c = rest[n], prev = rest[n - 1];
            const bool space = c == ' ', after = prev == '-' || prev == '/';
            if (!space && !after) continue;
            if (painter.measure(rest.substr(0, n), px) > maxWidth) break;
            cut = n;
            // A space at the break is dropped, while '-' and '/' stay at the end of their row:
            // "deep blue" splits into "deep" and "blue", "red-blue" into "red-" and "blue".
            next = space ? n + 1 : n;
        }
        if (cut == 0) return false; // a word wider than the room
        rows.push_back(rest.substr(0, cut));
        rest = rest.substr(next);
    }
    if (!rest.empty()) rows.push_back(rest);
    return true;
}

std::string readableName(const std::string& name) {
    // Words part at underscores and where a capital follows a small letter; version tags
    // ("v003a001") say nothing to a player.
    std::vector<std::string> words{std::string()};
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool capital = c >= 'A' && c <= 'Z';
        if (c == '_' || c == ' ' || (capital && i > 0 && name[i - 1] >= 'a' && name[i - 1] <= 'z')) {
            // A new word starts only if the current one has letters, so doubled underscores leave
            // no empty words between others.
            if (!words.back().empty()) words.emplace_back();
            if (c == '_' || c == ' ') continue;
        }
        // A capital is lowered only before a small letter, which leaves abbreviations alone:
        // "fuseGreen" becomes "fuse green", but "USB" stays.
        words.back() += capital && i + 1 < name.size() && name[i + 1] >= 'a' && name[i + 1] <= 'z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    auto versionTag = [](const std::string& w) {
        return w.size() == 8 && w[0] == 'v' && w[4] == 'a' &&
               std::all_of(w.begin() + 1, w.end(), [](char c) { return c == 'a' || (c >= '0' && c <= '9'); });
    };
    std::string out;
    for (const auto& w : words)
        if (!w.empty() && !versionTag(w)) out += (out.empty() ? "" : " ") + w;
    // A name made up of nothing but separators and version tags is returned unchanged, so the
    // result is empty only for an empty name.
    return out.empty() ? name : out;
}

// Distances are taken from pixel centres and divided by half the width and height, so the glow
// fills an oblong picture as an ellipse and reaches zero at its rim.
void paintParticle(Image& image) {
    const double rx = image.width() / 2.0, ry = image.height() / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
            const double edge = std::clamp(1.0 - std::sqrt(dx * dx + dy * dy), 0.0, 1.0);
            // A bright core with a soft halo.
            const double alpha = edge * (2.0 - edge);
            image.set(x, y, Rgba{255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))});
        }
    }
}

namespace {

int borderWidth(int w, int h) { return std::min(w, h) >= 24 ? 2 : 1; }

// Draws the lines of a label centred in the box (inside `margin` of the picture when there is none),
// at most `largestPx` high and smaller until they fit (the first line is the title; `titleScale`
// makes it bigger), wrapping between words. Returns what does not fit even at the smallest size
// ("" when every line fits); then nothing is drawn.
std::string drawLabel(Image& image, const std::vector<std::string>& lines, TextPainter& painter, double titleScale,
                      int margin, int largestPx, Rgba ink, const std::optional<Box>& box = std::nullopt,
                      std::vector<WordsAt>* drawn = nullptr) {
    const int w = image.width(), h = image.height();
    // A given box replaces the margin on all four sides, in picture coordinates.
    const int left = box ? box->left : margin, top = box ? box->top : margin;
    const int maxWidth = box ? box->right - box->left : w - 2 * margin, maxHeight = box ? box->bottom - box->top : h - 2 * margin;
    if (lines.empty()) return {};
    if (maxWidth < 3 || maxHeight < 4)
        return "\"" + lines.front() + "\" has no room in the " + std::to_string(w) + "x" + std::to_string(h) + " picture";

    const int minPx = kSmallestLetters;
    int basePx = std::clamp(largestPx, minPx, 22);
    auto pxOf = [&](size_t i, int base) {
        return i == 0 ? std::max(minPx, static_cast<int>(std::lround(base * titleScale))) : base;
    };
    // Each row keeps its own size, because the title can be larger than the lines below it.
    struct Row { std::string text; int px; };
    std::vector<Row> rows;
    std::string misfit;
    // Each round wraps everything afresh at one pixel less, since a smaller size can need fewer
    // rows. It stops at the first size without a misfit, so after the loop the message is either
    // empty or that of the smallest size.
    for (int base = basePx; base >= minPx; --base) {
        rows.clear();
        misfit.clear();
        int total = 0;
        for (size_t i = 0; i < lines.size() && misfit.empty(); ++i) {
            const int px = pxOf(i, base);
            std::vector<std::string> pieces;
            if (!wrapWords(lines[i], px, maxWidth, painter, pieces)) misfit = "\"" + lines[i] + "\" holds a word wider than";
            for (auto& piece : pieces) {
                rows.push_back({piece, px});
                total += painter.lineHeight(px);
            }
        }
        if (misfit.empty() && total > maxHeight) misfit = "the lines from \"" + lines.front() + "\" on are taller than";
        if (misfit.empty()) break;
    }
    if (!misfit.empty())
        return misfit + " their " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight) + " room in the " + std::to_string(w) +
               "x" + std::to_string(h) + " picture, even at " + std::to_string(minPx) + " px";
    int total = 0;
    for (const auto& r : rows) total += painter.lineHeight(r.px);
    // The block is centred as a whole: rows 40 high in a room of 100 start 30 below its top. Each
    // row is then centred on its own width.
    int y = top + std::max(0, (maxHeight - total) / 2);
    for (const auto& r : rows) {
        const int tw = painter.measure(r.text, r.px);
        const int x = left + std::max(0, (maxWidth - tw) / 2);
        painter.draw(image, r.text, r.px, x, y + painter.ascender(r.px), ink);
        // The recorded rectangle spans the measured width and the full line height, in the
        // picture's coordinates.
        if (drawn) drawn->push_back({{x, y, x + tw, y + painter.lineHeight(r.px)}, r.text});
        y += painter.lineHeight(r.px);
    }
    return {};
}

} // namespace

// Picks whichever ink contrasts more with the field; a tie goes to the dark one.
Rgba inkOn(Rgba field) {
    return contrastRatio(kDarkInk, field) >= contrastRatio(kLightInk, field) ? kDarkInk : kLightInk;
}

// Fills the whole picture before any text is tried, so a returned message leaves the field and
// border painted.
std::string paintStandIn(Image& image, Rgba field, const Label& label, TextPainter& painter) {
    const int w = image.width(), h = image.height();
    image.fillRect(0, 0, w, h, field);
    Rgba ink = inkOn(field);
    Rgba edge{static_cast<uint8_t>(field.r / 2), static_cast<uint8_t>(field.g / 2), static_cast<uint8_t>(field.b / 2), 255};
    int border = borderWidth(w, h);
    // With no room inside the border, the whole picture takes the edge colour, which is half as
    // bright as the field.
    if (w > 2 * border && h > 2 * border) image.strokeRect(0, 0, w, h, border, edge);
    else image.fillRect(0, 0, w, h, edge);
    // The text keeps clear of the border: a 100x48 picture has border 2 and margin 5, and its
    // lines start at 48 / 4 = 12 px at most.
    const int margin = border + (std::min(w, h) >= 48 ? 3 : 1);
    if (label.heading.empty())
        return drawLabel(image, label.lines, painter, label.titleScale, margin, h / 4, ink, label.box, label.drawn);
    // A heading in the top left corner, the lines below it (or in their box).
    const int headingPx = std::clamp(h / 24, kSmallestLetters, 18);
    std::vector<std::string> heading;
    // wrapWords serves only as a test here: a heading must fit on a single row, and more than one
    // row counts as too wide.
    if (!wrapWords(label.heading, headingPx, w - 2 * margin, painter, heading) || heading.size() > 1)
        return "the heading \"" + label.heading + "\" is wider than its picture";
    painter.draw(image, label.heading, headingPx, margin + 2, margin + 1 + painter.ascender(headingPx), ink);
    if (label.drawn)
        label.drawn->push_back({{margin + 2, margin + 1, margin + 2 + painter.measure(label.heading, headingPx),
                                 margin + 1 + painter.lineHeight(headingPx)}, label.heading});
    if (label.lines.empty()) return {};
    const int below = margin + painter.lineHeight(headingPx) + 4;
    // Without a box of its own, the text gets all the space below the heading. The title scale is
    // 1.0 in the call that follows, since the heading already plays the title's part.
    const Box rest = label.box.value_or(Box{margin, below, w - margin, h - margin});
    return drawLabel(image, label.lines, painter, 1.0, margin, std::min(22, h / 4), ink, rest, label.drawn);
}

// Starts from a fully clear picture, so only the outline and the rimmed letters end up visible. If
// the label does not fit, the message is returned with the outline already in place.
std::string paintOverlay(Image& image, Rgba colour, const Label& label, TextPainter& painter, bool outline) {
    const int w = image.width(), h = image.height();
    const Rgba clear{0, 0, 0, 0}, dark = kDarkInk, light = kLightInk;
    image.fillRect(0, 0, w, h, clear);
    // The outline: the name's colour between two dark lines, so that it shows on light and dark.
    const int band = std::min(w, h) >= 40 ? 4 : std::min(w, h) >= 12 ? 2 : 1;
    // An outline that would leave no inside turns into a plain fill in the colour, and the label
    // is not attempted.
    if (outline && (w <= 2 * band || h <= 2 * band)) {
        image.fillRect(0, 0, w, h, colour);
        return {};
    }
    if (outline) {
        image.strokeRect(0, 0, w, h, band, dark);
        // Painting the colour one pixel in leaves dark on both sides: a band of 4 reads dark,
        // colour, colour, dark. A band of 2 has only the outer dark line, and a band of 1 stays
        // dark altogether.
        if (band >= 2) image.strokeRect(1, 1, w - 2, h - 2, std::max(1, band - 2), colour);
    }
    if (label.lines.empty()) return {};

    // The label: light letters with a dark rim, drawn into a coverage layer first.
    Image cover(w, h, clear);
    // Nothing is behind the letters to crowd them, so a thin strip of text may fill its height.
    const int margin = band + (std::min(w, h) >= 48 ? 2 : 1);
    // The letters go to a layer of the same size, so their recorded places hold for the picture
    // too. The starting size is the smaller of two limits: a height of 40 with margin 5 allows
    // min(14, 22) = 14 px.
    const std::string misfit = drawLabel(cover, label.lines, painter, label.titleScale, margin,
                                         std::min(h / 4 + 4, (h - 2 * margin) * 3 / 4), Rgba{255, 255, 255, 255}, label.box,
                                         label.drawn);
    if (!misfit.empty()) return misfit;
    // Only the rows and columns the letters reach (and their rim) need work.
    int left = w, right = -1, top = h, bottom = -1;
    const std::vector<uint8_t>& covered = cover.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (covered[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // The area grows by one pixel for the rim but stops at the band, which protects the outline
    // and keeps the neighbour lookups within the picture.
    for (int y = std::max(band, top - 1); y <= std::min(h - band - 1, bottom + 1); ++y) {
        for (int x = std::max(band, left - 1); x <= std::min(w - band - 1, right + 1); ++x) {
            const int c = cover.at(x, y).a;
            // The rim is the strongest coverage among the pixel and its eight neighbours, so it is
            // never weaker than the letter itself.
            int rim = c;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) rim = std::max<int>(rim, cover.at(x + dx, y + dy).a);
            // Skipping these pixels also keeps alpha above 0 for the division in mix.
            if (rim == 0) continue;
            // Light text (alpha c) over its dark rim (alpha rim), in straight alpha.
            const int alpha = c + rim * (255 - c) / 255;
            // Straight alpha stores colour unweighted, so the weighted sum is divided by alpha
            // again. With c = 0 the result is the dark rim colour, with c = 255 the light one; c =
            // 128 over a full rim gives alpha 255 and about half of each.
            auto mix = [&](uint8_t top, uint8_t under) {
                return static_cast<uint8_t>((top * c * 255 + under * rim * (255 - c) + alpha * 127) / (alpha * 255));
            };
            image.set(x, y, Rgba{mix(light.r, dark.r), mix(light.g, dark.g), mix(light.b, dark.b),
                                 static_cast<uint8_t>(alpha)});
        }
    }
    return {};
}

} // namespace vantrel::mediagen
