#pragma once
#include <array>

namespace vantrel {

// The spin wheel's balls as thirteen numbers: ten arm counts, the centre, the retainer's top ball and
// the arm facing the hood. The close-up's view follows these numbers; every rule of the puzzle (the
// four ball moves and their refusals, the count rule, the solve test, a swipe's turn) is a pure
// function of them, so it can be checked without a stage.
//
// There are 66 balls. The retainer holds `retainer` + 1 of them (-1: empty, 65: all of them); an arm
// holds at most 11, the centre at most 18. Arm k faces arm (k + 5) mod 10.
struct SpinWheelState {
    static constexpr int ARMS = 10;
    static constexpr int BALLS = 66;
    static constexpr int ARM_MAX = 11;
    static constexpr int CENTRE_MAX = 18;
    static constexpr int RETAINER_FULL = BALLS - 1;
    static constexpr int RETAINER_EMPTY = -1;
    // The count rule: an arm, its opposite arm and the centre together.
    static constexpr int PAIR_RULE = 18;
    // The solution: the centre, and each arm with its opposite arm.
    static constexpr int SOLVED_CENTRE = 6;
    static constexpr int SOLVED_PAIR = 12;

    std::array<int, ARMS> arms{};
    int centre = 0;
    int retainer = RETAINER_FULL;
    int pos = 0;

    // Every count in its range, 66 balls in all, a position 0 to 9. A stored record that fails this
    // would make a move reach a ball that does not exist: the room then starts from the new-game balls.
    bool valid() const;
    int total() const;

    int hoodArm() const { return pos; }
    int farArm() const { return (pos + 5) % ARMS; }
    // The balls out of the retainer, the large indicator's number.
    int outOfRetainer() const { return RETAINER_FULL - retainer; }

    // What a ball move did: moved one ball, was refused with the refusal sound, or was refused silently.
    enum class Move { MOVED, REFUSED, SILENT };
    // Retainer to the hood arm (an empty retainer is refused silently, a full arm with the sound).
    Move fromRetainer();
    // The hood arm back to the retainer.
    Move toRetainer();
    // The hood arm into the centre (a full centre is refused before an empty arm).
    Move toCentre();
    // The centre out to the far arm, always silently refused.
    Move fromCentre();

    // Arm k's count differs from the other nine.
    bool armDistinct(int k) const;
    // Pair p (arms p and p + 5) passes the count rule: with the centre it holds 18, and both arms'
    // counts are distinct.
    bool pairPasses(int p) const;
    int passingPairs() const;
    // Centre 6, every pair 12, all ten arm counts different.
    bool solved() const;

    // After a finished turn: forward brings the next arm to the hood (9 to 0), back the previous one.
    void turn(bool forward);
};

// A swipe on the wheel, from angle `from` to angle `to` (degrees 0 to 360, as `fingerAngle` gives
// them about the wheel's centre).
struct SpinWheelSwipe {
    // A turn more than this far, taken the shorter way round, turns the wheel.
    static constexpr double THRESHOLD = 10;
    // The raw angles lie more than half a turn apart: the swipe crossed the line left of the centre.
    static bool flips(double from, double to);
    // The swipe turns the wheel one arm.
    static bool turns(double from, double to);
    // The turn it makes is forward (the next arm to the hood, the wheel going counter-clockwise).
    static bool forward(double from, double to, bool flipped);
};

} // namespace vantrel
