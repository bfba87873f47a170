/*
 * Moves a target's numeric properties along an eased line as time is fed in, and recycles tweens
 * through a shared pool. advanceTime does the timekeeping, has apply write the values, and fires
 * the callbacks around it. The current time drives everything: it is at or below 0 while a delay
 * runs and is capped at the total time, where a run ends. Errors from callbacks and from apply are
 * collected on the way, and the first is rethrown once the step is finished.
 */
#include "engine/animation/Tween.h"

#include <cmath>
#include <limits>

#include "engine/errors/Errors.h"
#include "engine/events/Event.h"

namespace vantrel {

namespace {

std::vector<std::shared_ptr<Tween>>& tweenPool() {
    static std::vector<std::shared_ptr<Tween>> pool;
    return pool;
}

} // namespace

Tween::Tween(std::shared_ptr<NumericProperties> target, double time, const std::string& transition) {
    reset(std::move(target), time, transition);
}

Tween::Tween(std::shared_ptr<NumericProperties> target, double time, TransitionFunc transition) {
    reset(std::move(target), time, std::move(transition));
}

void Tween::resetState(std::shared_ptr<NumericProperties> target, double time) {
    mTarget = target;
    mCurrentTime = 0;
    // The lower limit keeps the division in apply defined when the time is zero or negative.
    mTotalTime = std::max(0.0001, time);
    mProgress = 0;
    mDelay = mRepeatDelay = 0;
    mOnStart.reset();
    mOnUpdate.reset();
    mOnComplete.reset();
    mRoundToInt = mReverse = false;
    mRepeatCount = 1;
    // -1 means not yet started; the first move makes it 0, and that change is what triggers
    // onStart.
    mCurrentCycle = -1;
}

Tween& Tween::reset(std::shared_ptr<NumericProperties> target, double time, const std::string& transition) {
    resetState(std::move(target), time);
    setTransition(transition);
    mProperties.clear();
    mStartValues.clear();
    mEndValues.clear();
    return *this;
}

Tween& Tween::reset(std::shared_ptr<NumericProperties> target, double time, TransitionFunc transition) {
    resetState(std::move(target), time);
    if (!transition) throw ArgumentError("Transition must be either a string or a function");
    setTransitionFunc(std::move(transition));
    mProperties.clear();
    mStartValues.clear();
    mEndValues.clear();
    return *this;
}

void Tween::animate(const std::string& property, double endValue) {
    if (mTarget.expired()) return;
    mProperties.push_back(property);
    // NaN marks a start value not read yet. apply reads it on the first move, so changes made to
    // the property during a delay are respected. The three lists run in parallel and must grow
    // together.
    mStartValues.push_back(std::numeric_limits<double>::quiet_NaN());
    mEndValues.push_back(endValue);
}

void Tween::scaleTo(double factor) {
    animate("scaleX", factor);
    animate("scaleY", factor);
}

void Tween::moveTo(double x, double y) {
    animate("x", x);
    animate("y", y);
}

void Tween::fadeTo(double alpha) { animate("alpha", alpha); }

void Tween::advanceTime(double time) {
    std::exception_ptr failure;
    // One turn per run that ends; the time left over after a run feeds the repeat delay and the
    // next run within the same call.
    for (;;) {
        // A finished tween (its last run over; a negative repeat count ends like 1) stays put.
        if (time == 0 || lastRunOver()) break;

        const double previousTime = mCurrentTime;
        const double restTime = mTotalTime - mCurrentTime;
        // With a total of 1, a current time of 0.75 and a step of 0.5, 0.25 finishes the run and
        // 0.25 is carried over. During a delay the current time is negative, so the rest includes
        // the remaining wait.
        const double carryOverTime = time > restTime ? time - restTime : 0.0;

        mCurrentTime += time;
        if (mCurrentTime <= 0) break; // a delay is still running
        if (mCurrentTime > mTotalTime) mCurrentTime = mTotalTime;

        // Repeats also begin at or below 0, but their cycle is already 0 or more, so onStart is
        // not called again.
        if (mCurrentCycle < 0 && previousTime <= 0) {
            ++mCurrentCycle;
            call(mOnStart, failure);
        }

        try {
            apply();
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
        call(mOnUpdate, failure);

        // Tested after the callbacks with the current fields: if onUpdate resets the tween, its
        // time is back at 0 and the fresh run is not taken for an ended one.
        const bool runEnded = previousTime < mTotalTime && mCurrentTime >= mTotalTime;
        if (runEnded) {
            if (mRepeatCount == 0 || mRepeatCount > 1) {
                // The pause before the next run is counted as negative time, just like the first
                // delay.
                mCurrentTime = -mRepeatDelay;
                ++mCurrentCycle;
                // A count of 3 goes to 2 and then 1, which marks the last run. 0 is left alone and
                // so repeats for ever.
                if (mRepeatCount > 1) --mRepeatCount;
                call(mOnRepeat, failure);
            } else {
                // The juggler drops the tween (and a pooled one goes back to the pool) before
                // onComplete runs, so onComplete may reset the tween and add it again.
                const SharedCallback onComplete = mOnComplete;
                // Removal makes the juggler drop the tween's callbacks, so onComplete had to be
                // copied before this.
                dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
                call(onComplete, failure);
                // Over for good unless onComplete started it again.
                if (lastRunOver()) releaseCallbacks();
            }
        }

        // Without a run ending there is nothing for left-over time to do; after an error the rest
        // of the time is dropped.
        if (carryOverTime == 0 || !runEnded || failure) break;
        // With a total of 1, a repeat delay of 0.5 and two runs, a step of 2 from time 0 ends the
        // first run, carries 1 over and leaves the second run at 0.5. If onComplete restarts the
        // tween, the carried time goes to the new run.
        time = carryOverTime;
    }
    if (failure) std::rethrow_exception(failure);
}

void Tween::apply() {
    const double ratio = mCurrentTime / mTotalTime;
    // Cycles count from 0, so the second, fourth and so on run backwards. They retrace the same
    // curve: a quarter of the way in, the easing function is given 0.75.
    const bool reversed = mReverse && (mCurrentCycle % 2 == 1);
    const size_t numProperties = mProperties.size();
    mProgress = reversed ? mTransitionFunc(1.0 - ratio) : mTransitionFunc(ratio);

    // Locked once, so the target stays alive until all its properties are written. Progress is
    // already updated above, even when the target is gone.
    std::shared_ptr<NumericProperties> target = mTarget.lock();
    if (!target) return;
    // Writing to the target may run code that changes the list. The saved size leaves entries
    // added meanwhile to the next step, and the second test stops the loop if the list has shrunk.
    for (size_t i = 0; i < numProperties && i < mProperties.size(); ++i) {
        if (std::isnan(mStartValues[i])) {
            double start = std::numeric_limits<double>::quiet_NaN();
            target->getNumericProperty(mProperties[i], start);
            mStartValues[i] = start;
        }
        const double startValue = mStartValues[i];
        const double endValue = mEndValues[i];
        double currentValue = startValue + mProgress * (endValue - startValue);
        // Halves round upwards: 12.5 becomes 13 and -2.5 becomes -2.
        if (mRoundToInt) currentValue = std::floor(currentValue + 0.5);
        target->setNumericProperty(mProperties[i], currentValue);
    }
}

double Tween::getEndValue(const std::string& property) const {
    for (size_t i = 0; i < mProperties.size(); ++i)
        if (mProperties[i] == property) return mEndValues[i];
    throw ArgumentError("The property '" + property + "' is not animated");
}

bool Tween::hasTarget(const NumericProperties* target) const {
    // Without this, null would match a tween whose target is gone, since the lock below then gives
    // null too.
    if (!target) return false;
    std::shared_ptr<NumericProperties> current = mTarget.lock();
    return current.get() == target;
}

void Tween::setTransition(const std::string& name) {
    mTransitionName = name;
    mTransitionFunc = Transitions::getTransition(name);
    if (!mTransitionFunc) throw ArgumentError("Invalid transiton: " + name);
}

void Tween::setTransitionFunc(TransitionFunc func) {
    if (!func) throw ArgumentError("Transition must be either a string or a function");
    mTransitionName = "custom";
    mTransitionFunc = std::move(func);
}

void Tween::setDelay(double seconds) {
    // Takes out the old delay and puts in the new one, keeping the time already waited: with a
    // delay of 2 and a current time of -1.5, setDelay(3) gives -2.5.
    mCurrentTime = mCurrentTime + mDelay - seconds;
    mDelay = seconds;
}

const Tween::Callback& Tween::get(const SharedCallback& callback) {
    // Gives the getters something lasting to refer to when a slot is null.
    static const Callback none;
    return callback ? *callback : none;
}

void Tween::set(SharedCallback& slot, Callback callback) {
    // An empty function is stored as a null slot, so call can skip it with one test.
    if (callback) slot = std::make_shared<const Callback>(std::move(callback));
    else slot.reset();
}

void Tween::call(const SharedCallback& callback, std::exception_ptr& failure) {
    if (!callback) return;
    // Held for the time of the call: the callback may replace itself or release the tween.
    const SharedCallback held = callback;
    try {
        (*held)();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
}

void Tween::releaseCallbacks() {
    mOnStart.reset();
    mOnUpdate.reset();
    mOnRepeat.reset();
    mOnComplete.reset();
}

std::shared_ptr<Tween> Tween::fromPool(std::shared_ptr<NumericProperties> target, double time,
                                       const std::string& transition) {
    auto& pool = tweenPool();
    if (pool.empty()) return std::make_shared<Tween>(std::move(target), time, transition);
    std::shared_ptr<Tween> tween = std::move(pool.back());
    pool.pop_back();
    // A chained tween belongs to the tween's former use, not to the new one.
    tween->mNextTween.reset();
    // reset keeps onRepeat, but toPool has already dropped it, so nothing of the former use calls
    // back.
    tween->reset(std::move(target), time, transition);
    return tween;
}

// The caller must be done with the tween and hand it in once per use, because fromPool gives it to
// the next user as the same object. It has no easing function until reset sets one, so it must not
// be advanced while pooled.
void Tween::toPool(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    tween->releaseCallbacks();
    tween->mTarget.reset();
    tween->mTransitionFunc = nullptr;
    // Listeners left from the former use would otherwise hear the events of the next one.
    tween->removeEventListeners();
    tweenPool().push_back(std::move(tween));
}

size_t Tween::poolSize() { return tweenPool().size(); }

} // namespace vantrel
