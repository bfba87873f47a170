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

Menu::Menu(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) { buildOnStage(); }

Menu::~Menu() = default;

void Menu::onLoadAssets() {
    MenuButton = pictureOf(*assets, TEXTURE);
    MenuButton->setX(0);
    MenuButton->setY(0);
    addChild(MenuButton);
    addEventListener(TouchEvent::TOUCH, EventListener(this, &Menu::OnClickHandler));
}

void Menu::OnClickHandler(Event* event) {
    const std::shared_ptr<Touch> touch = firstTouchOn(event, *this);
    if (touch && touch->phase() == TouchPhase::BEGAN && event->target() == MenuButton.get()) Exit();
}

void Menu::Exit() {
    auto game = Game::current();
    if (!game) return;
    game->SoundFXObj->PlaySFX_PowmThree();
    if (game->screenGamePlayHandler) game->screenGamePlayHandler->FadeOut();
}

} // namespace vantrel
