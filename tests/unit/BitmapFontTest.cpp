#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "GpuTestSupport.h"
#include "engine/display/QuadBatch.h"
#include "engine/errors/Errors.h"
#include "engine/text/MiniBitmapFont.h"
#include "engine/textures/TextureSmoothing.h"
#include "platform/BitmapData.h"

using namespace vantrel;
using namespace vantrel::test;

TEST(BitmapFont, ReadsTheDescriptorInPointsOfTheTexture) {
    std::shared_ptr<StandInTexture> texture;
    // This extra chars element defines code 65 a second time with other numbers, so the values
    // checked for 'A' below can come only from the later entry: width 6 / 2 = 3, xoffset 1 / 2 =
    // 0.5, xadvance 8 / 2 = 4.
    auto font = makeFont(fixtureFontXml("<chars><char id=\"65\" x=\"0\" y=\"40\" width=\"6\" height=\"8\" xoffset=\"1\" "
                                        "yoffset=\"2\" xadvance=\"8\"/></chars>"),
                         2, &texture);
    EXPECT_EQ(font->name(), "Fixture");
    EXPECT_EQ(font->size(), 5);
    EXPECT_EQ(font->lineHeight(), 5);
    EXPECT_EQ(font->baseline(), 4);
    EXPECT_EQ(font->smoothing(), TextureSmoothing::BILINEAR);
    // A later element with the same code replaces the glyph (a second chars element is read too).
    auto a = font->getChar('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->charID(), 65);
    EXPECT_EQ(a->width(), 3);
    EXPECT_EQ(a->height(), 4);
    EXPECT_EQ(a->xOffset(), 0.5);
    EXPECT_EQ(a->yOffset(), 1);
    EXPECT_EQ(a->xAdvance(), 4);
    // Kerning is scaled like the other lengths, from -2 to -1, and it survives the replacement of
    // glyph 'A'.
    EXPECT_EQ(font->getChar('V')->getKerning('A'), -1);
    // A space is a real glyph without area, whereas a code the descriptor lacks gives null.
    EXPECT_EQ(font->getChar(' ')->width(), 0);
    EXPECT_EQ(font->getChar('~'), nullptr);

    // "0" as smooth turns smoothing off; lineHeight is writable; dispose frees the texture.
    auto pixelFont = makeFont("<font><info face=\"P\" size=\"8\" smooth=\"0\"/><common lineHeight=\"9\" base=\"7\"/></font>");
    EXPECT_EQ(pixelFont->smoothing(), TextureSmoothing::NONE);
    pixelFont->setLineHeight(12);
    EXPECT_EQ(pixelFont->lineHeight(), 12);
    font->dispose();
    EXPECT_EQ(texture->disposals, 1);
}

TEST(BitmapFont, ATextureWithoutDescriptorHasNoGlyphsAndADescriptorNeedsATexture) {
    // With no descriptor given, the font falls back to fixed defaults and has an empty glyph
    // table.
    auto font = std::make_shared<BitmapFont>(std::make_shared<StandInTexture>(16, 16));
    EXPECT_EQ(font->name(), "unknown");
    EXPECT_EQ(font->size(), 14);
    EXPECT_EQ(font->lineHeight(), 14);
    EXPECT_EQ(font->getChar('a'), nullptr);

    pugi::xml_document doc;
    doc.load_string(fixtureFontXml().c_str());
    try {
        // The document is valid, so the null texture is the sole reason for the refusal.
        BitmapFont noTexture(nullptr, doc);
        FAIL() << "a descriptor without a texture was accepted";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Texture cannot be null");
    }
}

TEST(BitmapFont, MalformedDescriptorsAreReportedAndMended) {
    // A well-formed glyph, placed beside bad ones to show that dropping an entry leaves its
    // neighbours in place.
    const std::string glyphA = "<char id=\"65\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>";
    // Each case gives the descriptor, the values expected after mending, the exact set of
    // surviving glyph codes and the exact log in order; an empty log means the input is accepted
    // silently. Numbers are read up to the first character that does not fit, so " 11.5px" is
    // 11.5, and "0x45" counts as hexadecimal 69. Glyph 67 is dropped because 126 + 5 = 131 passes
    // the texture's edge. The kerning entry there names two absent glyphs and is ignored without a
    // warning.
    struct Case {
        const char* name;
        std::string xml;
        double size, lineHeight, baseline;
        std::set<int> glyphs;
        std::vector<std::string> log;
    } cases[] = {
        {"a size of 0 becomes 16", "<font><info face=\"F\" size=\"0\"/><common lineHeight=\"10\" base=\"8\"/></font>", 16,
         10, 8, {}, {"[Engine] Warning: invalid font size in 'F' font."}},
        {"a negative size becomes its absolute value",
         "<font><info face=\"F\" size=\"-12\"/><common lineHeight=\"10\" base=\"8\"/></font>", 12, 10, 8, {},
         {"[Engine] Warning: invalid font size in 'F' font."}},
        {"numbers are read leniently", "<font><info face=\"F\" size=\" 11.5px\"/><common lineHeight=\"1e1\" base=\"8.\"/></font>",
         11.5, 10, 8, {}, {}},
        {"no common element: line height and baseline follow the size",
         "<font><info face=\"F\" size=\"12\"/><chars>" + glyphA + "</chars></font>", 12, 12, 12, {65},
         {"[Engine] Warning: no 'common' element in 'F' font."}},
        {"no info element", "<font><common lineHeight=\"10\" base=\"8\"/></font>", 16, 10, 8, {},
         {"[Engine] Warning: invalid font size in '' font."}},
        {"glyph codes outside 0..65535 or not numbers are left out",
         "<font><info face=\"F\" size=\"10\"/><common lineHeight=\"10\" base=\"8\"/><chars>" + glyphA +
             "<char id=\"70000\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
             "<char id=\"-5\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
             "<char id=\"x\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
             "<char id=\"99999999999\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
             "</chars></font>",
         10, 10, 8, {65},
         {"[Engine] Warning: invalid character id '70000' in 'F' font.",
          "[Engine] Warning: invalid character id '-5' in 'F' font.",
          "[Engine] Warning: invalid character id 'x' in 'F' font.",
          "[Engine] Warning: invalid character id '99999999999' in 'F' font."}},
        {"glyphs with missing numbers or outside the texture are left out",
         "<font><info face=\"F\" size=\"10\"/><common lineHeight=\"10\" base=\"8\"/><chars>"
         "<char id=\"66\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\"/>"
         "<char id=\"67\" x=\"126\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
         "<char id=\"68\" x=\"0\" y=\"0\" width=\"-5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
         "<char id=\"0x45\" x=\"0\" y=\"0\" width=\"5\" height=\"8\" xoffset=\"0\" yoffset=\"1\" xadvance=\"6\"/>"
         "</chars><kernings><kerning first=\"1\" second=\"66\" amount=\"3\"/></kernings></font>",
         10, 10, 8, {69},
         {"[Engine] Warning: invalid metrics of character 66 in 'F' font.",
          "[Engine] Warning: character 67 outside the texture in 'F' font.",
          "[Engine] Warning: character 68 outside the texture in 'F' font."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before the font is made, since the warnings are written during
        // construction; a fresh capture per case keeps lines from carrying over.
        LogCapture log;
        auto font = makeFont(c.xml);
        EXPECT_EQ(font->size(), c.size);
        EXPECT_EQ(font->lineHeight(), c.lineHeight);
        EXPECT_EQ(font->baseline(), c.baseline);
        std::set<int> glyphs;
        // Scans the whole 16-bit range instead of looking up the expected codes, so a stray glyph
        // shows too: an id of 70000 cut to 16 bits would turn up as 4464.
        for (int id = 0; id < 0x10000; ++id)
            if (font->getChar(id)) glyphs.insert(id);
        EXPECT_EQ(glyphs, c.glyphs);
        // Compared before the layout below, which logs missing characters of its own when the case
        // has no 'A', 'B' or 'C'.
        EXPECT_EQ(log.lines, c.log);
        // Whatever was mended, laying text out works.
        layout(*font, 100, 100, "ABC", -1, "center", "center", true);
    }
}

TEST(MiniBitmapFont, KeepsTheHeaderAndTheGivenGlyphRows) {
    const pugi::xml_node font = MiniBitmapFont::xml().child("font");
    ASSERT_TRUE(font);
    // Both calls must return the same document, not a fresh copy; the nodes read here point into
    // it.
    EXPECT_EQ(&MiniBitmapFont::xml(), &MiniBitmapFont::xml());
    const pugi::xml_node info = font.child("info"), common = font.child("common");
    EXPECT_STREQ(info.attribute("face").value(), "mini");
    EXPECT_STREQ(info.attribute("size").value(), "8");
    EXPECT_STREQ(info.attribute("bold").value(), "0");
    EXPECT_STREQ(info.attribute("italic").value(), "0");
    EXPECT_STREQ(info.attribute("smooth").value(), "0");
    EXPECT_STREQ(common.attribute("lineHeight").value(), "8");
    EXPECT_STREQ(common.attribute("base").value(), "7");
    EXPECT_STREQ(common.attribute("scaleW").value(), "128");
    EXPECT_STREQ(common.attribute("scaleH").value(), "64");
    EXPECT_STREQ(common.attribute("pages").value(), "1");
    EXPECT_STREQ(common.attribute("packed").value(), "0");
    EXPECT_STREQ(font.child("chars").attribute("count").value(), "191");
    EXPECT_FALSE(font.child("kernings"));

    // (id: x, y, width, height, xoffset, yoffset, xadvance)
    const std::map<int, std::vector<int>> given = {
        {32, {6, 56, 0, 0, 0, 127, 3}},   {48, {115, 33, 5, 5, 0, 2, 6}}, {65, {72, 27, 5, 5, 0, 2, 6}},
        {105, {33, 45, 1, 5, 0, 2, 2}},   {46, {97, 51, 1, 1, 0, 6, 2}},  {8364, {65, 27, 6, 5, 0, 2, 7}},
        {195, {1, 1, 5, 9, 0, -2, 6}},
    };
    // The order matches the columns of the table above and fixes the indexes used below: 0 to 3
    // are the rectangle, 6 is the advance.
    const char* attrs[] = {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"};
    std::set<int> codes;
    const auto page = MiniBitmapFont::bitmapData();
    ASSERT_EQ(page->width(), 128);
    ASSERT_EQ(page->height(), 64);
    // One flag per page pixel, stored row by row at y * 128 + x. The glyph loop marks what the
    // rectangles cover, and the last loop uses it to find stray pixels.
    std::vector<bool> inRect(128 * 64, false);
    for (pugi::xml_node c : font.child("chars").children("char")) {
        const int id = c.attribute("id").as_int();
        codes.insert(id);
        std::vector<int> row;
        for (const char* a : attrs) row.push_back(c.attribute(a).as_int());
        if (given.count(id)) {
            EXPECT_EQ(row, given.at(id)) << "glyph " << id;
        }
        const int x = row[0], y = row[1], w = row[2], h = row[3];
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 127);
        EXPECT_GE(y, 1);
        EXPECT_LE(y, 56);
        // A rectangle may end exactly at the page's edge but not beyond it.
        EXPECT_LE(x + w, 128);
        EXPECT_LE(y + h, 64);
        EXPECT_GE(row[6], 2);
        EXPECT_LE(row[6], 10);
        // Every glyph with a picture has ink in it.
        int ink = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                // The comparison adds 1 for an opaque white pixel and 0 for anything else.
                ink += page->getPixel32(xx, yy) == 0xFFFFFFFFu;
                inRect[size_t(yy) * 128 + size_t(xx)] = true;
            }
        // The space has a 0 x 0 rectangle, so no ink can be asked of it.
        if (w * h > 0) {
            EXPECT_GT(ink, 0) << "glyph " << id;
        }
    }
    // The two ranges hold 95 codes each, and 8364 makes 191, the count stated in the header.
    std::set<int> expected;
    for (int id = 32; id <= 126; ++id) expected.insert(id);
    for (int id = 161; id <= 255; ++id) expected.insert(id);
    expected.insert(8364);
    EXPECT_EQ(codes, expected);
    // The page holds white glyph pixels inside the rectangles and nothing else.
    for (int i = 0; i < 128 * 64; ++i) {
        // Each pixel must be fully clear or opaque white inside some glyph's rectangle, so a
        // half-transparent edge fails as well. Index 130, for example, is reported as column 2,
        // row 1.
        const uint32_t p = page->pixels()[size_t(i)];
        EXPECT_TRUE(p == 0 || (p == 0xFFFFFFFFu && inRect[size_t(i)])) << "pixel " << i % 128 << "," << i / 128;
    }
}

// Adds nothing to GpuTest; it gives the font cases that need a graphics context a suite name of
// their own.
class BitmapFontGpu : public GpuTest {};

TEST_F(BitmapFontGpu, TheFontWithoutArgumentsIsTheMiniFont) {
    BitmapFont mini;
    EXPECT_EQ(mini.name(), "mini");
    EXPECT_EQ(mini.size(), 8);
    EXPECT_EQ(mini.lineHeight(), 8);
    EXPECT_EQ(mini.baseline(), 7);
    EXPECT_EQ(mini.smoothing(), TextureSmoothing::NONE);
    EXPECT_EQ(mini.texture()->width(), 128);
    EXPECT_EQ(mini.texture()->height(), 64);
    // Each construction makes a texture of its own.
    BitmapFont other;
    // Separate textures mean that disposing one font leaves the other usable, and that each has to
    // be disposed on its own, as at the end of this case.
    EXPECT_NE(other.texture(), mini.texture());
    auto zero = mini.getChar('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->width(), 5);
    EXPECT_EQ(zero->xAdvance(), 6);
    mini.dispose();
    other.dispose();
}

TEST_F(BitmapFontGpu, FillsABatchWithOneQuadPerVisibleGlyphUpTo8192) {
    auto font = makeFont(fixtureFontXml());
    QuadBatch batch;
    // The space moves the pen but yields no quad, so quad 1 is the 'b'.
    font->fillQuadBatch(batch, 100, 100, "a b", -1, 0xFF0000, "left", "top");
    ASSERT_EQ(batch.numQuads(), 2);
    EXPECT_EQ(batch.getQuadColor(0), 0xFF0000u);
    // 'a' advances 6 and the space 3, which puts 'b' at x 9; y is the glyph's offset of 1, and 5 x
    // 8 is its size.
    EXPECT_EQ(batch.getQuadBounds(1), Rectangle(9, 1, 5, 8));
    EXPECT_EQ(batch.smoothing(), font->smoothing());

    // Emptying the batch before each fill makes the next count belong to that call alone.
    batch.reset();
    font->fillQuadBatch(batch, 100, 100, "");
    EXPECT_EQ(batch.numQuads(), 0);

    // 8192 glyphs at 6 units each need 49152 units. In a narrower box the text would wrap and be
    // cut at the height of 100, and the limit would not be reached.
    const double wide = 1e9;
    batch.reset();
    // The string has 8194 characters but 8192 visible glyphs. It is accepted, so the limit applies
    // to the glyphs placed, not to the length of the text.
    font->fillQuadBatch(batch, wide, 100, std::string(8192, 'a') + "  ", -1, 0xFFFFFF, "left", "top");
    EXPECT_EQ(batch.numQuads(), 8192);
    batch.reset();
    try {
        font->fillQuadBatch(batch, wide, 100, std::string(8193, 'a'), -1, 0xFFFFFF, "left", "top");
        FAIL() << "8193 glyphs were accepted";
    } catch (const ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Bitmap Font text is limited to 8192 characters.");
    }
    // The batch was reset just before the call, so zero shows that the refusal comes before any
    // quad is added.
    EXPECT_EQ(batch.numQuads(), 0);
}
