#pragma once
#include <array>
#include <span>
#include <vector>

#include "rooms/powerboxes/CircuitPiece.h"

namespace vantrel::circuit {

// A power box's circuit as data: the tiles on a grid of places, the tile the current enters and the
// side it enters by, and the tile (with its stored value) it must leave by. Pure: no pictures, no
// records.
//
// Tiles are numbered 0 up; `places` gives the tile at each place row by row (kNoTile where there is
// none), or is empty when every place is a tile, numbered row by row. A tile's neighbours are the
// tiles on the places beside it.
struct CircuitBoard {
    static constexpr int kNoTile = -1;

    int columns = 0;
    int rows = 0;
    std::span<const int> places{};
    // The piece of each tile, by number.
    std::span<const Piece> pieces{};
    // The tile the current enters, through its side `source` (which faces the frame).
    int start = 0;
    Side source = Side::Top;
    // The solved box holds this stored value on this tile.
    int finish = 0;
    int finishStored = 0;

    constexpr int tiles() const { return static_cast<int>(pieces.size()); }
    // The place of a tile (row by row), or -1.
    constexpr int placeOf(int tile) const {
        if (tile < 0 || tile >= tiles()) return -1;
        if (places.empty()) return tile < columns * rows ? tile : -1;
        for (int place = 0; place < static_cast<int>(places.size()); ++place)
            if (places[static_cast<std::size_t>(place)] == tile) return place;
        return -1;
    }
    constexpr int tileAt(int column, int row) const {
        if (column < 0 || row < 0 || column >= columns || row >= rows) return kNoTile;
        const int place = row * columns + column;
        if (places.empty()) return place < tiles() ? place : kNoTile;
        return place < static_cast<int>(places.size()) ? places[static_cast<std::size_t>(place)] : kNoTile;
    }
    constexpr int column(int tile) const { return placeOf(tile) % columns; }
    constexpr int row(int tile) const { return placeOf(tile) / columns; }
    // The neighbour across each side, left, top, right, bottom; kNoTile at the frame or an empty place.
    constexpr std::array<int, 4> neighbours(int tile) const {
        const int c = column(tile), r = row(tile);
        return {tileAt(c - 1, r), tileAt(c, r - 1), tileAt(c + 1, r), tileAt(c, r + 1)};
    }
    // Every place holds a known tile once, and every tile has a place.
    constexpr bool valid() const {
        if (columns <= 0 || rows <= 0 || tiles() == 0) return false;
        if (!places.empty() && static_cast<int>(places.size()) != columns * rows) return false;
        if (places.empty() && tiles() != columns * rows) return false;
        for (int tile = 0; tile < tiles(); ++tile)
            if (placeOf(tile) < 0) return false;
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (places[i] != kNoTile && (places[i] < 0 || places[i] >= tiles())) return false;
            for (std::size_t j = i + 1; j < places.size(); ++j)
                if (places[i] != kNoTile && places[i] == places[j]) return false;
        }
        return start >= 0 && start < tiles() && finish >= 0 && finish < tiles();
    }
};

// The sides each tile shows with its stored values (index one step ahead of each).
std::vector<Sides> sidesAt(const CircuitBoard& board, std::span<const int> stored);

// The power walk: the tiles the current reaches, in the order reached (depth first, neighbours
// tried left, top, right, bottom), from the start tile when its source side is open, through every
// pair of neighbours whose facing sides are both open. Nothing when the source side is closed.
std::vector<int> walkPower(const CircuitBoard& board, std::span<const Sides> sides);

// Solved: every tile lit and the finish tile at its stored value.
bool isSolved(const CircuitBoard& board, std::span<const int> stored, std::size_t litCount);

} // namespace vantrel::circuit
