#pragma once
#include <array>
#include <span>
#include <string_view>

#include "engine/geom/Point.h"
#include "rooms/kit/HotspotGrid.h"
#include "rooms/kit/TabbedPages.h"

namespace vantrel::browser {

// The layout the building's computers share for their document browsers (the building office's, the
// draftsman's, the rocket room's ...): four tabs down the left, each with its knub and its highlight
// bar, the page on the right and the page-turn control at the page's top right. A room takes the tabs
// as a board of cells (`cells("tab_", browser::kTabs, &R::onTab)`) and its `TabSpec`s from `tab`.

inline constexpr int kTabCount = 4;

inline constexpr Point kTab0[] = {{22, 93}, {266, 92}, {268, 151}, {23, 151}};
inline constexpr Point kTab1[] = {{23, 170}, {269, 169}, {266, 228}, {22, 228}};
inline constexpr Point kTab2[] = {{21, 247}, {270, 247}, {269, 308}, {21, 309}};
inline constexpr Point kTab3[] = {{21, 325}, {270, 325}, {270, 385}, {21, 385}};
inline constexpr std::span<const Point> kTabPolygons[kTabCount] = {kTab0, kTab1, kTab2, kTab3};
inline constexpr HotspotGrid kTabs{.polygons = kTabPolygons};

// The page, and the turn control, most of which lies inside it (test the control first).
inline constexpr Point kPage[] = {{323, 67}, {654, 64}, {755, 127}, {751, 384}, {591, 458}, {326, 456}};
inline constexpr Point kControl[] = {{578, 63}, {669, 63}, {670, 116}, {581, 112}};

inline constexpr std::array<std::string_view, kTabCount> kKnubs = {"knub_00", "knub_01", "knub_02", "knub_03"};
inline constexpr std::array<Point, kTabCount> kKnubAt = {{{265, 100}, {264, 176}, {265, 254}, {264, 332}}};
inline constexpr std::array<Point, kTabCount> kHighlightAt = {{{28, 97}, {28, 175}, {28, 254}, {28, 331}}};

// Tab `index` (0 to 3, top to bottom): its knub and highlight bar, and the page it opens (saved
// under another name where `saved` says so).
constexpr TabSpec tab(int index, std::string_view firstPage, std::string_view saved = {}) {
    const auto i = static_cast<std::size_t>(index);
    return {kKnubs[i], kKnubAt[i], "highlight_rect", kHighlightAt[i], firstPage, saved};
}

} // namespace vantrel::browser
