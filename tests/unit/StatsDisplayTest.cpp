/*
 * Checks the statistics overlay, first as a display object of its own and then as the engine
 * places it. A fake engine scope supplies the stage, and a guard object pins the reported memory,
 * so the expected texts can be exact. Time passes when a test advances the stage, which reaches
 * the overlay while it is a child there. The later tests go through the engine's switches for
 * showing the overlay, its placement, and a request made before the root exists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeEngineScope.h"
#include "engine/core/RenderSupport.h"
#include "engine/core/StatsDisplay.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "platform/System.h"

using namespace vantrel;
using vantrel::test::FakeEngineScope;

namespace {

// Reports a fixed memory use while it lives.
struct MemoryInUse {
    explicit MemoryInUse(double bytes) {
        platform::System::setTotalMemorySource([bytes] { return bytes; });
    }
    // Clears the source instead of restoring an earlier one, so once an inner guard ends, the
    // fixture's 50 megabytes no longer apply either.
    ~MemoryInUse() { platform::System::setTotalMemorySource(nullptr); }
};

struct StatsDisplayTest : ::testing::Test {
    FakeEngineScope scope;
    MemoryInUse memory{52428800}; // 50.0 megabytes as shown

    std::string text(const StatsDisplay& display) { return display.textField().text(); }
};

} // namespace

// Adding the overlay fills in its text at once, before a frame has passed, and the 7 appears
// unreduced, unlike in later rewrites.
TEST_F(StatsDisplayTest, AddedToTheStageItShowsZeroFramesTheMemoryAndTheRawDrawCount) {
    auto display = std::make_shared<StatsDisplay>();
    display->setDrawCount(7);
    EXPECT_EQ(display->blendMode(), "none");
    scope.stage().addChild(display);
    EXPECT_EQ(text(*display), "FPS: 0.0\nMEM: 50.0\nDRW: 7");
    EXPECT_EQ(display->width(), 50);
    EXPECT_EQ(display->height(), 25);
}

// The threshold is strict: 31 frames of 0.016 s make 0.496 s and leave the first text, while 32
// make 0.512 s and give 32 / 0.512 = 62.5. The count set to 12 reads 10 after a rewrite, and
// values reaching 100 lose their decimal.
TEST_F(StatsDisplayTest, TheTextIsRewrittenOnceMoreThanHalfASecondIsCounted) {
    struct Case {
        double frameTime;
        int frames;           // frames after which the text is read
        double bytes;         // memory in use
        std::string expected; // "" : not rewritten yet
    } cases[] = {
        {0.016, 31, 52428800, ""},
        {0.016, 32, 52428800, "FPS: 62.5\nMEM: 50.0\nDRW: 10"},
        {0.6, 1, 52428800, "FPS: 1.7\nMEM: 50.0\nDRW: 10"},
        {0.005, 101, 52428800, "FPS: 200\nMEM: 50.0\nDRW: 10"},
        {0.6, 1, 209715200, "FPS: 1.7\nMEM: 200\nDRW: 10"},
    };
    for (const auto& c : cases) {
        // Each row needs its own guard, because the one before cleared the source as it went out
        // of scope.
        MemoryInUse memoryNow(c.bytes);
        auto display = std::make_shared<StatsDisplay>();
        display->setDrawCount(12);
        scope.stage().addChild(display);
        const std::string initial = text(*display);
        for (int i = 0; i < c.frames; ++i) scope.stage().advanceTime(c.frameTime);
        EXPECT_EQ(text(*display), c.expected.empty() ? initial : c.expected) << c.frameTime << " x " << c.frames;
        display->removeFromParent(true);
    }
}

TEST_F(StatsDisplayTest, OffTheStageNothingIsMeasured) {
    auto display = std::make_shared<StatsDisplay>();
    scope.stage().addChild(display);
    display->removeFromParent();
    // One step of 0.6 s would be enough for a rewrite on the stage, so a rate still at zero shows
    // the step was not counted.
    scope.stage().advanceTime(0.6);
    EXPECT_EQ(display->fps(), 0.0);
    scope.stage().addChild(display);
    scope.stage().advanceTime(0.6);
    EXPECT_NEAR(display->fps(), 1 / 0.6, 1e-12);
}

TEST_F(StatsDisplayTest, TheEngineShowsOneOverlayOnTopAndReportsEachFramesDrawCount) {
    Engine& engine = scope.engine;
    EXPECT_FALSE(engine.showStats());
    engine.setShowStats(true);
    engine.setShowStats(true);
    auto display = engine.statsDisplay();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(engine.showStats());
    EXPECT_FALSE(display->touchable());
    EXPECT_EQ(scope.stage().getChildIndex(display.get()), scope.stage().numChildren() - 1);
    EXPECT_EQ(display->x(), 0);
    EXPECT_EQ(display->y(), 0);

    // The quad lands above the overlay, so showing the overlay again must bring the same object
    // back to the top. It also gives the frame below something to draw.
    auto quad = std::make_shared<Quad>(10, 10);
    scope.stage().addChild(quad);
    engine.setShowStats(false);
    EXPECT_FALSE(engine.showStats());
    EXPECT_EQ(display->parent(), nullptr);
    engine.setShowStats(true);
    EXPECT_EQ(engine.statsDisplay(), display);
    EXPECT_EQ(scope.stage().getChildIndex(display.get()), scope.stage().numChildren() - 1);

    scope.renderFrame();
    EXPECT_EQ(display->drawCount(), engine.renderSupport().drawCount());
    EXPECT_GT(display->drawCount(), 0);
}

// The overlay's 50 x 25 is scaled before it is aligned on the 800 x 512 stage: at scale 2, right
// and bottom give 800 - 100 = 700 and 512 - 50 = 462. Centring drops the fraction, 243.5 becoming
// 243, and "middle" centres horizontally as "center" does.
TEST_F(StatsDisplayTest, PlacementFollowsTheAlignmentsAndScale) {
    struct Case {
        std::string hAlign, vAlign;
        double scale;
        double x, y;
    } cases[] = {
        {"left", "top", 1, 0, 0},
        {"right", "bottom", 2, 700, 462},
        {"center", "center", 1, 375, 243},
        {"middle", "bottom", 3, 325, 437},
    };
    for (const auto& c : cases) {
        scope.engine.showStatsAt(c.hAlign, c.vAlign, c.scale);
        const auto& display = scope.engine.statsDisplay();
        EXPECT_EQ(display->scaleX(), c.scale) << c.hAlign << c.vAlign;
        EXPECT_EQ(display->scaleY(), c.scale) << c.hAlign << c.vAlign;
        EXPECT_EQ(display->x(), c.x) << c.hAlign << c.vAlign;
        EXPECT_EQ(display->y(), c.y) << c.hAlign << c.vAlign;
    }
}

TEST(StatsDisplayBeforeTheContext, ShowStatsAtWaitsForTheRoot) {
    vantrel::test::LostContextHandling handling;
    // Declared before the engine, which is given its stage, so that the host is destroyed after
    // it.
    platform::FakeHost host(800, 512);
    Engine engine(RootClass::of<Sprite>("Sprite"), &host.stage());
    engine.stage().setStageWidth(800);
    engine.stage().setStageHeight(512);
    engine.start();
    engine.showStatsAt("right", "top", 1);
    EXPECT_EQ(engine.statsDisplay(), nullptr);
    EXPECT_FALSE(engine.showStats());

    host.grantContext();
    ASSERT_NE(engine.statsDisplay(), nullptr);
    EXPECT_TRUE(engine.showStats());
    // 800 - 50: the alignment asked for before the context was kept until the root existed.
    EXPECT_EQ(engine.statsDisplay()->x(), 750);

    // A new context creates no second overlay.
    host.loseContext();
    host.grantContext();
    EXPECT_EQ(engine.stage().numChildren(), 2); // the root and the overlay
}
