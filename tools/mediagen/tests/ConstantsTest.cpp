/*
 * Checks how references in braces are replaced by values read from the text of a C++ header. A
 * sample header becomes a Constants object, and the tests expand short texts against it through
 * two helpers, one expecting success and returning the result, the other expecting failure and
 * returning the reason. They go from plain values and slices through nested indexes and chains of
 * filters to bad input and a header that does not exist. The expected strings follow from the
 * sample's values, so the two must change together.
 */
#include <gtest/gtest.h>

#include "Constants.h"

using namespace vantrel::mediagen;

namespace {

// This text is parsed at run time and not compiled. Beside the constants it holds things that are
// not constants, such as a plain variable and a local inside a function. Scientist is written as
// two adjacent literals, which C++ joins into one string, and Sum as an expression instead of a
// literal.
const char* kHeader = R"(#pragma once
#include <array>
#include <string_view>

// The answers, one place for everything.
namespace vantrel::answers {
enum class Colour { Red, Green };
inline constexpr std::string_view PushBoxCode = "helix7";
inline constexpr const char* MorseOne = "he"; /* first part */
inline constexpr std::array<int, 4> SafeCombination{{5, 3, 8, 2}};
inline constexpr std::string_view LensReadouts[] = {"021", "047", "083"};
constexpr Colour ChainColours[6] = {Colour::Red, Colour::Green, Colour::Red, Colour::Green, Colour::Red, Colour::Red};
const std::array<std::array<std::string_view, 2>, 2> MicroscopeSets = {{{"atgca", "tacgt"}, {"ggatc", "cctag"}}};
inline constexpr const char* Scientist = "Dr. Orin " "Vasek";
inline constexpr int Sum = 1 + 2;
int notAConstant = 4;
inline constexpr std::array<int, 3> Letters{2, 0, 1};
inline constexpr std::array<std::string_view, 3> Glyphs{"Si", "O", "Fe"};
struct Window { double low; double high; };
inline constexpr std::array<Window, 2> Windows{{{-147, -141}, {24, 31}}};
struct Piece { std::string_view name; std::array<bool, 3> edges; };
inline constexpr std::array<Piece, 2> Pieces{{{"one", {false, true, false}}, {"two", {true, true, false}}}};
inline constexpr std::array<std::string_view, 2> Target{"two", "one"};
constexpr bool check(int n) {
    const int local = 7;
    for (int i = 0; i <= n; ++i)
        if (local == i) return false;
    return true;
}
static_assert(check(3));
inline constexpr std::string_view AfterFunction = "still read";
}
)";

// gtest's ASSERT macros cannot be used in a function that returns a value, so a failed expansion
// is reported with its reason and the caller still compares whatever `out` holds.
std::string expand(const Constants& c, const std::string& text) {
    std::string out, error;
    EXPECT_TRUE(c.expand(text, out, error)) << text << ": " << error;
    return out;
}

// The mirror of expand: it reports an unexpected success and gives back the reason, dropping any
// text produced.
std::string failure(const Constants& c, const std::string& text) {
    std::string out, error;
    EXPECT_FALSE(c.expand(text, out, error)) << text;
    return error;
}

} // namespace

TEST(PuzzleConstants, ReferencesTakeValuesFromTheHeader) {
    Constants c = Constants::fromHeaderText(kHeader, "src/services/PuzzleAnswers.h");
    EXPECT_EQ(expand(c, "code: {PushBoxCode}"), "code: helix7");
    // A slice leaves out its end index, and without one it runs to the last character: "helix7" is
    // cut into characters 0 and 1, 2 and 3, then 4 onwards.
    EXPECT_EQ(expand(c, "{PushBoxCode[0:2]}|{PushBoxCode[2:4]}|{PushBoxCode[4:]}"), "he|li|x7");
    EXPECT_EQ(expand(c, "{MorseOne}"), "he");
    EXPECT_EQ(expand(c, "{SafeCombination}"), "5 3 8 2");
    EXPECT_EQ(expand(c, "dial 2 = {SafeCombination[2]}"), "dial 2 = 8");
    EXPECT_EQ(expand(c, "{LensReadouts[1]}"), "047");
    // An enum value is written without its type, so Colour::Red gives "Red", and the items of a
    // list are parted by spaces.
    EXPECT_EQ(expand(c, "{ChainColours[0:3]}"), "Red Green Red");
    // Indexes work from the outside in: the second set, then its first string.
    EXPECT_EQ(expand(c, "{MicroscopeSets[1][0]}"), "ggatc");
    EXPECT_EQ(expand(c, "{Scientist}"), "Dr. Orin Vasek");
    // Doubled braces give single ones and nothing is looked up, so an undeclared name between them
    // is no error.
    EXPECT_EQ(expand(c, "{{literal}} braces"), "{literal} braces");
    // find gives null for a name that was not taken as a constant; this one is declared without
    // const or constexpr.
    EXPECT_EQ(c.find("notAConstant"), nullptr);
    EXPECT_EQ(expand(c, "{Windows[0][0]}..{Windows[0][1]}"), "-147..-141");
    // Function bodies are skipped whole: their locals are no constants, and reading goes on after them.
    EXPECT_EQ(c.find("local"), nullptr);
    EXPECT_EQ(expand(c, "{AfterFunction}"), "still read");
}

