/*
 * Puts the back arrow on the stage, loading its picture first if needed. onAddedToStage either
 * calls onLoadAssets at once or leaves that to the load's progress callback.
 */
#include "screens/hud/GoBackButton.h"

#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/utils/AssetManager.h"
#include "platform/Log.h"
#include "screens/common/ScreenParts.h"
#include "services/Services.h"

namespace vantrel {

GoBackButton::GoBackButton(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &GoBackButton::onAddedToStage));
}

GoBackButton::~GoBackButton() = default;

void GoBackButton::onAddedToStage(Event*) {
    // Runs once only; otherwise adding the button to the stage again would build a second arrow.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &GoBackButton::onAddedToStage));
    auto services = Services::current();
    if (!services || services->CheckAsset(TRACKING_NAME)) {
        onLoadAssets();
        return;
    }
    if (assets->isLoading()) {
        // Another load owns the queue; a second one would be refused. Build with what is there.
        platform::log("[GoBackButton] The arrow is not loaded and the asset manager is busy");
        onLoadAssets();
        return;
    }
    const TrackedFile arrow{TRACKING_NAME, PATH};
    services->queueUntracked(*assets, {&arrow, 1});
    // The callback holds a raw this, so it checks this token first: it expires with the button.
    std::weak_ptr<int> alive = mAlive;
    assets->loadQueue([this, alive](double ratio) {
        if (!alive.expired() && ratio == 1.0) onLoadAssets();
    });
}

void GoBackButton::onLoadAssets() {
    // A disposed button may still exist when the load ends.
    if (isDisposed()) return;
    SourceImage = pictureOf(*assets, TEXTURE);
    SourceImage->setX(690);
    SourceImage->setY(0);
    addChild(SourceImage);
}

} // namespace vantrel
