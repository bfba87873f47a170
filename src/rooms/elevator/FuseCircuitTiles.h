#pragma once
#include <array>
#include <string_view>

namespace vantrel::fuse {

// The operators in the order an operator tile steps through them.
inline constexpr std::array<std::string_view, 4> kOperators{"+", "-", "*", "/"};

// What a circuit of the elevator's fuse box computes, apart from its pictures: its four number tiles
// and three operator tiles as the box first shows them, the tiles that never change, the cycle every
// other number tile steps through, and its equation, in which digits stand for number tiles and a b c
// for operator tiles. Its hotspots, by tile.
struct CircuitTiles {
    std::string_view colour;
    std::array<int, 4> start;
    std::array<std::string_view, 3> startOps;
    int fixedTile;
    int fixedOp;
    std::array<int, 4> cycle;
    std::string_view shape;
    std::array<std::string_view, 4> tileSpots;
    std::array<std::string_view, 3> opSpots;
};

// Red, green, blue.
inline constexpr std::array<CircuitTiles, 3> kCircuitTiles{{
    {.colour = "red",
     .start = {4, 10, 5, 30},
     .startOps = {"-", "+", "+"},
     .fixedTile = 2,
     .fixedOp = 0,
     .cycle = {4, 5, 10, 30},
     .shape = "(0a1b2)c3",
     .tileSpots = {"red_00", "red_01", "red_02", "red_03"},
     .opSpots = {"red_op_00", "red_op_01", "red_op_02"}},
    {.colour = "green",
     .start = {96, 2, 32, 36},
     .startOps = {"+", "/", "+"},
     .fixedTile = 0,
     .fixedOp = 1,
     .cycle = {2, 32, 36, 96},
     .shape = "(0a1)b2c3",
     .tileSpots = {"green_00", "green_01", "green_02", "green_03"},
     .opSpots = {"green_op_00", "green_op_01", "green_op_02"}},
    {.colour = "blue",
     .start = {42, 9, 7, 5},
     .startOps = {"+", "+", "+"},
     .fixedTile = 1,
     .fixedOp = 1,
     .cycle = {5, 7, 9, 42},
     .shape = "(0a1)b(2c3)",
     .tileSpots = {"blue_00", "blue_01", "blue_02", "blue_03"},
     .opSpots = {"blue_op_00", "blue_op_01", "blue_op_02"}},
}};

} // namespace vantrel::fuse
