#pragma once
#include <cmath>
#include <memory>

#include "platform/Platform.h"
#include "rooms/kit/Placed.h"

namespace vantrel {

class Image;

// The lab's asteroid, whole or broken, hovers by the platform's clock: each piece lies at its y plus
// its own multiple of this wave (-1 to 1, about 2.5 s round).
inline double hoverWave() {
    constexpr double RATE = 0.0025; // radians a millisecond
    return std::cos(platform::getTimer() * RATE);
}

// A piece of a room R that hovers: its picture (at rest), the room's image of it, its multiple.
template <class R>
struct HoveringPiece {
    Placed picture;
    std::shared_ptr<Image> R::*image;
    double hover;
};

} // namespace vantrel
