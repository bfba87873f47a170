#pragma once
#include <limits>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/Particle.h"

namespace vantrel {

// A particle of a configured emitter: the base record plus what its motion, growth, spin and colour
// change need. The numbers stay NaN until the emitter initialises the particle.
class PexParticle : public Particle {
public:
    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

    ColorArgb colorArgb;      // current colour and alpha
    ColorArgb colorArgbDelta; // change of each channel per second
    double startX = NaN, startY = NaN;                            // emitter position at birth
    double velocityX = NaN, velocityY = NaN;                      // points per second (gravity)
    double radialAcceleration = NaN, tangentialAcceleration = NaN; // points per second squared (gravity)
    double emitRadius = NaN, emitRadiusDelta = NaN;               // distance from the emitter (radial)
    double emitRotation = NaN, emitRotationDelta = NaN;           // angle around the emitter (radial)
    double rotationDelta = NaN;                                   // change of rotation per second
    double scaleDelta = NaN;                                      // change of scale per second
};

} // namespace vantrel
