#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/Sound.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/ManualAudioDevice.h"

namespace vantrel::testing {

// A running engine on a fake host with a manual audio device: step() pumps the audio of a span of
// time and then runs one frame of that span (completions, timers, juggler), so sound and time
// move together and nothing depends on the wall clock.
class SoundRig {
public:
    SoundRig();
    ~SoundRig();

    // One frame of `ms`, with the audio of that time pumped first; returns the audio.
    std::vector<float> step(double ms);
    // Frames of frameMs (the last one shorter) until `ms` have passed.
    void run(double ms, double frameMs = 50);

    // A stereo sine of `ms` milliseconds, the same on both sides.
    static std::shared_ptr<platform::Sound> tone(double ms, double amplitude = 0.5, double hz = 441);
    // The RMS of one side of interleaved stereo output.
    static double rms(const std::vector<float>& out, int side = 0);

    platform::FakeHost host;
    std::unique_ptr<Engine> engine;
    platform::ManualAudioDevice device;
};

} // namespace vantrel::testing
