#pragma once
#include "engine/geom/Point.h"

namespace vantrel {

// A finger going round a dial, a needle, a ring or a wheel.
//
// `fingerAngle` is the angle of a stage point about a pivot in degrees, 0 to 360: 0 and 360 point
// left of the pivot, 90 up, 180 right and 270 down, so the angle grows as the finger goes clockwise
// on screen (the sense in which a growing `rotation` turns a picture). It jumps between 360 and 0 on
// the line pointing left from the pivot.
//
// `shorterTurn` is the turn from one such angle to another taken the shorter way round, in degrees
// from -180 (exclusive) to 180: positive clockwise. It does not jump at that line: from 359 to 2 is
// a turn of +3, from 2 to 359 one of -3; half a turn counts as +180.
//
//     void SafeLock::onRelease(double x, double y) {
//         const double turn = shorterTurn(mDownAngle, fingerAngle(kPivot, x, y));
//         if (std::abs(turn) > DEAD_ANGLE) step(turn > 0 ? -1 : 1);
//     }
//
// A room whose dial follows only the sign of the raw difference of two angles (and so turns the
// wrong way once as the finger crosses the line) keeps that comparison itself.
double fingerAngle(Point pivot, double x, double y);
double shorterTurn(double from, double to);

} // namespace vantrel
