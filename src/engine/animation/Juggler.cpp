/*
 * Advances a list of animated objects by the passed time and lets them come and go while it does
 * so. Adding appends a slot and listens for the object's removal event; removing empties the slot
 * without erasing it, so the indexes of a running pass stay valid, and a later pass closes the
 * gaps. The removal event leads back to remove and, for a completed tween, on to the tween that
 * follows it. Tweens made here from a property list come from a pool and return to it on that
 * event.
 */
#include "engine/animation/Juggler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"
#include "engine/errors/Errors.h"
#include "engine/events/Event.h"
#include "engine/utils/NumericProperties.h"
#include "platform/Log.h"

namespace vantrel {

namespace {

double toNumber(const std::string& name, const TweenValue& value) {
    if (auto* number = std::get_if<double>(&value.value())) return *number;
    if (auto* flag = std::get_if<bool>(&value.value())) return *flag ? 1.0 : 0.0;
    throw ArgumentError("Invalid value for property: " + name);
}

// The fraction is cut towards zero and the result held to the int range: 2.9 gives 2, -2.9 gives
// -2, 1e12 gives 2147483647. NaN and the infinities give 0, as casting them would be undefined.
int toInt(const std::string& name, const TweenValue& value) {
    const double number = toNumber(name, value);
    if (!std::isfinite(number)) return 0;
    return static_cast<int>(std::clamp(std::trunc(number), -2147483648.0, 2147483647.0));
}

// A number counts as true unless it is 0 or NaN.
bool toBool(const std::string& name, const TweenValue& value) {
    if (auto* flag = std::get_if<bool>(&value.value())) return *flag;
    if (auto* number = std::get_if<double>(&value.value())) return *number != 0.0 && !std::isnan(*number);
    throw ArgumentError("Invalid value for property: " + name);
}

// The held type must match exactly; nothing is converted, so a number given for "transition"
// throws.
template <class T>
const T& as(const std::string& name, const TweenValue& value) {
    if (auto* typed = std::get_if<T>(&value.value())) return *typed;
    throw ArgumentError("Invalid value for property: " + name);
}

// Sets the tween property of that name; false when the tween has no property of that name.
bool setTweenProperty(Tween& tween, const std::string& name, const TweenValue& value) {
    // A known name with a value of the wrong kind throws from the conversion; false is kept for
    // unknown names, which the caller then looks up on the target.
    if (name == "delay") tween.setDelay(toNumber(name, value));
    else if (name == "repeatCount") tween.setRepeatCount(toInt(name, value));
    else if (name == "repeatDelay") tween.setRepeatDelay(toNumber(name, value));
    else if (name == "reverse") tween.setReverse(toBool(name, value));
    else if (name == "roundToInt") tween.setRoundToInt(toBool(name, value));
    else if (name == "transition") tween.setTransition(as<std::string>(name, value));
    else if (name == "transitionFunc") tween.setTransitionFunc(as<TransitionFunc>(name, value));
    else if (name == "nextTween") tween.setNextTween(as<std::shared_ptr<Tween>>(name, value));
    else if (name == "onStart") tween.setOnStart(as<TweenValue::Callback>(name, value));
    else if (name == "onUpdate") tween.setOnUpdate(as<TweenValue::Callback>(name, value));
    else if (name == "onRepeat") tween.setOnRepeat(as<TweenValue::Callback>(name, value));
    else if (name == "onComplete") tween.setOnComplete(as<TweenValue::Callback>(name, value));
    else return false;
    return true;
}

} // namespace

Juggler::Juggler()
    : mOnRemove(this, &Juggler::onRemove), mOnPooledTweenComplete(this, &Juggler::onPooledTweenComplete) {}

// The listeners are bound to this juggler and its objects may outlive it, so they are taken off
// here.
Juggler::~Juggler() { purge(); }

void Juggler::stopListening(IAnimatable* object) {
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object))
        dispatcher->removeEventListener(Event::REMOVE_FROM_JUGGLER, mOnRemove);
}

void Juggler::release(IAnimatable* object) {
    stopListening(object);
    // A removed tween or delayed call never calls back again; what its callbacks hold goes now.
    if (auto* tween = dynamic_cast<Tween*>(object)) tween->releaseCallbacks();
    else if (auto* call = dynamic_cast<DelayedCall*>(object)) call->releaseCall();
}

void Juggler::add(std::shared_ptr<IAnimatable> object) {
    // A second add of the same object would step it twice per pass. Null is let through quietly
    // because onRemove passes on a next tween that may not exist.
    if (!object || contains(object.get())) return;
    if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object.get()))
        dispatcher->addEventListener(Event::REMOVE_FROM_JUGGLER, mOnRemove);
    mObjects.push_back(std::move(object));
}

bool Juggler::contains(const IAnimatable* object) const {
    // Emptied slots are null, so without this check a null argument would match one of them.
    if (!object) return false;
    return std::any_of(mObjects.begin(), mObjects.end(), [&](auto& o) { return o.get() == object; });
}

