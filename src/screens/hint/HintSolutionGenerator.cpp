#include "screens/hint/HintSolutionGenerator.h"

#include "screens/hint/HintChain.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

HintSolutionGenerator::HintSolutionGenerator(Services& game_) : game(&game_) {}

std::string HintSolutionGenerator::GetSolution() const {
    const SaveValue store = game->SavedGame->SavedGameObj.data();
    if (store.get("CurrentRoomClass").isNull()) return "No Solution at this time.";
    return hints::walk(hints::solutionChain(), store).text;
}

} // namespace vantrel
