#pragma once
#include <string_view>

// The answers of the puzzles, in one place: the rooms, the hints, the stand-in media (clue pictures
// and clue sounds) and the tests all read them from here.
namespace vantrel::answers {

// The push-box code, six blocks left to right. The three Morse clue tones spell it two letters
// each: "MorseOne" the first two, "MorseTwo" the next two, "MorseThree" the last two.
inline constexpr std::string_view PushBoxCode = "helix7";

} // namespace vantrel::answers
