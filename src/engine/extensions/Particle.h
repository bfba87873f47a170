#pragma once
#include <cstdint>

namespace vantrel {

// One particle of a particle system: where it is, how it looks and how long it has lived. A particle
// is alive while currentTime < totalTime (a NaN in either counts as dead). Systems pool particles and
// reuse them, so the fields are rewritten whenever a particle is emitted.
class Particle {
public:
    Particle() = default;
    virtual ~Particle() = default;

    bool alive() const { return currentTime < totalTime; }

    double x = 0;
    double y = 0;
    double scale = 1;
    double rotation = 0;
    uint32_t color = 0xFFFFFF;
    double alpha = 1;
    double currentTime = 0;
    double totalTime = 1;
};

} // namespace vantrel
