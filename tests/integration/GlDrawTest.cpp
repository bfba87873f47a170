// Draws through GlContext3D with hand-written GLSL in place of the shader translator: the
// programs' bytes only choose which GLSL the stand-in translator returns.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessGl.h"
#include "platform/BitmapData.h"
#include "platform/sdl/GlProgram3D.h"

using namespace vantrel::platform;
using namespace vantrel::platform::testing;

namespace {

// The first byte of a fragment program, which standIn uses to choose the GLSL.
constexpr uint8_t kColourProgram = 1, kTextureProgram = 2, kMipTextureProgram = 3, kBrokenProgram = 4,
                  kUnlinkableProgram = 5;

// m44 op, va0, vc0 / mov v0, va1 / mov v1, va2
const char* kVertexGlsl = R"(
attribute vec4 va0;
attribute vec4 va1;
attribute vec4 va2;
uniform vec4 vc[4];
varying vec4 v0;
varying vec4 v1;
void main() {
    gl_Position = vec4(dot(va0, vc[0]), dot(va0, vc[1]), dot(va0, vc[2]), dot(va0, vc[3]));
    v0 = va1;
    v1 = va2;
}
)";
// mul oc, v0, fc0
const char* kColourGlsl = R"(
precision mediump float;
varying vec4 v0;
uniform vec4 fc0;
void main() { gl_FragColor = v0 * fc0; }
)";
// tex oc, v1, fs0 <2d, nearest>
const char* kTextureGlsl = R"(
precision mediump float;
varying vec4 v1;
uniform sampler2D fs0;
void main() { gl_FragColor = texture2D(fs0, v1.xy); }
)";

// Vertex programs all get the same GLSL whatever their bytes; only fragment programs are told
// apart. bytes[0] needs at least one byte, which program() always supplies.
GlslShader standIn(const std::vector<uint8_t>& bytes, bool fragment) {
    GlslShader s;
    s.ok = true;
    if (!fragment) {
        s.glsl = kVertexGlsl;
        return s;
    }
    switch (bytes[0]) {
    case kColourProgram: s.glsl = kColourGlsl; break;
    // Marking sampler 0 as used is what lets a draw without a texture be refused by name, as fs0.
    case kTextureProgram: s.glsl = kTextureGlsl; s.samplers[0].used = true; break;
    case kMipTextureProgram:
        s.glsl = kTextureGlsl;
        s.samplers[0] = {true, true, GlSamplerFlags::Mip::Linear, false};
        break;
    // The translation succeeds, but the undeclared identifier makes the GLSL compiler refuse the
    // shader.
    case kBrokenProgram: s.glsl = "void main() { gl_FragColor = undefined_thing; }"; break;
    // Compiles, but reads a varying the vertex shader does not write.
    case kUnlinkableProgram:
        s.glsl = "precision mediump float;\nvarying vec4 v7;\nvoid main() { gl_FragColor = v7; }\n";
        break;
    // Any other byte fails in translation, before GL sees a shader, and the error text ends up in
    // the upload's exception.
    default: s.ok = false; s.error = "unknown test program";
    }
    return s;
}

// Gives each test a 64 x 64 back buffer and one quad's worth of buffers. The usual order is clear,
// quad() for the vertices, a draw, then readBack().
class GlDrawTest : public ::testing::Test {
protected:
    static constexpr int W = 64, H = 64;
    TranslatorScope translator{perProgramTranslator(standIn)};
    std::unique_ptr<SdlHost> hostPtr = makeHeadlessHost();
    std::shared_ptr<GlContext3D> ctx;
    std::shared_ptr<VertexBuffer3D> vertices;
    std::shared_ptr<IndexBuffer3D> indices;

