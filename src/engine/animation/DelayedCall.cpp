#include "engine/animation/DelayedCall.h"

#include <algorithm>

#include "engine/events/Event.h"

namespace vantrel {

DelayedCall& DelayedCall::reset(Call call, double delay) {
    mCurrentTime = 0;
    mTotalTime = std::max(delay, 0.0001);
    mCall = call ? std::make_shared<const Call>(std::move(call)) : nullptr;
    mRepeatCount = 1;
    return *this;
}

void DelayedCall::advanceTime(double time) {
    // One turn per run that ends; the time left over can end further runs within the same call.
    for (;;) {
        const double previousTime = mCurrentTime;
        mCurrentTime = std::min(mTotalTime, mCurrentTime + time);
        if (!(previousTime < mTotalTime && mCurrentTime >= mTotalTime)) return;

        if (mCall) {
            // Held for the call: the function may reset this object with a new one.
            const std::shared_ptr<const Call> call = mCall;
            (*call)();
        }

        // The function sees this run still counting and may change the repeat count or reset.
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
