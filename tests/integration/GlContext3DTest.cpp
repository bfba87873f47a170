/*
 * Exercises the GL-backed context on its own, without the engine: clearing, scissoring, resizing,
 * loss, disposal and the errors it raises. Each test gets a new headless host and asks it for a
 * context, then sets a back buffer size before it clears or reads pixels back. Contexts are
 * delivered by the host's frames, so the loss tests run frames by hand and count the creation
 * events. Apart from reading colours back, the tests pin exception types and messages that callers
 * can see.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessGl.h"
#include "platform/BitmapData.h"

using namespace vantrel::platform;
using namespace vantrel::platform::testing;

namespace {

class GlContext3DTest : public ::testing::Test {
protected:
    // Declared before the reference that is bound to it, since members are initialised in
    // declaration order. The context comes last and is released before the host.
    std::unique_ptr<SdlHost> hostPtr = makeHeadlessHost();
    SdlHost& host = *hostPtr;
    std::shared_ptr<GlContext3D> ctx;

    void SetUp() override {
        ASSERT_TRUE(host.hasGl()) << host.glError();
        ctx = requestContext(host);
        ASSERT_NE(ctx, nullptr);
    }

    // Sized from the current back buffer, so it has to be called after configureBackBuffer.
    BitmapData readBack() {
        BitmapData out(ctx->backBufferWidth(), ctx->backBufferHeight(), true, 0);
        ctx->drawToBitmapData(out);
        return out;
    }
};

TEST_F(GlContext3DTest, ClearPresentAndReadBackTheColour) {
    EXPECT_NE(ctx->driverInfo(), "Disposed");
    EXPECT_FALSE(static_cast<Context3D&>(*ctx).isDisposed());
    ctx->configureBackBuffer(1024, 768, 1, false);
    ctx->clear(0.2, 0.4, 0.6, 1.0);
    ctx->present();
    BitmapData out = readBack();
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, or 0x33, 0x66 and 0x99. The far corner shows
    // that the whole buffer was cleared.
    EXPECT_EQ(out.getPixel32(0, 0), 0xFF336699u);
    EXPECT_EQ(out.getPixel32(1023, 767), 0xFF336699u);
}

TEST_F(GlContext3DTest, ScissorRectangleHasItsOriginAtTheTopLeft) {
    ctx->configureBackBuffer(1024, 768, 0, false);
    ctx->clear(0, 0, 0, 1);
    // Covers x 10 to 29 and y 0 to 4. The probes sit on the last pixels inside and the first ones
    // outside; the one at y 767 would turn red if the rectangle were counted from the bottom, as
    // GL does.
    ctx->setScissorRectangle(PixelRect{10, 0, 20, 5});
    ctx->clear(1, 0, 0, 1);
    ctx->setScissorRectangle(std::nullopt);
    BitmapData out = readBack();
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {{10, 0, 0xFFFF0000}, {29, 4, 0xFFFF0000}, {10, 5, 0xFF000000},
                  {9, 0, 0xFF000000},  {30, 0, 0xFF000000}, {10, 767, 0xFF000000}};
    for (const auto& p : probes) EXPECT_EQ(out.getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;
}

TEST_F(GlContext3DTest, ConfiguringSmallThenFullSizeWorks) {
    ctx->configureBackBuffer(32, 32, 0, false);
    ctx->clear(0, 1, 0, 1);
    ctx->configureBackBuffer(1024, 640, 0, false);
    EXPECT_EQ(ctx->backBufferWidth(), 1024);
    EXPECT_EQ(ctx->backBufferHeight(), 640);
    ctx->clear(0, 0, 1, 1);
    BitmapData out = readBack();
    // This corner lies far outside the first 32 x 32 buffer, so it is blue only if the larger size
    // took effect.
    EXPECT_EQ(out.getPixel32(1023, 639), 0xFF0000FFu);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFF0000FFu);
}

TEST_F(GlContext3DTest, SimulatedLossDisposesAndTheHostDeliversANewContext) {
    int created = 0;
    Stage3D& surface = *host.platform().stage().stage3Ds().front();
    surface.addEventListener("context3DCreate", [&](NativeEvent&) { ++created; });
    ctx->configureBackBuffer(64, 64, 0, false);
    // Belongs to the context about to be lost: afterwards uploading to it throws, while disposing
    // of it must stay harmless so that owners can clean up late.
    auto texture = ctx->createTexture(4, 4, TextureFormat::Bgra, false);

    ctx->simulateContextLoss();
    EXPECT_EQ(ctx->driverInfo(), "Disposed");
    EXPECT_TRUE(static_cast<Context3D&>(*ctx).isDisposed());
    EXPECT_THROW(ctx->clear(), std::runtime_error);
    EXPECT_THROW(texture->uploadFromBitmapData(BitmapData(4, 4)), std::runtime_error);
    EXPECT_NO_THROW(texture->dispose());
    EXPECT_EQ(created, 0); // delivered on the main loop, not from inside the loss

    // One frame is enough to deliver the replacement, a new object; holders of the old pointer
    // have to fetch the context from the surface again.
    host.runFrame();
    ASSERT_EQ(created, 1);
    auto fresh = std::dynamic_pointer_cast<GlContext3D>(surface.context3D());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, ctx);
    EXPECT_NE(fresh->driverInfo(), "Disposed");
    // The replacement does not accept a texture made by its predecessor, so textures must be
    // created again after a loss.
    EXPECT_THROW(fresh->setTextureAt(0, texture.get()), std::invalid_argument);
    fresh->configureBackBuffer(64, 64, 0, false);
    fresh->clear(1, 1, 1, 1);
    BitmapData out(64, 64);
    fresh->drawToBitmapData(out);
    EXPECT_EQ(out.getPixel32(63, 63), 0xFFFFFFFFu);
}

TEST_F(GlContext3DTest, DisposeWithoutRecreateDeliversNothing) {
    int created = 0;
    Stage3D& surface = *host.platform().stage().stage3Ds().front();
    surface.addEventListener("context3DCreate", [&](NativeEvent&) { ++created; });
    // With false no replacement is asked for; the two frames give a wrongly queued one the chance
    // to show up.
    ctx->dispose(false);
    EXPECT_EQ(ctx->driverInfo(), "Disposed");
    host.runFrame();
    host.runFrame();
    EXPECT_EQ(created, 0);
}

TEST_F(GlContext3DTest, ProgramUploadNeedsBytesAndATranslator) {
    // An empty translator is in force for this test. The byte checks come before the translator is
    // needed, so the translation message appears only when both programs have bytes.
    TranslatorScope none{GlslTranslator{}};
    auto program = ctx->createProgram();
    auto message = [&](const std::vector<uint8_t>& v, const std::vector<uint8_t>& f) -> std::string {
        try {
            program->upload(v, f);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(message({}, {1}), "Program upload failed: the vertex program is empty");
    EXPECT_EQ(message({1}, {}), "Program upload failed: the fragment program is empty");
    EXPECT_EQ(message({1}, {1}), "Shader translation unavailable");
}

TEST_F(GlContext3DTest, CompressedUploadIsNotSupported) {
    // Creating the texture is allowed; the refusal comes with the upload.
    auto texture = ctx->createTexture(4, 4, TextureFormat::Compressed, false);
    try {
        texture->uploadCompressedTextureFromByteArray({1, 2, 3, 4}, 0, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Compressed textures are not supported");
    }
}

TEST_F(GlContext3DTest, ErrorCheckingTurnsGlErrorsIntoExceptions) {
    ctx->setEnableErrorChecking(true);
    ctx->configureBackBuffer(32, 32, 0, false);
    EXPECT_NO_THROW(ctx->clear());
    // A back buffer with no width is refused as a bad argument, while the plain clear before it
    // must raise nothing under error checking.
    EXPECT_THROW(ctx->configureBackBuffer(0, 32, 0, false), std::invalid_argument);
}

} // namespace
