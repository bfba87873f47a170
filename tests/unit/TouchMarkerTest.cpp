/*
 * Checks the marker that shows simulated touches: its place, the pixels of its picture and the
 * release of its texture. The marker draws its own picture, so a fake context must be set before
 * one is made. The tests then read the uploaded pixels back from the fake GPU texture behind the
 * image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchMarker.h"
#include "engine/events/TouchProcessor.h"
#include "engine/textures/Texture.h"
#include "platform/Platform.h"
#include "platform/fake/FakeContext3D.h"
#include "platform/fake/FakeTexture3D.h"

using namespace vantrel;

namespace {

class TouchMarkerTest : public ::testing::Test {
protected:
    platform::Platform platform{std::make_unique<platform::ManualClock>(), 1024, 768};
    std::shared_ptr<platform::FakeContext3D> context = std::make_shared<platform::FakeContext3D>();
    void SetUp() override { RenderSupport::setContext(context.get()); }
    // The context is set as a raw pointer to a member of the fixture, so it is cleared before the
    // fixture goes away.
    void TearDown() override { RenderSupport::setContext(nullptr); }

    static Image& picture(TouchMarker& marker, int i) { return dynamic_cast<Image&>(*marker.getChildAt(i)); }
    static platform::FakeTexture3D& gpuTexture(const Image& image) {
        return dynamic_cast<platform::FakeTexture3D&>(*image.texture()->base());
    }
};

} // namespace

TEST_F(TouchMarkerTest, BothMarkersShowTheTwoCirclesCentredOnTheirPosition) {
    TouchMarker marker;
    ASSERT_EQ(marker.numChildren(), 2);
    Image& real = picture(marker, 0);
    Image& mock = picture(marker, 1);
    EXPECT_EQ(real.texture(), mock.texture());
    EXPECT_FALSE(real.touchable());
    EXPECT_FALSE(mock.touchable());
    EXPECT_DOUBLE_EQ(real.pivotX(), 16);
    EXPECT_DOUBLE_EQ(real.pivotY(), 16);

    marker.moveMarker(100, 50);
    Rectangle bounds = real.getBounds(&marker);
    // The pivot of 16 centres the 32-point picture: 100 - 16 = 84 and 50 - 16 = 34.
    EXPECT_EQ(bounds, Rectangle(84, 34, 32, 32));

    const platform::FakeTexture3D& texture = gpuTexture(real);
    EXPECT_EQ(texture.width(), 32);
    EXPECT_EQ(texture.height(), 32);
    ASSERT_EQ(texture.levels.size(), 1u); // no mip maps
    const platform::BitmapData& pixels = texture.levels.at(0);
    struct Sample {
        int x, y;
        uint32_t argb; // premultiplied
    };
    // Alpha 0.4 is 102, or 0x66, and premultiplied white repeats it in each channel. Alpha 0.3
    // rounds to 0x4D, and black leaves the colours at 0.
    const Sample samples[] = {
        {16, 16, 0x66666666}, // inside: white at alpha 0.4
        {16, 8, 0x66666666},
        {0, 0, 0x00000000},   // outside both circles: transparent
        {29, 16, 0x4D000000}, // on the outer ring, radius 13.5: black at alpha 0.3
        {16, 2, 0x4D000000},
        {27, 16, 0xD9D9D9D9}, // mostly on the white rim at radius 12, over the fill
        {16, 4, 0xD9D9D9D9},
    };
    for (const auto& s : samples) EXPECT_EQ(pixels.getPixel32(s.x, s.y), s.argb) << s.x << "," << s.y;
}

TEST_F(TouchMarkerTest, DisposingTheMarkerFreesItsTexture) {
    auto stage = std::make_shared<Stage>(800, 512);
    TouchProcessor processor(stage);
    processor.setSimulateMultitouch(true);
    // Turning simulation on adds the marker as the stage's last child. The shared pointer keeps it
    // alive, so its state can still be read after simulation is turned off.
    auto marker = std::dynamic_pointer_cast<TouchMarker>(stage->getChildAt(stage->numChildren() - 1));
    ASSERT_TRUE(marker);
    const platform::FakeTexture3D& texture = gpuTexture(picture(*marker, 0));
    EXPECT_FALSE(texture.disposed());
    processor.setSimulateMultitouch(false);
    EXPECT_TRUE(texture.disposed());
    EXPECT_TRUE(marker->isDisposed());
}
