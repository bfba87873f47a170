#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/TweenValue.h"
#include "engine/events/EventDispatcher.h"

namespace vantrel {

class DelayedCall;
class Event;
class NumericProperties;
class Tween;

// The animation clock: advances every object it holds by the same time. Removal leaves a hole
// that the next pass closes, so objects may add, remove and purge from inside their own step; an
// object added during a pass is first advanced in the next one. An object that dispatches
// "removeFromJuggler" is removed; a completed tween's nextTween is then added.
//
// An exception thrown by an object's step is logged and the pass goes on with the next object.
// A tween or delayed call that is removed drops its callbacks: it never calls back again.
class Juggler : public IAnimatable {
public:
    Juggler();
    ~Juggler() override;

    // Appends the object unless it is null or already held.
    virtual void add(std::shared_ptr<IAnimatable> object);
    bool contains(const IAnimatable* object) const;
    bool contains(const std::shared_ptr<IAnimatable>& object) const { return contains(object.get()); }
    void remove(const IAnimatable* object);
    void remove(const std::shared_ptr<IAnimatable>& object) { remove(object.get()); }
    // Removes every tween of that target (tweens only; null does nothing).
    void removeTweens(const NumericProperties* target);
    void removeTweens(const std::shared_ptr<NumericProperties>& target) { removeTweens(target.get()); }
    bool containsTweens(const NumericProperties* target) const;
    bool containsTweens(const std::shared_ptr<NumericProperties>& target) const { return containsTweens(target.get()); }
    // Removes everything.
    void purge();

    // A new delayed call, added and returned; none (and nothing scheduled) for an empty function.
    // Arguments after the delay are bound into the call.
    std::shared_ptr<DelayedCall> delayCall(std::function<void()> call, double delay);
    template <class F, class A, class... Args>
    std::shared_ptr<DelayedCall> delayCall(F&& call, double delay, A&& arg, Args&&... args) {
        return delayCall(std::function<void()>(std::bind_front(std::forward<F>(call), std::forward<A>(arg),
                                                               std::forward<Args>(args)...)),
                         delay);
    }

    // Adds a pooled linear tween of the target over time. Each (name, value) pair, in order, either
    // sets the tween property of that name (delay, repeatCount, repeatDelay, reverse, roundToInt,
    // transition, transitionFunc, nextTween, onStart, onUpdate, onRepeat, onComplete; callbacks
    // carry their own arguments) or, when the target has a numeric property of that name, animates
    // it to the value (a value that is not a number counts as 0). Any other name throws
    // ArgumentError "Invalid property: <name>" and nothing is added. When the tween ends it goes
    // back to the pool, so no handle to it is given out.
    void tween(const std::shared_ptr<NumericProperties>& target, double time, const TweenProperties& properties);

    void advanceTime(double time) override;
    double elapsedTime() const { return mElapsedTime; }

    // Objects in the list, holes included (for inspection).
    const std::vector<std::shared_ptr<IAnimatable>>& objects() const { return mObjects; }

protected:
    virtual void onPooledTweenComplete(Event* event);
    virtual void onRemove(Event* event);

private:
    void stopListening(IAnimatable* object);
    // Stops listening to an object leaving the juggler; a tween or delayed call drops its callbacks.
    void release(IAnimatable* object);

    std::vector<std::shared_ptr<IAnimatable>> mObjects;
    double mElapsedTime = 0;
    EventListener mOnRemove;
    EventListener mOnPooledTweenComplete;
};

} // namespace vantrel
