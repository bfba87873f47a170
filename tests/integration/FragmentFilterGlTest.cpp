// The fragment-filter passes on a real GL context, with a filter that exists only here.
#include <gtest/gtest.h>

#include <memory>

#include "HeadlessGl.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/filters/FragmentFilter.h"
#include "platform/Clock.h"
#include "platform/Context3D.h"

using namespace vantrel;
using namespace vantrel::platform;
using namespace vantrel::platform::testing;

namespace {

// Swaps red and blue, in as many passes as asked (an even count gives the picture back).
class SwapRedBlueFilter : public FragmentFilter {
public:
    // The margin widens the filtered area on both axes, which leaves room for an offset picture.
    explicit SwapRedBlueFilter(int numPasses = 1, double margin = 0) : FragmentFilter(numPasses) {
        setMarginX(margin);
        setMarginY(margin);
    }

protected:
    void createPrograms() override {
        // The swizzle zyxw exchanges the first and third components, red and blue, and keeps green
        // and alpha.
        mProgram = assembleShader("tex ft0, v0, fs0 <2d, clamp, linear, mipnone>\nmov oc, ft0.zyxw\n");
    }
    void activate(int, Context3D& context, const std::shared_ptr<Texture>&) override {
        context.setProgram(mProgram.get());
    }

private:
    std::shared_ptr<Program3D> mProgram;
};

class FragmentFilterGl : public ::testing::Test {
protected:
    std::unique_ptr<SdlHost> host;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        host = std::make_unique<SdlHost>(headlessOptions(800, 512), std::make_unique<ManualClock>());
        ASSERT_TRUE(host->hasGl()) << host->glError();
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host->platform().stage());
        engine->stage().setColor(0x000000);
        engine->start();
        // The root appears only after a few host frames, once the context is there; three are
        // allowed.
        for (int i = 0; i < 3 && !engine->root(); ++i) host->runFrame();
        ASSERT_NE(engine->root(), nullptr) << "no context was delivered";
    }
    // Ends the engine while the host and its stage still exist.
    void TearDown() override { engine.reset(); }

    // Renders a fresh frame on each call, so a change to the filter or the quad shows in the next
    // value read. Colours are 0xAARRGGBB.
    uint32_t pixel(int x, int y) {
        host->runFrame();
        return host->lastFrame()->getPixel32(x, y);
    }
};

} // namespace

TEST_F(FragmentFilterGl, TheOutputReplacesTheObjectAndMovesWithTheOffsetWithinTheMargins) {
    auto quad = std::make_shared<Quad>(100, 50, 0xFF0000);
    quad->setPosition(200, 100);
    engine->stage().addChild(quad);
    auto filter = std::make_shared<SwapRedBlueFilter>(1, 40);
    quad->setFilter(filter);

    // The quad covers x 200 to 300 and y 100 to 150, and one pass turns its red into blue. With
    // the margin of 40 the filtered area starts at x 160, so 150 stays black.
    EXPECT_EQ(pixel(250, 125), 0xFF0000FFu);
    EXPECT_EQ(pixel(150, 125), 0xFF000000u);

    // Moved by 30 points: inside the margin it shows, beyond the bounds and margins it is cut.
    filter->setOffsetX(30);
    // The picture now spans 230 to 330, and 320 lies within the right margin, which ends at 340.
    // At 215 the unfiltered quad would still show if the filter did not replace it.
    EXPECT_EQ(pixel(320, 125), 0xFF0000FFu);
    EXPECT_EQ(pixel(215, 125), 0xFF000000u);
    filter->setOffsetX(300);
    // The picture would span 500 to 600, wholly past the area's end at 340, so nothing of it is
    // left.
    EXPECT_EQ(pixel(550, 125), 0xFF000000u);
}

TEST_F(FragmentFilterGl, PassesChainThroughTheTexturesAndACacheKeepsTheResult) {
    // Two swaps cancel out and give red; three leave one swap and give blue. A pass that read the
    // wrong texture would upset this parity.
    struct Case {
        int passes;
        uint32_t colour;
    } cases[] = {{2, 0xFFFF0000u}, {3, 0xFF0000FFu}};
    for (const auto& c : cases) {
        auto quad = std::make_shared<Quad>(100, 50, 0xFF0000);
        quad->setPosition(200, 100);
        engine->stage().addChild(quad);
        auto filter = std::make_shared<SwapRedBlueFilter>(c.passes);
        quad->setFilter(filter);
        EXPECT_EQ(pixel(250, 125), c.colour) << c.passes;

        filter->cache();
        EXPECT_EQ(pixel(250, 125), c.colour) << c.passes;
        // The quad now covers 400 to 500, so 450 is its middle, as 250 was before.
        quad->setX(400);
        EXPECT_EQ(pixel(450, 125), c.colour) << c.passes; // the cached picture moves with the object
        // Clears the stage, so that the next case's quad is the only one drawn.
        quad->removeFromParent(true);
    }
}
