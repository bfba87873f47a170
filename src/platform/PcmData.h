#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel::platform {

// Decoded sound in the mixer's one format: interleaved stereo, signed 16-bit, 44 100 frames a second.
struct PcmData {
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    std::vector<int16_t> samples;

    size_t frames() const { return samples.size() / CHANNELS; }
    // The length in milliseconds.
    double lengthMs() const { return double(frames()) * 1000.0 / SAMPLE_RATE; }
};

} // namespace vantrel::platform
