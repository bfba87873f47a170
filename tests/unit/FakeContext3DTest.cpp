/*
 * Pins down the fake 3D context that stands in for a graphics device: what it logs and which uses
 * it refuses. The context and the resources it creates write to one shared list of text lines, so
 * a test can compare a whole run of calls in order. Refusals come in two kinds: a resource of
 * another context is an invalid argument, while use after a loss, or sampling the texture being
 * drawn to, is a runtime error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/fake/FakeContext3D.h"
#include "platform/fake/FakeProgram3D.h"
#include "platform/fake/FakeTexture3D.h"
#include "platform/fake/FakeVertexBuffer3D.h"

using namespace vantrel::platform;

TEST(FakeContext3D, RecordsCallsAndResourceUploadsAsReadableLines) {
    auto ctx = std::make_shared<FakeContext3D>();
    ctx->configureBackBuffer(1024, 640, 1, false);
    ctx->clear(0.5, 0, 0, 1);
    // Resources are numbered from one counter in order of creation, whatever their kind: this
    // program is 1, then come vertex buffer 2, index buffer 3 and texture 4.
    auto program = ctx->createProgram();
    program->upload({1, 2}, {3});
    auto vb = ctx->createVertexBuffer(4, 8);
    std::vector<float> v(32, 1.0f);
    vb->uploadFromVector(v.data(), 0, 4);
    auto ib = ctx->createIndexBuffer(6);
    auto tex = ctx->createTexture(16, 16, TextureFormat::Bgra, false);
    // Level 1 of a 16x16 texture is half as large each way, hence the 8x8 bitmap.
    tex->uploadFromBitmapData(BitmapData(8, 8), 1);
    ctx->setProgram(program.get());
    ctx->setVertexBufferAt(0, vb.get(), 0, VertexFormat::Float2);
    ctx->setTextureAt(0, tex.get());
    ctx->setScissorRectangle(PixelRect{1, 2, 3, 4});
    ctx->drawTriangles(ib.get(), 0, 2);
    ctx->setScissorRectangle(std::nullopt);
    ctx->present();
    program->dispose();
    // The whole list is compared, so an extra line fails as well as a missing one. Arguments left
    // out above appear with their defaults, such as the last three of clear, and the program's
    // upload logs sizes, not contents: {1, 2} and {3} become (2,1).
    EXPECT_EQ(ctx->calls, (std::vector<std::string>{
                              "configureBackBuffer(1024,640,1,false,false)",
                              "clear(0.5,0,0,1,1,0,0xffffffff)",
                              "createProgram() -> program1",
                              "program1.upload(2,1)",
                              "createVertexBuffer(4,8) -> vertexBuffer2",
                              "vertexBuffer2.uploadFromVector(0,4)",
                              "createIndexBuffer(6) -> indexBuffer3",
                              "createTexture(16,16,Bgra,false,0) -> texture4",
                              "texture4.uploadFromBitmapData(8x8,1)",
                              "setProgram(program1)",
                              "setVertexBufferAt(0,vertexBuffer2,0,Float2)",
                              "setTextureAt(0,texture4)",
                              "setScissorRectangle(1,2,3,4)",
                              "drawTriangles(indexBuffer3,0,2)",
                              "setScissorRectangle(null)",
                              "present()",
                              "program1.dispose()",
                          }));
    EXPECT_EQ(ctx->countCalls("setScissorRectangle("), 2);
    EXPECT_EQ(static_cast<FakeTexture3D&>(*tex).levels.count(1), 1u);
}

TEST(FakeContext3D, LostContextRefusesUseButNotDisposal) {
    auto ctx = std::make_shared<FakeContext3D>();
    ctx->configureBackBuffer(64, 64, 0, false);
    auto tex = ctx->createTexture(4, 4, TextureFormat::Bgra, false);
    ctx->loseContext();
    EXPECT_EQ(ctx->driverInfo(), "Disposed");
    EXPECT_THROW(ctx->clear(), std::runtime_error);
    EXPECT_THROW(ctx->createProgram(), std::runtime_error);
    EXPECT_THROW(tex->uploadFromBitmapData(BitmapData(4, 4)), std::runtime_error);
    // Disposal has to work after a loss, so that owners can still release what they hold.
    EXPECT_NO_THROW(tex->dispose());
    EXPECT_NO_THROW(ctx->dispose());
    EXPECT_EQ(ctx->backBufferWidth(), 64);
}

TEST(FakeContext3D, RefusesAnotherContextsResourcesAndSamplingTheRenderTarget) {
    auto old = std::make_shared<FakeContext3D>();
    auto oldTexture = old->createTexture(4, 4, TextureFormat::Bgra, true);
    old->loseContext();
    auto ctx = std::make_shared<FakeContext3D>();
    EXPECT_THROW(ctx->setTextureAt(0, oldTexture.get()), std::invalid_argument);

    ctx->configureBackBuffer(32, 32, 0, false);
    auto target = ctx->createTexture(4, 4, TextureFormat::Bgra, true);
    auto program = ctx->createProgram();
    program->upload({1}, {1});
    auto ib = ctx->createIndexBuffer(3);
    ctx->setProgram(program.get());
    ctx->setRenderToTexture(target.get());
    // Binding the render target as a texture is accepted; the conflict is judged at the draw,
    // because the target may still change before it, as it does below.
    ctx->setTextureAt(0, target.get());
    EXPECT_THROW(ctx->drawTriangles(ib.get()), std::runtime_error);
    ctx->setRenderToBackBuffer();
    EXPECT_NO_THROW(ctx->drawTriangles(ib.get()));
    // The refused draw is not counted.
    EXPECT_EQ(ctx->drawCount, 1);
}

TEST(FakeContext3D, DrawToBitmapDataGivesTheLastClearColourPremultiplied) {
    auto ctx = std::make_shared<FakeContext3D>();
    ctx->configureBackBuffer(2, 2, 0, false);
    ctx->clear(1.0, 0.0, 0.2, 0.5);
    BitmapData out(3, 3, true, 0);
    ctx->drawToBitmapData(out);
    // Each colour is multiplied by alpha, then scaled to a byte: alpha and red are 0.5 * 255 =
    // 127.5, rounded to 0x80, and blue is 0.2 * 0.5 * 255 = 25.5, rounded to 0x1A.
    EXPECT_EQ(out.getPixel32(1, 1), 0x8080001Au);
    EXPECT_EQ(out.getPixel32(2, 2), 0u); // outside the back buffer
}

TEST(FakeContext3D, CompressedUploadIsNotSupported) {
    auto ctx = std::make_shared<FakeContext3D>();
    auto tex = ctx->createTexture(4, 4, TextureFormat::Compressed, false);
    try {
        // An upload that returned normally would skip the catch block and its check, so FAIL() has
        // to follow it.
        tex->uploadCompressedTextureFromByteArray({1, 2, 3}, 0, false);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Compressed textures are not supported");
    }
}
