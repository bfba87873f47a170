#include "engine/animation/DelayedCall.h"

#include <algorithm>
#include <exception>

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

        // An error of the function ends this call, not the delayed call: its runs are counted (and
        // after the last one it leaves its juggler) as if the function had returned.
        std::exception_ptr failure;
        if (mCall) {
            // Held for the call: the function may reset this object with a new one.
            const std::shared_ptr<const Call> call = mCall;
            try {
                (*call)();
            } catch (...) {
                failure = std::current_exception();
            }
        }

        // The function sees this run still counting and may change the repeat count or reset.
        if (mRepeatCount == 0 || mRepeatCount > 1) {
            if (mRepeatCount > 0) mRepeatCount -= 1;
            mCurrentTime = 0;
            if (failure) std::rethrow_exception(failure);
            time = previousTime + time - mTotalTime;
            continue;
        }
        dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
        // Done for good unless the function armed it again: the function goes with its last run.
        if (isComplete()) mCall.reset();
        if (failure) std::rethrow_exception(failure);
        return;
    }
}

void DelayedCall::releaseCall() { mCall.reset(); }

} // namespace vantrel
