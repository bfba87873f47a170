/*
 * Builds a wheel arm for several ball counts and checks that the whole row of balls exists each
 * time, the count deciding only which are visible.
 */
#include <gtest/gtest.h>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "rooms/genetics/SpinWheelArm.h"

using namespace vantrel;

namespace {

// The rig only provides the engine the textures need.
using SpinWheelArmRig = vantrel::testing::GeneticsRig;

TEST_F(SpinWheelArmRig, ShowsItsCountAlongAZigzag) {
    AssetManager sheet;
    const auto ball = Texture::fromColor(16, 16);
    sheet.addTexture("ball", ball);

    // Counts outside the row are clamped: -1 shows no ball, and 12 shows the same 11 as a full
    // arm.
    const struct {
        int count, shown;
    } cases[] = {{0, 0}, {-1, 0}, {5, 5}, {11, 11}, {12, 11}};
    for (const auto& c : cases) {
        SpinWheelArm arm(sheet, c.count);
        EXPECT_FALSE(arm.touchable());
        EXPECT_DOUBLE_EQ(arm.ballHolder->x(), 100);
        EXPECT_EQ(arm.ballHolder->numChildren(), 11);
        for (int k = 0; k < SpinWheelArm::BALLS; ++k) {
            const Image& image = *arm.balls[size_t(k)];
            EXPECT_DOUBLE_EQ(image.alpha(), k < c.shown ? 1 : 0) << "count " << c.count << ", ball " << k;
            EXPECT_EQ(image.texture(), ball);
            EXPECT_FALSE(image.touchable());
            // Even balls take y -18 and odd ones 0, so ball 3 sits at (27, 0) and ball 4 at (36,
            // -18).
            EXPECT_DOUBLE_EQ(image.x(), 9 * k);
            EXPECT_DOUBLE_EQ(image.y(), k % 2 == 0 ? -18 : 0);
        }
    }
}

} // namespace