void Juggler::remove(const IAnimatable* object) {
    if (!object) return;
    for (auto& entry : mObjects) {
        if (entry.get() != object) continue;
        // Held while it lets go: its callbacks may hold its last owner.
        const std::shared_ptr<IAnimatable> held = std::move(entry);
        release(held.get());
        return;
    }
    // No slot holds the object, so just the listener goes; its callbacks are left as they are.
    stopListening(const_cast<IAnimatable*>(object));
}

void Juggler::removeTweens(const NumericProperties* target) {
    if (!target) return;
    for (auto& entry : mObjects) {
        // An emptied slot casts to null as well, so gaps are passed over along with objects that
        // are not tweens.
        auto* tween = dynamic_cast<Tween*>(entry.get());
        if (!tween || !tween->hasTarget(target)) continue;
        const std::shared_ptr<IAnimatable> held = std::move(entry);
        release(held.get());
    }
}

bool Juggler::containsTweens(const NumericProperties* target) const {
    if (!target) return false;
    return std::any_of(mObjects.begin(), mObjects.end(), [&](auto& entry) {
        auto* tween = dynamic_cast<Tween*>(entry.get());
        return tween && tween->hasTarget(target);
    });
}

void Juggler::purge() {
    // Slots are emptied but the list keeps its length. A purge from inside an object's step
    // therefore leaves nulls for the rest of that pass, which skips them.
    for (auto it = mObjects.rbegin(); it != mObjects.rend(); ++it) {
        if (!*it) continue;
        const std::shared_ptr<IAnimatable> held = std::move(*it);
        release(held.get());
    }
}

std::shared_ptr<DelayedCall> Juggler::delayCall(std::function<void()> call, double delay) {
    // Without a function nothing is scheduled and the caller gets null, so the result needs a
    // check before use.
    if (!call) return nullptr;
    auto delayedCall = std::make_shared<DelayedCall>(std::move(call), delay);
    add(delayedCall);
    return delayedCall;
}

void Juggler::tween(const std::shared_ptr<NumericProperties>& target, double time,
                    const TweenProperties& properties) {
    std::shared_ptr<Tween> tween = Tween::fromPool(target, time);
    // The tween's own settings win over target properties of the same name. An unknown name throws
    // before the tween is added, so a half-configured one is never advanced by this juggler.
    for (const auto& [name, value] : properties) {
        if (setTweenProperty(*tween, name, value)) continue;
        double probe = 0;
        // The probe's value is not used; the call just asks whether the target has such a numeric
        // property.
        if (target && target->getNumericProperty(name, probe))
            tween->animate(name, value.asNumber());
        else
            throw ArgumentError("Invalid property: " + name);
    }
    tween->addEventListener(Event::REMOVE_FROM_JUGGLER, mOnPooledTweenComplete);
    add(tween);
}

void Juggler::advanceTime(double time) {
    // The count is taken up front, so objects added during the pass wait for the next one.
    const size_t numObjects = mObjects.size();
    mElapsedTime += time;
    if (numObjects == 0) return;

    size_t currentIndex = 0;
    size_t i = 0;
    for (; i < numObjects; ++i) {
        // Keep the object alive through its own step, even if it removes itself.
        std::shared_ptr<IAnimatable> object = mObjects[i];
        if (!object) continue;
        // Closes gaps while stepping. With slots A, null, C, object C moves from 2 to 1 and the
        // pass ends with currentIndex 2 and i 3. The move comes before the step, so an object that
        // removes itself empties its new slot; that gap stays until the next pass.
        if (currentIndex != i) {
            mObjects[currentIndex] = object;
            mObjects[i].reset();
        }
        // An error ends just this object's step: it is logged, the object keeps its slot unless it
        // was removed, and the others still run.
        try {
            object->advanceTime(time);
        } catch (const std::exception& e) {
            platform::log(std::string("[Engine] Error in an animation step: ") + e.what());
        } catch (...) {
            platform::log("[Engine] Error in an animation step: unknown exception");
        }
        ++currentIndex;
    }
    // Equal indexes mean no gap was met, so additions already sit in the right place. Otherwise
    // they shift down behind the survivors: in the example above, a D added at 3 moves to 2 and
    // the list shrinks to 3.
    if (currentIndex == i) return;

    const size_t length = mObjects.size(); // objects may have been added during the pass
    while (i < length) mObjects[currentIndex++] = std::move(mObjects[i++]);
    mObjects.resize(currentIndex);
}

void Juggler::onPooledTweenComplete(Event* event) {
    // This listener is put on tweens made by tween(), so those a caller built and added directly
    // are not sent to the pool from here.
    auto* tween = event->targetAs<Tween>();
    if (!tween) return;
    Tween::toPool(tween->shared_from_this());
}

void Juggler::onRemove(Event* event) {
    auto* object = dynamic_cast<IAnimatable*>(event->target());
    remove(object);
    auto* tween = dynamic_cast<Tween*>(object);
    // A tween removed before completing starts no follower.
    if (tween && tween->isComplete()) add(tween->nextTween());
}

} // namespace vantrel
