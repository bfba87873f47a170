#include <gtest/gtest.h>

#include <string>

#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "screens/hud/ReadOut.h"
#include "support/PlayRig.h"

using namespace vantrel;

namespace {

struct ReadOutFixture : vantrel::testing::PlayRig {
    void SetUp() override {
        PlayRig::SetUp();
        if (HasFatalFailure()) return;
        startPlay();
    }
    double barY() { return readOut().containerSprite->y(); }
    std::string text() { return readOut().textBlock->text(); }
};

} // namespace

// A line slides in over 0.25 s with its text already set, holds 3.25 s, then slides out over 0.25 s;
// the bar counts as gone from the moment it starts to leave.
TEST_F(ReadOutFixture, ALineSlidesInHoldsAndSlidesOut) {
    ReadOut& bar = readOut();
    EXPECT_EQ(barY(), ReadOut::HIDDEN_Y);
    bar.ToggleReadOut("A rusty key.");
    EXPECT_EQ(text(), "A rusty key.");
    EXPECT_TRUE(bar.Toggle);
    run(0.125);
    EXPECT_NEAR(barY(), ReadOut::HIDDEN_Y / 2, 1);
    run(0.125);
    EXPECT_EQ(barY(), 0);
    run(3.2);
    EXPECT_EQ(barY(), 0);
    EXPECT_TRUE(bar.Toggle);
    run(0.1);
    EXPECT_FALSE(bar.Toggle);
    EXPECT_LT(barY(), 0);
    run(0.25);
    EXPECT_EQ(barY(), ReadOut::HIDDEN_Y);
}

// Lines that follow each other: each replaces the text at once and is held 3.25 s, whatever timer
// ran before it; a line while the bar arrives is held from its arrival; a line while the bar
// leaves brings it back.
TEST_F(ReadOutFixture, EveryLineIsHeldItsFullTime) {
    ReadOut& bar = readOut();

    // Ten quick lines while the bar is down: the last one shows, 3.25 s from its call.
    bar.ToggleReadOut("first");
    run(1.25);
    for (int i = 0; i < 10; ++i) {
        bar.ToggleReadOut("line " + std::to_string(i));
        run(0.016);
    }
    EXPECT_EQ(text(), "line 9");
    EXPECT_EQ(barY(), 0);
    run(3.2);
    EXPECT_EQ(barY(), 0);
    run(0.1);
    EXPECT_LT(barY(), 0);

    // Leaving: a new line turns the bar back down, and it is held 3.25 s once down.
    run(0.1);
    const double leaving = barY();
    EXPECT_LT(leaving, 0);
    bar.ToggleReadOut("back again");
    EXPECT_EQ(text(), "back again");
    run(0.25);
    EXPECT_EQ(barY(), 0);
    run(3.2);
    EXPECT_EQ(barY(), 0);
    run(0.4);
    EXPECT_EQ(barY(), ReadOut::HIDDEN_Y);

    // Arriving: a second line while the bar slides in, then a third just before the first would
    // have gone: the third keeps its 3.25 s (no older timer hides it early).
    bar.ToggleReadOut("one");
    run(0.1);
    bar.ToggleReadOut("two");
    EXPECT_EQ(text(), "two");
    run(0.15 + 3.1);
    EXPECT_EQ(barY(), 0);
    bar.ToggleReadOut("three");
    run(3.2);
    EXPECT_EQ(barY(), 0);
    EXPECT_EQ(text(), "three");
    run(0.1);
    EXPECT_LT(barY(), 0);
}

// A touch that begins inside the 650 x 90 rectangle sends the bar away at once; the rest of the bar
// picture, a finger that only hovers and a hidden bar do nothing.
TEST_F(ReadOutFixture, TouchInsideTheRectangleHidesTheBar) {
    ReadOut& bar = readOut();
    bar.ToggleReadOut("Look closer.");
    run(0.3);
    host->mouse("mouseMove", 100, 50);
    step(16);
    EXPECT_TRUE(bar.Toggle);
    tap(665, 50); // on the picture, right of the rectangle
    EXPECT_TRUE(bar.Toggle);
    tap(660, 100); // below the rectangle
    EXPECT_TRUE(bar.Toggle);
    down(100, 50);
    EXPECT_FALSE(bar.Toggle);
    up(100, 50);
    run(0.3);
    EXPECT_EQ(barY(), ReadOut::HIDDEN_Y);
    bar.HideReadOut();
    run(0.3);
    EXPECT_EQ(barY(), ReadOut::HIDDEN_Y);
}
