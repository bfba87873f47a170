// CPU cost of the drawing path: a frame of batched images, compiling a sprite into batches, building
// a mip chain and decoding a picture. The GPU context does nothing, so only the engine's work counts.
#include <benchmark/benchmark.h>

#include <stb/stb_image_write.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "platform/BitmapData.h"
#include "platform/Context3D.h"
#include "platform/ImageDecoder.h"
#include "platform/Log.h"
#include "platform/fake/FakeHost.h"

using namespace vantrel;
using namespace vantrel::platform;

namespace {

// Every create call returns a live object, so the engine can keep and query its resources as
// usual, but the objects hold at most the sizes they were made with and drop all data uploaded to
// them.
class SilentContext final : public Context3D {
    struct Program : Program3D {
        void upload(const std::vector<uint8_t>&, const std::vector<uint8_t>&) override {}
        void dispose() override {}
    };
    struct Vertices : VertexBuffer3D {
        int n;
        explicit Vertices(int n) : n(n) {}
        void uploadFromVector(const float*, int, int) override {}
        int numVertices() const override { return n; }
        int data32PerVertex() const override { return 8; }
        void dispose() override {}
    };
    struct Indices : IndexBuffer3D {
        int n;
        explicit Indices(int n) : n(n) {}
        void uploadFromVector(const uint16_t*, int, int) override {}
        int numIndices() const override { return n; }
        void dispose() override {}
    };
    struct Pot : Texture3D {
        int w, h;
        Pot(int w, int h) : w(w), h(h) {}
        int width() const override { return w; }
        int height() const override { return h; }
        void dispose() override {}
        void uploadFromBitmapData(const BitmapData&, int) override {}
        void uploadCompressedTextureFromByteArray(const std::vector<uint8_t>&, size_t, bool) override {}
    };
    struct Rect : RectangleTexture3D {
        int w, h;
        Rect(int w, int h) : w(w), h(h) {}
        int width() const override { return w; }
        int height() const override { return h; }
        void dispose() override {}
        void uploadFromBitmapData(const BitmapData&) override {}
    };

public:
    std::string driverInfo() const override { return "Silent"; }
    bool enableErrorChecking() const override { return false; }
    void setEnableErrorChecking(bool) override {}
    // Keeps only the size, so that backBufferWidth() and backBufferHeight() answer what was last
    // configured; until then both are 0.
    void configureBackBuffer(int w, int h, int, bool, bool) override { mW = w, mH = h; }
    int backBufferWidth() const override { return mW; }
    int backBufferHeight() const override { return mH; }
    void clear(double, double, double, double, double, uint32_t, uint32_t) override {}
    void present() override {}
    void drawToBitmapData(BitmapData&) override {}
    void setDepthTest(bool, CompareMode) override {}
    void setCulling(TriangleFace) override {}
    void setBlendFactors(BlendFactor, BlendFactor) override {}
    void setScissorRectangle(std::optional<PixelRect>) override {}
    std::shared_ptr<Program3D> createProgram() override { return std::make_shared<Program>(); }
    std::shared_ptr<VertexBuffer3D> createVertexBuffer(int n, int) override { return std::make_shared<Vertices>(n); }
    std::shared_ptr<IndexBuffer3D> createIndexBuffer(int n) override { return std::make_shared<Indices>(n); }
    std::shared_ptr<Texture3D> createTexture(int w, int h, TextureFormat, bool, int) override {
        return std::make_shared<Pot>(w, h);
    }
    std::shared_ptr<RectangleTexture3D> createRectangleTexture(int w, int h, TextureFormat, bool) override {
        return std::make_shared<Rect>(w, h);
    }
    void setProgram(Program3D*) override {}
    void setProgramConstantsFromVector(ProgramType, int, const float*, int) override {}
    void setProgramConstantsFromMatrix(ProgramType, int, const float*, bool) override {}
    void setVertexBufferAt(int, VertexBuffer3D*, int, VertexFormat) override {}
    void setTextureAt(int, TextureBase3D*) override {}
    void setRenderToTexture(TextureBase3D*, bool, int, int) override {}
    void setRenderToBackBuffer() override {}
    void drawTriangles(IndexBuffer3D*, int, int) override {}
    void dispose(bool) override {}

private:
    int mW = 0, mH = 0;
};

// An engine on a fake host with the silent context, log lines dropped.
struct Scene {
    // Declared first so that log lines are already dropped while the host and the engine are
    // constructed. The engine is given the host's stage, so the host has to be declared before it
    // and is destroyed after it.
    LogSink previousLog = setLogSink([](const std::string&) {});
    FakeHost host{800, 512};
    Engine engine{RootClass::of<Sprite>("Sprite"), &host.stage()};
    std::shared_ptr<Sprite> root;
    std::shared_ptr<Texture> atlas;

