/*
 * Shows one coloured quad that changes colour and slides sideways when a touch on it ends. The
 * constructor places the quad and listens for its touches; the handler adds a tween to the scene's
 * own animation group, which is disposed with the scene.
 */
#include "app/TestButtonScene.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace vantrel {

TestButtonScene::TestButtonScene()
    : mButton(std::make_shared<Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, IDLE_COLOR)), mAnimations(AnimationGroup::create()) {
    mButton->setPosition(BUTTON_X, BUTTON_Y);
    addChild(mButton);
    mButton->addEventListener(TouchEvent::TOUCH, EventListener(this, &TestButtonScene::onButtonTouch));
}

TestButtonScene::~TestButtonScene() = default;

void TestButtonScene::onButtonTouch(Event* event) {
    auto* touchEvent = static_cast<TouchEvent*>(event);
    // Other phases of the touch are ignored, so pressing alone changes nothing.
    if (!touchEvent->getTouch(mButton.get(), TouchPhase::ENDED)) return;
    mButton->setColor(TAPPED_COLOR);
    auto slide = std::make_shared<Tween>(mButton, SLIDE_SECONDS, Transitions::EASE_OUT);
    slide->animate("x", MOVED_X);
    mAnimations->add(slide);
}

void TestButtonScene::onDispose() {
    mAnimations->dispose();
    Sprite::onDispose();
}

} // namespace vantrel
