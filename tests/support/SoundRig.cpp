/*
 * Runs an engine and its sound on simulated time, and makes and measures test tones. Time moves
 * through `step`, which `run` repeats; `tone` gives a sound to play and `rms` measures the samples
 * that `step` returns.
 */
#include "support/SoundRig.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Sprite.h"
#include "platform/PcmData.h"

namespace vantrel::testing {

// The engine takes the host's stage and the device its mixer, so `host` has to stay declared
// before both.
SoundRig::SoundRig()
    : host(800, 512), engine(std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host.stage())),
      device(host.platform().audioMixer()) {
    engine->start();
}

SoundRig::~SoundRig() = default;

std::vector<float> SoundRig::step(double ms) {
    // Pumped before the frame, so a sound that the frame starts is first heard in the next step.
    auto out = device.pumpMs(ms);
    host.advance(ms);
    return out;
}

void SoundRig::run(double ms, double frameMs) {
    // The tolerance keeps rounding residue from adding a tiny extra frame. With the default frame,
    // 120 ms runs as 50, 50 and 20.
    while (ms > 1e-9) {
        const double d = std::min(ms, frameMs);
        step(d);
        ms -= d;
    }
}

std::shared_ptr<platform::Sound> SoundRig::tone(double ms, double amplitude, double hz) {
    auto pcm = std::make_shared<platform::PcmData>();
    const auto frames = size_t(std::llround(ms * platform::PcmData::SAMPLE_RATE / 1000.0));
    pcm->samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const auto v = int16_t(
            std::lround(32767.0 * amplitude * std::sin(2 * M_PI * hz * double(i) / platform::PcmData::SAMPLE_RATE)));
        pcm->samples[2 * i] = pcm->samples[2 * i + 1] = v;
    }
    return std::make_shared<platform::Sound>(pcm);
}

// `side` is 0 or 1, the offset within each sample pair. A sine of amplitude 0.5 over whole periods
// gives about 0.354; no samples give 0.
double SoundRig::rms(const std::vector<float>& out, int side) {
    double sum = 0;
    const size_t n = out.size() / 2;
    for (size_t i = 0; i < n; ++i) sum += double(out[2 * i + side]) * out[2 * i + side];
    return n ? std::sqrt(sum / double(n)) : 0;
}

} // namespace vantrel::testing
