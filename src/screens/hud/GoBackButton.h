#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class AssetManager;
class Event;
class Image;

// The back arrow of close-ups, of the item close-up and of the open notebook. It only shows the
// arrow at (690, 0) of its owner; the owner recognises a touch on it by the touch's target being
// `SourceImage` and acts in its own touch handler.
//
// The arrow normally comes with the HUD's pictures and is built as soon as the button is on the
// stage. Only when its tracking name "goback" is not set yet does the button load the file itself;
// `SourceImage` is null until then.
class GoBackButton : public Sprite {
public:
    static constexpr const char* TRACKING_NAME = "goback";
    static constexpr const char* PATH = "./media/graphics/HUD/GoBack/element_hud_goBack_v003a001.png";
    static constexpr const char* TEXTURE = "element_hud_goBack_v003a001";

    explicit GoBackButton(std::shared_ptr<AssetManager> assets);
    ~GoBackButton() override;

    std::shared_ptr<AssetManager> assets;
    std::shared_ptr<Image> SourceImage;

private:
    void onAddedToStage(Event* event);
    void onLoadAssets();

    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vantrel
