#pragma once
#include <string>

namespace vantrel {

class Services;

// The full solution of the player's first unsolved step: walks the solution chain
// (`hints::solutionChain`) over the game store as it is now; the answer is the same in every room.
// Keeps nothing between calls and writes nothing.
class HintSolutionGenerator {
public:
    explicit HintSolutionGenerator(Services& game);

    // The solution; "No Solution at this time." while no room has been recorded as the current one.
    std::string GetSolution() const;

private:
    Services* game;
};

} // namespace vantrel
