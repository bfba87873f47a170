#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/animation/Transitions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/utils/NumericProperties.h"

namespace vantrel {

// Moves numeric properties of one target, by name, from their values when the tween first moves
// to the given end values over a time, shaped by an easing function. It can wait before it starts,
// repeat (for ever with repeatCount 0) with a pause between runs, run every second cycle backwards,
// round the values it writes, call back at start, update, repeat and end, and name a next tween
// that the juggler starts when this one completes. At the end of its last run it dispatches
// "removeFromJuggler" and then calls onComplete.
//
// The target is held weakly: a tween never keeps its target alive, and once the target is gone
// the tween writes nothing. Callbacks are any callables; arguments are bound into them
// (setOnComplete(fn, a, b) binds a and b). A tween lets go of its callbacks once its last run is
// over (after onComplete) and when a juggler removes it before that, so a callback that holds the
// tween's owner never keeps the owner alive.
//
// A callback (or custom transition) that throws does not stop the tween: the step is finished as
// if it had returned, so a tween whose callback failed still ends and leaves its juggler, and the
// first error is then passed on to the caller.
class Tween : public EventDispatcher, public IAnimatable, public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween(std::shared_ptr<NumericProperties> target, double time, const std::string& transition = Transitions::LINEAR);
    Tween(std::shared_ptr<NumericProperties> target, double time, TransitionFunc transition);

    // Back to waiting with a new target, time and transition; keeps onRepeat and nextTween.
    // Throws ArgumentError for a transition name that is not registered or an empty function.
    Tween& reset(std::shared_ptr<NumericProperties> target, double time,
                 const std::string& transition = Transitions::LINEAR);
    Tween& reset(std::shared_ptr<NumericProperties> target, double time, TransitionFunc transition);

    // Animates the named property to endValue, starting from its value when the tween first moves.
    // Nothing happens without a target.
    void animate(const std::string& property, double endValue);
    void scaleTo(double factor);
    void moveTo(double x, double y);
    void fadeTo(double alpha);

    void advanceTime(double time) override;

    // The end value of the first entry of that property; ArgumentError when it is not animated.
    double getEndValue(const std::string& property) const;

    bool isComplete() const { return mCurrentTime >= mTotalTime && mRepeatCount == 1; }
    std::shared_ptr<NumericProperties> target() const { return mTarget.lock(); }
    bool hasTarget(const NumericProperties* target) const;

    const std::string& transition() const { return mTransitionName; }
    void setTransition(const std::string& name);
    const TransitionFunc& transitionFunc() const { return mTransitionFunc; }
    // Sets a custom easing function; its name becomes "custom".
    void setTransitionFunc(TransitionFunc func);

    double totalTime() const { return mTotalTime; }
    double currentTime() const { return mCurrentTime; }
    double progress() const { return mProgress; }
    double delay() const { return mDelay; }
    // Replaces the delay (it does not add to it).
    void setDelay(double seconds);
    int repeatCount() const { return mRepeatCount; }
    void setRepeatCount(int value) { mRepeatCount = value; }
    double repeatDelay() const { return mRepeatDelay; }
    void setRepeatDelay(double seconds) { mRepeatDelay = seconds; }
    bool reverse() const { return mReverse; }
    void setReverse(bool value) { mReverse = value; }
    bool roundToInt() const { return mRoundToInt; }
    void setRoundToInt(bool value) { mRoundToInt = value; }

    const Callback& onStart() const { return get(mOnStart); }
    const Callback& onUpdate() const { return get(mOnUpdate); }
    const Callback& onRepeat() const { return get(mOnRepeat); }
    const Callback& onComplete() const { return get(mOnComplete); }
    void setOnStart(Callback callback) { set(mOnStart, std::move(callback)); }
    void setOnUpdate(Callback callback) { set(mOnUpdate, std::move(callback)); }
    void setOnRepeat(Callback callback) { set(mOnRepeat, std::move(callback)); }
    void setOnComplete(Callback callback) { set(mOnComplete, std::move(callback)); }
    // The same with arguments bound into the callback.
    template <class F, class A, class... Args>
    void setOnStart(F&& f, A&& a, Args&&... args) {
        setOnStart(Callback(std::bind_front(std::forward<F>(f), std::forward<A>(a), std::forward<Args>(args)...)));
    }
    template <class F, class A, class... Args>
    void setOnUpdate(F&& f, A&& a, Args&&... args) {
        setOnUpdate(Callback(std::bind_front(std::forward<F>(f), std::forward<A>(a), std::forward<Args>(args)...)));
    }
    template <class F, class A, class... Args>
    void setOnRepeat(F&& f, A&& a, Args&&... args) {
        setOnRepeat(Callback(std::bind_front(std::forward<F>(f), std::forward<A>(a), std::forward<Args>(args)...)));
    }
    template <class F, class A, class... Args>
    void setOnComplete(F&& f, A&& a, Args&&... args) {
        setOnComplete(Callback(std::bind_front(std::forward<F>(f), std::forward<A>(a), std::forward<Args>(args)...)));
    }

    // Drops every callback (the juggler does this when it removes the tween).
    void releaseCallbacks();

    const std::shared_ptr<Tween>& nextTween() const { return mNextTween; }
    void setNextTween(std::shared_ptr<Tween> tween) { mNextTween = std::move(tween); }

    // Engine-internal pool, used by Juggler::tween. fromPool takes the most recently pooled tween
    // (without its former nextTween) and resets it, or makes a new one. toPool clears the
    // callbacks, the target, the easing function and every listener, and keeps the tween for reuse.
    static std::shared_ptr<Tween> fromPool(std::shared_ptr<NumericProperties> target, double time,
                                           const std::string& transition = Transitions::LINEAR);
    static void toPool(std::shared_ptr<Tween> tween);
    static size_t poolSize();

private:
    // Callbacks are shared so that calling one costs no copy and survives the callback replacing it.
    using SharedCallback = std::shared_ptr<const Callback>;
    static const Callback& get(const SharedCallback& callback);
    static void set(SharedCallback& slot, Callback callback);
    // Calls the callback; an error it throws is kept in `failure` (the first one only).
    static void call(const SharedCallback& callback, std::exception_ptr& failure);

    void resetState(std::shared_ptr<NumericProperties> target, double time);
    // Moves the target's properties to the current progress.
    void apply();
    bool lastRunOver() const { return (mRepeatCount == 1 || mRepeatCount < 0) && mCurrentTime == mTotalTime; }

    std::weak_ptr<NumericProperties> mTarget;
    TransitionFunc mTransitionFunc;
    std::string mTransitionName;
    std::vector<std::string> mProperties;
    std::vector<double> mStartValues;
    std::vector<double> mEndValues;
    SharedCallback mOnStart;
    SharedCallback mOnUpdate;
    SharedCallback mOnRepeat;
    SharedCallback mOnComplete;
    double mTotalTime = 0;
    double mCurrentTime = 0;
    double mProgress = 0;
    double mDelay = 0;
    bool mRoundToInt = false;
    std::shared_ptr<Tween> mNextTween;
    int mRepeatCount = 1;
    double mRepeatDelay = 0;
    bool mReverse = false;
    int mCurrentCycle = -1;
};

} // namespace vantrel
