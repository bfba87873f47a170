#include <gtest/gtest.h>

#include "Constants.h"

using namespace vantrel::mediagen;

namespace {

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
}
)";

std::string expand(const Constants& c, const std::string& text) {
    std::string out, error;
    EXPECT_TRUE(c.expand(text, out, error)) << text << ": " << error;
    return out;
}

std::string failure(const Constants& c, const std::string& text) {
    std::string out, error;
    EXPECT_FALSE(c.expand(text, out, error)) << text;
    return error;
}

} // namespace

TEST(PuzzleConstants, ReferencesTakeValuesFromTheHeader) {
    Constants c = Constants::fromHeaderText(kHeader, "src/game/PuzzleAnswers.h");
    EXPECT_EQ(expand(c, "code: {PushBoxCode}"), "code: helix7");
    EXPECT_EQ(expand(c, "{PushBoxCode[0:2]}|{PushBoxCode[2:4]}|{PushBoxCode[4:]}"), "he|li|x7");
    EXPECT_EQ(expand(c, "{MorseOne}"), "he");
    EXPECT_EQ(expand(c, "{SafeCombination}"), "5 3 8 2");
    EXPECT_EQ(expand(c, "dial 2 = {SafeCombination[2]}"), "dial 2 = 8");
    EXPECT_EQ(expand(c, "{LensReadouts[1]}"), "047");
    EXPECT_EQ(expand(c, "{ChainColours[0:3]}"), "Red Green Red");
    EXPECT_EQ(expand(c, "{MicroscopeSets[1][0]}"), "ggatc");
    EXPECT_EQ(expand(c, "{Scientist}"), "Dr. Orin Vasek");
    EXPECT_EQ(expand(c, "{{literal}} braces"), "{literal} braces");
    EXPECT_EQ(c.find("notAConstant"), nullptr);
}

TEST(PuzzleConstants, BadReferencesFailWithTheReason) {
    Constants c = Constants::fromHeaderText(kHeader, "src/game/PuzzleAnswers.h");
    EXPECT_NE(failure(c, "{NoSuchName}").find("declares no constant NoSuchName"), std::string::npos);
    EXPECT_NE(failure(c, "{SafeCombination[4]}").find("past the end"), std::string::npos);
    EXPECT_NE(failure(c, "{Sum}").find("cannot be read"), std::string::npos);
    EXPECT_NE(failure(c, "open {PushBoxCode").find("without its '}'"), std::string::npos);

    Constants absent = Constants::fromHeaderFile("/nonexistent/PuzzleAnswers.h");
    EXPECT_FALSE(absent.present());
    EXPECT_NE(failure(absent, "{PushBoxCode}").find("/nonexistent/PuzzleAnswers.h, which does not exist yet"), std::string::npos);
    EXPECT_EQ(expand(absent, "plain text"), "plain text");
}
