#pragma once
#include <functional>
#include <memory>

#include "screens/SheetGroup.h"

namespace vantrel {

// Loads the shared sheet "RocketRoom_Sprite_03" into the shared asset manager.
class RocketRoomEmbedded : public SheetGroup {
public:
    static constexpr const char* PATH = "./media/graphics/InGame/RocketRoom/RocketRoom_Sprite_03";

    RocketRoomEmbedded(std::shared_ptr<AssetManager> assets, std::function<void()> increment, std::function<void()> callback)
        : SheetGroup(std::move(assets), std::move(increment), std::move(callback), PATH) {}
};

} // namespace vantrel
