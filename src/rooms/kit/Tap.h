#pragma once
#include <span>
#include <string_view>

#include "engine/geom/Point.h"
#include "rooms/kit/HotspotGrid.h"
#include "rooms/kit/LookLines.h"

namespace vantrel {

// What one row of a room's touch table does when it is reached (see RoomOf).
enum class TapKind {
    Back,      // the back button, when the touch's target is its picture
    Spot,      // a hotspot polygon that runs the row's action
    Say,       // a hotspot polygon that shows one fixed line (the look-at counter stays)
    Look,      // a hotspot polygon that shows the next of its three look-at lines
    Cells,     // a board of cells (HotspotGrid), one hotspot a cell, whose action takes the cell's number
    StopIf,    // stops the table here while the guard holds (an overlay is open, ...)
    Otherwise, // the last word: shows a line (or runs the action) when nothing above matched
};

// One row of a room's touch table. Rows are tested in order and the first that matches acts; a row
// with a guard matches only while the guard holds. Polygon rows also make the room's hotspot of that
// name, in table order, when the room is built (`hit_<name>`); corners are stage points listed as
// the room's pictures show them.
template <class R>
struct Tap {
    TapKind kind = TapKind::Spot;
    std::string_view hotspot{};
    std::span<const Point> corners{};
    bool (R::*guard)() const = nullptr;
    void (R::*action)() = nullptr;
    LookLines lines{};
    std::string_view line{};
    // The hotspot is tested without being added to the room's display tree.
    bool offTree = false;
    // A board's cells (their hotspots are named `hotspot` and the cell's number) and its action.
    const HotspotGrid* grid = nullptr;
    void (R::*cellAction)(int) = nullptr;

    bool hasPolygon() const { return kind == TapKind::Spot || kind == TapKind::Say || kind == TapKind::Look; }
};

} // namespace vantrel
