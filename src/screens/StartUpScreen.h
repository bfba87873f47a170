#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class AnimationGroup;
class AssetManager;
class Event;
class Image;
class Tween;

// The first screen: the company plate fades in over 2 s, stays under the preloader, and then the
// whole screen fades out over 2 s and the main menu opens.
class StartUpScreen : public Sprite {
public:
    static constexpr const char* PLATE_PATH = "./media/graphics/MainMenu/startup/plate_Zelvorn_v003a001.png";
    static constexpr const char* PLATE_NAME = "plate_Zelvorn_v003a001";

    // Queues the plate and starts loading it at once.
    explicit StartUpScreen(std::shared_ptr<AssetManager> assets);
    ~StartUpScreen() override;

    std::shared_ptr<Tween> CompanyFadeTween;

    // Called by the preloader when its loading is complete.
    void fadeOutCompany();

    const std::shared_ptr<Image>& plate() const { return CompanyPlate; }

protected:
    void onDispose() override;

private:
    friend class StartUpScreenAccess;

    void onLoadAssets();
    void afterFadeInCompany();
    void forceFadeOutCompany(Event* event = nullptr);
    void Exit();

    std::shared_ptr<Image> CompanyPlate;
    std::shared_ptr<AssetManager> assets;
    // The screen's own animation: nothing it started runs after it has gone.
    std::shared_ptr<AnimationGroup> mAnimations;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vantrel
