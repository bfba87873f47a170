/*
 * Ties tweens, delayed calls and a one-time build to the life of a sprite. The scheduling helpers
 * go through one lazily made group, and disposing the sprite disposes that group.
 */
#include "screens/common/ScreenSprite.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace vantrel {

ScreenSprite::ScreenSprite() = default;

ScreenSprite::~ScreenSprite() {
    // Null if nothing was ever scheduled.
    if (mAnimations) mAnimations->dispose();
}

void ScreenSprite::onDispose() {
    if (mAnimations) mAnimations->dispose();
    Sprite::onDispose();
}

void ScreenSprite::buildOnStage() {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &ScreenSprite::onFirstAddedToStage));
}

void ScreenSprite::onFirstAddedToStage(Event*) {
    // Removed before building, so leaving the stage and coming back does not build twice.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &ScreenSprite::onFirstAddedToStage));
    onLoadAssets();
}

AnimationGroup& ScreenSprite::animations() {
    // In a constructor shared_from_this would throw std::bad_weak_ptr, so animations cannot start
    // there.
    if (!mAnimations) mAnimations = AnimationGroup::create(shared_from_this());
    return *mAnimations;
}

std::shared_ptr<Tween> ScreenSprite::linearTween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                                 const std::string& property, double endValue,
                                                 std::function<void()> done) {
    auto tween = std::make_shared<Tween>(target, seconds, Transitions::LINEAR);
    tween->animate(property, endValue);
    // An empty done leaves the tween without a callback.
    if (done) tween->setOnComplete(std::move(done));
    animations().add(tween);
    return tween;
}

std::shared_ptr<DelayedCall> ScreenSprite::later(double seconds, std::function<void()> call) {
    return animations().delayCall(std::move(call), seconds);
}

} // namespace vantrel
