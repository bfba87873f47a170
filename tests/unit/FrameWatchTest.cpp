#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/MovieClip.h"
#include "engine/textures/Texture.h"
#include "platform/Platform.h"
#include "platform/fake/FakeContext3D.h"
#include "rooms/kit/FrameWatch.h"

using namespace vantrel;

namespace {

struct FrameWatchTest : ::testing::Test {
    platform::Platform platform{std::make_unique<platform::ManualClock>(), 1024, 768};
    std::shared_ptr<platform::FakeContext3D> context = std::make_shared<platform::FakeContext3D>();
    Juggler juggler;
    int acted = 0;

    void SetUp() override { RenderSupport::setContext(context.get()); }
    void TearDown() override { RenderSupport::setContext(nullptr); }

    // A clip of n frames at 12 frames per second (a frame every 0.083 s), playing once, in the juggler.
    std::shared_ptr<MovieClip> clipOf(int n) {
        std::vector<std::shared_ptr<Texture>> frames;
        for (int i = 0; i < n; ++i) frames.push_back(Texture::empty(8, 8, true, false));
        auto clip = std::make_shared<MovieClip>(frames, 12);
        clip->setLoop(false);
        juggler.add(clip);
        return clip;
    }
    std::shared_ptr<FrameWatch> watch(const std::shared_ptr<MovieClip>& clip, int frame) {
        auto w = std::make_shared<FrameWatch>(clip, frame, [this] { ++acted; });
        juggler.add(w);
        return w;
    }
};

} // namespace

// The action runs once, in the step in which the clip reaches the frame (a long step that passes it
// counts too), and the watch then leaves its juggler.
TEST_F(FrameWatchTest, ActsOnceWhenTheClipReachesOrPassesTheFrame) {
    auto clip = clipOf(6);
    auto w = watch(clip, 3);
    for (int i = 0; i < 2; ++i) juggler.advanceTime(0.09);
    EXPECT_EQ(acted, 0) << "frame 2";
    juggler.advanceTime(0.09);
    EXPECT_EQ(acted, 1) << "frame 3";
    EXPECT_FALSE(juggler.contains(w));
    clip->stop();
    clip->play();
    juggler.advanceTime(1);
    EXPECT_EQ(acted, 1) << "once only";

    auto skipping = clipOf(6);
    watch(skipping, 3);
    juggler.advanceTime(0.4); // frame 0 straight to frame 4
    EXPECT_EQ(skipping->currentFrame(), 4);
    EXPECT_EQ(acted, 2);
}

// Short or missing media never leave the watcher waiting: a clip with fewer frames is awaited at
// its last, a missing clip acts at the first step; a clip disposed meanwhile ends the watch silently.
TEST_F(FrameWatchTest, ShortMissingAndDisposedClips) {
    auto shortClip = clipOf(2);
    auto w = watch(shortClip, 3);
    EXPECT_EQ(w->awaitedFrame(), 1);
    juggler.advanceTime(0.09);
    EXPECT_EQ(acted, 1);

    watch(nullptr, 3);
    juggler.advanceTime(0.001);
    EXPECT_EQ(acted, 2);

    auto gone = clipOf(6);
    auto left = watch(gone, 3);
    gone->dispose();
    juggler.advanceTime(1);
    EXPECT_EQ(acted, 2);
    EXPECT_TRUE(left->isDone());
    EXPECT_FALSE(juggler.contains(left));
}
