/*
 * Samples the region on a padded grid, turns the samples into step counts to the nearest outside
 * cell with a forward and a backward sweep, and picks the deepest cell during the backward one.
 * The extents of the inside samples are gathered in that same sweep and joined to the winner last.
 */
#include "support/integration/DeepestPoint.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vantrel::testing {

std::optional<DeepestPoint> deepestPointOf(const Rectangle& bounds, const std::function<bool(double, double)>& inside) {
    constexpr int step = 2;
    const int left = std::max(0, static_cast<int>(bounds.left())), top = std::max(0, static_cast<int>(bounds.top()));
    const int right = std::min(800, static_cast<int>(bounds.right()) + 1);
    const int bottom = std::min(512, static_cast<int>(bounds.bottom()) + 1);
    // The extra 2 is a rim cell on each side: a span of 0 to 800 gives 402 columns, with samples
    // at 0 to 798.
    const int cols = (right - left) / step + 2, rows = (bottom - top) / step + 2;
    // Must precede the allocation, since bounds wholly off the stage can make these counts
    // negative.
    if (cols < 3 || rows < 3) return std::nullopt;
    std::vector<int> depth(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    auto at = [&](int c, int r) -> int& { return depth[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)]; };
    // The rim stays 0, so the sweeps read neighbours without range checks; 1 << 20 exceeds any
    // distance on this grid.
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < cols - 1; ++c) at(c, r) = inside(left + (c - 1) * step, top + (r - 1) * step) ? 1 << 20 : 0;
    // Two passes: from the top left, then back from the bottom right.
    for (int r = 1; r < rows - 1; ++r)
        for (int c = 1; c < cols - 1; ++c)
            if (at(c, r)) at(c, r) = std::min({at(c, r), at(c - 1, r) + 1, at(c, r - 1) + 1, at(c - 1, r - 1) + 1, at(c + 1, r - 1) + 1});
    std::optional<DeepestPoint> best;
    DeepestPoint found;
    for (int r = rows - 2; r >= 1; --r)
        for (int c = cols - 2; c >= 1; --c) {
            if (!at(c, r)) continue;
            // The neighbours right and below are already final, so this value is too and can be
            // compared at once. A lone inside cell gets 1, a depth of 2.
            at(c, r) = std::min({at(c, r), at(c + 1, r) + 1, at(c, r + 1) + 1, at(c + 1, r + 1) + 1, at(c - 1, r + 1) + 1});
            const int x = left + (c - 1) * step, y = top + (r - 1) * step;
            found.left = std::min(found.left, x), found.right = std::max(found.right, x);
            found.top = std::min(found.top, y), found.bottom = std::max(found.bottom, y);
            // The strict comparison keeps the first of equals met, lowest row first, then
            // rightmost.
            if (!best || at(c, r) * step > best->depth) best = DeepestPoint{x, y, at(c, r) * step};
        }
    if (best) {
        // Each new best resets these four to their defaults, hence the separate tally.
        best->left = found.left, best->top = found.top, best->right = found.right, best->bottom = found.bottom;
    }
    return best;
}

} // namespace vantrel::testing
