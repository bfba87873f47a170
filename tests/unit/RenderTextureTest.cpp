/*
 * Checks how RenderTexture runs its passes: which base texture it draws into and shows, how draws
 * share a pass, and what state a pass leaves behind. The GpuTest fixture supplies the engine and a
 * fake context that logs each call as text with its arguments. The log keeps growing, so a test
 * either clears it first or compares counts before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "GpuTestSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/errors/Errors.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/RenderTexture.h"
#include "platform/BitmapData.h"

using namespace vantrel;
using namespace vantrel::test;

namespace {

class RenderTextures : public GpuTest {
protected:
    // Each pass selects its texture once, so this call counts passes; the open bracket ends the
    // name, so a longer call name does not match.
    int passes() const { return context->countCalls("setRenderToTexture("); }
    // Compares the whole logged text, so the arguments must match as well as the name.
    bool called(const std::string& call) const {
        return std::find(context->calls.begin(), context->calls.end(), call) != context->calls.end();
    }
};

} // namespace

TEST_F(RenderTextures, PersistentTexturesCopyThePreviousPassFirst) {
    auto persistent = std::make_shared<RenderTexture>(100, 50);
    auto transient = std::make_shared<RenderTexture>(100, 50, false);
    Quad quad(10, 10, 0xFF0000);
    struct Case {
        RenderTexture* texture;
        // A later persistent pass needs two draws, one to copy the previous picture and one for
        // the quad. The first has nothing to copy, and the transient texture never copies.
        int firstPassDraws, laterPassDraws;
    } cases[] = {{persistent.get(), 1, 2}, {transient.get(), 1, 1}};
    for (const auto& c : cases) {
        int before = drawCalls();
        c.texture->draw(&quad);
        EXPECT_EQ(drawCalls() - before, c.firstPassDraws);
        before = drawCalls();
        c.texture->draw(&quad);
        EXPECT_EQ(drawCalls() - before, c.laterPassDraws);
    }
}

TEST_F(RenderTextures, PersistentTexturesAlternateWhatTheyShow) {
    RenderTexture texture(64, 64);
    EXPECT_TRUE(texture.isPersistent());
    // A persistent texture swaps between two bases: the first pass ends on the second base and the
    // next returns to the first. A pointer from base() is therefore out of date after one draw.
    auto* first = texture.base();
    Quad quad(4, 4);
    texture.draw(&quad);
    auto* second = texture.base();
    EXPECT_NE(first, second);
    texture.draw(&quad);
    EXPECT_EQ(texture.base(), first);
    EXPECT_EQ(texture.root()->base(), first);
    EXPECT_EQ(texture.width(), 64);

    RenderTexture single(64, 64, false);
    auto* only = single.base();
    single.draw(&quad);
    EXPECT_EQ(single.base(), only);
    EXPECT_FALSE(single.isPersistent());
}

TEST_F(RenderTextures, APassDrawsIntoTheTextureUnderItsOwnScissor) {
    RenderTexture texture(100, 50, false);
    Quad quad(10, 10);
    context->calls.clear();
    texture.draw(&quad);
    EXPECT_EQ(passes(), 1);
    EXPECT_TRUE(called("setScissorRectangle(0,0,100,50)"));
    EXPECT_EQ(context->countCalls("clear("), 1);
    // The scissor is switched off as the last step, so the pass's 100x50 limit cannot cut later
    // drawing to the back buffer.
    EXPECT_EQ(context->calls.back(), "setScissorRectangle(null)");
    EXPECT_FALSE(context->renderTarget());
    EXPECT_FALSE(context->scissorRectangle);
    // A null object opens no pass, so the count stays at 1.
    texture.draw(nullptr);
    EXPECT_EQ(passes(), 1);
}

TEST_F(RenderTextures, DrawCallsInsideABundleShareOnePass) {
    RenderTexture texture(64, 64, false);
    Quad a(4, 4), b(4, 4);
    b.setX(10);
    context->calls.clear();
    // A draw inside the block joins the open pass instead of starting its own; two separate draws
    // would make two passes.
    texture.drawBundled([&] {
        texture.draw(&a);
        texture.draw(&b);
    });
    EXPECT_EQ(passes(), 1);
    EXPECT_EQ(drawCalls(), 1); // both quads in one batch
}

TEST_F(RenderTextures, AFailingBlockClosesThePass) {
    RenderTexture texture(64, 64);
    Quad quad(4, 4);
    EXPECT_THROW(texture.drawBundled([&] {
        texture.draw(&quad);
        throw std::runtime_error("block failed");
    }),
                 std::runtime_error);
    // The exception still reaches the caller, but the render target and scissor are reset on the
    // way out.
    EXPECT_FALSE(context->renderTarget());
    EXPECT_FALSE(context->scissorRectangle);
    const int before = passes();
    texture.draw(&quad); // usable again
    // One more pass shows that the bundle state was reset too, and that this draw did not join the
    // broken pass.
    EXPECT_EQ(passes(), before + 1);
}

TEST_F(RenderTextures, ClearAndNoContext) {
    RenderTexture texture(32, 32);
    context->calls.clear();
    texture.clear();
    EXPECT_EQ(passes(), 1);
    // Without arguments, clear() fills with transparent black.
    EXPECT_EQ(*context->lastClearColor, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(context->calls.back(), "setRenderToBackBuffer()");

    host->loseContext();
    engine.reset();
    Quad quad(4, 4);
    EXPECT_THROW(texture.draw(&quad), MissingContextError);
    EXPECT_THROW(texture.clear(), MissingContextError);
}

TEST_F(RenderTextures, DisposeFreesBothTextures) {
    auto texture = std::make_shared<RenderTexture>(100, 50);
    Quad quad(4, 4);
    // Two draws are needed to get hold of both bases, because each one brings the other base to
    // the front.
    texture->draw(&quad);
    auto* a = fakeBase(*texture);
    texture->draw(&quad);
    auto* b = fakeBase(*texture);
    texture->dispose();
    EXPECT_TRUE(a->disposed());
    EXPECT_TRUE(b->disposed());
    // A repeated dispose must be harmless.
    texture->dispose();
}

TEST_F(RenderTextures, ShownThroughAnImageItBatchesLikeAnyTexture) {
    auto texture = std::make_shared<RenderTexture>(100, 50);
    auto image = std::make_shared<Image>(texture);
    EXPECT_EQ(image->getBounds(image.get()), Rectangle(0, 0, 100, 50));
    root->addChild(image);
    Quad quad(4, 4);
    // This draw swaps the base after the image was built, so the image has to ask for the current
    // base when it renders; one remembered from construction would bind the wrong name.
    texture->draw(&quad);
    context->calls.clear();
    EXPECT_EQ(renderFrame(), 1);
    // The image samples the texture of the latest pass.
    const std::string bound = "setTextureAt(0," + fakeBase(*texture)->name() + ")";
    EXPECT_TRUE(called(bound)) << bound;
}

TEST_F(RenderTextures, StageReadsBackTheBackBuffer) {
    engine->stage().setColor(0x336699);
    root->addChild(std::make_shared<Quad>(10, 10));
    context->calls.clear();
    auto bitmap = engine->stage().drawToBitmapData();
    EXPECT_EQ(bitmap->width(), 800);
    EXPECT_EQ(bitmap->height(), 512);
    EXPECT_EQ(drawCalls(), 1);
    EXPECT_EQ(context->presentCount > 0, true);
    // The logged size is that of the bitmap, which matches the 800x512 stage.
    EXPECT_TRUE(called("drawToBitmapData(800x512)"));
}
