#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "services/PuzzleAnswers.h"

namespace vantrel::splat {

// The spider robot's four leg motors as the programming computer and the wiring close-up both name
// them: a two-letter code and the two-digit index of its record keys ("splatLeg02Color",
// "OutColor02"), in index order.
struct Leg {
    std::string_view code;
    std::string_view index;
};
inline constexpr std::array<Leg, 4> kLegs{{{"ar", "00"}, {"al", "01"}, {"pr", "02"}, {"pl", "03"}}};

// The colours a leg can be given, in the order a touch on it steps through them (after the last: none).
inline constexpr std::array<std::string_view, 4> kColours{"green", "blue", "red", "yellow"};

// Whether the text names one of the four colours.
constexpr bool isColour(std::string_view text) {
    for (std::string_view colour : kColours)
        if (colour == text) return true;
    return false;
}

// The wiring contact (0 at the top) of the leg with that code; 4 for no leg.
constexpr std::size_t contactOf(std::string_view code) {
    for (std::size_t i = 0; i < answers::BugWireContactLegs.size(); ++i)
        if (answers::BugWireContactLegs[i] == code) return i;
    return answers::BugWireContactLegs.size();
}

static_assert([] {
    for (const Leg& leg : kLegs)
        if (contactOf(leg.code) >= kLegs.size()) return false;
    return true;
}(), "every leg has its contact");

} // namespace vantrel::splat
