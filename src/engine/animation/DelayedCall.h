#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"

namespace vantrel {

// Calls a function once its delay has passed: once, a number of times, or for ever
// (repeatCount 0). The function holds its own bound arguments; the constructor and reset also
// bind any arguments given after the delay. After its last run it dispatches "removeFromJuggler"
// and lets go of the function (so does a juggler that removes it). Without a function the runs pass
// without calling anything. A function that throws still counts its run (the error is passed on).
class DelayedCall : public EventDispatcher, public IAnimatable {
public:
    using Call = std::function<void()>;

    DelayedCall(Call call, double delay) { reset(std::move(call), delay); }
    template <class F, class A, class... Args>
    DelayedCall(F&& call, double delay, A&& arg, Args&&... args) {
        reset(Call(std::bind_front(std::forward<F>(call), std::forward<A>(arg), std::forward<Args>(args)...)), delay);
    }

    // Back to waiting with a new function and delay (at least 0.0001 s) and a repeat count of 1.
    DelayedCall& reset(Call call, double delay);
    template <class F, class A, class... Args>
    DelayedCall& reset(F&& call, double delay, A&& arg, Args&&... args) {
        return reset(Call(std::bind_front(std::forward<F>(call), std::forward<A>(arg), std::forward<Args>(args)...)),
                     delay);
    }

    void advanceTime(double time) override;

    bool isComplete() const { return mRepeatCount == 1 && mCurrentTime >= mTotalTime; }
    double totalTime() const { return mTotalTime; }
    double currentTime() const { return mCurrentTime; }
    // Runs left: 1 = this is the last run, n > 1 = n runs left, 0 = for ever.
    int repeatCount() const { return mRepeatCount; }
    void setRepeatCount(int value) { mRepeatCount = value; }
    // Drops the function (the juggler does this when it removes the call); reset gives a new one.
    void releaseCall();

private:
    double mCurrentTime = 0;
    double mTotalTime = 0;
    // Shared so that firing costs no copy and survives the function resetting this object.
    std::shared_ptr<const Call> mCall;
    int mRepeatCount = 1;
};

} // namespace vantrel
