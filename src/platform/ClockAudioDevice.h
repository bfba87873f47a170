#pragma once
#include <memory>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Clock.h"

namespace vantrel::platform {

// A silent output: on each update() it mixes as many frames as the clock says have passed since
// the last one and throws them away. With no sound card the game's sounds still run their
// course (positions advance, completions arrive) without being heard.
class ClockAudioDevice {
public:
    ClockAudioDevice(std::shared_ptr<AudioMixer> mixer, const Clock& clock);

    // Main thread, once a frame.
    void update();

private:
    std::shared_ptr<AudioMixer> mMixer;
    const Clock* mClock;
    double mLastMs;
    double mPendingFrames = 0;
    std::vector<float> mScratch;
};

} // namespace vantrel::platform
