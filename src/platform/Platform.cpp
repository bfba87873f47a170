/*
 * Tracks the installed platform in one global pointer. Construction remembers the previous
 * platform and destruction restores it, so nested platforms are to be destroyed in reverse order
 * of creation.
 */
#include "platform/Platform.h"

#include <stdexcept>

namespace vantrel::platform {

namespace {
Platform* gCurrent = nullptr;
}

Platform::Platform(std::unique_ptr<Clock> clock, int w, int h)
    : mClock(std::move(clock)), mTimers(*mClock), mStage(w, h), mAudio(std::make_shared<AudioMixer>()),
      mPrevious(gCurrent) {
    gCurrent = this;
}

Platform::~Platform() {
    if (gCurrent == this) gCurrent = mPrevious;
}

Platform& Platform::current() {
    if (!gCurrent) throw std::logic_error("No platform is installed");
    return *gCurrent;
}

bool Platform::exists() { return gCurrent != nullptr; }

} // namespace vantrel::platform
