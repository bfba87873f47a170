/*
 * Moves a one-character text along the ring by finding its index and wrapping it with `stepRound`.
 */
#include "rooms/kit/CharacterRing.h"

namespace vantrel {

std::string CharacterRing::step(std::string_view text, int steps) const {
    // This also keeps `text[0]` from being read on an empty text.
    if (!holds(text)) return std::string(text);
    const int at = static_cast<int>(mCycle.find(text[0]));
    return std::string(1, mCycle[static_cast<std::size_t>(stepRound(at, steps, static_cast<int>(mCycle.size())))]);
}

} // namespace vantrel
