#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/animation/Juggler.h"
#include "engine/events/EventDispatcher.h"

namespace vantrel {

class DisplayObject;

// The animation a screen (a room, a close-up, a menu, a HUD part) starts: a juggler of its own that
// runs inside another one, normally the engine's default juggler. The screen adds its tweens,
// delayed calls, movie clips and particle systems here instead of to the default juggler, so that
//  - purge() removes only the screen's own objects (other screens, the read-out timer, sound fades
//    and the room switcher's cross-fade go on), and
//  - dispose() (from the screen's exit or disposal) cancels all of them at once: nothing the screen
//    scheduled runs afterwards.
//
//     mAnimations = AnimationGroup::create(shared_from_this());
//     mAnimations->delayCall([this] { showNote(); }, 2.0);
//     ...
//     void Exit(bool) { mAnimations->dispose(); ... }
//
// With an owner, the group also ends itself at its next step once the owner has been disposed or
// is gone, so a screen that forgets to dispose its group cannot leave work behind.
class AnimationGroup : public Juggler, public EventDispatcher {
public:
    // A group added to `parent` (null: the engine's default juggler, when there is an engine).
    static std::shared_ptr<AnimationGroup> create(const std::shared_ptr<DisplayObject>& owner = nullptr,
                                                  Juggler* parent = nullptr);

    // A group not yet added to any juggler; the owner is held weakly.
    explicit AnimationGroup(const std::shared_ptr<DisplayObject>& owner = nullptr);
    ~AnimationGroup() override;

    // Refused (nothing is held) once the group is disposed.
    void add(std::shared_ptr<IAnimatable> object) override;
    // Advances the group's objects, unless the group is disposed or its owner has gone.
    void advanceTime(double time) override;

    // Each step of the group then runs inside `around`, which must call the step it is given once:
    // for a screen that wants whatever its animation does in one step (a delayed call, a tween's end,
    // a clip's frame action, a nested group's step) inside a scope of its own.
    using Around = std::function<void(const std::function<void()>& step)>;
    void setAround(Around around) { mAround = std::move(around); }

    // Removes every object, refuses new ones and takes the group out of every juggler that holds it.
    // Safe to call more than once and from inside one of the group's own objects: the objects after
    // it in the pass no longer run.
    void dispose();
    bool isDisposed() const { return mDisposed; }

private:
    bool ownerGone() const;

    std::weak_ptr<DisplayObject> mOwner;
    bool mHasOwner;
    bool mDisposed = false;
    Around mAround;
};

} // namespace vantrel
