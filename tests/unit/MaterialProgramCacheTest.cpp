/*
 * Checks how GPU programs are shared between materials and what a material sends to the context
 * when it draws. Shaders with one-byte codes stand in for real ones, and a recording context turns
 * the calls of a draw into short strings, so a test compares text and counters and needs no GPU.
 * The cache tests follow a program from request through release to disposal or a new context; the
 * material tests reach the same cache through drawTriangles. The cache is reached through static
 * calls and outlives a test, so the fixture empties it before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/materials/Program3DCache.h"
#include "engine/display/materials/StandardMaterial.h"
#include "engine/shaders/IShader.h"
#include "engine/shaders/fragment/TextureFragmentShader.h"
#include "engine/shaders/fragment/VertexColorFragmentShader.h"
#include "engine/shaders/vertex/StandardVertexShader.h"
#include "engine/textures/ConcreteTexture.h"
#include "platform/Context3D.h"

using namespace vantrel;
using namespace vantrel::platform;

namespace {

// A shader with a given code. Two instances may hold equal bytes, which lets a test tell sharing
// by identity from sharing by content.
class TestShader : public IShader {
public:
    explicit TestShader(std::vector<uint8_t> code) : mCode(std::move(code)) {}
    const std::vector<uint8_t>& opCode() const override { return mCode; }
    // Uploads nothing and only notes the register it was offered, so the constants recorded by the
    // context are the material's own.
    void setConstants(Context3D&, int firstRegister) override { constantRegisters.push_back(firstRegister); }
    std::vector<int> constantRegisters;

private:
    std::vector<uint8_t> mCode;
};

// Keeps what was uploaded and whether it was disposed. Disposal just sets a flag, so a test that
// still holds the pointer can read the program afterwards.
struct RecordingProgram : Program3D {
    void upload(const std::vector<uint8_t>& v, const std::vector<uint8_t>& f) override {
        vertexCode = v;
        fragmentCode = f;
    }
    void dispose() override { disposed = true; }
    std::vector<uint8_t> vertexCode, fragmentCode;
    bool disposed = false;
};

// Records the calls a draw makes; everything else does nothing.
class RecordingContext : public Context3D {
public:
    std::vector<std::string> calls;
    // Holds the last upload alone, since each call replaces the contents; the order of uploads is
    // found in calls.
    std::vector<float> fragmentConstants;
    std::vector<float> matrix;
    int programsCreated = 0;

    std::string driverInfo() const override { return "recording"; }
    bool enableErrorChecking() const override { return false; }
    void setEnableErrorChecking(bool) override {}
    void configureBackBuffer(int, int, int, bool, bool) override {}
    int backBufferWidth() const override { return 0; }
    int backBufferHeight() const override { return 0; }
    void clear(double, double, double, double, double, uint32_t, uint32_t) override {}
    void present() override {}
    void drawToBitmapData(BitmapData&) override {}
    void setDepthTest(bool, CompareMode) override {}
    void setCulling(TriangleFace) override {}
    void setBlendFactors(BlendFactor, BlendFactor) override {}
    void setScissorRectangle(std::optional<PixelRect>) override {}
    std::shared_ptr<Program3D> createProgram() override {
        ++programsCreated;
        return std::make_shared<RecordingProgram>();
    }
    // The resource factories return null: the draws below pass null buffers, and the test that
    // needs textures builds its own stub.
    std::shared_ptr<VertexBuffer3D> createVertexBuffer(int, int) override { return nullptr; }
    std::shared_ptr<IndexBuffer3D> createIndexBuffer(int) override { return nullptr; }
    std::shared_ptr<Texture3D> createTexture(int, int, TextureFormat, bool, int) override { return nullptr; }
    std::shared_ptr<RectangleTexture3D> createRectangleTexture(int, int, TextureFormat, bool) override {
        return nullptr;
    }
    void setProgram(Program3D* program) override { calls.push_back(program ? "program" : "program null"); }
    void setProgramConstantsFromVector(ProgramType type, int first, const float* data, int n) override {
        calls.push_back(std::string(type == ProgramType::Fragment ? "fc" : "vc") + std::to_string(first) + " x" +
                        std::to_string(n));
        // One register is four floats, so n registers are 4 * n values; "fc0 x1" goes with four
        // floats.
        fragmentConstants.assign(data, data + 4 * n);
    }
    void setProgramConstantsFromMatrix(ProgramType type, int first, const float* m, bool transposed) override {
        calls.push_back(std::string(type == ProgramType::Vertex ? "matrix vc" : "matrix fc") + std::to_string(first) +
                        (transposed ? " transposed" : ""));
        // Copies the 16 floats in the caller's order; the transposed flag shows up only in the
        // recorded text.
        matrix.assign(m, m + 16);
    }
    void setVertexBufferAt(int index, VertexBuffer3D*, int offset, VertexFormat format) override {
        // Indexed by the enumerator's value, so the names must stay in the order of VertexFormat.
        static const char* names[] = {"float1", "float2", "float3", "float4", "bytes4"};
        calls.push_back("va" + std::to_string(index) + " @" + std::to_string(offset) + " " +
                        names[static_cast<int>(format)]);
    }
    void setTextureAt(int sampler, TextureBase3D* texture) override {
        calls.push_back("fs" + std::to_string(sampler) + (texture ? "" : " none"));
    }
    void setRenderToTexture(TextureBase3D*, bool, int, int) override {}
    void setRenderToBackBuffer() override {}
    void drawTriangles(IndexBuffer3D*, int first, int count) override {
        // The buffer is ignored and the numbers are written as given, so a count of -1 appears as
        // "draw 0 -1".
        calls.push_back("draw " + std::to_string(first) + " " + std::to_string(count));
    }
    void dispose(bool) override {}
};

std::shared_ptr<TestShader> shader(uint8_t code) {
    return std::make_shared<TestShader>(std::vector<uint8_t>{code});
}

// Each test starts from an empty cache, as after a new GPU context.
class ProgramCache : public ::testing::Test {
protected:
    void SetUp() override { Program3DCache::onContextCreated(); }
    // Clears again so that programs left held by a test, along with their counts, do not reach the
    // next one.
    void TearDown() override { Program3DCache::onContextCreated(); }
    RecordingContext context;
};

using Material = ProgramCache;

} // namespace

TEST_F(ProgramCache, OneProgramPerShaderPairNumberedOnFirstUse) {
    auto vs = shader(1);
    auto fs = shader(2);
    // A shader that has not been part of a request yet has uid 0.
    EXPECT_EQ(Program3DCache::uidOf(*vs), 0u);
    auto program = Program3DCache::getProgram3D(context, *vs, *fs);
    // The number is read back instead of being written in, so the test does not depend on how many
    // shaders were numbered earlier. With v = 5 the pair is 5 and 6 and the key "5_6".
    const uint32_t v = Program3DCache::uidOf(*vs);
    EXPECT_EQ(Program3DCache::uidOf(*fs), v + 1);
    EXPECT_EQ(Program3DCache::keyOf(program), std::to_string(v) + "_" + std::to_string(v + 1));
    auto recorded = std::static_pointer_cast<RecordingProgram>(program);
    EXPECT_EQ(recorded->vertexCode, std::vector<uint8_t>{1});
    EXPECT_EQ(recorded->fragmentCode, std::vector<uint8_t>{2});

    EXPECT_EQ(Program3DCache::getProgram3D(context, *vs, *fs), program);
    // Each request takes a reference, also when the program is already there: two requests give 2,
    // while only one program was created.
    EXPECT_EQ(Program3DCache::referenceCount(program), 2);
    EXPECT_EQ(context.programsCreated, 1);
}

TEST_F(ProgramCache, SharingIsByShaderIdentityNotText) {
    auto vs = shader(1);
    auto fsA = shader(2);
    auto fsB = shader(2);
    auto a = Program3DCache::getProgram3D(context, *vs, *fsA);
    auto b = Program3DCache::getProgram3D(context, *vs, *fsB);
    EXPECT_NE(a, b);

    // Kept outside the block because the shader it belongs to is destroyed at the block's end,
    // which frees its address for reuse.
    uint32_t oldUid;
    {
        auto gone = shader(3);
        Program3DCache::releaseProgram3D(Program3DCache::getProgram3D(context, *vs, *gone));
        oldUid = Program3DCache::uidOf(*gone);
    }
    auto replacement = shader(3);  // may well live where the old one did
    auto c = Program3DCache::getProgram3D(context, *vs, *replacement);
    // Equal code and perhaps an equal address must not bring back the old number, or the new
    // shader could be given a program built for the dead one.
    EXPECT_GT(Program3DCache::uidOf(*replacement), oldUid);
    EXPECT_EQ(Program3DCache::referenceCount(c), 1);
}

TEST_F(ProgramCache, UnheldProgramsAreDisposedLazilyOnePerRequest) {
    auto vs = shader(1);
    std::vector<std::shared_ptr<TestShader>> fragments;
    std::vector<std::shared_ptr<Program3D>> programs;
    // Nine fragment shaders with one common vertex shader make nine pairs, each held once.
    for (int i = 0; i < 9; ++i) {
        fragments.push_back(shader(static_cast<uint8_t>(10 + i)));
        programs.push_back(Program3DCache::getProgram3D(context, *vs, *fragments.back()));
    }
    // Every program is held: nothing can go.
    EXPECT_EQ(Program3DCache::cacheSize(), 9u);

    Program3DCache::releaseProgram3D(programs[4]);
    EXPECT_EQ(Program3DCache::cacheSize(), 9u);  // kept until the next request
    // This request finds its program in the cache, and still it clears out the unheld one: 9
    // entries become 8.
    Program3DCache::getProgram3D(context, *vs, *fragments[0]);
    EXPECT_EQ(Program3DCache::cacheSize(), 8u);
    EXPECT_TRUE(std::static_pointer_cast<RecordingProgram>(programs[4])->disposed);
    // A program that has left the cache has an empty key.
    EXPECT_EQ(Program3DCache::keyOf(programs[4]), "");

    // A program whose count fell to 0 but that is asked for again is reused, not rebuilt.
    Program3DCache::releaseProgram3D(programs[5]);
    const int created = context.programsCreated;
    EXPECT_EQ(Program3DCache::getProgram3D(context, *vs, *fragments[5]), programs[5]);
    EXPECT_EQ(context.programsCreated, created);
}

TEST_F(ProgramCache, ReleasingMoreThanRequestedFails) {
    auto vs = shader(1);
    auto fs = shader(2);
    auto program = Program3DCache::getProgram3D(context, *vs, *fs);
    // The count is now 0 but the entry stays, so the next release fails because of the count and
    // not because the program is gone; the size of 1 at the end confirms it.
    Program3DCache::releaseProgram3D(program);
    try {
        Program3DCache::releaseProgram3D(program);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Program3D is not in cache");
    }
    // A program the cache never handed out fails in the same way.
    EXPECT_THROW(Program3DCache::releaseProgram3D(std::make_shared<RecordingProgram>()), std::runtime_error);
    EXPECT_EQ(Program3DCache::cacheSize(), 1u);
}

TEST_F(ProgramCache, NewContextDropsTheProgramsOfTheOldOne) {
    auto vs = shader(1);
    auto fs = shader(2);
    auto old = Program3DCache::getProgram3D(context, *vs, *fs);
    Program3DCache::onContextCreated();
    EXPECT_EQ(Program3DCache::cacheSize(), 0u);
    EXPECT_FALSE(std::static_pointer_cast<RecordingProgram>(old)->disposed);  // its context is gone
    // Has its own counter, so a count of 1 shows that the same shader pair was built anew here.
    RecordingContext fresh;
    auto renewed = Program3DCache::getProgram3D(fresh, *vs, *fs);
    EXPECT_NE(renewed, old);
    EXPECT_EQ(fresh.programsCreated, 1);
    // The holder of the old program lets it go once without error, and only once.
    EXPECT_NO_THROW(Program3DCache::releaseProgram3D(old));
    // The first release used up the one reference the old program had.
    EXPECT_THROW(Program3DCache::releaseProgram3D(old), std::runtime_error);
}

TEST(Shaders, FixedTextsAssembleOnceEachAndADefaultMaterialMakesThePair) {
    StandardVertexShader vertex;
    VertexColorFragmentShader colour;
    TextureFragmentShader texture;
    // An empty error together with non-empty code means that the shader's text was assembled.
    for (const AbstractShader* s : std::initializer_list<const AbstractShader*>{&vertex, &colour, &texture}) {
        EXPECT_EQ(s->error(), "");
        EXPECT_FALSE(s->opCode().empty());
    }
    EXPECT_NE(colour.opCode(), texture.opCode());
    StandardMaterial material;
    EXPECT_NE(dynamic_cast<StandardVertexShader*>(material.vertexShader().get()), nullptr);
    EXPECT_NE(dynamic_cast<VertexColorFragmentShader*>(material.fragmentShader().get()), nullptr);
    EXPECT_EQ(material.color(), 0xFFFFFFu);
    EXPECT_EQ(material.alpha(), 1);
}

TEST_F(Material, DrawBindsInOrderAndTintsByColourAndAlpha) {
    auto vs = shader(1);
    auto fs = shader(2);
    StandardMaterial material(vs, fs);
    material.setColor(0xFF8000);
    material.setAlpha(0.5);
    std::array<float, 16> mvp{};
    // One non-zero element is enough to recognise the matrix in the recording.
    mvp[0] = 2;
    // The last argument is an alpha that multiplies the material's own: 0.5 * 0.5 = 0.25.
    material.drawTriangles(context, mvp, nullptr, nullptr, 0.5);
    const std::vector<std::string> expected{
        "va0 @0 float3", "va1 @3 float4", "va2 @7 float2", "program", "fs0 none", "fs1 none", "fs2 none",
        "fs3 none",      "fs4 none",      "fs5 none",      "fs6 none", "fs7 none", "matrix vc0 transposed",
        "fc0 x1",        "draw 0 -1"};
    EXPECT_EQ(context.calls, expected);
    EXPECT_EQ(context.matrix[0], 2);
    // 0xFF8000 splits into 255, 128 and 0, each divided by 255. The colour is not multiplied by
    // alpha: red stays 1 while alpha is 0.25.
    EXPECT_EQ(context.fragmentConstants, (std::vector<float>{1, 128.0f / 255.0f, 0, 0.25f}));
    // The matrix fills vertex registers 0 to 3, so the shader's own constants start at 4. The tint
    // takes fragment register 0, so the fragment shader's start at 1.
    EXPECT_EQ(vs->constantRegisters, std::vector<int>{4});
    EXPECT_EQ(fs->constantRegisters, std::vector<int>{1});
}

TEST_F(Material, BindsItsFirstEightTexturesAndLetsThemGoWhenDisposed) {
    struct StubBase : TextureBase3D {
        int width() const override { return 4; }
        int height() const override { return 4; }
        void dispose() override {}
    };
    auto texture = [] { return std::make_shared<ConcreteTexture>(std::make_shared<StubBase>(), "bgra", 4, 4, false, true); };
    struct Case {
        size_t textures;
        std::vector<std::string> samplers;
    };
    // Below eight textures the remaining samplers are explicitly set to none, so nothing from an
    // earlier draw stays bound; beyond eight the rest are left out.
    const Case cases[] = {
        {1, {"fs0", "fs1 none", "fs2 none", "fs3 none", "fs4 none", "fs5 none", "fs6 none", "fs7 none"}},
        {10, {"fs0", "fs1", "fs2", "fs3", "fs4", "fs5", "fs6", "fs7"}},
    };
    for (const Case& c : cases) {
        RecordingContext ctx;
        StandardMaterial material(shader(1), shader(2));
        for (size_t i = 0; i < c.textures; ++i) material.textures().push_back(texture());
        material.drawTriangles(ctx, {}, nullptr, nullptr);
        std::vector<std::string> samplers;
        for (const std::string& call : ctx.calls)
            if (call.rfind("fs", 0) == 0 && call.rfind("fc", 0) != 0) samplers.push_back(call);
        EXPECT_EQ(samplers, c.samplers);
        material.dispose();
        EXPECT_TRUE(material.textures().empty());
    }
}

TEST_F(Material, HoldsOneProgramUntilShadersChangeOrContextIsRestored) {
    auto vs = shader(1);
    auto fs = shader(2);
    StandardMaterial a(vs, fs);
    StandardMaterial b(vs, fs);
    a.drawTriangles(context, {}, nullptr, nullptr);
    b.drawTriangles(context, {}, nullptr, nullptr);
    // A second draw by the same material takes no further reference: the count of 2 below is one
    // for each material.
    a.drawTriangles(context, {}, nullptr, nullptr);
    ASSERT_NE(a.program(), nullptr);
    EXPECT_EQ(a.program(), b.program());
    auto program = a.program();
    EXPECT_EQ(Program3DCache::referenceCount(program), 2);

    a.setFragmentShader(fs);  // the same shader again still lets go
    EXPECT_EQ(a.program(), nullptr);
    EXPECT_EQ(Program3DCache::referenceCount(program), 1);
    a.drawTriangles(context, {}, nullptr, nullptr);
    EXPECT_EQ(Program3DCache::referenceCount(program), 2);

    b.restoreOnLostContext();
    EXPECT_EQ(b.program(), nullptr);
    // Reaching 0 needs both materials to have let go: b when it was restored, a here.
    a.dispose();
    EXPECT_EQ(Program3DCache::referenceCount(program), 0);
}

TEST_F(Material, WithoutAShaderNothingIsDrawn) {
    struct Case {
        bool vertex;
        const char* lastCall;  // the draw stops where the missing shader is asked for its constants
    };
    // The vertex shader is asked for its constants right after the matrix, the fragment shader
    // after the tint, so the last recorded call tells which one was missing.
    for (const Case& c : {Case{false, "matrix vc0 transposed"}, Case{true, "fc0 x1"}}) {
        RecordingContext ctx;
        StandardMaterial material(shader(1), shader(2));
        if (c.vertex) material.setFragmentShader(nullptr);
        else material.setVertexShader(nullptr);
        EXPECT_THROW(material.drawTriangles(ctx, {}, nullptr, nullptr), std::logic_error);
        EXPECT_EQ(ctx.calls.back(), c.lastCall);
        // The failed draw leaves the material without a program, so it holds no reference in the
        // cache.
        EXPECT_EQ(material.program(), nullptr);
    }
}
