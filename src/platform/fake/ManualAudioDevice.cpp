#include "platform/fake/ManualAudioDevice.h"

#include <cmath>

namespace vantrel::platform {

std::vector<float> ManualAudioDevice::pump(size_t frames) {
    std::vector<float> out(frames * 2);
    if (frames > 0) mMixer->mix(out.data(), frames);
    mFramesPumped += frames;
    return out;
}

std::vector<float> ManualAudioDevice::pumpMs(double ms) {
    // Rounded on the running total, so that many short pumps do not drift.
    const auto before = std::llround(mMsPumped * AudioMixer::SAMPLE_RATE / 1000.0);
    mMsPumped += ms;
    const auto after = std::llround(mMsPumped * AudioMixer::SAMPLE_RATE / 1000.0);
    return pump(size_t(after > before ? after - before : 0));
}

} // namespace vantrel::platform
