#pragma once
#include <span>
#include <string_view>

#include "engine/geom/Point.h"

namespace vantrel {

class SoundFX;

// A part of a room that opens and closes by touch (a door, a drawer, a lid): the record key that
// keeps its state and the two values it writes there, the hotspot whose corners follow it, and the
// sounds it makes (none where a member is null). A room swings it with `Room::swing` and shows its
// own pictures.
//
//     constexpr Hinge kLid{.key = "Lid", .hotspot = "lid", .openCorners = kLidOpen,
//                          .closedCorners = kLidClosed, .opens = &SoundFX::PlaySFX_FridgeOpen};
struct Hinge {
    std::string_view key{};
    std::string_view openValue = "Open";
    std::string_view closedValue = "Closed";
    std::string_view hotspot{};
    std::span<const Point> openCorners{};
    std::span<const Point> closedCorners{};
    void (SoundFX::*opens)() = nullptr;
    void (SoundFX::*closes)() = nullptr;

    std::span<const Point> corners(bool open) const { return open ? openCorners : closedCorners; }
};

} // namespace vantrel
