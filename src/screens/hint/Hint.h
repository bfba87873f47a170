#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class AssetManager;
class Services;

// The hint button and its dialogue, in play when the player has switched hints on. Its place in the
// HUD is kept (child index 2 of the room switcher); the button itself arrives with the hints.
class Hint : public Sprite {
public:
    Hint(std::shared_ptr<AssetManager> assets, Services& services);
    ~Hint() override;

    std::shared_ptr<AssetManager> assets;
    Services* services;
};

} // namespace vantrel