    Scene() {
        host.surface().deliverContext(std::make_shared<SilentContext>());
        root = std::dynamic_pointer_cast<Sprite>(engine.root());
        atlas = Texture::empty(1024, 1024, true, false);
    }
    // Runs before the members are destroyed, so lines logged while the engine and the host are
    // torn down reach the previous sink again.
    ~Scene() { setLogSink(previousLog); }

    // count images of one atlas, with an untextured quad after every tenth.
    void fill(Sprite& target, int count) {
        for (int i = 0; i < count; ++i) {
            // The atlas is used as a grid of 32 by 32 cells, each 32 pixels wide and high. Image
            // 33 gets the cell at (32, 32), image 1000 the one at (256, 992), and image 1024
            // starts again at (0, 0).
            Rectangle region((i % 32) * 32, (i / 32 % 32) * 32, 32, 32);
            auto image = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
            // Wrapping at 800 and 512 keeps every position inside the host's 800 by 512 area,
            // whatever the count.
            image->setPosition(i % 800, i % 512);
            image->setRotation(i * 0.01);
            target.addChild(image);
            // The quads come on top of count: 1000 images bring 100 quads, so the target gets 1100
            // children.
            if (i % 10 == 9) target.addChild(std::make_shared<Quad>(4, 4, 0xFF0000));
        }
    }
};

void BM_FrameOfImages(benchmark::State& state) {
    Scene scene;
    scene.fill(*scene.root, int(state.range(0)));
    // Only render() is timed; the scene and its images were built before the loop. The benchmark
    // changes nothing between iterations, so each one draws the same display tree.
    for (auto _ : state) scene.engine.render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfImages)->Arg(100)->Arg(1000)->Arg(8000);

void BM_FrameOfFlattenedSprite(benchmark::State& state) {
    Scene scene;
    auto sprite = std::make_shared<Sprite>();
    scene.fill(*sprite, int(state.range(0)));
    // Flattened once, outside the timed loop, so the figure leaves out the cost of flattening and
    // can be set beside BM_FrameOfImages with 1000 images.
    sprite->flatten();
    scene.root->addChild(sprite);
    for (auto _ : state) scene.engine.render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfFlattenedSprite)->Arg(1000);

void BM_CompileSprite(benchmark::State& state) {
    Scene scene;
    auto sprite = std::make_shared<Sprite>();
    scene.fill(*sprite, int(state.range(0)));
    std::vector<std::shared_ptr<QuadBatch>> batches;
    // The same vector goes into each compile, and the sprite is never put on the stage, so no
    // rendering is mixed into the time.
    for (auto _ : state) benchmark::DoNotOptimize(QuadBatch::compile(*sprite, batches));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileSprite)->Arg(1000);

void BM_MipChain(benchmark::State& state) {
    Scene scene;
    const int side = int(state.range(0));
    auto bitmap = std::make_shared<BitmapData>(side, side, true, 0xFF336699);
    for (auto _ : state) benchmark::DoNotOptimize(Texture::fromBitmapData(bitmap, true));
    // Counts the pixels of the full-size level only, 4 bytes each: side 256 gives 262144 bytes per
    // iteration.
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_MipChain)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    const int side = int(state.range(0));
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    // A fixed pattern, so every run decodes the same picture. The division shifts it by one every
    // 4096 bytes, which is two rows at side 512: byte 0 is 0, and byte 4096 is 28672 + 1, which
    // wraps to 1.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + i / 4096);
    std::vector<uint8_t> png;
    // Encodes into memory before the timing starts. The writer hands its output to the callback,
    // which appends it to png, passed through the void pointer as context.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(out);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, side, side, 4, rgba.data(), side * 4);
    for (auto _ : state) benchmark::DoNotOptimize(ImageDecoder::decode(png));
    // Measures by decoded size, not by the size of the PNG: 512 by 512 gives 1048576 bytes per
    // iteration.
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_DecodePng)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
