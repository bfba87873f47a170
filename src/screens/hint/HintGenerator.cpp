#include "screens/hint/HintGenerator.h"

#include "screens/hint/HintChain.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

HintGenerator::HintGenerator(Services& game_) : game(&game_) {}

std::string HintGenerator::GetHint() const {
    const SaveValue store = game->SavedGame->SavedGameObj.data();
    if (store.get("CurrentRoomClass").isNull()) return "You Just Got This hint!";
    return hints::walk(hints::hintChain(), store).text;
}

} // namespace vantrel
