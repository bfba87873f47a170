#pragma once
#include "rooms/powerboxes/CircuitBoard.h"

namespace vantrel::circuit {

// The two boxes' circuits. Large: 5 rows of 7 tiles "00" to "34", the current entering the top of
// "03" and leaving the bottom of "31" (stored "0"). Small: rows of 5, 7, 7 and 5 tiles "00" to "23"
// (rows 0 and 3 leave their first and last places empty), entering the bottom of "21"; solved with
// "02" stored "1", open towards the finish light above it.
namespace board_tables {
using enum Piece;
constexpr Piece kLargePieces[] = {
    End,      Bend,     Bend,     Three,    Bend,     Bend,     End,      //
    Straight, Straight, Bend,     Bend,     Straight, Bend,     Bend,     //
    Straight, Three,    Straight, End,      Bend,     Three,    Three,    //
    Bend,     Three,    Bend,     Straight, Bend,     Straight, Straight, //
    End,      Bend,     Bend,     Bend,     Bend,     Bend,     End,
};
constexpr Piece kSmallPieces[] = {
    Bend, Straight, Bend,     Bend,  Bend,                    //
    End,  Straight, Bend,     End,   Straight, Straight, End, //
    Bend, Three,    Bend,     Three, Bend,     Three,    Bend, //
    Bend, Straight, Three,    End,   Bend,
};
constexpr int N = CircuitBoard::kNoTile;
// The small box's tile at each place of its 7 x 4 grid, row by row (also its hotspot grid's table).
constexpr int kSmallPlaces[] = {
    N, 0,  1,  2,  3,  4,  N,  //
    5, 6,  7,  8,  9,  10, 11, //
    12, 13, 14, 15, 16, 17, 18, //
    N, 19, 20, 21, 22, 23, N,
};
} // namespace board_tables
using board_tables::kSmallPlaces;

constexpr CircuitBoard kLargeBoard{.columns = 7,
                                   .rows = 5,
                                   .pieces = board_tables::kLargePieces,
                                   .start = 3,
                                   .source = Side::Top,
                                   .finish = 31,
                                   .finishStored = 0};
constexpr CircuitBoard kSmallBoard{.columns = 7,
                                   .rows = 4,
                                   .places = kSmallPlaces,
                                   .pieces = board_tables::kSmallPieces,
                                   .start = 21,
                                   .source = Side::Bottom,
                                   .finish = 2,
                                   .finishStored = 1};
static_assert(kLargeBoard.valid() && kLargeBoard.tiles() == 35);
static_assert(kSmallBoard.valid() && kSmallBoard.tiles() == 24);

static_assert(kLargeBoard.neighbours(0) == std::array<int, 4>{CircuitBoard::kNoTile, CircuitBoard::kNoTile, 1, 7});
static_assert(kLargeBoard.neighbours(34) == std::array<int, 4>{33, 27, CircuitBoard::kNoTile, CircuitBoard::kNoTile});
static_assert(kSmallBoard.neighbours(5) == std::array<int, 4>{CircuitBoard::kNoTile, CircuitBoard::kNoTile, 6, 12});
static_assert(kSmallBoard.neighbours(21) == std::array<int, 4>{20, 15, 22, CircuitBoard::kNoTile});

} // namespace vantrel::circuit
