#pragma once
#include <memory>

#include "screens/common/ScreenSprite.h"

namespace vantrel {

class AssetManager;
class Event;
class Image;

// The menu button in the bottom-right corner of play: a touch that begins on it leaves play through
// the room switcher's `FadeOut` and, when that is taken, plays "PowmThree".
class Menu : public ScreenSprite {
public:
    static constexpr const char* TEXTURE = "element_hud_menu_v003a001";

    explicit Menu(std::shared_ptr<AssetManager> assets);
    ~Menu() override;

    std::shared_ptr<AssetManager> assets;
    std::shared_ptr<Image> MenuButton;

    void Exit();

private:
    void onLoadAssets() override;
    void OnClickHandler(Event* event);
};

} // namespace vantrel
