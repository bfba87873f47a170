#include "screens/hud/ReadOut.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "screens/common/ScreenParts.h"

namespace vantrel {

ReadOut::ReadOut(std::shared_ptr<AssetManager> assets_) : assets(std::move(assets_)) { buildOnStage(); }

ReadOut::~ReadOut() = default;

void ReadOut::onLoadAssets() {
    containerSprite = std::make_shared<Sprite>();
    containerSprite->setX(0);
    containerSprite->setY(HIDDEN_Y);
    addChild(containerSprite);

    bg = pictureOf(*assets, "readOutBar_v003a001");
    containerSprite->addChild(bg);

    textBlock = std::make_shared<TextField>(638, 95, "...", "Arial2", 24, 0xFFFF00, false);
    textBlock->setHAlign("left");
    textBlock->setVAlign("top");
    textBlock->setX(16);
    textBlock->setY(16);
    containerSprite->addChild(textBlock);

    CreateContainerHit();
    addEventListener(TouchEvent::TOUCH, EventListener(this, &ReadOut::onClickHandler));
}

void ReadOut::CreateContainerHit() {
    hit_container = hitPolygon({{0, 0}, {650, 0}, {650, 90}, {0, 90}});
    containerSprite->addChild(hit_container);
}

void ReadOut::ToggleReadOut(const std::string& text) {
    if (!containerSprite) return; // not on the stage yet: nothing to show it on
    textBlock->setText(text);
    if (!Toggle) {
        // Hidden or leaving: come (back) down; the hold starts on arrival.
        Toggle = true;
        cancelHold();
        slideTo(SHOWN_Y, true);
    } else if (delayedCall) {
        // Down: the new line gets the whole hold.
        hold();
    }
    // Arriving: the hold starts when the bar is down.
}

void ReadOut::HideReadOut() {
    if (!Toggle) return;
    cancelHold();
    Toggle = false;
    slideTo(HIDDEN_Y, false);
}

void ReadOut::slideTo(double y, bool arriving) {
    // One slide at a time: the one before it stops where it is, and its end never runs.
    if (ToggleTween) animations().remove(ToggleTween);
    std::function<void()> done;
    if (arriving) done = [this] { hold(); };
    ToggleTween = linearTween(containerSprite, SLIDE_SECONDS, "y", y, std::move(done));
}

void ReadOut::hold() {
    cancelHold();
    delayedCall = later(HOLD_SECONDS, [this] {
        delayedCall = nullptr;
        HideReadOut();
    });
}

void ReadOut::cancelHold() {
    if (delayedCall) animations().remove(delayedCall);
    delayedCall = nullptr;
}

void ReadOut::onClickHandler(Event* event) {
    const std::shared_ptr<Touch> touch = firstTouchOn(event, *this);
    if (touch && touch->phase() == TouchPhase::BEGAN &&
        hit_container->graphics().shapeHitTest(touch->globalX(), touch->globalY()))
        HideReadOut();
}

} // namespace vantrel
