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
#include "platform/fake/SilentContext3D.h"

using namespace vantrel;
using namespace vantrel::platform;

namespace {


// An engine on a fake host with the silent context, log lines dropped.
struct Scene {
    LogSink previousLog = setLogSink([](const std::string&) {});
    FakeHost host{800, 512};
    Engine engine{RootClass::of<Sprite>("Sprite"), &host.stage()};
    std::shared_ptr<Sprite> root;
    std::shared_ptr<Texture> atlas;

    Scene() {
        host.surface().deliverContext(std::make_shared<SilentContext3D>());
        root = std::dynamic_pointer_cast<Sprite>(engine.root());
        atlas = Texture::empty(1024, 1024, true, false);
    }
    ~Scene() { setLogSink(previousLog); }

    // count images of one atlas, with an untextured quad after every tenth.
    void fill(Sprite& target, int count) {
        for (int i = 0; i < count; ++i) {
            Rectangle region((i % 32) * 32, (i / 32 % 32) * 32, 32, 32);
            auto image = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
            image->setPosition(i % 800, i % 512);
            image->setRotation(i * 0.01);
            target.addChild(image);
            if (i % 10 == 9) target.addChild(std::make_shared<Quad>(4, 4, 0xFF0000));
        }
    }
};

void BM_FrameOfImages(benchmark::State& state) {
    Scene scene;
    scene.fill(*scene.root, int(state.range(0)));
    for (auto _ : state) scene.engine.render();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfImages)->Arg(100)->Arg(1000)->Arg(8000);

void BM_FrameOfFlattenedSprite(benchmark::State& state) {
    Scene scene;
    auto sprite = std::make_shared<Sprite>();
    scene.fill(*sprite, int(state.range(0)));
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
    for (auto _ : state) benchmark::DoNotOptimize(QuadBatch::compile(*sprite, batches));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileSprite)->Arg(1000);

void BM_MipChain(benchmark::State& state) {
    Scene scene;
    const int side = int(state.range(0));
    auto bitmap = std::make_shared<BitmapData>(side, side, true, 0xFF336699);
    for (auto _ : state) benchmark::DoNotOptimize(Texture::fromBitmapData(bitmap, true));
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_MipChain)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    const int side = int(state.range(0));
    std::vector<uint8_t> rgba(size_t(side) * side * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + i / 4096);
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(out);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, side, side, 4, rgba.data(), side * 4);
    for (auto _ : state) benchmark::DoNotOptimize(ImageDecoder::decode(png));
    state.SetBytesProcessed(state.iterations() * int64_t(side) * side * 4);
}
BENCHMARK(BM_DecodePng)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
