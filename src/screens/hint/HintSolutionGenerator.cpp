/*
 * Hands the solution chain, the current save data and its own fallback text to hints::answerText,
 * which picks the answer.
 */
#include "screens/hint/HintSolutionGenerator.h"

#include "screens/hint/HintChain.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

HintSolutionGenerator::HintSolutionGenerator(Services& game_) : game(&game_) {}

std::string HintSolutionGenerator::GetSolution() const {
    return hints::answerText(hints::solutionChain(), game->SavedGame->SavedGameObj.data(), "No Solution at this time.");
}

} // namespace vantrel
