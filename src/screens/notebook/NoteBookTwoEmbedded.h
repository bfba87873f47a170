#pragma once
#include <functional>
#include <memory>

#include "screens/SheetGroup.h"

namespace vantrel {

// Loads the shared sheet "NoteBook_Sprite_02" into the shared asset manager.
class NoteBookTwoEmbedded : public SheetGroup {
public:
    static constexpr const char* PATH = "./media/graphics/HUD/NoteBook/NoteBook_Sprite_02";

    NoteBookTwoEmbedded(std::shared_ptr<AssetManager> assets, std::function<void()> increment, std::function<void()> callback)
        : SheetGroup(std::move(assets), std::move(increment), std::move(callback), PATH) {}
};

} // namespace vantrel
