/*
 * Elapsed time is the steady clock's reading minus the one taken at construction, so changing the
 * system time does not disturb it.
 */
#include "platform/Clock.h"

#include <chrono>

namespace vantrel::platform {

static int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

SystemClock::SystemClock() : mStartNs(monotonicNs()) {}

double SystemClock::getTimer() const { return double(monotonicNs() - mStartNs) / 1.0e6; }

} // namespace vantrel::platform
