/*
 * Keeps callbacks in a map sorted by due time and id, and runs the due ones when asked, against a
 * single clock reading per call.
 */
#include "platform/TimerQueue.h"

#include <exception>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace vantrel::platform {

TimerQueue::TimerId TimerQueue::setTimeout(std::function<void()> fn, double delayMs) {
    if (delayMs < 0) delayMs = 0;
    TimerId id = mNextId++;
    mTimers.emplace(std::make_pair(mClock->getTimer() + delayMs, id), std::move(fn));
    return id;
}

void TimerQueue::clearTimeout(TimerId id) {
    for (auto it = mTimers.begin(); it != mTimers.end(); ++it) {
        if (it->first.second == id) {
            mTimers.erase(it);
            return;
        }
    }
}

void TimerQueue::runDue() {
    const double now = mClock->getTimer();
    const TimerId limit = mNextId; // timers created from here on wait for the next call
    for (;;) {
        auto it = mTimers.begin();
        while (it != mTimers.end() && it->first.first <= now && it->first.second >= limit) ++it;
        if (it == mTimers.end() || it->first.first > now) return;
        auto fn = std::move(it->second);
        // Erased before the call, so a callback that clears its own id or the whole queue finds
        // its entry already gone.
        mTimers.erase(it);
        try {
            fn();
        } catch (const std::exception& e) {
            log(std::string("[Platform] Uncaught error in timer callback: ") + e.what());
        } catch (...) {
            log("[Platform] Uncaught error in timer callback");
        }
    }
}

double TimerQueue::nextDueTime() const {
    return mTimers.empty() ? -1.0 : mTimers.begin()->first.first;
}

} // namespace vantrel::platform
