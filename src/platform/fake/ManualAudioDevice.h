#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"

namespace vantrel::platform {

// An output device for tests: nothing plays until pump() mixes a given number of frames, which
// it returns (interleaved stereo) for inspection. Completions are then posted; the host (or the
// test) delivers them with AudioMixer::deliverCompletions.
class ManualAudioDevice {
public:
    explicit ManualAudioDevice(std::shared_ptr<AudioMixer> mixer) : mMixer(std::move(mixer)) {}

    std::vector<float> pump(size_t frames);
    // Pumps the frames of `ms` milliseconds (the running total of pumpMs rounded to whole frames).
    std::vector<float> pumpMs(double ms);
    // Every frame pumped so far.
    size_t framesPumped() const { return mFramesPumped; }

private:
    std::shared_ptr<AudioMixer> mMixer;
    size_t mFramesPumped = 0;
    double mMsPumped = 0;
};

} // namespace vantrel::platform
