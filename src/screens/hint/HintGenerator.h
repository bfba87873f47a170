#pragma once
#include <string>

namespace vantrel {

class Services;

// Tells the player in one line what to do next: walks the hint chain (`hints::hintChain`) over the
// game store as it is now and answers with the first stage not passed, worded for the room the
// player stands in. Keeps nothing between calls and writes nothing.
class HintGenerator {
public:
    explicit HintGenerator(Services& game);

    // The hint; "You Just Got This hint!" while no room has been recorded as the current one.
    std::string GetHint() const;

private:
    Services* game;
};

} // namespace vantrel
