#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace vantrel::platform {

class Clock;

// One-shot timers (the host's setTimeout / clearTimeout) and tasks posted from other threads'
// completions. Everything runs on the main thread, between frames, when the host calls runDue().
class TimerQueue {
public:
    using TimerId = uint64_t;

    explicit TimerQueue(const Clock& clock) : mClock(&clock) {}

    // Calls fn once, no earlier than delayMs from now, from runDue(). Returns an id for clearTimeout.
    TimerId setTimeout(std::function<void()> fn, double delayMs);
    // Cancels a timer that has not fired; unknown or fired ids are ignored.
    void clearTimeout(TimerId id);
    // Runs every timer whose time has come, in order of due time, then of creation. Timers created
    // by a callback run in a later call unless already due (a 0 ms timer set inside a callback waits
    // for the next call, so a chain of timers cannot starve the frame). An exception from a callback
    // is logged and the others still run.
    void runDue();
    // Time of the earliest pending timer, or a negative value when none is pending.
    double nextDueTime() const;
    size_t pending() const { return mTimers.size(); }
    void clear() { mTimers.clear(); }

private:
    const Clock* mClock;
    TimerId mNextId = 1;
    // (due time, id) -> callback; ids grow, so equal due times keep creation order.
    std::map<std::pair<double, TimerId>, std::function<void()>> mTimers;
};

} // namespace vantrel::platform
