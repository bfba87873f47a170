/*
 * Shows the menu picture and turns a press on it into a fade of the current play screen.
 * OnClickHandler filters the touches, and Exit asks for the fade.
 */
#include "screens/hud/Menu.h"

#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "screens/PlayScreen.h"
#include "screens/common/ScreenParts.h"
#include "services/Services.h"
#include "services/sound/SoundFX.h"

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
    // Only the start of a touch counts, so holding or releasing does not call Exit again.
    if (touch && touch->phase() == TouchPhase::BEGAN && event->target() == MenuButton.get()) Exit();
}

// Only a press that is taken sounds: during a walk the switcher refuses it, silently.
void Menu::Exit() {
    auto services = Services::current();
    PlayScreen* play = PlayScreen::current();
    // FadeOut comes last: without services or a play screen, no fade is started.
    if (!services || !play || !play->FadeOut()) return;
    services->SoundFXObj->PlaySFX_PowmThree();
}

} // namespace vantrel
