/*
 * Measures a finger's angle about a pivot and folds the difference of two angles into half a turn.
 */
#include "rooms/kit/FingerAngle.h"

#include <cmath>
#include <numbers>

namespace vantrel {

double fingerAngle(Point pivot, double x, double y) {
    return std::atan2(y - pivot.y, x - pivot.x) * 180 / std::numbers::pi + 180;
}

double shorterTurn(double from, double to) {
    // From 359 to 2 this leaves -357, which becomes 3 below.
    double turn = std::fmod(to - from, 360.0);
    if (turn > 180) turn -= 360;
    else if (turn <= -180) turn += 360;
    return turn;
}

} // namespace vantrel
