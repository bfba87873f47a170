/*
 * Checks the scissor, clear and blend state that RenderSupport and Stage send to a GPU context. A
 * ContextScope installs a RecordingContext through the static RenderSupport::setContext, the code
 * under test calls into it, and the test then reads the recorded lists. The context is shared
 * static state, so a test creates its scope before anything that renders.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "DisplayTestSupport.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/errors/Errors.h"
#include "platform/BitmapData.h"
#include "platform/Context3D.h"

using namespace vantrel;
using namespace vantrel::platform;

namespace {

// Records what the render support asks of a GPU context.
class RecordingContext : public Context3D {
public:
    // One entry per call in order, so back() is the scissor in force; nullopt means that clipping
    // is off.
    std::vector<std::optional<PixelRect>> scissors;
    std::vector<std::pair<BlendFactor, BlendFactor>> blends;
    // Seven values per clear: red, green, blue, alpha, depth, stencil, mask. A double holds every
    // 32-bit integer exactly, so the last two can be compared with ==.
    std::vector<std::vector<double>> clears;
    int backBufferToggles = 0, presents = 0, readBacks = 0;
    // Starts equal to the 800x512 stage, which makes one point one pixel; a test writes other
    // values here to change that scale.
    int bbWidth = 800, bbHeight = 512;

    std::string driverInfo() const override { return "Recording"; }
    bool enableErrorChecking() const override { return false; }
    void setEnableErrorChecking(bool) override {}
    void configureBackBuffer(int w, int h, int, bool, bool) override { bbWidth = w; bbHeight = h; }
    int backBufferWidth() const override { return bbWidth; }
    int backBufferHeight() const override { return bbHeight; }
    void clear(double r, double g, double b, double a, double depth, uint32_t stencil, uint32_t mask) override {
        clears.push_back({r, g, b, a, depth, double(stencil), double(mask)});
    }
    void present() override { ++presents; }
    void drawToBitmapData(BitmapData&) override { ++readBacks; }
    void setDepthTest(bool, CompareMode) override {}
    void setCulling(TriangleFace) override {}
    void setBlendFactors(BlendFactor s, BlendFactor d) override { blends.emplace_back(s, d); }
    void setScissorRectangle(std::optional<PixelRect> rect) override { scissors.push_back(rect); }
    // The factories return null and drawTriangles does nothing, so this context can check state
    // changes but not geometry.
    std::shared_ptr<Program3D> createProgram() override { return nullptr; }
    std::shared_ptr<VertexBuffer3D> createVertexBuffer(int, int) override { return nullptr; }
    std::shared_ptr<IndexBuffer3D> createIndexBuffer(int) override { return nullptr; }
    std::shared_ptr<Texture3D> createTexture(int, int, TextureFormat, bool, int) override { return nullptr; }
    std::shared_ptr<RectangleTexture3D> createRectangleTexture(int, int, TextureFormat, bool) override { return nullptr; }
    void setProgram(Program3D*) override {}
    void setProgramConstantsFromVector(ProgramType, int, const float*, int) override {}
    void setProgramConstantsFromMatrix(ProgramType, int, const float*, bool) override {}
    void setVertexBufferAt(int, VertexBuffer3D*, int, VertexFormat) override {}
    void setTextureAt(int, TextureBase3D*) override {}
    void setRenderToTexture(TextureBase3D*, bool, int, int) override {}
    void setRenderToBackBuffer() override { ++backBufferToggles; }
    void drawTriangles(IndexBuffer3D*, int, int) override {}
    void dispose(bool) override {}
};

// The destructor body runs before the member context is destroyed, so RenderSupport is not left
// pointing at a dead object, even when an ASSERT returns from the test early.
struct ContextScope {
    RecordingContext context;
    ContextScope() { RenderSupport::setContext(&context); }
    ~ContextScope() { RenderSupport::setContext(nullptr); }
};

} // namespace

TEST(RenderSupportContext, ScissorRectangleFromClipStack) {
    ContextScope scope;
    RenderSupport support;
    support.setOrthographicProjection(0, 0, 800, 512);
    // Drops whatever the set-up recorded, so the entries below come from the pushes alone.
    scope.context.scissors.clear();
    support.pushClipRect(Rectangle(0, 0, 100, 100));
    support.pushClipRect(Rectangle(50, 50, 100, 100));
    ASSERT_FALSE(scope.context.scissors.empty());
    // The pushed rectangles are intersected: 50 to 150 cut by 0 to 100 leaves 50 to 100 on both
    // axes, hence a size of 50 and not 100.
    EXPECT_EQ(scope.context.scissors.back(), (PixelRect{50, 50, 50, 50}));
    support.popClipRect();
    EXPECT_EQ(scope.context.scissors.back(), (PixelRect{0, 0, 100, 100}));
    support.popClipRect();
    EXPECT_EQ(scope.context.scissors.back(), std::nullopt);

    // Entirely outside the stage: a valid one-pixel scissor.
    support.pushClipRect(Rectangle(900, 600, 10, 10));
    EXPECT_EQ(scope.context.scissors.back(), (PixelRect{0, 0, 1, 1}));
    support.popClipRect();

    // The back buffer in pixels: stage points are scaled.
    scope.context.bbWidth = 1600;
    scope.context.bbHeight = 1024;
    support.pushClipRect(Rectangle(10, 20, 30, 40));
    // 1600 / 800 and 1024 / 512 both give 2, so each number doubles. The projection is not set
    // again, so the back buffer size has to be read after the change, not kept from the projection
    // call.
    EXPECT_EQ(scope.context.scissors.back(), (PixelRect{20, 40, 60, 80}));
    support.popClipRect();
}

TEST(RenderSupportContext, ClearAndBlendFactors) {
    ContextScope scope;
    RenderSupport::clear(0xFF0000, 1.0);
    ASSERT_EQ(scope.context.clears.size(), 1u);
    // 0xFF0000 becomes red 1 with green and blue 0; then come alpha 1, depth 1, stencil 0 and a
    // mask with all 32 bits set.
    EXPECT_EQ(scope.context.clears[0], (std::vector<double>{1, 0, 0, 1, 1, 0, double(0xFFFFFFFFu)}));
    RenderSupport support;
    support.setBlendMode("add");
    support.applyBlendMode(true);
    ASSERT_EQ(scope.context.blends.size(), 1u);
    EXPECT_EQ(scope.context.blends[0], std::make_pair(BlendFactor::One, BlendFactor::One));
    // An unknown name is accepted here and rejected only when the mode is applied.
    support.setBlendMode("bogus");
    EXPECT_THROW(support.applyBlendMode(true), ArgumentError);
}

TEST(RenderSupportContext, SpriteClipPushesStageRectangleAndStageDrawsToBitmap) {
    ContextScope scope;
    auto stage = std::make_shared<Stage>(800, 512, 0x102030);
    auto sprite = stage->addChild(std::make_shared<Sprite>());
    sprite->addChild(std::make_shared<vantrel::test::Box>(50, 50));
    sprite->setPosition(100, 10);
    sprite->setScale(2);
    sprite->setClipRect(Rectangle(0, 0, 20, 20));
    auto bitmap = stage->drawToBitmapData();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 800);
    EXPECT_EQ(bitmap->height(), 512);
    EXPECT_EQ(scope.context.readBacks, 1);
    EXPECT_EQ(scope.context.presents, 1);
    ASSERT_FALSE(scope.context.clears.empty());
    EXPECT_NEAR(scope.context.clears.back()[0], 0x10 / 255.0, 1e-12);
    // The sprite's clip in stage coordinates became the scissor, then was switched off again.
    bool sawClip = false;
    // Searches the whole list, since other scissor calls may surround the clip. The position gives
    // 100, 10 and the scale of 2 turns the 20x20 clip into 40x40.
    for (const auto& s : scope.context.scissors)
        if (s && *s == PixelRect{100, 10, 40, 40}) sawClip = true;
    EXPECT_TRUE(sawClip);
    EXPECT_EQ(scope.context.scissors.back(), std::nullopt);

    // The stage outlives its context here, which shows that the context is looked up on each call
    // and not kept from the earlier draw.
    RenderSupport::setContext(nullptr);
    EXPECT_THROW(stage->drawToBitmapData(), MissingContextError);
}
