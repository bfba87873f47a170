#pragma once
#include <functional>
#include <memory>

#include "screens/SheetGroup.h"

namespace vantrel {

// Loads the shared sheet "CryptoBook_Sprite" into the shared asset manager.
class CryptoBookEmbedded : public SheetGroup {
public:
    static constexpr const char* PATH = "./media/graphics/InGame/RocketRoomDesk/CryptoBook_Sprite";

    CryptoBookEmbedded(std::shared_ptr<AssetManager> assets, std::function<void()> increment, std::function<void()> callback)
        : SheetGroup(std::move(assets), std::move(increment), std::move(callback), PATH) {}
};

} // namespace vantrel
