#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "rooms/powerboxes/CircuitBoard.h"
#include "rooms/powerboxes/CircuitPiece.h"
#include "rooms/powerboxes/PowerBoxBoards.h"
#include "support/PowerBoxArrangements.h"

using namespace vantrel::circuit;

namespace {

// The lit tiles of a board whose tiles hold these stored values.
std::set<int> litAt(const CircuitBoard& board, const std::vector<int>& stored) {
    const auto lit = walkPower(board, sidesAt(board, stored));
    return {lit.begin(), lit.end()};
}

bool solvedAt(const CircuitBoard& board, const std::vector<int>& stored) {
    return isSolved(board, stored, walkPower(board, sidesAt(board, stored)).size());
}

std::set<int> allTiles(int count) {
    std::set<int> all;
    for (int i = 0; i < count; ++i) all.insert(i);
    return all;
}

// The large box's solved arrangement, row by row.
const std::vector<int> kLargeSolved = {3, 3, 0, 3, 0, 3, 0, //
                                       3, 3, 2, 1, 3, 2, 0, //
                                       3, 3, 0, 0, 2, 0, 1, //
                                       2, 1, 3, 0, 0, 3, 3, //
                                       2, 1, 2, 0, 2, 1, 1};
// The small box's solved arrangement, tiles 00 to 23.
const std::vector<int> kSmallSolved = {3, 0, 1, 3, 0, 3, 1, 3, 0, 1, 1, 3, 2, 1, 2, 0, 1, 3, 1, 2, 0, 1, 2, 1};

} // namespace

// The sides of each piece at each index, the absolute turn, and the turn's picture angles.
TEST(PowerBoxCircuit, TilesOpenTheirSidesByIndexAndTurnAbsolutely) {
    struct Row {
        Piece piece;
        std::array<Sides, 4> sides; // {left, top, right, bottom} at index 0 to 3
    };
    const Row rows[] = {
        {Piece::Bend, {{{0, 0, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 0}, {0, 1, 1, 0}}}},
        {Piece::Straight, {{{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}}}},
        {Piece::End, {{{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}},
        {Piece::Three, {{{0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}}}},
    };
    for (const Row& row : rows)
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(sidesOf(row.piece, index), row.sides[std::size_t(index)])
                << pieceName(row.piece) << " at " << index;
    EXPECT_EQ(sidesOf(Piece::Three, 4), Sides{});

    // Rotate("0") gives index 1 however often; "1", "2", "3" give 2, 3, 0 (90, 180, -90, 0 degrees).
    EXPECT_EQ(rotatedIndex("0"), 1);
    EXPECT_EQ(rotatedIndex("1"), 2);
    EXPECT_EQ(rotatedIndex("2"), 3);
    EXPECT_EQ(rotatedIndex("3"), 0);
    for (const char* bad : {"4", "", "-1", "01", "a"}) EXPECT_FALSE(rotatedIndex(bad).has_value()) << bad;
    EXPECT_EQ(indexDegrees(1), 90);
    EXPECT_EQ(indexDegrees(2), 180);
    EXPECT_EQ(indexDegrees(3), -90);
    EXPECT_EQ(indexDegrees(0), 0);
}

TEST(PowerBoxCircuit, TheLargeBoxLightsFromTheTopOf03) {
    const CircuitBoard& board = kLargeBoard;
    std::vector<int> stored(35, 0);
    EXPECT_TRUE(litAt(board, stored).empty()) << "fresh: 03 is closed at the top";
    stored[3] = 1;
    EXPECT_EQ(litAt(board, stored), std::set<int>{3});

    EXPECT_EQ(litAt(board, kLargeSolved), allTiles(35));
    EXPECT_TRUE(solvedAt(board, kLargeSolved));
    // The straights either way.
    std::vector<int> other = kLargeSolved;
    for (int tile = 0; tile < 35; ++tile)
        if (board.pieces[std::size_t(tile)] == Piece::Straight) other[std::size_t(tile)] ^= 2;
    EXPECT_TRUE(solvedAt(board, other));

    std::vector<int> finish = kLargeSolved;
    finish[31] = 1;
    EXPECT_EQ(litAt(board, finish).size(), 35u);
    EXPECT_FALSE(solvedAt(board, finish)) << "31 open upwards, not out of the box";
    for (int value : {2, 3}) {
        finish[31] = value;
        EXPECT_EQ(litAt(board, finish).size(), 34u) << value;
        EXPECT_FALSE(solvedAt(board, finish));
    }
}

TEST(PowerBoxCircuit, TheSmallBoxLightsFromTheBottomOf21) {
    const CircuitBoard& board = kSmallBoard;
    std::vector<int> stored(24, 0);
    EXPECT_EQ(litAt(board, stored), (std::set<int>{20, 21, 22}));
    const std::set<int> afterTaps[] = {{15, 16, 20, 21}, {}, {15, 16, 21, 22}, {20, 21, 22}};
    for (int taps = 1; taps <= 4; ++taps) {
        stored[21] = taps % 4;
        EXPECT_EQ(litAt(board, stored), afterTaps[taps - 1]) << taps << " taps on 21";
    }

    EXPECT_EQ(litAt(board, kSmallSolved), allTiles(24));
    EXPECT_TRUE(solvedAt(board, kSmallSolved));
    std::vector<int> open = kSmallSolved;
    open[2] = 0;
    EXPECT_EQ(litAt(board, open), allTiles(24)) << "02 open left and down lights everything too";
    EXPECT_FALSE(solvedAt(board, open));
}

// Every arrangement of the small box, the straights taken once each way: only the known one solves.
// Lighting all 24 tiles joins them by at least 23 joints (46 open sides); the tiles have 48, and the
// bottom of 21 and, solved, the top of 02 face the frame, so a solved box leaves no other open side
// unjoined (the search, `solvedArrangements`, walks every arrangement that keeps to that).
TEST(PowerBoxCircuit, TheSmallBoxHasOneSolvedArrangement) {
    const CircuitBoard& board = kSmallBoard;
    const vantrel::testing::PowerBoxArrangements found = vantrel::testing::solvedArrangements(board);

    EXPECT_GT(found.walked, 0);
    ASSERT_EQ(found.solved.size(), 1u);
    std::vector<int> expected = kSmallSolved;
    for (int tile = 0; tile < 24; ++tile)
        if (board.pieces[std::size_t(tile)] == Piece::Straight) expected[std::size_t(tile)] %= 2;
    EXPECT_EQ(found.solved.front(), expected);
}
