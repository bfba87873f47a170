#include "screens/hud/Menu.h"

#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "game/Game.h"
#include "screens/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/sounds/SoundFX.h"

namespace vantrel {

Menu::Menu(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &Menu::onAddedToStage));
}

Menu::~Menu() = default;

void Menu::onAddedToStage(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &Menu::onAddedToStage));
    onLoadAssets();
}

void Menu::onLoadAssets() {
    MenuButton = pictureOf(*assets, TEXTURE);
    MenuButton->setX(0);
    MenuButton->setY(0);
    addChild(MenuButton);
    addEventListener(TouchEvent::TOUCH, EventListener(this, &Menu::OnClickHandler));
}

void Menu::OnClickHandler(Event* event) {
    auto* touchEvent = dynamic_cast<TouchEvent*>(event);
    if (!touchEvent) return;
    const TouchList touches = touchEvent->getTouches(this);
    if (touches.empty() || touches.front()->phase() != TouchPhase::BEGAN) return;
    if (touchEvent->target() == MenuButton.get()) Exit();
}

void Menu::Exit() {
    auto game = Game::current();
    if (!game) return;
    game->SoundFXObj->PlaySFX_PowmThree();
    if (game->screenGamePlayHandler) game->screenGamePlayHandler->FadeOut();
}

} // namespace vantrel
