#pragma once
#include <optional>
#include <string_view>

namespace vantrel::circuit {

// The four kinds of conductor on a power-box tile, and the sides a tile is open on.
//
// A tile's picture is drawn in orientation (index) 0, open as: end B, straight TB, bend RB, three
// TRB; each step of the index turns the conductor a quarter clockwise. A box stores one value v per
// tile ("0" to "3"); the tile shows index (v + 1) mod 4, because the box turns the tile by passing
// its stored value to `rotatedIndex`, which is absolute.
enum class Piece { End, Straight, Bend, Three };

enum class Side { Left, Top, Right, Bottom };

struct Sides {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;

    constexpr bool open(Side side) const {
        switch (side) {
        case Side::Left: return left;
        case Side::Top: return top;
        case Side::Right: return right;
        case Side::Bottom: return bottom;
        }
        return false;
    }
    constexpr bool operator==(const Sides&) const = default;
};

constexpr Side opposite(Side side) {
    switch (side) {
    case Side::Left: return Side::Right;
    case Side::Top: return Side::Bottom;
    case Side::Right: return Side::Left;
    case Side::Bottom: return Side::Top;
    }
    return side;
}

// The type name of a piece in the tile textures ("off_bend", "on_three").
constexpr std::string_view pieceName(Piece piece) {
    switch (piece) {
    case Piece::End: return "end";
    case Piece::Straight: return "straight";
    case Piece::Bend: return "bend";
    case Piece::Three: return "three";
    }
    return {};
}

// The open sides of a piece at rotation index 0 to 3; all closed for any other index.
constexpr Sides sidesOf(Piece piece, int index) {
    if (index < 0 || index > 3) return {};
    // Orientation 0 as {left, top, right, bottom}; a quarter turn clockwise moves left to top, top
    // to right, right to bottom and bottom to left.
    Sides s{};
    switch (piece) {
    case Piece::End: s = {false, false, false, true}; break;
    case Piece::Straight: s = {false, true, false, true}; break;
    case Piece::Bend: s = {false, false, true, true}; break;
    case Piece::Three: s = {false, true, true, true}; break;
    }
    for (int i = 0; i < index; ++i) s = {s.bottom, s.left, s.top, s.right};
    return s;
}

// A tile's `Rotate`: the argument is the stored value it is turned after, "0" to "3", giving index
// "1", "2", "3", "0"; anything else turns nothing.
constexpr std::optional<int> rotatedIndex(std::string_view stored) {
    if (stored.size() != 1 || stored[0] < '0' || stored[0] > '3') return std::nullopt;
    return (stored[0] - '0' + 1) % 4;
}

// The picture's turn at an index, in degrees: 0, 90, 180, -90.
constexpr double indexDegrees(int index) {
    constexpr double kDegrees[] = {0, 90, 180, -90};
    return index >= 0 && index <= 3 ? kDegrees[index] : 0;
}

// The stored value after a tap: "0" to "1" ... "3" to "0".
constexpr int nextStored(int stored) { return (stored + 1) % 4; }

} // namespace vantrel::circuit
