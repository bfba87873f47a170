#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace vantrel {

class AnimationGroup;
class DelayedCall;
class DisplayObject;
class Event;
class Tween;

// A sprite that owns the animation it starts: its tweens and delayed calls go into its own
// animation group on the engine's default juggler, which ends when the sprite is disposed, so
// nothing it scheduled runs once it has gone.
class ScreenSprite : public Sprite {
public:
    ~ScreenSprite() override;

protected:
    ScreenSprite();
    void onDispose() override;

    // Builds the sprite with onLoadAssets() once, when it first reaches the stage (for sprites whose
    // pictures are loaded before they are made).
    void buildOnStage();
    virtual void onLoadAssets() {}

    // The sprite's group, made on first use (the sprite must be owned by a shared pointer by then).
    AnimationGroup& animations();

    // A "linear" tween of one property of target to endValue over seconds, added to the group;
    // done runs when it ends.
    std::shared_ptr<Tween> linearTween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                       const std::string& property, double endValue,
                                       std::function<void()> done = {});
    // A call after seconds, added to the group.
    std::shared_ptr<DelayedCall> later(double seconds, std::function<void()> call);

private:
    void onFirstAddedToStage(Event* event);

    std::shared_ptr<AnimationGroup> mAnimations;
};

} // namespace vantrel
