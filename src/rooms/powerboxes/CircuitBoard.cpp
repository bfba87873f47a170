/*
 * Turns stored tile values into open sides, follows the current through them and judges the
 * result. The sides from sidesAt feed walkPower, and the number of tiles it lists goes to isSolved
 * with the same stored values.
 */
#include "rooms/powerboxes/CircuitBoard.h"

#include <algorithm>

namespace vantrel::circuit {

std::vector<Sides> sidesAt(const CircuitBoard& board, std::span<const int> stored) {
    std::vector<Sides> sides(static_cast<std::size_t>(board.tiles()));
    for (int tile = 0; tile < board.tiles() && tile < static_cast<int>(stored.size()); ++tile) {
        const int value = stored[static_cast<std::size_t>(tile)];
        // A tile whose value is missing or out of range keeps all sides closed, so no current
        // passes it. A bend stored as 0 shows index 1: open left and bottom.
        if (value < 0 || value > 3) continue;
        sides[static_cast<std::size_t>(tile)] = sidesOf(board.pieces[static_cast<std::size_t>(tile)], (value + 1) % 4);
    }
    return sides;
}

namespace {

constexpr Side kDirections[] = {Side::Left, Side::Top, Side::Right, Side::Bottom};

void walkFrom(const CircuitBoard& board, std::span<const Sides> sides, int tile, std::vector<int>& lit) {
    const auto next = board.neighbours(tile);
    for (std::size_t d = 0; d < 4; ++d) {
        const int other = next[d];
        if (other == CircuitBoard::kNoTile || static_cast<std::size_t>(other) >= sides.size()) continue;
        if (!sides[static_cast<std::size_t>(tile)].open(kDirections[d])) continue;
        if (!sides[static_cast<std::size_t>(other)].open(opposite(kDirections[d]))) continue;
        if (std::find(lit.begin(), lit.end(), other) != lit.end()) continue;
        // Listed before the recursion, so a ring of tiles meets itself in lit and the walk ends.
        lit.push_back(other);
        walkFrom(board, sides, other, lit);
    }
}

} // namespace

std::vector<int> walkPower(const CircuitBoard& board, std::span<const Sides> sides) {
    std::vector<int> lit;
    if (static_cast<std::size_t>(board.start) >= sides.size()) return lit;
    if (!sides[static_cast<std::size_t>(board.start)].open(board.source)) return lit;
    lit.push_back(board.start);
    walkFrom(board, sides, board.start, lit);
    return lit;
}

// The walk does not check the side the current leaves by, so the finish tile's value is tested
// too. The count can stand for "every tile lit" because walkPower lists no tile twice.
bool isSolved(const CircuitBoard& board, std::span<const int> stored, std::size_t litCount) {
    return litCount == static_cast<std::size_t>(board.tiles()) &&
           static_cast<std::size_t>(board.finish) < stored.size() &&
           stored[static_cast<std::size_t>(board.finish)] == board.finishStored;
}

} // namespace vantrel::circuit
