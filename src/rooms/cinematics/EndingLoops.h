#pragma once
#include <string>
#include <string_view>

#include "services/sound/SoundManager.h"

namespace vantrel {

// The containment chamber's ambient loops, which the ending fades out (0.5 s, then stopped) as its
// first scenes begin. A loop that is not playing is left alone.
inline constexpr std::string_view kChamberLoops[] = {"BlackHole",     "QuantumBalls", "QuantumDrone", "ShipGroansOne",
                                                     "BasementBongs", "DuctVibe",     "SpaceHumPower"};

inline void fadeOutChamberLoops(SoundManager& ambient) {
    for (std::string_view id : kChamberLoops) ambient.tweenVolumeComplex(std::string(id), 0, 0.5, "stop");
}

} // namespace vantrel
