#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel {

// A fixed cycle of characters that a screen steps through one place at a time, closed into a ring:
// after the last comes the first again, and before the first the last. Positive steps go on along
// the cycle (a "Down" button), negative ones back (an "Up" button).
//
//     constexpr CharacterRing kRing{"#9876543210ABCDEFGHIJKLMNOPQRSTUVWXYZ"};
//     static_assert(kRing.holdsAll(answers::PassCode));
//     field.setText(kRing.step(field.text(), up ? -1 : 1));   // "#" Up gives "Z", "Z" Down "#"
//
// A text that is not one character of the ring (an odd stored value) comes back unchanged, so a
// screen shows and stores it as it is.
class CharacterRing {
public:
    constexpr explicit CharacterRing(std::string_view cycle) : mCycle(cycle) {}

    constexpr std::size_t size() const { return mCycle.size(); }
    constexpr std::string_view cycle() const { return mCycle; }
    // Whether the text is one character of the ring.
    constexpr bool holds(std::string_view text) const {
        return text.size() == 1 && mCycle.find(text[0]) != std::string_view::npos;
    }
    // Whether every character of the text is one of the ring's (an answer the ring can spell).
    constexpr bool holdsAll(std::string_view text) const {
        return text.find_first_not_of(mCycle) == std::string_view::npos;
    }
    // The character `steps` places on from the text, round the ring either way.
    std::string step(std::string_view text, int steps) const;

private:
    std::string_view mCycle;
};

// The place `steps` on from `place` among `count` places (0 to count - 1), round either way: the
// selected screen of a row, a page of a document, a wheel's arm. A place outside them stays.
constexpr int stepRound(int place, int steps, int count) {
    if (count <= 0 || place < 0 || place >= count) return place;
    const int moved = (place + steps % count) % count;
    return moved < 0 ? moved + count : moved;
}

} // namespace vantrel
