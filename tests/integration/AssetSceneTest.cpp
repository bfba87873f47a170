/*
 * Loads generated media into a scene on a headless 800 x 512 window and checks that a lost GL
 * context leaves no visible trace. The fixture drives everything by hand: each frame() advances a
 * manual clock by 16 ms and runs the host once, and loading, drawing and recovery progress through
 * such frames. The test first keeps a picture of the scene, then simulates the loss, waits for the
 * asset manager's restored event and compares a new picture with the first, pixel by pixel. Media
 * root and lost-context handling are process-wide settings, so they are put back after the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGl.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/File.h"
#include "platform/MediaRoot.h"
#include "support/FileSoundAssets.h"

using namespace vantrel;
using namespace vantrel::platform::testing;

namespace {

// The generated test media loaded through the asset manager into a scene on a real GL context.
struct AssetScene : ::testing::Test {
    // Borrowed from the host, which owns the clock; it dangles once the host is reset, so frame()
    // must not run after that.
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::SdlHost> host;
    std::unique_ptr<Engine> engine;
    std::string previousRoot;

    void SetUp() override {
        previousRoot = platform::MediaRoot::get();
        platform::MediaRoot::set(vantrel::testing::installDirectory().string());
        auto manual = std::make_unique<platform::ManualClock>();
        clock = manual.get();
        host = std::make_unique<platform::SdlHost>(headlessOptions(800, 512), std::move(manual));
        // The skip returns from SetUp with no engine made. TearDown still runs, and resetting the
        // null engine does nothing.
        if (!host->hasGl()) GTEST_SKIP() << host->glError();
        Engine::setHandleLostContext(true);
        engine = std::make_unique<Engine>(RootClass::of<Game>("Game"), &host->platform().stage(),
                                          std::make_shared<Rectangle>(0, 0, 800, 512));
        engine->start();
        // The context arrives through host frames, so up to 10 are run until it is there. The test
        // body asserts that it came.
        for (int i = 0; i < 10 && !Engine::context(); ++i) frame();
    }
    void TearDown() override {
        // The engine was built on a stage that belongs to the host, so it has to go first.
        engine.reset();
        host.reset();
        Engine::setHandleLostContext(false);
        platform::MediaRoot::set(previousRoot);
    }
    void frame() {
        clock->advance(16);
        host->runFrame();
    }
};

} // namespace

TEST_F(AssetScene, TexturesComeBackWithTheSamePixelsAfterALostContext) {
    ASSERT_NE(Engine::context(), nullptr);
    AssetManager assets;
    const platform::File app = platform::File::applicationDirectory();
    for (const char* path : {"./media/graphics/InGame/TestRoom/testRoom_bg.jpg",
                             "./media/graphics/InGame/TestRoom/TestRoom_Sprite_01.xml",
                             "./media/graphics/InGame/TestRoom/TestRoom_Sprite_01.png",
                             "./media/graphics/InGame/TestRoom/TestRoom_Sprite_02.png", // no such file
                             "./media/graphics/InGame/TestRoom/TestRoom_Sprite_02.jpg",
                             "./media/graphics/InGame/TestRoom/TestRoom_Sprite_02.xml"})
        assets.enqueue(app.resolvePath(path));
    // Collects the progress ratios; 1.0 marks the end of the load, which must come although one of
    // the queued files does not exist. The wait is bounded at 100 frames, or 1.6 s of manual time.
    std::vector<double> reports;
    assets.loadQueue([&](double r) { reports.push_back(r); });
    for (int i = 0; i < 100 && reports.back() != 1.0; ++i) frame();
    ASSERT_EQ(reports.back(), 1.0);

    // testRoom_bg is a file of its own, while the other three names match no queued file and come
    // out of the atlases.
    for (const char* name : {"testRoom_bg", "door_closed", "flame_01", "poster"})
        ASSERT_NE(assets.getTexture(name), nullptr) << name;
    EXPECT_NE(assets.getTextureAtlas("TestRoom_Sprite_01"), nullptr);
    EXPECT_NE(assets.getTextureAtlas("TestRoom_Sprite_02"), nullptr);
    EXPECT_EQ(assets.getTextures("flame_").size(), 12u);

    Stage& stage = engine->stage();
    stage.addChild(std::make_shared<Image>(assets.getTexture("testRoom_bg")));
    auto door = stage.addChild(std::make_shared<Image>(assets.getTexture("door_closed")));
    door->setPosition(100, 100);
    auto poster = stage.addChild(std::make_shared<Image>(assets.getTexture("poster")));
    poster->setPosition(400, 200);
    frame();
    frame();
    std::optional<platform::BitmapData> before = host->lastFrame();
    ASSERT_TRUE(before);
    if (const char* dump = std::getenv("VANTREL_DUMP_FRAME")) before->savePng(dump);
    // The picture shows something: the door's corner differs from the background's.
    EXPECT_NE(before->getPixel32(110, 110), before->getPixel32(50, 50));

    int restored = 0;
    assets.addEventListener(AssetManager::TEXTURES_RESTORED, [&](Event*) { ++restored; });
    host->context()->simulateContextLoss();
    for (int i = 0; i < 20 && restored == 0; ++i) frame();
    ASSERT_EQ(restored, 1);
    EXPECT_EQ(assets.numLostTextures(), 3); // the background and the two sheets
    // One more frame, so that the picture compared is drawn after the restoration.
    frame();
    std::optional<platform::BitmapData> after = host->lastFrame();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->width(), before->width());
    ASSERT_EQ(after->height(), before->height());
    // The sizes were asserted equal first, which keeps the index within both pixel arrays. Each
    // mismatch adds 1.
    size_t differing = 0;
    for (size_t i = 0; i < before->pixels().size(); ++i) differing += before->pixels()[i] != after->pixels()[i];
    EXPECT_EQ(differing, 0u);
}
