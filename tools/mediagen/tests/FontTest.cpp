/*
 * Bakes bitmap fonts from the repository's manifest and checks them by reading the results back. A
 * font comes out as an XML descriptor and a picture page; the tests parse the first and follow its
 * rectangles into the pixels of the second. Some bake the whole manifest, some a single font
 * through bakeFont, and one compares the files built into the program with those on disk.
 * Descriptor and page lie next to each other in the embedded list, so the order of the fonts in
 * the manifest matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <ranges>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FontBaker.h"
#include "TestSupport.h"
#include "engine/text/EmbeddedFonts.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;

TEST(BitmapFonts, EveryFontIsRenderedWithItsFaceNameAndAllPrintableCharacters) {
    Manifest m = loadManifest(fs::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest" / "fonts.json");
    ASSERT_EQ(m.fonts.size(), 4u);
    MemorySink sink;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> embedded;
    Report report = generateFonts(m, GeneratorOptions(), sink, embedded);
    EXPECT_TRUE(report.warnings.empty()) << joined(report.warnings);
    // Four fonts give two files each, the descriptor first and its page after it.
    ASSERT_EQ(embedded.size(), 8u);

    // The faces stand in the manifest's order, since font i is found by position: its descriptor
    // at 2 * i and its page at 2 * i + 1. The third face, for example, has files 4 and 5.
    const char* faces[] = {"Arial2", "digital", "Terminal", "Fake Receipt"};
    eachRow(std::views::iota(size_t{0}, std::size(faces)), [&](size_t i) {
        SCOPED_TRACE(faces[i]);
        const auto& xml = embedded[2 * i].second;
        Decoded page = decodePicture(embedded[2 * i + 1].second);
        ASSERT_GT(page.width, 0);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
        pugi::xml_node font = doc.child("font");
        ASSERT_TRUE(font);
        EXPECT_STREQ(font.child("info").attribute("face").as_string(), faces[i]);
        pugi::xml_node common = font.child("common");
        // The descriptor's scale must be the page's real size, because glyph rectangles are given
        // in pixels of that page.
        EXPECT_EQ(common.attribute("scaleW").as_int(), page.width);
        EXPECT_EQ(common.attribute("scaleH").as_int(), page.height);
        EXPECT_EQ(common.attribute("pages").as_int(), 1);
        EXPECT_GT(common.attribute("lineHeight").as_int(), 0);
        EXPECT_GT(common.attribute("base").as_int(), 0);
        EXPECT_LE(common.attribute("base").as_int(), common.attribute("lineHeight").as_int());
        // The descriptor finds its page by name, so this must be the very name the page is
        // embedded under.
        EXPECT_EQ(font.child("pages").child("page").attribute("file").as_string(), embedded[2 * i + 1].first);

        std::set<int> ids;
        for (pugi::xml_node c : font.child("chars").children("char")) {
            int id = c.attribute("id").as_int();
            ids.insert(id);
            int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
            int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
            // (A seven-segment face's point may sit between digits without taking room.)
            if (std::isalnum(id) || id == ' ') EXPECT_GT(c.attribute("xadvance").as_int(), 0) << id;
            else EXPECT_GE(c.attribute("xadvance").as_int(), 0) << id;
            // A rectangle reaching past the page would also make the ink count below read outside
            // the pixel buffer.
            EXPECT_LE(x + w, page.width);
            EXPECT_LE(y + h, page.height);
            // The space has an advance but needs no picture, so the checks for area and ink leave
            // it out.
            if (id == 32) continue;
            EXPECT_GT(w * h, 0) << "character " << id << " has no picture";
            // Some ink inside the glyph's rectangle.
            int ink = 0;
            // A pixel takes four bytes and the fourth is its alpha, so anything not fully
            // transparent counts as ink here.
            for (int yy = y; yy < y + h; ++yy)
                for (int xx = x; xx < x + w; ++xx) ink += page.rgba[(static_cast<size_t>(yy) * page.width + xx) * 4 + 3] > 0;
            EXPECT_GT(ink, 0) << "character " << id;
        }
        // With 32 as the lowest id and 126 as the highest, 95 different whole numbers leave no
        // gap: 126 - 32 + 1 = 95.
        EXPECT_EQ(ids.size(), 95u);
        EXPECT_EQ(*ids.begin(), 32);
        EXPECT_EQ(*ids.rbegin(), 126);
        EXPECT_EQ(font.child("chars").attribute("count").as_int(), 95);
        // A kerning pair must name characters the font has, and an amount of zero would move
        // nothing.
        for (pugi::xml_node k : font.child("kernings").children("kerning")) {
            EXPECT_TRUE(ids.count(k.attribute("first").as_int()));
            EXPECT_TRUE(ids.count(k.attribute("second").as_int()));
            EXPECT_NE(k.attribute("amount").as_int(), 0);
        }
    });
}

// A font may set its lines closer than the face does (the seven-segment displays are as tall as their
// digits): the descriptor carries that line height, and no glyph reaches above the line or below it.
TEST(BitmapFonts, ALineHeightOfTheManifestReplacesTheFacesOwn) {
    Manifest m = loadManifest(fs::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest" / "fonts.json");
    const FontEntry* digital = nullptr;
    for (const FontEntry& f : m.fonts)
        if (f.face == "digital") digital = &f;
    ASSERT_NE(digital, nullptr);
    // The test rests on the manifest giving this font a line as tall as its size; the checks below
    // measure against `size` for that reason.
    ASSERT_EQ(digital->lineHeight, digital->size);
    std::vector<std::string> read;
    FontLibrary library;
    const BakedFont baked = bakeFont(*digital, library, "/usr/share/fonts", read);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(baked.xml.c_str()));
    const pugi::xml_node font = doc.child("font");
    EXPECT_EQ(font.child("common").attribute("lineHeight").as_int(), digital->size);
    EXPECT_LE(font.child("common").attribute("base").as_int(), digital->size);
    for (pugi::xml_node c : font.child("chars").children("char")) {
        // The bounds are asked of the digits, which are what fills these displays.
        if (!std::isdigit(c.attribute("id").as_int())) continue;
        EXPECT_GE(c.attribute("yoffset").as_int(), 0) << c.attribute("id").as_int();
        // yoffset counts down from the top of the line, so adding the height gives the glyph's
        // bottom edge.
        EXPECT_LE(c.attribute("yoffset").as_int() + c.attribute("height").as_int(), digital->size)
            << c.attribute("id").as_int();
    }

    // With a size of 54, a line height of zero, one of 200 and one that is not a number are each
    // refused while parsing.
    for (const char* bad : {"0", "200", "\"tall\""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse(std::string(R"({"fonts": [{"face": "x", "file": "X", "size": 54, "lineHeight": )") + bad +
                           R"(, "faces": ["a.ttf"]}]})"),
                     ManifestError);
    }
}

// A font may draw its glyphs smaller than its size (the displays' characters inside their screens): the
// descriptor still declares the size and its line, each digit stands in the middle of that line, and
// every glyph and advance shrinks with the drawing.
TEST(BitmapFonts, AGlyphSizeDrawsSmallerGlyphsInTheMiddleOfTheLine) {
    Manifest m = loadManifest(fs::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest" / "fonts.json");
    auto digital = std::ranges::find(m.fonts, std::string("digital"), &FontEntry::face);
    ASSERT_NE(digital, m.fonts.end());
    ASSERT_GT(digital->glyphSize, 0);
    ASSERT_LT(digital->glyphSize, digital->size);
    // The copy differs in its glyph size alone, so any difference between the two bakes comes from
    // that. Zero means no separate glyph size; a manifest may not write it, as the last loop
    // shows, but a field may hold it.
    FontEntry full = *digital;
    full.glyphSize = 0;
    std::vector<std::string> read;
    FontLibrary library;
    pugi::xml_document small, large;
    ASSERT_TRUE(small.load_string(bakeFont(*digital, library, "/usr/share/fonts", read).xml.c_str()));
    ASSERT_TRUE(large.load_string(bakeFont(full, library, "/usr/share/fonts", read).xml.c_str()));
    EXPECT_EQ(small.child("font").child("info").attribute("size").as_int(), digital->size);
    EXPECT_EQ(small.child("font").child("common").attribute("lineHeight").as_int(), digital->lineHeight);
    // Gives an empty node when the character is absent, which the assertion on both nodes in the
    // loop catches.
    auto glyph = [](const pugi::xml_document& doc, int id) {
        for (pugi::xml_node c : doc.child("font").child("chars").children("char"))
            if (c.attribute("id").as_int() == id) return c;
        return pugi::xml_node();
    };
    // The cast comes before the division, as whole numbers would give 0 for any glyph size below
    // the size.
    const double shrink = double(digital->glyphSize) / digital->size;
    for (char c : std::string("0123456789")) {
        SCOPED_TRACE(c);
        const pugi::xml_node a = glyph(small, c), b = glyph(large, c);
        ASSERT_TRUE(a && b);
        // The room below is what remains of the line after the gap above and the glyph. In a line
        // of 54, a digit 36 tall at offset 9 leaves 54 - 9 - 36 = 9, so it stands in the middle.
        const int top = a.attribute("yoffset").as_int(), bottom = digital->size - top - a.attribute("height").as_int();
        EXPECT_GT(top, 0);
        EXPECT_LE(std::abs(top - bottom), 2) << "above " << top << ", below " << bottom;
        // Measures in the descriptor are whole pixels, so the small glyph is held to the scaled
        // one within two pixels.
        EXPECT_NEAR(a.attribute("height").as_int(), b.attribute("height").as_int() * shrink, 2);
        EXPECT_NEAR(a.attribute("width").as_int(), b.attribute("width").as_int() * shrink, 2);
        EXPECT_NEAR(a.attribute("xadvance").as_int(), b.attribute("xadvance").as_int() * shrink, 2);
    }

    // 55 is one more than the size of 54: glyphs may be drawn smaller than the size, not larger.
    for (const char* bad : {"0", "55", "\"small\""}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse(std::string(R"({"fonts": [{"face": "x", "file": "X", "size": 54, "glyphSize": )") + bad +
                           R"(, "faces": ["a.ttf"]}]})"),
                     ManifestError);
    }
}

TEST(BitmapFonts, TheProgramCarriesTheFontsOfTheBuild) {
    size_t count = 0;
    const vantrel::EmbeddedFile* files = vantrel::embeddedFonts(count);
    ASSERT_EQ(count, 8u);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(files[i].name);
        // The embedded bytes are compared with the files in the build's font folder, so a program
        // holding older fonts than the folder fails here.
        std::vector<uint8_t> onDisk = readFile(fs::path(MEDIAGEN_BUILD_FONTS) / files[i].name);
        EXPECT_EQ(std::vector<uint8_t>(files[i].data, files[i].data + files[i].size), onDisk);
        // One zero byte follows the data and is not counted in `size`, so the array must be one
        // byte longer than the file.
        EXPECT_EQ(files[i].data[files[i].size], 0);
    }
    EXPECT_STREQ(files[0].name, "Arial2.xml");
    EXPECT_STREQ(files[1].name, "Arial2.png");
}

namespace {

// The pixels a baked glyph inks, placed as the descriptor places them (pen at 0, top of the line at 0).
std::set<std::pair<int, int>> inkOf(const BakedFont& baked, int id) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(baked.xml.c_str()));
    const Decoded page = decodePicture(baked.png);
    std::set<std::pair<int, int>> ink;
    for (pugi::xml_node c : doc.child("font").child("chars").children("char")) {
        if (c.attribute("id").as_int() != id) continue;
        const int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
        // Pixel (x + xx, y + yy) of the page lands at (xoffset + xx, yoffset + yy) in the line.
        // Without the offsets two glyphs would be compared by their corners on the page, not as
        // they appear in text. Alpha of 128 or less is left out, so faint edge pixels do not count
        // as a difference.
        for (int yy = 0; yy < c.attribute("height").as_int(); ++yy)
            for (int xx = 0; xx < c.attribute("width").as_int(); ++xx)
                if (page.rgba[(static_cast<size_t>(y + yy) * page.width + x + xx) * 4 + 3] > 128)
                    ink.insert({c.attribute("xoffset").as_int() + xx, c.attribute("yoffset").as_int() + yy});
    }
    return ink;
}

} // namespace

// Where a player reads a code character by character, letters and digits that look alike must differ
// in more than a thin inner stroke: each of the two inks pixels the other leaves blank (the zero its
// dot or slash, the O its rounder ring), at least a twentieth of its own.
TEST(BitmapFonts, ACodeFaceTellsItsLookalikeCharactersApart) {
    Manifest m = loadManifest(fs::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest" / "fonts.json");
    struct Case {
        const char* face; // the server passcode's screen
        char first, second;
    } cases[] = {{"Terminal", '0', 'O'}, {"Terminal", '0', 'D'}, {"Terminal", '1', 'I'}, {"Terminal", '5', 'S'},
                 {"Terminal", '8', 'B'}};
    FontLibrary library;
    // Baked fonts are kept by face, so the five pairs of Terminal share one bake.
    std::map<std::string, BakedFont> baked;
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(std::string(c.face) + ": " + c.first + " and " + c.second);
        if (!baked.count(c.face)) {
            auto font = std::ranges::find(m.fonts, std::string(c.face), &FontEntry::face);
            ASSERT_NE(font, m.fonts.end());
            std::vector<std::string> read;
            baked[c.face] = bakeFont(*font, library, "/usr/share/fonts", read);
        }
        const auto a = inkOf(baked[c.face], c.first), b = inkOf(baked[c.face], c.second);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        std::vector<std::pair<int, int>> onlyA, onlyB;
        // set_difference needs both ranges sorted, which a std::set gives.
        std::ranges::set_difference(a, b, std::back_inserter(onlyA));
        std::ranges::set_difference(b, a, std::back_inserter(onlyB));
        // Multiplying by 20 asks for a twentieth without rounding: a glyph of 200 pixels needs at
        // least 10 of its own. Both directions are checked, because a glyph lying wholly inside
        // the other has none of its own even when the other has many.
        EXPECT_GE(onlyA.size() * 20, a.size()) << c.first << " is " << c.second << " with little more";
        EXPECT_GE(onlyB.size() * 20, b.size()) << c.second << " is " << c.first << " with little more";
    });
}
