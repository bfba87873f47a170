#pragma once
#include <functional>
#include <memory>

#include "screens/SheetGroup.h"

namespace vantrel {

// Loads the shared sheet "GreenHouseVenus_Sprite_01" into the shared asset manager.
class GreenHouseVenusEmbedded : public SheetGroup {
public:
    static constexpr const char* PATH = "./media/graphics/InGame/GreenHouseVenus/GreenHouseVenus_Sprite_01";

    GreenHouseVenusEmbedded(std::shared_ptr<AssetManager> assets, std::function<void()> increment, std::function<void()> callback)
        : SheetGroup(std::move(assets), std::move(increment), std::move(callback), PATH) {}
};

} // namespace vantrel