    void SetUp() override {
        ASSERT_TRUE(hostPtr->hasGl()) << hostPtr->glError();
        ctx = requestContext(*hostPtr);
        ASSERT_NE(ctx, nullptr);
        // A GL error raised by a call surfaces as an exception there, not as a wrong pixel later.
        ctx->setEnableErrorChecking(true);
        ctx->configureBackBuffer(W, H, 0, false);
        // Four corners of eight floats: x, y, then four colour components, then u, v.
        vertices = ctx->createVertexBuffer(4, 8);
        indices = ctx->createIndexBuffer(6);
        const uint16_t quad[] = {0, 1, 2, 1, 3, 2}; // clockwise on the picture
        indices->uploadFromVector(quad, 0, 6);
    }

    // The vertex bytes are arbitrary, as they only have to be non-empty. A fragment program that
    // does not translate or compile throws from here; one that does not link passes until it is
    // set.
    std::shared_ptr<Program3D> program(uint8_t which) {
        auto p = ctx->createProgram();
        p->upload({1, 2, 3}, {which});
        return p;
    }

    // Pixels to clip space for a target of w x h, y down (the engine's orthographic projection).
    void project(int w, int h) {
        // Each group of four is a row that the vertex shader dots with the position. GL fills a
        // two-component position up with z 0 and w 1, so the last column is added as it is. For a
        // 64 x 64 target, x 16 gives 2 / 64 * 16 - 1 = -0.5 and y 16 gives 1 - 0.5 = 0.5, in the
        // upper half.
        const float m[16] = {2.0f / float(w), 0, 0, -1, 0, -2.0f / float(h), 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
        ctx->setProgramConstantsFromMatrix(ProgramType::Vertex, 0, m, true);
    }

    // A white quad from (x0, y0) to (x1, y1) with u, v from 0 to 1, corners in the engine's order.
    void quad(float x0, float y0, float x1, float y1) {
        // The corners run top left, top right, bottom left, bottom right, which the index list
        // relies on for its winding. The offsets 0, 2 and 6 below are counted in floats and must
        // follow this layout.
        const float v[32] = {x0, y0, 1, 1, 1, 1, 0, 0, x1, y0, 1, 1, 1, 1, 1, 0,
                             x0, y1, 1, 1, 1, 1, 0, 1, x1, y1, 1, 1, 1, 1, 1, 1};
        vertices->uploadFromVector(v, 0, 4);
        ctx->setVertexBufferAt(0, vertices.get(), 0, VertexFormat::Float2);
        ctx->setVertexBufferAt(1, vertices.get(), 2, VertexFormat::Float4);
        ctx->setVertexBufferAt(2, vertices.get(), 6, VertexFormat::Float2);
    }

    // Needs quad() first, which binds the vertices. The quad is white, so the constant is the
    // colour drawn. The program lives only for this call, so the draw has to happen inside it.
    void drawColour(const std::array<float, 4>& colour) {
        auto p = program(kColourProgram);
        ctx->setProgram(p.get());
        project(W, H);
        ctx->setProgramConstantsFromVector(ProgramType::Fragment, 0, colour.data(), 1);
        ctx->drawTriangles(indices.get(), 0, 2);
    }

    BitmapData readBack() {
        BitmapData out(W, H, true, 0);
        ctx->drawToBitmapData(out);
        return out;
    }
};

TEST_F(GlDrawTest, DrawsWhereThePixelCoordinatesSayWithTheConstantsUploaded) {
    ctx->clear(0, 0, 0, 1);
    quad(16, 0, 48, 16);
    drawColour({1, 0, 1, 1});
    BitmapData out = readBack();
    // The quad covers x 16 to 47 and y 0 to 15. The probes take its corner pixels and the first
    // pixels beyond each edge; the one at y 63 would be coloured if the picture were upside down.
    struct Probe {
        int x, y;
        uint32_t argb;
    } probes[] = {{16, 0, 0xFFFF00FF}, {47, 15, 0xFFFF00FF}, {15, 0, 0xFF000000},
                  {16, 16, 0xFF000000}, {48, 0, 0xFF000000}, {20, 63, 0xFF000000}};
    for (const auto& p : probes) EXPECT_EQ(out.getPixel32(p.x, p.y), p.argb) << p.x << "," << p.y;
}

TEST_F(GlDrawTest, TexturesAreSampledTopRowFirstWhetherUploadedOrRenderedInto) {
    // Top row red, bottom row blue.
    auto twoRows = [](int w, int h) {
        // With a height of 2, h / 2 is 1: row 0 is red and row 1 is blue.
        BitmapData b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.setPixel32(x, y, y < h / 2 ? 0xFFFF0000 : 0xFF0000FF);
        return b;
    };
    auto pot = ctx->createTexture(2, 2, TextureFormat::Bgra, false);
    pot->uploadFromBitmapData(twoRows(2, 2));
    // A width of 3 is not a power of two, which is why this one is a rectangle texture.
    auto rect = ctx->createRectangleTexture(3, 2, TextureFormat::Bgra, false);
    rect->uploadFromBitmapData(twoRows(3, 2));
    auto rendered = ctx->createTexture(W, H, TextureFormat::Bgra, true);
    auto sampler = program(kTextureProgram);

    auto drawTexture = [&](TextureBase3D* texture) {
        ctx->setProgram(sampler.get());
        project(W, H);
        quad(0, 0, W, H);
        ctx->setTextureAt(0, texture);
        ctx->drawTriangles(indices.get());
        // Unbinding after each draw keeps a texture from staying an input when the next step
        // changes the target.
        ctx->setTextureAt(0, nullptr);
    };
    // Fills the third texture by drawing the first into it. GL stores rendered rows bottom up, so
    // this case would come out flipped if the context did not make up for it.
    ctx->setRenderToTexture(rendered.get());
    ctx->clear(0, 0, 0, 0);
    drawTexture(pot.get());
    ctx->setRenderToBackBuffer();

    struct Case {
        const char* name;
        TextureBase3D* texture;
    } cases[] = {{"power of two", pot.get()}, {"rectangle", rect.get()}, {"rendered into", rendered.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx->clear(0, 0, 0, 1);
        drawTexture(c.texture);
        BitmapData out = readBack();
        // The probes lie near opposite corners, well away from the border between the colours at
        // row 32.
        EXPECT_EQ(out.getPixel32(1, 1), 0xFFFF0000u);
        EXPECT_EQ(out.getPixel32(62, 62), 0xFF0000FFu);
    }
}

TEST_F(GlDrawTest, MipFilteringWithoutEveryLevelStillSamplesTheTexture) {
    // Only the 2 x 2 level is uploaded and the 1 x 1 level is left out. In GL a mip filter on such
    // an incomplete texture samples black, so green shows that the context copes with the gap.
    auto texture = ctx->createTexture(2, 2, TextureFormat::Bgra, false);
    texture->uploadFromBitmapData(BitmapData(2, 2, true, 0xFF00FF00));
    auto sampler = program(kMipTextureProgram);
    ctx->clear(0, 0, 0, 1);
    ctx->setProgram(sampler.get());
    project(W, H);
    quad(0, 0, W, H);
    ctx->setTextureAt(0, texture.get());
    ctx->drawTriangles(indices.get());
    EXPECT_EQ(readBack().getPixel32(30, 30), 0xFF00FF00u);
}

TEST_F(GlDrawTest, CullingTreatsClockwiseOnThePictureAsFront) {
    struct Case {
        TriangleFace face;
        // The quad is wound clockwise and so counts as front: culling Back leaves it, while Front
        // and FrontAndBack remove it and the black clear colour shows.
        bool drawn;
    } cases[] = {{TriangleFace::None, true}, {TriangleFace::Back, true}, {TriangleFace::Front, false},
                 {TriangleFace::FrontAndBack, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.face));
        ctx->setCulling(c.face);
        ctx->clear(0, 0, 0, 1);
        quad(0, 0, W, H);
        drawColour({1, 1, 1, 1});
        EXPECT_EQ(readBack().getPixel32(32, 32), c.drawn ? 0xFFFFFFFFu : 0xFF000000u);
    }
}

TEST_F(GlDrawTest, BlendFactorsCombineWithTheTarget) {
    struct Case {
        BlendFactor source, destination;
        uint32_t argb;
    } cases[] = {{BlendFactor::One, BlendFactor::One, 0xFFFF00FF},
                 {BlendFactor::One, BlendFactor::Zero, 0x00FF0000},
                 {BlendFactor::Zero, BlendFactor::One, 0xFF0000FF},
                 {BlendFactor::One, BlendFactor::OneMinusSourceAlpha, 0xFFFF00FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argb);
        ctx->setBlendFactors(BlendFactor::One, BlendFactor::Zero);
        ctx->clear(0, 0, 1, 1);
        ctx->setBlendFactors(c.source, c.destination);
        quad(0, 0, W, H);
        drawColour({1, 0, 0, 0});
        EXPECT_EQ(readBack().getPixel32(5, 5), c.argb);
    }
}

TEST_F(GlDrawTest, DrawingRefusesMissingInputsWithTheReason) {
    // Returns an empty string when nothing is thrown, so a draw that wrongly succeeds fails the
    // comparison.
    auto message = [&](auto&& f) -> std::string {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(message([&] { ctx->drawTriangles(indices.get()); }), "No program is set");
    auto colour = program(kColourProgram);
    ctx->setProgram(colour.get());
    // Only va0 is bound. The shared vertex shader also reads va1, which is the first one found
    // missing.
    ctx->setVertexBufferAt(0, vertices.get(), 0, VertexFormat::Float2);
    EXPECT_EQ(message([&] { ctx->drawTriangles(indices.get()); }), "Vertex attribute va1 has no buffer");
    auto sampler = program(kTextureProgram);
    ctx->setProgram(sampler.get());
    // Binds all three attributes, so that the texture is the only input still missing.
    quad(0, 0, 1, 1);
    EXPECT_EQ(message([&] { ctx->drawTriangles(indices.get()); }), "Sampler fs0 has no texture");
    EXPECT_NE(message([&] { program(kBrokenProgram); }).find("does not compile"), std::string::npos);
    EXPECT_NE(message([&] { program(99); }).find("cannot be translated: unknown test program"), std::string::npos);
    // Two triangles from index 3 need indices 3 to 8, but the buffer holds 6. This is reported
    // although the texture is still missing too.
    EXPECT_THROW(ctx->drawTriangles(indices.get(), 3, 2), std::out_of_range);
}

TEST_F(GlDrawTest, ProgramsWithTheSameShadersShareOneGlProgramLinkedAtFirstUse) {
    // Links are counted as a running total, so the checks below are relative to this value; live
    // programs are counted absolutely, as the context is new for each test.
    const int before = ctx->glProgramsLinked();
    auto first = program(kColourProgram);
    auto second = program(kColourProgram);
    EXPECT_EQ(ctx->glProgramsLinked(), before) << "nothing is linked at upload";

    // Sets the constants again for each draw, so two programs that share one GL program must still
    // each show their own colour.
    auto drawWith = [&](Program3D* p, const std::array<float, 4>& colour) {
        ctx->clear(0, 0, 0, 1);
        ctx->setProgram(p);
        project(W, H);
        quad(0, 0, W, H);
        ctx->setProgramConstantsFromVector(ProgramType::Fragment, 0, colour.data(), 1);
        ctx->drawTriangles(indices.get());
        return readBack().getPixel32(W / 2, H / 2);
    };
    EXPECT_EQ(drawWith(first.get(), {1, 0, 0, 1}), 0xFFFF0000u);
    // The second program draws through the GL program that the first one linked, so the total
    // rises by one, not two.
    EXPECT_EQ(drawWith(second.get(), {0, 0, 1, 1}), 0xFF0000FFu);
    EXPECT_EQ(ctx->glProgramsLinked(), before + 1);
    EXPECT_EQ(ctx->liveGlPrograms(), 1);
    EXPECT_EQ(static_cast<GlProgram3D&>(*first).glName(), static_cast<GlProgram3D&>(*second).glName());

    // Another program gets its own GL program.
    auto sampler = program(kTextureProgram);
    // Setting a program counts as its first use; no draw is needed to link it.
    ctx->setProgram(sampler.get());
    EXPECT_EQ(ctx->glProgramsLinked(), before + 2);
    EXPECT_EQ(ctx->liveGlPrograms(), 2);

    // Disposing one user keeps the shared program for the other.
    first->dispose();
    EXPECT_EQ(drawWith(second.get(), {0, 1, 0, 1}), 0xFF00FF00u);
    // Still two: the colour program, kept by its second user, and the texture program.
    EXPECT_EQ(ctx->liveGlPrograms(), 2);
    second->dispose();
    // Dropping the last reference releases the GL program just as dispose() does.
    sampler.reset();
    EXPECT_EQ(ctx->liveGlPrograms(), 0);

    // A new upload of the same shaders makes a new GL program once the old one is gone.
    auto third = program(kColourProgram);
    EXPECT_EQ(drawWith(third.get(), {1, 1, 1, 1}), 0xFFFFFFFFu);
    // The three links are colour, texture and colour again: the total never goes down, and a
    // released program is not reused.
    EXPECT_EQ(ctx->glProgramsLinked(), before + 3);
}

TEST_F(GlDrawTest, ALinkErrorIsReportedAtFirstUseWithTheReason) {
    // Both shaders compile, so the upload passes; the fault shows only when they are linked
    // together.
    auto bad = program(kUnlinkableProgram);
    try {
        ctx->setProgram(bad.get());
        FAIL() << "setProgram should refuse a program that does not link";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("do not link"), std::string::npos) << e.what();
    }
    // The second attempt has to fail as well: a failed link must not be taken for a finished one.
    EXPECT_THROW(ctx->setProgram(bad.get()), std::runtime_error);
    // The context still draws with a good program.
    ctx->clear(0, 0, 0, 1);
    quad(0, 0, W, H);
    drawColour({1, 0, 0, 1});
    EXPECT_EQ(readBack().getPixel32(1, 1), 0xFFFF0000u);
}

TEST_F(GlDrawTest, ProgramsSharedAcrossAContextLossAreReleasedWithIt) {
    auto first = program(kColourProgram);
    auto second = program(kColourProgram);
    ctx->setProgram(first.get());
    // Two uploads but one live GL program, since they share it and only the first has been set.
    EXPECT_EQ(ctx->liveGlPrograms(), 1);
    ctx->simulateContextLoss();
    EXPECT_EQ(ctx->liveGlPrograms(), 0);
    // The second program was never set before the loss. Using it now must throw, not link on the
    // dead context.
    EXPECT_THROW(ctx->setProgram(second.get()), std::runtime_error);
}

// Works on the source text alone, so it needs no GL context. The translated main is renamed and
// the y scaling comes after its body, once gl_Position has been written. Spaces and void in the
// signature are accepted, but notmain is not taken for main and the missing main throws.
TEST(GlProgram3D, ScalesYAfterTheTranslatedMain) {
    const std::string out = GlProgram3D::wrapVertexMain("uniform vec4 vc0;\nvoid main ( void ) { gl_Position = vc0; }\n");
    EXPECT_NE(out.find("void vantrel_translated_main() { gl_Position = vc0; }"), std::string::npos);
    EXPECT_NE(out.find("gl_Position.y *= vantrel_yDirection;"), std::string::npos);
    EXPECT_THROW(GlProgram3D::wrapVertexMain("void notmain() {}"), std::runtime_error);
}

} // namespace
