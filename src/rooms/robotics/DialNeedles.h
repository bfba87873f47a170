#pragma once
#include <array>
#include <optional>

#include "engine/geom/Point.h"

namespace vantrel {

// The robot's dial lock as numbers: five disks (three above, two below), each with a needle pinned
// at its centre, and the drag that turns them. A drag on a disk turns its needle and, through a
// fixed coupling, some of the others, by exactly one degree for each move event in which the
// finger's angle about the disk changed, whatever the distance: clockwise when the angle grew,
// counter-clockwise when it shrank (only the sign counts, so the move across the line left of the
// centre, where the angle jumps from 360 to 0, counts backwards). Rotations are radians, positive
// clockwise on screen, kept within [-pi, pi] as the engine keeps a picture's rotation.
//
// The coupling is triangular: needle 4 follows only disk 4, needle 0 disks 0 and 4, needle 2 disks
// 0, 2 and 4, needle 3 disks 0, 2, 3 and 4, and needle 1 (the dial) all five; setting the needles
// with disk 4, then 0, 2, 3 and 1 never disturbs one already set. The lock opens when the dial is
// on and every needle points into its window of the answers header (`KomaDialWindows`).
class DialNeedles {
public:
    static constexpr int COUNT = 5;
    // Disk i's centre, where a drag begins and its needle turns.
    static constexpr std::array<Point, COUNT> CENTRES{{{146, 146}, {396, 146}, {647, 146}, {272, 362}, {522, 362}}};
    // The centre the move events are measured about: one point lower for the two disks below.
    static constexpr std::array<Point, COUNT> MOVE_CENTRES{{{146, 146}, {396, 146}, {647, 146}, {272, 363}, {522, 363}}};
    // Each needle's rotation before any turn, in degrees (225 held as -135).
    static constexpr std::array<double, COUNT> START_DEGREES{45, 90, 135, 180, -135};
    // COUPLING[disk][needle]: the needle's step, in degrees, for one clockwise move event of the disk.
    static constexpr std::array<std::array<int, COUNT>, COUNT> COUPLING{{
        {1, -1, 1, -1, 0},
        {0, 1, 0, 0, 0},
        {0, -1, 1, -1, 0},
        {0, -1, 0, 1, 0},
        {1, -1, 1, -1, 1},
    }};

    DialNeedles();

    // Needle i's rotation in radians.
    double rotation(int needle) const { return mRotation[static_cast<size_t>(needle)]; }
    // Sets a needle's rotation (normalised into [-pi, pi]).
    void set(int needle, double radians);
    static double startRadians(int needle);

    // A drag of the disk begins with the finger at (x, y).
    void begin(int disk, double x, double y);
    // The finger moved to (x, y): the coupled needles turn one degree when its angle changed. True
    // when they turned.
    bool move(double x, double y);
    // The finger is lifted.
    void end() { mDisk.reset(); }
    // The disk being dragged, if any.
    std::optional<int> dragged() const { return mDisk; }

    // Whether the needle's angle in degrees (within [-180, 180]) lies in its window, bounds included.
    static bool inWindow(int needle, double degrees);
    // Whether the lock opens: the dial is on and every needle points into its window.
    bool solves(bool dialAttached) const;

private:
    std::array<double, COUNT> mRotation{};
    std::optional<int> mDisk;
    double mPrevAngle = 0;
};

} // namespace vantrel
