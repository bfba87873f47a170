#include <gtest/gtest.h>

#include "platform/WindowLetterbox.h"

using vantrel::platform::PixelRect;
using vantrel::platform::WindowLetterbox;

// The screen is scaled by one factor to the largest size that fits and centred between bars.
TEST(WindowLetterbox, FitsTheWholeScreenCentredBetweenBars) {
    struct Case {
        int windowWidth, windowHeight;
        PixelRect screen;
    } cases[] = {
        {800, 512, {0, 0, 800, 512}},     // the screen's own size: unchanged
        {640, 480, {0, 35, 640, 410}},    // taller: bars above and below
        {1500, 600, {281, 0, 938, 600}},  // wider: bars left and right
        {1600, 1024, {0, 0, 1600, 1024}}, // twice the size
        {400, 100, {122, 0, 156, 100}},
    };
    for (const auto& c : cases) {
        const WindowLetterbox box(800, 512, c.windowWidth, c.windowHeight);
        EXPECT_EQ(box.toWindow(0, 0, 800, 512), c.screen) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST(WindowLetterbox, MapsWindowPointsBackToTheScreen) {
    const WindowLetterbox box(800, 512, 1500, 600);
    EXPECT_DOUBLE_EQ(box.toScreenX(281), 0);
    EXPECT_DOUBLE_EQ(box.toScreenY(0), 0);
    EXPECT_NEAR(box.toScreenX(281 + 937.5), 800, 1e-9);
    EXPECT_NEAR(box.toScreenY(600), 512, 1e-9);
    // A point on a bar lies off the screen.
    EXPECT_LT(box.toScreenX(100), 0);
    // Rectangles inside the screen keep their place relative to it.
    EXPECT_EQ(WindowLetterbox(800, 512, 400, 256).toWindow(100, 50, 200, 100), (PixelRect{50, 25, 100, 50}));
}
