#pragma once

namespace vantrel::platform {

// A channel's volume (0 silent to 1 full) and stereo pan (-1 left only, 0 centre, 1 right only).
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;

    SoundTransform() = default;
    SoundTransform(double vol, double panning) : volume(vol), pan(panning) {}
    bool operator==(const SoundTransform&) const = default;
};

} // namespace vantrel::platform
