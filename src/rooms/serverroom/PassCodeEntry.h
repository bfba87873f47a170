#pragma once
#include <array>
#include <string>
#include <string_view>

#include "rooms/kit/CharacterRing.h"
#include "services/PuzzleAnswers.h"

namespace vantrel {

// The rules of the computer screen's three-character passcode, apart from its pictures: a ring of 37
// characters that each position steps through ("Up" one place back, "Down" one on), a touch on a
// position that steps it only when it is the selected one and otherwise selects it, and the
// comparison with the answer.
class PassCodeEntry {
public:
    static constexpr int POSITIONS = 3;
    static constexpr CharacterRing kRing{"#9876543210ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
    static constexpr std::string_view BLANK = "#";

    enum class Touch { Select, Step };
    // What a touch on a position's upper or lower half does.
    static constexpr Touch onPosition(int selected, int touched) {
        return selected == touched ? Touch::Step : Touch::Select;
    }
    // The character after a step; a text that is not one of the ring's stays.
    static std::string step(std::string_view character, bool up) { return kRing.step(character, up ? -1 : 1); }
    // The selected position after the left or right button, round the three.
    static constexpr int move(int selected, bool right) { return stepRound(selected, right ? 1 : -1, POSITIONS); }
    // Whether the three characters spell the passcode.
    static bool matches(const std::array<std::string, POSITIONS>& entry) {
        for (int i = 0; i < POSITIONS; ++i)
            if (entry[size_t(i)] != answers::PassCode.substr(size_t(i), 1)) return false;
        return true;
    }
};

static_assert(PassCodeEntry::kRing.size() == 37);
static_assert(answers::PassCode.size() == PassCodeEntry::POSITIONS);
static_assert(PassCodeEntry::kRing.holdsAll(answers::PassCode), "the passcode must be spelt on the ring");

} // namespace vantrel
