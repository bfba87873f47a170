#pragma once
#include <array>
#include <string_view>

namespace vantrel {

// The three look-at texts of one hotspot. A room cycles them with its one counter `RONum`, shared by
// all its look-at hotspots: 0 shows the first and sets 1, 1 the second and sets 2, 2 the third and
// sets 0.
using LookLines = std::array<std::string_view, 3>;

} // namespace vantrel
