#include "game/Game.h"

#include "game/Save.h"

namespace vantrel {

Game::Game(const std::string& dataFolder) {
    // Opening the stores applies the clearing rule before anything else reads them.
    SavedGame = std::make_unique<Save>(dataFolder);
}

Game::~Game() = default;

} // namespace vantrel
