/*
 * Loads the company plate, fades it in and then asks the shell for the preloader. The screen then
 * waits until the preloader calls `fadeOutCompany`, whose end releases the plate and opens the
 * main menu.
 */
#include "screens/StartUpScreen.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/utils/AssetManager.h"
#include "platform/File.h"
#include "platform/Log.h"
#include "screens/Shell.h"

namespace vantrel {

StartUpScreen::StartUpScreen(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    mAnimations = AnimationGroup::create();
    assets->enqueue(AssetManager::RawAsset(platform::File::applicationDirectory().resolvePath(PLATE_PATH)));
    std::weak_ptr<int> alive = mAlive;
    assets->loadQueue([this, alive](double ratio) {
        // The loader can still report after the screen has gone, so the weak token is tested
        // before `this` is used. Ratios below 1 are progress only.
        if (!alive.expired() && ratio == 1.0) onLoadAssets();
    });
}

StartUpScreen::~StartUpScreen() = default;

void StartUpScreen::onDispose() {
    // Expires the token held by the load callback, so a late completion is ignored.
    mAlive.reset();
    if (mAnimations) mAnimations->dispose();
    Sprite::onDispose();
}

void StartUpScreen::onLoadAssets() {
    auto texture = assets->getTexture(PLATE_NAME);
    if (!texture) {
        // Nothing to show: the screen still keeps its timeline.
        platform::log(std::string("StartUpScreen: no texture '") + PLATE_NAME + "'");
        // Waits the same 2 s the fade-in takes, so the preloader arrives on time without a plate.
        mAnimations->delayCall([this] { afterFadeInCompany(); }, 2);
        return;
    }
    CompanyPlate = std::make_shared<Image>(texture);
    CompanyPlate->setX(184);
    CompanyPlate->setY(125);
    CompanyPlate->setAlpha(0);
    addChild(CompanyPlate);
    CompanyFadeTween = std::make_shared<Tween>(CompanyPlate, 2, Transitions::LINEAR);
    CompanyFadeTween->fadeTo(1);
    CompanyFadeTween->setOnComplete([this] { afterFadeInCompany(); });
    mAnimations->add(CompanyFadeTween);
}

void StartUpScreen::afterFadeInCompany() {
    if (auto shell = Shell::current()) shell->addPreLoader();
}

void StartUpScreen::fadeOutCompany() {
    auto self = std::static_pointer_cast<StartUpScreen>(shared_from_this());
    // Fades the whole screen and not the plate, so it also works when the plate's texture was
    // missing.
    CompanyFadeTween = std::make_shared<Tween>(self, 2, Transitions::LINEAR);
    CompanyFadeTween->fadeTo(0);
    CompanyFadeTween->setOnComplete([this] { Exit(); });
    mAnimations->add(CompanyFadeTween);
}

void StartUpScreen::forceFadeOutCompany(Event*) {
    // A fade-in still running would otherwise complete during the fade-out and add the preloader.
    if (CompanyFadeTween) mAnimations->remove(CompanyFadeTween);
    fadeOutCompany();
}

void StartUpScreen::Exit() {
    // The plate's texture is used by this screen alone here, so it goes before the menu opens;
    // `false` below tells the shell this isn't a return from play.
    assets->removeTexture(PLATE_NAME, true);
    CompanyPlate = nullptr;
    CompanyFadeTween = nullptr;
    // The root removes and disposes this screen; nothing here touches it afterwards.
    if (auto shell = Shell::current()) shell->addMainMenu(false);
}

} // namespace vantrel
