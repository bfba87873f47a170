#pragma once
#include <cstddef>
#include <limits>
#include <vector>

#include "rooms/powerboxes/CircuitBoard.h"

namespace vantrel::testing {

// The arrangements of a power box (a stored value by tile) that solve it with every open side of a
// tile joined to an open side: only the current's way in and the finish tile's sides to the frame
// may stay open. Lighting all tiles takes a joint for every tile but the first, and the boxes' tiles
// have just the open sides for that, so a solved box joins every side. A straight is taken one way
// only (its values 2 and 3 look as 0 and 1). Found by a search that drops a partial arrangement as
// soon as a side breaks the rule, and walks the power through each complete one for real; it stops
// once `most` are found. `walked`: how many complete arrangements were walked.
struct PowerBoxArrangements {
    std::vector<std::vector<int>> solved;
    int walked = 0;
};
PowerBoxArrangements solvedArrangements(const circuit::CircuitBoard& board,
                                        std::size_t most = std::numeric_limits<std::size_t>::max());

} // namespace vantrel::testing
