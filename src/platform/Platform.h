#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/NativeEvent.h"
#include "platform/NativeStage.h"
#include "platform/TimerQueue.h"

namespace vantrel::platform {

// The application object: "activate" and "deactivate" (window focus gained / lost or minimised).
class NativeApplication : public NativeEventDispatcher {
public:
    void activate() { NativeEvent e("activate"); dispatchEvent(e); }
    void deactivate() { NativeEvent e("deactivate"); dispatchEvent(e); }
};

// One uniform random source in [0, 1), seedable for deterministic runs.
class Random {
public:
    explicit Random(uint64_t seed = 5489u) : mEngine(seed) {}
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(mEngine); }
    void seed(uint64_t s) { mEngine.seed(s); }
private:
    std::mt19937_64 mEngine;
};

// The services of the host, reached through Platform::current(). A host (the SDL one, or a test's
// fake) creates one Platform and installs it for its lifetime.
class Platform {
public:
    Platform(std::unique_ptr<Clock> clock, int fullScreenWidth, int fullScreenHeight);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& current();
    static bool exists();

    Clock& clock() { return *mClock; }
    TimerQueue& timers() { return mTimers; }
    NativeStage& stage() { return mStage; }
    NativeApplication& application() { return mApplication; }
    Random& random() { return mRandom; }
    // The sound mixer. A host attaches an output device to it; without one nothing advances.
    AudioMixer& audio() { return *mAudio; }
    const std::shared_ptr<AudioMixer>& audioMixer() const { return mAudio; }

    // Capabilities of the host.
    std::string playerType = "Desktop";   // native.system.Capabilities.playerType
    bool supportsCursor = true;           // native.ui.Mouse.supportsCursor
    // native.ui.Mouse.cursor: "auto" (the arrow), "arrow", "button" or "hand" (the hand), "ibeam".
    // The host shows it from its next frame on.
    std::string mouseCursor = "auto";
    std::string multitouchInputMode = "none"; // native.ui.Multitouch.inputMode: "touchPoint" or "none"

private:
    std::unique_ptr<Clock> mClock;
    TimerQueue mTimers;
    NativeStage mStage;
    NativeApplication mApplication;
    Random mRandom;
    std::shared_ptr<AudioMixer> mAudio;
    Platform* mPrevious;
};

// Short cuts to the current platform's services.
inline double getTimer() { return Platform::current().clock().getTimer(); }
inline TimerQueue::TimerId setTimeout(std::function<void()> fn, double delayMs) {
    return Platform::current().timers().setTimeout(std::move(fn), delayMs);
}
inline void clearTimeout(TimerQueue::TimerId id) { Platform::current().timers().clearTimeout(id); }

} // namespace vantrel::platform
