/*
 * Checks how native text fields measure, wrap and draw text, and which faces the shared font
 * renderer finds for a name. The helpers fill a field and read back its width, its lines, or the
 * extent and colour of the pixels it painted. Glyph widths depend on the font, so wrap widths are
 * derived from measured text and pixel positions get a tolerance. Bitmaps start out transparent,
 * so a pixel with any alpha counts as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/NativeDisplay.h"
#include "platform/SystemFontRenderer.h"
#include "support/EachRow.h"

using namespace vantrel::platform;
using vantrel::testing::eachRow;

namespace {

double widthOf(const std::string& text, double size = 12) {
    NativeTextField f;
    f.text = text;
    f.size = size;
    return f.textWidth();
}

std::vector<std::string> wrapped(const std::string& text, double wrapWidth) {
    NativeTextField f;
    f.text = text;
    // A wrap width of 0 turns wrapping off, so only breaks in the text end a line.
    f.wordWrap = wrapWidth > 0;
    f.width = wrapWidth + 4; // the 2-pixel margins
    return f.lines();
}

// Starts as an inside-out box, minimum above maximum, so the first painted pixel sets all four
// sides.
struct Ink {
    int count = 0, minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
    bool onlyColour = true;
};

Ink inkOf(const BitmapData& b, uint32_t rgb) {
    Ink ink;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const uint32_t p = b.getPixel32(x, y);
            const uint32_t a = p >> 24;
            if (!a) continue;
            ++ink.count;
            ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            // Premultiplied: each channel is the colour's share of the alpha.
            for (int shift : {16, 8, 0}) {
                // A channel of 0xC0 at alpha 128 should read 192 * 128 / 255 = 96.4; the tolerance
                // of 1.5 covers rounding.
                const double expected = double((rgb >> shift) & 0xFF) * a / 255.0;
                if (std::abs(double((p >> shift) & 0xFF) - expected) > 1.5) ink.onlyColour = false;
            }
        }
    return ink;
}

} // namespace

TEST(SystemFontRenderer, WrapsAtSpacesBreaksLongWordsAndEndsLinesAtBreaks) {
    const double helloWorld = widthOf("hello world");
    ASSERT_GT(helloWorld, 20);
    // The space at a wrap belongs to neither line, a word wider than the field is cut between
    // letters, "\r\n" is one break, and empty text has no lines rather than one empty line.
    struct Case {
        std::string text;
        double wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"hello world", helloWorld + 1, {"hello world"}},
        {"hello world", helloWorld - 1, {"hello", "world"}},
        {"one two three", widthOf("one two") + 0.5, {"one two", "three"}},
        {"abcdefghij", widthOf("abcde") + 0.5, {"abcde", "fghij"}},
        {"a\r\nb\rc\nd", 0, {"a", "b", "c", "d"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"", 0, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(wrapped(c.text, c.wrap), c.lines) << c.text << " in " << c.wrap;

    // Sizes follow the font size; lines stack.
    EXPECT_NEAR(widthOf("hello world", 24), 2 * helloWorld, 0.01);
    NativeTextField two;
    two.text = "a\nb";
    NativeTextField one;
    one.text = "a";
    EXPECT_GT(one.textHeight(), 12);
    EXPECT_GE(two.textHeight(), 2 * one.textHeight());
}

TEST(SystemFontRenderer, EmbeddedFontsFindOnlyNamedFacesDeviceFontsFindAny) {
    auto& r = SystemFontRenderer::shared();
    EXPECT_NE(r.face("Verdana", false, false), nullptr);
    // Names are matched in any case, and "_sans" leads to the same face as Verdana.
    EXPECT_EQ(r.face("verdana", false, false), r.face("_sans", false, true));
    EXPECT_NE(r.face("Verdana", true, false), r.face("Verdana", false, false));
    EXPECT_NE(r.face("Courier New", false, false), r.face("Verdana", false, false));
    // The third argument allows a fallback: without it an unknown name gives null, with it the
    // face of Verdana.
    EXPECT_EQ(r.face("No Such Font", false, false), nullptr);
    EXPECT_EQ(r.face("No Such Font", false, true), r.face("Verdana", false, false));

    NativeTextField f;
    f.font = "No Such Font";
    f.text = "text";
    f.embedFonts = true;
    // Without a face the field measures 0 both ways instead of failing.
    EXPECT_EQ(f.textWidth(), 0);
    EXPECT_EQ(f.textHeight(), 0);
    f.embedFonts = false;
    EXPECT_GT(f.textWidth(), 0);
}

TEST(SystemFontRenderer, DrawsInTheTextColourInsideTheBoxAtItsAlignment) {
    NativeTextField f;
    f.text = "Hello";
    f.color = 0x20C040;
    f.size = 16;
    f.width = 120;
    f.height = 30;
    const double tw = f.textWidth();
    int inkWidth = 0;
    eachRow({"left", "center", "right"}, [&](const char* align) {
        SCOPED_TRACE(align);
        f.align = align;
        BitmapData bitmap(120, 30, true, 0);
        f.draw(bitmap);
        const Ink ink = inkOf(bitmap, f.color);
        ASSERT_GT(ink.count, 40);
        EXPECT_TRUE(ink.onlyColour);
        // The box is 120 wide with a margin of 2 on each side, so right-aligned text starts at 120
        // - 2 - tw.
        const double left = std::string(align) == "left" ? 2 : std::string(align) == "center" ? (120 - tw) / 2 : 118 - tw;
        EXPECT_NEAR(ink.minX, left, 2.5);
        EXPECT_NEAR(ink.maxX, left + tw, 3.5);
        EXPECT_GE(ink.minY, 2);
        EXPECT_LE(ink.maxY, 2 + f.textHeight());
        // Kept for the drawing at double size below, which must come out twice as wide.
        inkWidth = ink.maxX - ink.minX + 1;
    });

    // Drawn twice as large, with a translation.
    f.align = "left";
    BitmapData big(240, 80, true, 0);
    f.draw(big, 0, 10, 2);
    const Ink ink = inkOf(big, f.color);
    EXPECT_NEAR(ink.maxX - ink.minX + 1, 2 * inkWidth, 3);
    // The top margin of 2 is doubled to 4, but the translation of 10 is not scaled: 10 + 4 = 14.
    EXPECT_GE(ink.minY, 14);

    // Underline and italic change the picture, bold makes it heavier.
    auto countFor = [&](bool bold, bool italic, bool underline) {
        // A new field for each call keeps one style from carrying over to the next. The result is
        // the pixels themselves, not a count.
        NativeTextField g = NativeTextField();
        g.text = f.text, g.color = f.color, g.size = f.size, g.width = f.width, g.height = f.height, g.align = "left";
        g.bold = bold, g.italic = italic, g.underline = underline;
        BitmapData b(120, 30, true, 0);
        g.draw(b);
        return b.pixels();
    };
    const auto plain = countFor(false, false, false);
    EXPECT_NE(countFor(false, true, false), plain);
    EXPECT_NE(countFor(false, false, true), plain);
    auto alphaSum = [](const std::vector<uint32_t>& px) {
        long s = 0;
        for (uint32_t p : px) s += p >> 24;
        return s;
    };
    // Summing alpha measures total coverage, so bolder strokes give a larger sum even where the
    // pixels differ in place.
    EXPECT_GT(alphaSum(countFor(true, false, false)), alphaSum(plain));
}

TEST(SystemFontRenderer, OverlayFieldFitsItsHeightToWrappedText) {
    NativeTextField f;
    f.wordWrap = true;
    f.autoSize = "center";
    f.width = 600;
    f.text = "Context3D not available! Possible reasons: wrong renderMode or missing device support.";
    f.layout();
    // With word wrap on, auto size leaves the width alone and fits only the height: the text plus
    // two margins of 2.
    EXPECT_EQ(f.width, 600);
    EXPECT_EQ(f.lines().size(), 1u);
    EXPECT_DOUBLE_EQ(f.height, f.textHeight() + 4);

    f.width = 200;
    f.layout();
    EXPECT_GE(f.lines().size(), 3u);
    for (const auto& line : f.lines()) {
        // Each line is measured again in a field without wrapping; 196 is the width of 200 less
        // both margins.
        NativeTextField one;
        one.text = line;
        EXPECT_LE(one.textWidth(), 196) << line;
    }
    EXPECT_DOUBLE_EQ(f.height, f.textHeight() + 4);
}
