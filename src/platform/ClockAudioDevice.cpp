/*
 * Turns elapsed clock time into whole audio frames and mixes them, in chunks, into a scratch
 * buffer nobody reads.
 */
#include "platform/ClockAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantrel::platform {

namespace {
constexpr size_t kChunkFrames = 4096;
}

ClockAudioDevice::ClockAudioDevice(std::shared_ptr<AudioMixer> mixer, const Clock& clock)
    : mMixer(std::move(mixer)), mClock(&clock), mLastMs(clock.getTimer()), mScratch(kChunkFrames * 2) {}

void ClockAudioDevice::update() {
    const double now = mClock->getTimer();
    const double passed = now - mLastMs;
    mLastMs = now;
    // mLastMs has already moved, so after a clock set back counting resumes from the new reading.
    if (!(passed > 0)) return;
    mPendingFrames += passed * AudioMixer::SAMPLE_RATE / 1000.0;
    auto frames = size_t(std::floor(mPendingFrames));
    // The fraction carries over: 735.4 pending frames mix 735 and leave 0.4.
    mPendingFrames -= double(frames);
    while (frames > 0) {
        const size_t n = std::min(frames, kChunkFrames);
        mMixer->mix(mScratch.data(), n);
        frames -= n;
    }
}

} // namespace vantrel::platform
