#pragma once
#include <cstdint>

namespace vantrel::platform {

// A millisecond clock. The real one reads a monotonic clock from program start; tests and
// fixed-step runs use ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started (the host's getTimer).
    virtual double getTimer() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    double getTimer() const override;
private:
    int64_t mStartNs;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double startMs = 0.0) : mNow(startMs) {}
    double getTimer() const override { return mNow; }
    void advance(double ms) { mNow += ms; }
    void set(double ms) { mNow = ms; }
private:
    double mNow;
};

} // namespace vantrel::platform
