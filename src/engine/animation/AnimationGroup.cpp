/*
 * Runs a set of animations as one entry of a parent juggler and ends them together. Each step
 * checks the owner first, then advances the objects, inside the wrapper if one is set. Disposal
 * empties the group and announces its removal; adding and stepping then do nothing.
 */
#include "engine/animation/AnimationGroup.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/display/DisplayObject.h"
#include "engine/events/Event.h"

namespace vantrel {

std::shared_ptr<AnimationGroup> AnimationGroup::create(const std::shared_ptr<DisplayObject>& owner, Juggler* parent) {
    auto group = std::make_shared<AnimationGroup>(owner);
    if (!parent) parent = Engine::juggler();
    if (parent) parent->add(group);
    return group;
}

// An expired owner and no owner look alike through the weak pointer; the flag tells them apart.
AnimationGroup::AnimationGroup(const std::shared_ptr<DisplayObject>& owner) : mOwner(owner), mHasOwner(owner != nullptr) {}

AnimationGroup::~AnimationGroup() = default;

void AnimationGroup::add(std::shared_ptr<IAnimatable> object) {
    if (mDisposed) return;
    Juggler::add(std::move(object));
}

bool AnimationGroup::ownerGone() const {
    if (!mHasOwner) return false;
    std::shared_ptr<DisplayObject> owner = mOwner.lock();
    return !owner || owner->isDisposed();
}

void AnimationGroup::advanceTime(double time) {
    if (mDisposed) return;
    if (ownerGone()) {
        dispose();
        return;
    }
    if (!mAround) {
        Juggler::advanceTime(time);
        return;
    }
    const Around around = mAround; // the step may dispose the group
    around([this, time] { Juggler::advanceTime(time); });
}

void AnimationGroup::dispose() {
    if (mDisposed) return;
    // Set before the purge, so code run while callbacks are let go can neither add objects nor
    // dispose again.
    mDisposed = true;
    purge();
    // Every juggler that holds the group drops it on this event.
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    removeEventListeners();
}

} // namespace vantrel
