/*
 * Shows a black backdrop with one line of text and waits for a finished tap, which sends the
 * player back through the root.
 */
#include "screens/GamePlayStandIn.h"

#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "game/Game.h"

namespace vantrel {

GamePlayStandIn::GamePlayStandIn(Game& game_) : game(&game_), mBackdrop(std::make_shared<Quad>(800, 512, 0x000000)) {
    mBackdrop->setTouchable(true);
    addChild(mBackdrop);
    auto text = std::make_shared<TextField>(800, 60, "The building is closed for now. Tap to return to the menu.",
                                            "Arial2", 24, 0xFFFFFF);
    // Centres the 60-high line on the 512-high backdrop: (512 - 60) / 2 = 226.
    text->setY(226);
    // The text takes no touches itself; the backdrop is the touchable child.
    text->setTouchable(false);
    addChild(text);
    addEventListener(TouchEvent::TOUCH, EventListener(this, &GamePlayStandIn::onTouch));
}

GamePlayStandIn::~GamePlayStandIn() = default;

void GamePlayStandIn::onTouch(Event* event) {
    auto* touchEvent = static_cast<TouchEvent*>(event);
    // Acts when the finger lifts, and `mLeaving` lets only the first such tap ask the root to
    // unload play.
    if (mLeaving || !touchEvent->getTouch(this, TouchPhase::ENDED)) return;
    mLeaving = true;
    // The root removes and disposes this screen; keep it alive until the call returns.
    auto self = shared_from_this();
    game->unLoadGamePlay();
}

} // namespace vantrel
