#pragma once
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace vantrel {

class Save;

// The root display object of the game, created once by the engine at stage index 0 when the
// first GPU context exists. It will own the game's services (save, sounds, assets, screens).
class Game : public Sprite {
public:
    // dataFolder: where the saved game lives; empty keeps the stores in memory for the run.
    explicit Game(const std::string& dataFolder = {});
    ~Game() override;

    // The three local stores, opened first of all.
    std::unique_ptr<Save> SavedGame;
};

} // namespace vantrel
