#include "engine/animation/DelayedCall.h"

#include <algorithm>

#include "engine/events/Event.h"

namespace vantrel {

DelayedCall& DelayedCall::reset(Call call, double delay) {
    mCurrentTime = 0;
    mTotalTime = std::max(delay, 0.0001);
    mCall = std::move(call);
    mRepeatCount = 1;
    return *this;
}

void DelayedCall::advanceTime(double time) {
    // Iterative form of "advance again by the time left over": each turn may fire one run.
    for (;;) {
        const double previousTime = mCurrentTime;
        mCurrentTime = std::min(mTotalTime, mCurrentTime + time);
        if (!(previousTime < mTotalTime && mCurrentTime >= mTotalTime)) return;
        if (mCall) {
            auto call = mCall; // the call may reset this object
            call();
        }
        if (mRepeatCount == 0 || mRepeatCount > 1) {
            if (mRepeatCount > 0) mRepeatCount -= 1;
            mCurrentTime = 0;
            time = previousTime + time - mTotalTime;
            continue;
        }
        dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
        return;
    }
}

} // namespace vantrel
