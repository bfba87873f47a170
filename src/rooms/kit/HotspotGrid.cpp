/*
 * Answers which cells a board has, where each lies and what its hotspot is called, working afresh
 * from the grid's data at each call. Polygons win over the rectangle fields; without them an empty
 * `numbers` counts places up from `first`, and a filled one is searched.
 */
#include "rooms/kit/HotspotGrid.h"

#include <algorithm>

#include "rooms/kit/TwoDigits.h"

namespace vantrel {

namespace {

// The place (row by row) of a cell on a rectangular grid, or -1.
int placeOf(const HotspotGrid& grid, int number) {
    const int places = std::max(grid.columns, 0) * std::max(grid.rows, 0);
    if (grid.numbers.empty()) {
        const int place = number - grid.first;
        return place >= 0 && place < places ? place : -1;
    }
    // A gap is stored as -1, so without this test a search for that number would find the first
    // gap and give it corners.
    if (number < 0) return -1;
    // The smaller count keeps a short table from being read past its end and a long one from
    // naming places beyond the grid.
    const int size = std::min(places, static_cast<int>(grid.numbers.size()));
    for (int place = 0; place < size; ++place)
        if (grid.numbers[static_cast<std::size_t>(place)] == number) return place;
    return -1;
}

} // namespace

std::vector<int> HotspotGrid::cellNumbers() const {
    std::vector<int> result;
    if (!polygons.empty()) {
        for (std::size_t i = 0; i < polygons.size(); ++i) result.push_back(first + static_cast<int>(i));
        return result;
    }
    const int places = std::max(columns, 0) * std::max(rows, 0);
    if (numbers.empty()) {
        for (int place = 0; place < places; ++place) result.push_back(first + place);
        return result;
    }
    const int size = std::min(places, static_cast<int>(numbers.size()));
    for (int place = 0; place < size; ++place)
        if (numbers[static_cast<std::size_t>(place)] >= 0) result.push_back(numbers[static_cast<std::size_t>(place)]);
    std::sort(result.begin(), result.end());
    // `unique` drops only neighbours that are equal, so the sort has to come first.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

std::vector<Point> HotspotGrid::corners(int number) const {
    if (!polygons.empty()) {
        const int index = number - first;
        if (index < 0 || index >= static_cast<int>(polygons.size())) return {};
        const auto polygon = polygons[static_cast<std::size_t>(index)];
        return {polygon.begin(), polygon.end()};
    }
    const int place = placeOf(*this, number);
    if (place < 0) return {};
    // A place of 0 or more means at least one column, so nothing divides by zero. With 7 columns,
    // place 16 is column 2, row 2: origin (93, 16) and pitch 85 give (263, 186).
    const double left = origin.x + pitch.x * (place % columns);
    const double top = origin.y + pitch.y * (place / columns);
    return {{left, top}, {left + size.x, top}, {left + size.x, top + size.y}, {left, top + size.y}};
}

std::string HotspotGrid::cellName(std::string_view prefix, int number) {
    std::string name(prefix);
    name += twoDigits(number);
    return name;
}

} // namespace vantrel
