/*
 * Builds a small sprite tree by hand and checks the flat list that layoutNativeOverlay makes of
 * its text fields, with positions, scales and background rectangles carried through the parents.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/NativeOverlayLayout.h"

using namespace vantrel::platform;

TEST(NativeOverlayLayout, PlacesFieldsThroughTheirParentsAndSkipsHiddenOnes) {
    NativeSprite root;
    auto overlay = std::make_shared<NativeSprite>();
    overlay->x = 0;
    overlay->y = 64;
    overlay->scaleX = 1.28;
    overlay->scaleY = 1.25;
    root.addChild(overlay);

    auto error = std::make_shared<NativeTextField>();
    error->x = 100;
    error->y = 200;
    error->width = 600;
    error->height = 40;
    error->background = true;
    error->backgroundColor = 0x440000;
    overlay->addChild(error);

    auto plain = std::make_shared<NativeTextField>(); // no background: placed, nothing to fill
    overlay->addChild(plain);

    // The field inside is visible itself and has a background, so only its parent's flag can keep
    // it out of the list.
    auto hidden = std::make_shared<NativeSprite>();
    hidden->visible = false;
    auto inside = std::make_shared<NativeTextField>();
    inside->background = true;
    hidden->addChild(inside);
    root.addChild(hidden);

    auto items = layoutNativeOverlay(root);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].field, error.get());
    EXPECT_TRUE(items[0].hasBackground);
    // The parent's scale applies before its offset: x is 100 * 1.28 = 128, y is 64 + 200 * 1.25 =
    // 314, and the size is 600 * 1.28 by 40 * 1.25.
    EXPECT_EQ(items[0].background, (PixelRect{128, 314, 768, 50}));
    EXPECT_EQ(items[0].backgroundColor, 0x440000u);
    EXPECT_DOUBLE_EQ(items[0].scaleX, 1.28);
    EXPECT_EQ(items[1].field, plain.get());
    EXPECT_FALSE(items[1].hasBackground);
    EXPECT_DOUBLE_EQ(items[1].y, 64.0);
}