TEST(PuzzleConstants, IndexesMayBeReferencesAndFiltersShapeTheText) {
    Constants c = Constants::fromHeaderText(kHeader, "src/services/PuzzleAnswers.h");
    // Filters run from left to right. {Windows[0]|mid|neg|add(-60)} takes the middle of -147 and
    // -141, which is -144, turns it to 144 and ends at 84. An inner index is resolved first:
    // Letters[2] is 1, so MicroscopeSets gives its second set. join takes a string as its
    // characters, so "Fe" becomes "F.e", and joining "he" with a space makes two words, which
    // morse parts with a slash.
    const std::pair<const char*, const char*> cases[] = {
        {"{Glyphs[Letters[0]]} {Glyphs[Letters[1]]}", "Fe Si"},
        {"{Glyphs[Letters[0]]|join(.)}", "F.e"},
        {"{SafeCombination[0:2]|join()}/{SafeCombination[2:]|join()}", "53/82"},
        {"{ChainColours[0:3]|join(, )}", "Red, Green, Red"},
        {"{MicroscopeSets[Letters[2]]|join( / )}", "ggatc / cctag"},
        // Morse as clue pictures draw it: a short tone a round dot, a long one a bar.
        {"{PushBoxCode[0:2]|morse}", "•••• •"},
        {"{PushBoxCode[0:2]|join( )|morse}", "•••• / •"},
        {"{'a7'|morsekey}", "a •▬   7 ▬▬•••"},
        {"{'two words'|morse}", "▬ •▬▬ ▬▬▬ / •▬▬ ▬▬▬ •▬• ▬•• •••"},
        {"{LensReadouts[Letters[1]]|join(-)}", "0-2-1"},
        // Rows of a table picked by their name, given or read.
        {"{Pieces['two'][1]}", "true true false"},
        {"{Pieces[Target[1]][1]|join(,)}", "false,true,false"},
        // Angles: the middle of a window, or of each, and turned the other way.
        {"{Windows[1]|mid}", "27.5"},
        {"{Windows|mid}", "-144 27.5"},
        {"{Windows[0]|mid|neg}", "144"},
        {"{Windows|mid|neg|join(/)}", "144/-27.5"},
        {"{Windows[0]|mid|neg|add(-60)}", "84"},
        {"{Windows|mid|add(0.5)|join(/)}", "-143.5/28"},
        {"{SafeCombination|neg}", "-5 -3 -8 -2"},
        // A name's words, cut and turned round: a lock's name for a cell as a player says it.
        {"{'cube_green'|split(_)|reverse|join( )}", "green cube"},
        {"{'a__b'|split(_)|join(,)}", "a,,b"},
        {"{PushBoxCode|reverse}", "7xileh"},
        {"{SafeCombination|reverse|join()}", "2835"},
    };
    for (const auto& [text, result] : cases) EXPECT_EQ(expand(c, text), result) << text;
}

TEST(PuzzleConstants, BadIndexesAndFiltersFailWithTheReason) {
    Constants c = Constants::fromHeaderText(kHeader, "src/services/PuzzleAnswers.h");
    // {Letters[0:2]|mid|mid} passes its first mid, as 2 and 0 are a pair, and fails at the second,
    // which receives the single number 1. {Glyphs['Si']} fails because a name picks a row of a
    // table, while Glyphs is a list of plain strings. Empty parentheses are refused by split,
    // though join accepts them.
    const std::pair<const char*, const char*> cases[] = {
        {"{Glyphs[PushBoxCode]}", "is \"helix7\", not an index"},
        {"{Glyphs[Letters]}", "not an index"},
        {"{Glyphs[Letters[0]}", "expected ']'"},
        {"{Glyphs[NoSuchIndex]}", "declares no constant NoSuchIndex"},
        {"{Scientist|morse}", "Morse has no sign for '.'"},
        {"{PushBoxCode|shout}", "unknown filter \"shout\""},
        {"{Windows[0]|mid|add(x)}", "add needs a number in parentheses"},
        {"{PushBoxCode|add(1)}", "add works on a number or a list of numbers"},
        {"{PushBoxCode|split()}", "split needs its separator in parentheses"},
        {"{PushBoxCode|join}", "separator in parentheses"},
        {"{'open}", "without its closing quote"},
        {"{PushBoxCode extra}", "unexpected \" extra\""},
        {"{Glyphs[]}", "an empty index"},
        {"{Pieces['three']}", "no item is named \"three\""},
        {"{Glyphs['Si']}", "is \"Si\", not an index"},
        {"{PushBoxCode|mid}", "mid needs a pair of numbers"},
        {"{Letters[0:2]|mid|mid}", "mid needs a pair of numbers"},
        {"{Glyphs|neg}", "neg needs a number"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error = failure(c, text);
        // A fragment is enough, so the wording around it may change.
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}

TEST(PuzzleConstants, BadReferencesFailWithTheReason) {
    Constants c = Constants::fromHeaderText(kHeader, "src/services/PuzzleAnswers.h");
    EXPECT_NE(failure(c, "{NoSuchName}").find("declares no constant NoSuchName"), std::string::npos);
    // SafeCombination holds four numbers, so 3 is its last index and 4 the first one refused.
    EXPECT_NE(failure(c, "{SafeCombination[4]}").find("past the end"), std::string::npos);
    // The name is declared, but 1 + 2 is not worked out, so the reason differs from that of an
    // unknown name.
    EXPECT_NE(failure(c, "{Sum}").find("cannot be read"), std::string::npos);
    EXPECT_NE(failure(c, "open {PushBoxCode").find("without its '}'"), std::string::npos);

    // A missing file does not throw here. The failure waits until a text refers to a constant, and
    // then names the path.
    Constants absent = Constants::fromHeaderFile("/nonexistent/PuzzleAnswers.h");
    EXPECT_FALSE(absent.present());
    EXPECT_NE(failure(absent, "{PushBoxCode}").find("/nonexistent/PuzzleAnswers.h, which does not exist yet"), std::string::npos);
    // Text without a reference needs no header.
    EXPECT_EQ(expand(absent, "plain text"), "plain text");
}
