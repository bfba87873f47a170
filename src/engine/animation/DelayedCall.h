#pragma once
#include <functional>

#include "engine/animation/IAnimatable.h"
#include "engine/events/EventDispatcher.h"

namespace vantrel {

// Calls a function once its delay has passed: once, a number of times, or for ever
// (repeatCount 0). The function holds its own bound arguments.
class DelayedCall : public EventDispatcher, public IAnimatable {
public:
    using Call = std::function<void()>;

    DelayedCall(Call call, double delay) { reset(std::move(call), delay); }

    DelayedCall& reset(Call call, double delay);
    void advanceTime(double time) override;

    bool isComplete() const { return mRepeatCount == 1 && mCurrentTime >= mTotalTime; }
    double totalTime() const { return mTotalTime; }
    double currentTime() const { return mCurrentTime; }
    int repeatCount() const { return mRepeatCount; }
    void setRepeatCount(int value) { mRepeatCount = value; }

private:
    double mCurrentTime = 0;
    double mTotalTime = 0;
    Call mCall;
    int mRepeatCount = 1;
};

} // namespace vantrel
