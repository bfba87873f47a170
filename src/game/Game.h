#pragma once
#include "engine/display/Sprite.h"

namespace vantrel {

// The root display object of the game, created once by the engine at stage index 0 when the
// first GPU context exists. It will own the game's services (save, sounds, assets, screens).
class Game : public Sprite {
public:
    Game();
};

} // namespace vantrel
