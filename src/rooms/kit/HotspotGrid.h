#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Point.h"

namespace vantrel {

// A board of cells that a room's touch table handles as one row: each cell is a hotspot of its own,
// named by the row's prefix and the cell's number in two digits at least ("hit_pos_07"), made in
// the order of the numbers; a touch acts on the lowest-numbered cell that holds it (where two
// overlap, the lower number wins), and the row's action takes that number.
//
// A rectangular grid gives the corner of its first cell, the pitch from one column and one row to
// the next, and the size of a cell (cells may overlap, or leave gaps, as their rectangles say):
//
//     constexpr HotspotGrid kTiles{.origin = {93, 16}, .pitch = {85, 85}, .size = {83, 84},
//                                  .columns = 7, .rows = 5};                  // cells 0 to 34, row by row
//     const ElectricBox::Tap ElectricBox::kTaps[] = {
//         back(&ElectricBox::onBack),
//         cells("", kTiles, &ElectricBox::onTile),                            // hit_00 ... hit_34
//     };
//     void ElectricBox::onTile(int tile) { ... }
//
// A grid whose places are not all cells, or whose cells are numbered in another order (a spiral),
// gives the number of each place row by row, `kNoCell` where there is none:
//
//     constexpr int N = HotspotGrid::kNoCell;
//     constexpr int kRows[] = {N, 0, 1, 2, 3, 4, N,   5, 6, 7, 8, 9, 10, 11,   ...,   N, 19, 20, 21, 22, 23, N};
//     constexpr HotspotGrid kSmallBox{.origin = {3, 25}, .pitch = {112, 112}, .size = {113, 110},
//                                     .columns = 7, .rows = 4, .numbers = kRows};
//     static_assert(kSmallBox.valid());
//
// A board whose cells are not rectangles (the hex board) gives them as polygons instead, numbered
// in list order from `first`; origin, pitch, size, columns and rows are then not used:
//
//     constexpr std::span<const Point> kHexes[] = {kHex00, kHex01, ...};
//     constexpr HotspotGrid kBoard{.polygons = kHexes};
//
// A row of tabs or of screens is such a board too. The row may have a guard like any other
// (`cells("pos_", kBoard, &R::playing, &R::onCell)`), and each cell's hotspot is the room's by its
// name (`hotspots().setEnabled(HotspotGrid::cellName("pos_", 24), false)`, `tint`, `shape`).
struct HotspotGrid {
    static constexpr int kNoCell = -1;

    // The top-left corner of the cell in column 0, row 0, in stage points.
    Point origin{};
    // From one column to the next (x) and from one row to the next (y).
    Point pitch{};
    // A cell's width and height.
    Point size{};
    int columns = 0;
    int rows = 0;
    // The number of the cell at each place, row by row (columns x rows entries), kNoCell for none.
    // Empty: every place is a cell, numbered row by row from `first`.
    std::span<const int> numbers{};
    // The number of the first cell, where the numbers follow the places (or the polygons).
    int first = 0;
    // Cells that are polygons (corners clockwise on screen), in number order.
    std::span<const std::span<const Point>> polygons{};

    // The cells' numbers, lowest first.
    std::vector<int> cellNumbers() const;
    // A cell's corners, clockwise on screen (a rectangle from its top-left corner); none for a number
    // that is no cell.
    std::vector<Point> corners(int number) const;
    // The hotspot name of a cell.
    static std::string cellName(std::string_view prefix, int number);

    // Whether the table is whole: `numbers` has an entry for each place, and no number twice.
    constexpr bool valid() const {
        if (!polygons.empty() || numbers.empty()) return true;
        if (columns < 0 || rows < 0) return false;
        if (numbers.size() != static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows)) return false;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            for (std::size_t j = i + 1; j < numbers.size(); ++j)
                if (numbers[i] != kNoCell && numbers[i] == numbers[j]) return false;
        return true;
    }
};

} // namespace vantrel
