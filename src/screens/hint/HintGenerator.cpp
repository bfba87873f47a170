/*
 * Hands the hint chain, the current save data and a fallback text to hints::answerText, which
 * picks the answer.
 */
#include "screens/hint/HintGenerator.h"

#include "screens/hint/HintChain.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

HintGenerator::HintGenerator(Services& game_) : game(&game_) {}

std::string HintGenerator::GetHint() const {
    return hints::answerText(hints::hintChain(), game->SavedGame->SavedGameObj.data(), "You Just Got This hint!");
}

} // namespace vantrel
