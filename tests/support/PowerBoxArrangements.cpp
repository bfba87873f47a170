/*
 * Searches for solving arrangements of a circuit board by depth-first trial. Tiles are decided row
 * by row, and each value is kept only while its sides agree with the frame and with the neighbours
 * already decided. A complete arrangement is then put to the board's own power walk, which has the
 * last word on whether it counts as solved.
 */
#include "support/PowerBoxArrangements.h"

namespace vantrel::testing {

using namespace vantrel::circuit;

PowerBoxArrangements solvedArrangements(const CircuitBoard& board, std::size_t most) {
    std::vector<int> places; // the tiles in place order
    for (int row = 0; row < board.rows; ++row)
        for (int column = 0; column < board.columns; ++column)
            if (const int tile = board.tileAt(column, row); tile != CircuitBoard::kNoTile) places.push_back(tile);
    // Indexed by tile number, not by place; -1 marks a tile not decided yet.
    std::vector<int> stored(static_cast<std::size_t>(board.tiles()), -1);
    PowerBoxArrangements found;

    auto sideFits = [&](int tile, Side side, const Sides& mine) {
        const int other = board.neighbours(tile)[std::size_t(side)];
        const bool open = mine.open(side);
        if (other == CircuitBoard::kNoTile) {
            // The finish tile may be open or closed towards the frame; other tiles may be open
            // there just at the start tile's source side.
            if (tile == board.finish) return true;
            return open == (tile == board.start && side == board.source);
        }
        if (stored[std::size_t(other)] < 0) return true; // decided later, from the other side
        // The stored value is shifted by one and wraps: 0 gives 1 and 3 gives 0. The same shift is
        // used for the tile being tried.
        const Sides theirs = sidesOf(board.pieces[std::size_t(other)], (stored[std::size_t(other)] + 1) % 4);
        return open == theirs.open(opposite(side));
    };
    auto search = [&](auto& self, std::size_t at) -> void {
        if (found.solved.size() >= most) return;
        if (at == places.size()) {
            ++found.walked;
            if (isSolved(board, stored, walkPower(board, sidesAt(board, stored)).size())) found.solved.push_back(stored);
            return;
        }
        const int tile = places[at];
        const Piece piece = board.pieces[std::size_t(tile)];
        const int values = piece == Piece::Straight ? 2 : 4;
        for (int value = 0; value < values; ++value) {
            // The finish tile is fixed, so its one permitted value is tried and the others are
            // skipped.
            if (tile == board.finish && value != board.finishStored) continue;
            const Sides mine = sidesOf(piece, (value + 1) % 4);
            stored[std::size_t(tile)] = value;
            bool fits = true;
            for (Side side : {Side::Left, Side::Top, Side::Right, Side::Bottom}) fits = fits && sideFits(tile, side, mine);
            if (fits) self(self, at + 1);
            // Back to undecided, or tiles tried later would be checked against a value left from
            // an abandoned branch.
            stored[std::size_t(tile)] = -1;
        }
    };
    search(search, 0);
    return found;
}

} // namespace vantrel::testing
