#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "services/PuzzleAnswers.h"
#include "services/RoomRecord.h"

namespace vantrel::calibrator {

// The calibrator's eight screens, as the calibrator close-up plays them and the chamber mirrors
// them: each a background colour and a letter (an index 0 to 9) in white or black. Record
// "ContainmentCalibrator": "<i>_ColorArray", "<i>_LetterArray" (an int), "<i>_LetterColorArray" for
// the screens changed so far, "ToggleSwitchDown" ("Yes": colour mode), "Solved" ("Yes").
inline constexpr int SCREENS = 8;
inline constexpr int LETTERS = 10;

// A colour change moves a screen's background one step along this cycle, "yellow" back to "deepblue".
inline constexpr std::array<std::string_view, 10> kColourCycle{"deepblue", "green", "lightblue", "magenta", "red",
                                                               "orange",   "puke",  "purple",    "teal",    "yellow"};

// The screens before the first change: their backgrounds, and their letters (each screen its own index).
inline constexpr std::array<std::string_view, SCREENS> kStartColours{"deepblue", "green", "lightblue", "magenta",
                                                                     "orange",   "puke",  "purple",    "red"};
inline constexpr std::array<int, SCREENS> kStartLetters{0, 1, 2, 3, 4, 5, 6, 7};

inline constexpr bool isColour(std::string_view name) {
    return std::find(kColourCycle.begin(), kColourCycle.end(), name) != kColourCycle.end();
}

// A letter shows white on "red", "purple" and "deepblue", black on the other seven.
inline constexpr std::string_view letterColourOn(std::string_view colour) {
    return colour == "red" || colour == "purple" || colour == "deepblue" ? "white" : "black";
}

// The colour after this one on the cycle (a name off the cycle stays).
inline constexpr std::string_view nextColour(std::string_view colour) {
    const auto at = std::find(kColourCycle.begin(), kColourCycle.end(), colour);
    if (at == kColourCycle.end()) return colour;
    return std::next(at) == kColourCycle.end() ? kColourCycle.front() : *std::next(at);
}

// The record's keys of screen i.
inline std::string colourKey(int screen) { return std::to_string(screen) + "_ColorArray"; }
inline std::string letterKey(int screen) { return std::to_string(screen) + "_LetterArray"; }
inline std::string letterColourKey(int screen) { return std::to_string(screen) + "_LetterColorArray"; }

// The screen's stored background, when it is one of the ten colours; else its start colour (the
// stored value becomes part of a texture name).
inline std::string storedColour(const RoomRecord& record, int screen) {
    const std::string start(kStartColours[size_t(screen)]);
    const std::string key = colourKey(screen);
    if (!record.has(key)) return start;
    const std::string stored = record.text(key, start);
    return isColour(stored) ? stored : start;
}

// The start state follows the letter colour rule, and the answer uses the cycle's colours and letters.
constexpr bool startFollowsTheRule() {
    constexpr std::array<std::string_view, SCREENS> letterColours{"white", "black", "black", "black",
                                                                  "black", "black", "white", "white"};
    for (int i = 0; i < SCREENS; ++i)
        if (letterColourOn(kStartColours[size_t(i)]) != letterColours[size_t(i)]) return false;
    for (int i = 0; i < SCREENS; ++i) {
        if (!isColour(answers::CalibratorColours[size_t(i)])) return false;
        if (answers::CalibratorLetters[size_t(i)] < 0 || answers::CalibratorLetters[size_t(i)] >= LETTERS) return false;
    }
    return true;
}
static_assert(startFollowsTheRule());

} // namespace vantrel::calibrator
