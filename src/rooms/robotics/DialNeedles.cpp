/*
 * Turns finger drags on five coupled disks into needle rotations and tells when they open the
 * lock. A drag starts with begin, which keeps the disk and the first angle; each move compares the
 * finger's angle with the last one and steps the needles. Rotations are written through set, so
 * solves hands inWindow degrees within half a turn either way.
 */
#include "rooms/robotics/DialNeedles.h"

#include <numbers>

#include "engine/display/DisplayObject.h"
#include "rooms/kit/FingerAngle.h"
#include "services/PuzzleAnswers.h"

namespace vantrel {

namespace {

constexpr double DEGREE = std::numbers::pi / 180;
// Angles read back from radians may miss a whole-degree bound by a rounding step.
constexpr double BOUND_SLACK = 1e-9;

} // namespace

DialNeedles::DialNeedles() {
    for (int i = 0; i < COUNT; ++i) set(i, startRadians(i));
}

double DialNeedles::startRadians(int needle) { return START_DEGREES[static_cast<size_t>(needle)] * DEGREE; }

void DialNeedles::set(int needle, double radians) {
    mRotation[static_cast<size_t>(needle)] = DisplayObject::normalizeAngle(radians);
}

void DialNeedles::begin(int disk, double x, double y) {
    mDisk = disk;
    mPrevAngle = fingerAngle(CENTRES[static_cast<size_t>(disk)], x, y);
}

bool DialNeedles::move(double x, double y) {
    if (!mDisk) return false;
    const auto disk = static_cast<size_t>(*mDisk);
    const double angle = fingerAngle(MOVE_CENTRES[disk], x, y);
    const double previous = mPrevAngle;
    mPrevAngle = angle;
    if (angle == previous) return false;
    const int sense = angle > previous ? 1 : -1;
    for (int needle = 0; needle < COUNT; ++needle) {
        const int step = COUPLING[disk][static_cast<size_t>(needle)];
        // A counter-clockwise event on disk 0 gives needle 1 a step of -1 * -1, so it goes from 90
        // to 91 degrees.
        if (step != 0) set(needle, rotation(needle) + sense * step * DEGREE);
    }
    return true;
}

bool DialNeedles::inWindow(int needle, double degrees) {
    const answers::DialWindow& window = answers::KomaDialWindows[static_cast<size_t>(needle)];
    const auto within = [&](double d) { return d >= window.low - BOUND_SLACK && d <= window.high + BOUND_SLACK; };
    // A window reaching past 180 is also tried a full turn up, since 225 degrees is held as -135.
    return within(degrees) || (window.high > 180 && within(degrees + 360));
}

bool DialNeedles::solves(bool dialAttached) const {
    if (!dialAttached) return false;
    for (int needle = 0; needle < COUNT; ++needle)
        if (!inWindow(needle, rotation(needle) / DEGREE)) return false;
    return true;
}

} // namespace vantrel
