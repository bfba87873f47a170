#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FontTestSupport.h"
#include "support/EachRow.h"

using namespace vantrel;
using namespace vantrel::test;
using vantrel::testing::eachRow;

namespace {

std::vector<test::Placed> row(const std::string& text, double x0, double y, double scale = 1, double step = 6) {
    std::vector<test::Placed> out;
    for (size_t i = 0; i < text.size(); ++i) out.push_back({char32_t(text[i]), x0 + step * i, y, scale});
    return out;
}

std::vector<test::Placed> operator+(std::vector<test::Placed> a, const std::vector<test::Placed>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(BitmapFontLayout, BreaksLinesAsTheFontRulesSay) {
    auto font = makeFont(fixtureFontXml());
    struct Case {
        const char* name;
        double width, height;
        std::string text;
        std::vector<test::Placed> expected;
    } cases[] = {
        // "hello " fits in 40, "w" too (33..38), "o" (39..44) does not: back to the space, which is
        // dropped; the second line starts at pen x 0.
        {"wraps at the last space", 40, 30, "hello world", row("hello", 0, 1) + row("world", 0, 11)},
        {"the last of several spaces", 40, 30, "ab cd efgh", row("ab", 0, 1) + row("cd", 15, 1) + row("efgh", 0, 11)},
        {"a tab breaks like a space", 40, 30, "abc\tdefgh", row("abc", 0, 1) + row("defgh", 0, 11)},
        // No space: one character moves to the next line at a time.
        {"a long word breaks between characters", 20, 30, "abcdefgh",
         row("abc", 0, 1) + row("def", 0, 11) + row("gh", 0, 21)},
        // CR and LF each end a line: CR+LF leaves an empty line between.
        {"CR+LF gives an empty line", 40, 50, "a\r\nb", row("a", 0, 1) + row("b", 0, 21)},
        {"LF alone", 40, 50, "a\nb", row("a", 0, 1) + row("b", 0, 11)},
        {"a break as the last character starts no line", 40, 50, "ab\n", row("ab", 0, 1)},
        // A new line must fit: pen y + 2 x line height <= box height, else the text is cut.
        {"cut after the last line that fits", 20, 25, "abcdefgh", row("abc", 0, 1) + row("def", 0, 11)},
        {"a box lower than a line shows nothing", 40, 9, "ab", {}},
        // The glyph right edge may touch the box edge (strictly greater overflows).
        {"exact fit", 17, 10, "abc", row("abc", 0, 1)},
        // A glyph wider than the box ends the attempt: only completed lines remain.
        {"glyph wider than the box", 4, 30, "ab", {}},
        {"spaces take room but are not placed", 60, 10, "a b", {{U'a', 0, 1, 1}, {U'b', 9, 1, 1}}},
        {"empty text", 40, 40, "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(layout(*font, c.width, c.height, c.text), c.expected) << c.name;
}

TEST(BitmapFontLayout, AWordWithAMissingGlyphMovesWholeToTheNextLine) {
    auto font = makeFont(fixtureFontXml());
    LogCapture log;
    // "ab c~d": "d" (18 + kerning none .. 23) overflows 22; the line goes back to the space, and
    // every glyph before it stays.
    EXPECT_EQ(layout(*font, 22, 30, "ab c~d"), row("ab", 0, 1) + row("cd", 0, 11));
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Engine] Missing character: 126"});
}

TEST(BitmapFontLayout, AutoScaleShrinksOnePointAtATimeUntilTheTextFits) {
    auto font = makeFont(fixtureFontXml());
    // At size 10 (scale 1) "abcdefghij" needs 59 units in a 30 x 10 box. Size 6 still needs a
    // second line that the box cannot hold; size 5 (scale 0.5, a 60 x 20 box) fits it on one.
    const auto fitted = layout(*font, 30, 10, "abcdefghij", 10, "left", "top", true);
    EXPECT_EQ(fitted, row("abcdefghij", 0, 0.5, 0.5, 3));
    // Without auto scale only the completed line is shown.
    EXPECT_EQ(layout(*font, 30, 10, "abcdefghij", 10, "left", "top", false), row("abcde", 0, 1));
    // A box lower than a line: the size drops until one fits ...
    EXPECT_EQ(layout(*font, 40, 5, "ab", 10, "left", "top", true), row("ab", 0, 0.5, 0.5, 3));
    // ... but never below 3.
    EXPECT_TRUE(layout(*font, 40, 2, "ab", 10, "left", "top", true).empty());
    // A size that is not a finite number ends after one attempt.
    EXPECT_TRUE(layout(*font, 40, 40, "ab", std::numeric_limits<double>::infinity(), "left", "top", true).empty());
    EXPECT_TRUE(layout(*font, 40, 40, "ab", std::numeric_limits<double>::quiet_NaN(), "left", "top", true).empty());

    // Negative sizes are multiples of the font's size; a positive size s is scale s / size.
    EXPECT_EQ(layout(*font, 100, 100, "a", -2), (std::vector<test::Placed>{{U'a', 0, 2, 2}}));
    EXPECT_EQ(layout(*font, 100, 100, "a", 15), (std::vector<test::Placed>{{U'a', 0, 1.5, 1.5}}));
}

TEST(BitmapFontLayout, AlignmentOffsetsAreWholeFontUnits) {
    auto font = makeFont(fixtureFontXml());
    struct Case {
        const char* name;
        double width, height, fontSize;
        std::string text, hAlign, vAlign;
        double x, y;
    } cases[] = {
        // Scale 2: the box is 11 x 15 units; centring offsets are (11 - 6) / 2 = 2.5 and
        // (15 - 10) / 2 = 2.5 units, truncated to 2, so the glyph moves by 4 points.
        {"centre at scale 2", 22, 30, 20, "a", "center", "center", 4, 2 * (1 + 2)},
        {"right and bottom at scale 2", 22, 30, 20, "a", "right", "bottom", 10, 2 * (1 + 5)},
        // The line's right end is the last glyph's advance: 18 units in a 17-unit box gives -0.5,
        // truncated toward zero.
        {"a negative half unit becomes 0", 17, 10, -1, "abc", "center", "top", 0, 1},
        {"an unknown alignment acts as left and top", 40, 40, -1, "a", "middle", "middle", 0, 1},
    };
    eachRow(cases, [&](const auto& c) {
        const auto placed = layout(*font, c.width, c.height, c.text, c.fontSize, c.hAlign, c.vAlign);
        ASSERT_FALSE(placed.empty()) << c.name;
        EXPECT_DOUBLE_EQ(placed[0].x, c.x) << c.name;
        EXPECT_DOUBLE_EQ(placed[0].y, c.y) << c.name;
    });
    // Each line is aligned on its own; the empty line of a CR+LF still counts in the height.
    const auto lines = layout(*font, 40, 50, "ab\r\nabcd", -1, "right", "bottom");
    EXPECT_EQ(lines, row("ab", 28, 21) + row("abcd", 16, 41));
}

TEST(BitmapFontLayout, KerningAppliesBetweenNeighboursAcrossMissingGlyphsButNotAtALineStart) {
    auto font = makeFont(fixtureFontXml());
    ASSERT_EQ(font->getChar('V')->getKerning('A'), -2);
    EXPECT_EQ(font->getChar('V')->getKerning('B'), 0);
    EXPECT_EQ(font->getChar('A')->getKerning('V'), 0);
    LogCapture log;
    struct Case {
        const char* name;
        std::string text;
        bool kerning;
        std::vector<test::Placed> expected;
    } cases[] = {
        {"a pair", "AV", true, {{U'A', 0, 1, 1}, {U'V', 4, 1, 1}}},
        {"kerning off", "AV", false, {{U'A', 0, 1, 1}, {U'V', 6, 1, 1}}},
        {"across a missing glyph", "A~V", true, {{U'A', 0, 1, 1}, {U'V', 4, 1, 1}}},
        {"not at a line start", "A\nV", true, {{U'A', 0, 1, 1}, {U'V', 0, 11, 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(layout(*font, 100, 100, c.text, -1, "left", "top", false, c.kerning), c.expected) << c.name;
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Engine] Missing character: 126"});
}

TEST(BitmapFontLayout, MissingCharactersAreLoggedOncePerOccurrenceAndAttempt) {
    auto font = makeFont(fixtureFontXml());
    {
        // A warning shows once; its repeats are debug lines.
        LogCapture quiet;
        layout(*font, 15, 10, "~abc", 10, "left", "top", true);
        EXPECT_EQ(quiet.lines, std::vector<std::string>(1, "[Engine] Missing character: 126"));
    }
    LogCapture log(true);
    // "~abc" in 15 x 10: sizes 10 and 9 do not fit, size 8 does; each attempt reports the "~".
    layout(*font, 15, 10, "~abc", 10, "left", "top", true);
    EXPECT_EQ(log.lines, std::vector<std::string>(3, "[Engine] Missing character: 126"));
    // UTF-8 text is looked up by UTF-16 code unit.
    log.lines.clear();
    layout(*font, 100, 100, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"[Engine] Missing character: 233", "[Engine] Missing character: 8364",
                                                   "[Engine] Missing character: 55357",
                                                   "[Engine] Missing character: 56832"}));
}
