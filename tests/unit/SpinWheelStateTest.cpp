#include <gtest/gtest.h>

#include <random>

#include "rooms/genetics/SpinWheelState.h"
#include "rooms/kit/TwoDigits.h"
#include "services/PuzzleAnswers.h"

using namespace vantrel;

namespace {

using State = SpinWheelState;
using Move = SpinWheelState::Move;

State arrangement() {
    State s;
    for (int k = 0; k < State::ARMS; ++k) s.arms[size_t(k)] = answers::SpinWheelArrangement.arms[size_t(k)];
    s.centre = answers::SpinWheelArrangement.centre;
    s.retainer = State::RETAINER_EMPTY;
    return s;
}

TEST(SpinWheelState, NewGameIsValidAndDamagedRecordsAreNot) {
    EXPECT_TRUE(State{}.valid());
    EXPECT_EQ(State{}.total(), 66);
    EXPECT_TRUE(arrangement().valid());

    // Each damage on an otherwise whole set of balls.
    struct Case {
        const char* what;
        void (*damage)(State&);
    };
    const Case cases[] = {
        {"arm 12", [](State& s) { s.arms[3] = 12, s.retainer -= 12; }},
        {"arm -1", [](State& s) { s.arms[3] = -1, s.retainer += 1, s.arms[4] = 2, s.retainer -= 2; }},
        {"centre 19", [](State& s) { s.centre = 19, s.retainer -= 19; }},
        {"centre -1", [](State& s) { s.centre = -1, s.arms[0] = 1; }},
        {"retainer 66", [](State& s) { s.retainer = 66, s.arms[0] = 0; }},
        {"retainer -2", [](State& s) { s.retainer = -2, s.arms = {11, 11, 11, 11, 11, 11, 1}; }},
        {"total 65", [](State& s) { s.retainer = 64; }},
        {"total 67", [](State& s) { s.centre = 1; }},
        {"position 10", [](State& s) { s.pos = 10; }},
        {"position -1", [](State& s) { s.pos = -1; }},
    };
    for (const Case& c : cases) {
        State s;
        c.damage(s);
        EXPECT_FALSE(s.valid()) << c.what;
    }
}

TEST(SpinWheelState, MovesAndTheirRefusals) {
    State s;
    s.pos = 7;
    EXPECT_EQ(s.farArm(), 2);
    EXPECT_EQ(s.fromRetainer(), Move::MOVED);
    EXPECT_EQ(s.arms[7], 1);
    EXPECT_EQ(s.retainer, 64);
    EXPECT_EQ(twoDigits(s.outOfRetainer()), "01");
    EXPECT_EQ(s.toRetainer(), Move::MOVED);
    EXPECT_EQ(twoDigits(s.outOfRetainer()), "00");
    // An empty hood arm: back to the retainer and into the centre are refused with the sound.
    EXPECT_EQ(s.toRetainer(), Move::REFUSED);
    EXPECT_EQ(s.toCentre(), Move::REFUSED);
    // An empty centre: silent.
    EXPECT_EQ(s.fromCentre(), Move::SILENT);

    // Fill the hood arm: the twelfth ball is refused with the sound.
    for (int i = 0; i < 11; ++i) ASSERT_EQ(s.fromRetainer(), Move::MOVED);
    EXPECT_EQ(s.fromRetainer(), Move::REFUSED);
    // Into the centre and out to the far arm (arm 2).
    EXPECT_EQ(s.toCentre(), Move::MOVED);
    EXPECT_EQ(s.fromCentre(), Move::MOVED);
    EXPECT_EQ(s.arms[2], 1);
    EXPECT_EQ(s.centre, 0);

    // A full centre refuses with the sound before looking at the arm; a full far arm refuses silently.
    State full;
    full.centre = 18, full.retainer = 65 - 18;
    full.arms[0] = 0;
    EXPECT_EQ(full.toCentre(), Move::REFUSED);
    full.arms[5] = 11, full.retainer -= 11;
    EXPECT_EQ(full.fromCentre(), Move::SILENT);

    // An empty retainer is refused silently.
    State empty = arrangement();
    empty.pos = 5;
    empty.arms[5] = 10, empty.arms[0] = 2, empty.retainer = -1;
    ASSERT_TRUE(empty.valid());
    EXPECT_EQ(empty.fromRetainer(), Move::SILENT);
    EXPECT_EQ(empty.retainer, -1);
}

TEST(SpinWheelState, RandomMovesKeepEveryBall) {
    std::mt19937 random(45);
    State s;
    for (int i = 0; i < 10000; ++i) {
        const State before = s;
        Move move = Move::MOVED;
        switch (random() % 6) {
        case 0: move = s.fromRetainer(); break;
        case 1: move = s.toRetainer(); break;
        case 2: move = s.toCentre(); break;
        case 3: move = s.fromCentre(); break;
        case 4: s.turn(true); break;
        case 5: s.turn(false); break;
        }
        ASSERT_TRUE(s.valid()) << "after move " << i;
        if (move != Move::MOVED) {
            ASSERT_EQ(s.arms, before.arms);
            ASSERT_EQ(s.centre, before.centre);
            ASSERT_EQ(s.retainer, before.retainer);
        }
    }
}

TEST(SpinWheelState, TurnsWrapRound) {
    State s;
    s.turn(false);
    EXPECT_EQ(s.pos, 9);
    s.turn(true);
    EXPECT_EQ(s.pos, 0);
}

TEST(SpinWheelState, CountRuleAndSolve) {
    // Every arm empty and the centre full: every sum is 18, but no arm is distinct.
    State empty;
    empty.centre = 18, empty.retainer = 65 - 18;
    EXPECT_EQ(empty.passingPairs(), 0);

    // Arms 1 to 10, opposite arms making 11, centre 7: every pair passes, but it is not solved.
    State eleven;
    eleven.arms = {1, 2, 3, 4, 5, 10, 9, 8, 7, 6};
    eleven.centre = 7;
    eleven.retainer = 65 - 55 - 7;
    ASSERT_TRUE(eleven.valid());
    EXPECT_EQ(eleven.passingPairs(), 5);
    EXPECT_FALSE(eleven.solved());

    // Two arms of different pairs equal: both pairs fail although their sums are 18.
    State equal = eleven;
    equal.arms[1] = 1, equal.arms[6] = 10;
    EXPECT_FALSE(equal.pairPasses(0));
    EXPECT_FALSE(equal.pairPasses(1));
    EXPECT_TRUE(equal.pairPasses(2));

    EXPECT_TRUE(arrangement().solved());
    EXPECT_TRUE(answers::checks::spinWheelSolves());

    // A pair {6, 6}: every pair makes 12 but two arms are equal.
    State sixes = arrangement();
    sixes.arms[0] = 6, sixes.arms[5] = 6;
    EXPECT_FALSE(sixes.solved());
    // The centre other than 6.
    State centre = arrangement();
    centre.arms[0] = 0, centre.centre = 7;
    EXPECT_FALSE(centre.solved());
}

TEST(SpinWheelState, Swipes) {
    struct Case {
        double from, to;
        bool turns, flips, forward;
    };
    const Case cases[] = {
        {100, 89.9, true, false, true},
        {100, 111, true, false, false},
        {350, 5, true, true, false},
        {5, 350, true, true, true},
        {100, 90, false, false, true},
        {100, 110.5, true, false, false},
        {359, 1, false, true, false},
        {100, 220, true, false, false},
    };
    for (const Case& c : cases) {
        const bool flipped = SpinWheelSwipe::flips(c.from, c.to);
        EXPECT_EQ(SpinWheelSwipe::turns(c.from, c.to), c.turns) << c.from << " to " << c.to;
        EXPECT_EQ(flipped, c.flips) << c.from << " to " << c.to;
        EXPECT_EQ(SpinWheelSwipe::forward(c.from, c.to, flipped), c.forward) << c.from << " to " << c.to;
    }
}

} // namespace
