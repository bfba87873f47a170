/*
 * Keeps the puzzle's counts and answers questions about them. A move checks its limits first, then
 * takes one ball from one place and adds it to another, so a refusal changes nothing and the total
 * stays constant. The swipe functions hold no state; forward has to be told whether the raw angles
 * wrapped, which is what flips tests.
 */
#include "rooms/genetics/SpinWheelState.h"

#include <cmath>
#include <numeric>

#include "rooms/kit/FingerAngle.h"

namespace vantrel {

int SpinWheelState::total() const {
    // The retainer stores its top ball's index, hence the + 1: a new state gives 0 + 0 + 65 + 1 =
    // 66.
    return std::accumulate(arms.begin(), arms.end(), 0) + centre + retainer + 1;
}

bool SpinWheelState::valid() const {
    for (int count : arms)
        if (count < 0 || count > ARM_MAX) return false;
    return centre >= 0 && centre <= CENTRE_MAX && retainer >= RETAINER_EMPTY && retainer <= RETAINER_FULL &&
           pos >= 0 && pos < ARMS && total() == BALLS;
}

SpinWheelState::Move SpinWheelState::fromRetainer() {
    if (retainer < 0) return Move::SILENT;
    int& arm = arms[size_t(hoodArm())];
    if (arm >= ARM_MAX) return Move::REFUSED;
    --retainer;
    ++arm;
    return Move::MOVED;
}

SpinWheelState::Move SpinWheelState::toRetainer() {
    int& arm = arms[size_t(hoodArm())];
    if (arm < 1) return Move::REFUSED;
    --arm;
    ++retainer;
    return Move::MOVED;
}

SpinWheelState::Move SpinWheelState::toCentre() {
    int& arm = arms[size_t(hoodArm())];
    if (centre >= CENTRE_MAX || arm < 1) return Move::REFUSED;
    --arm;
    ++centre;
    return Move::MOVED;
}

SpinWheelState::Move SpinWheelState::fromCentre() {
    int& arm = arms[size_t(farArm())];
    if (arm >= ARM_MAX || centre < 1) return Move::SILENT;
    --centre;
    ++arm;
    return Move::MOVED;
}

bool SpinWheelState::armDistinct(int k) const {
    for (int other = 0; other < ARMS; ++other)
        if (other != k && arms[size_t(other)] == arms[size_t(k)]) return false;
    return true;
}

bool SpinWheelState::pairPasses(int p) const {
    // p must be 0 to 4, or b would run past the last arm.
    const int a = p, b = p + ARMS / 2;
    return arms[size_t(a)] + centre + arms[size_t(b)] == PAIR_RULE && armDistinct(a) && armDistinct(b);
}

int SpinWheelState::passingPairs() const {
    int passing = 0;
    for (int p = 0; p < ARMS / 2; ++p)
        if (pairPasses(p)) ++passing;
    return passing;
}

// Five pairs of 12 and a centre of 6 make 66, so a valid solved state has an empty retainer.
bool SpinWheelState::solved() const {
    if (centre != SOLVED_CENTRE) return false;
    for (int p = 0; p < ARMS / 2; ++p)
        if (arms[size_t(p)] + arms[size_t(p + ARMS / 2)] != SOLVED_PAIR) return false;
    for (int k = 0; k < ARMS; ++k)
        if (!armDistinct(k)) return false;
    return true;
}

void SpinWheelState::turn(bool forward) {
    // Adding ARMS before the remainder keeps it from going negative: back from 0 gives 9 % 10 = 9.
    pos = forward ? (pos + 1) % ARMS : (pos + ARMS - 1) % ARMS;
}

bool SpinWheelSwipe::flips(double from, double to) {
    return std::abs(from - to) > 180;
}

bool SpinWheelSwipe::turns(double from, double to) {
    return std::abs(shorterTurn(from, to)) > THRESHOLD;
}

bool SpinWheelSwipe::forward(double from, double to, bool flipped) {
    // A wrapped swipe reverses the comparison: 350 to 10 is really a growth of 20 degrees, so it
    // is not forward.
    return flipped ? from < to : from > to;
}

} // namespace vantrel
