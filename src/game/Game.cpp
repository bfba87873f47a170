#include "game/Game.h"

namespace vantrel {

Game::Game() = default;

} // namespace vantrel
