#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessGl.h"
#include "platform/NativeDisplay.h"

using namespace vantrel::platform;
using namespace vantrel::platform::testing;

// The window draws the native overlay's text with the system font over the field's background,
// scaled with the overlay and clipped to the field.
TEST(OverlayText, FatalTextIsDrawnInsideItsBackgroundAtTheOverlayScale) {
    auto host = makeHeadlessHost(800, 600);
    ASSERT_TRUE(host->hasGl()) << host->glError();
    NativeStage& stage = host->platform().stage();
    stage.color = 0x000000;

    auto overlay = std::make_shared<NativeSprite>();
    overlay->x = 10;
    overlay->y = 20;
    overlay->scaleX = overlay->scaleY = 1.5;
    // 300 wide: three quarters of a 400-wide area.
    auto field = NativeTextField::fatalError("Fatal error: The application lost the device context!", 400, 300);
    ASSERT_EQ(field->width, 300);
    field->x = 50;
    field->y = 100;
    overlay->addChild(field);
    stage.displayList().addChild(overlay);

    host->runFrame();
    auto frame = host->lastFrame();
    ASSERT_TRUE(frame.has_value());
    const int x0 = 10 + int(50 * 1.5), y0 = 20 + int(100 * 1.5);
    const int x1 = int(std::lround(x0 + field->width * 1.5)), y1 = int(std::lround(y0 + field->height * 1.5));
    int text = 0, other = 0, background = 0;
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x) {
            const uint32_t p = frame->getPixel32(x, y) & 0xFFFFFF;
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (!inside) {
                other += p != 0;
            } else if (p == 0x440000) {
                ++background;
            } else {
                // Text over the background: grey levels between it and white.
                EXPECT_GE((p >> 16) & 0xFF, 0x44u) << x << "," << y;
                text += ((p >> 8) & 0xFF) > 0x80;
            }
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(background, (x1 - x0) * (y1 - y0) / 2);
    EXPECT_GT(text, 200);
}
