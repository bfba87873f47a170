#pragma once
#include <functional>
#include <optional>

#include "engine/geom/Rectangle.h"

namespace vantrel::testing {

// The point of a region of the stage farthest from its edges, where a finger touches it most surely
// and where the stand-in draws the thing: found on a 2-point grid over the region's bounds (clipped
// to the 800 x 512 stage), by the chamfer distance to the nearest point outside it (the grid's rim
// counts as outside). Of points equally deep, the one nearest the bottom right.
struct DeepestPoint {
    int x = 0, y = 0;
    int depth = 0;                                                // in stage points
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // the grid points inside
};

// `inside` tells whether a stage point belongs to the region; none when no grid point does.
std::optional<DeepestPoint> deepestPointOf(const Rectangle& bounds, const std::function<bool(double, double)>& inside);

} // namespace vantrel::testing
