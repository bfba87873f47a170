// A steady frame allocates nothing: quads, images, batches, clips, blend modes and flattened sprites
// are drawn from pooled objects once the pools have grown; nor does the engine's whole frame on the
// host (touches, enter-frame broadcast, juggler, render target, drawing, present), nor the host's
// frame around it (sound completions, timers, the native dispatch). Counted through
// the address sanitizer's allocation hooks, so the tests run in sanitized builds only.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "app/TestQuadsScene.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/textures/Texture.h"
#include "platform/Context3D.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/SilentContext3D.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#define VANTREL_COUNT_ALLOCATIONS 1
#endif

using namespace vantrel;
using namespace vantrel::platform;

namespace {

std::atomic<bool> sCounting{false};
std::atomic<long> sAllocations{0};

[[maybe_unused]] void onMalloc(const volatile void*, size_t) {
    if (sCounting) ++sAllocations;
}
[[maybe_unused]] void onFree(const volatile void*) {}

#if defined(VANTREL_COUNT_ALLOCATIONS)
// Installs the hooks once; false when they do not see allocations.
bool countingWorks() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    if (!installed) return false;
    const long before = sAllocations;
    sCounting = true;
    auto probe = std::make_unique<double>(1.0);
    sCounting = false;
    return sAllocations - before == 1;
}
#endif

// An engine with a sprite root on the fake host, its context doing nothing.
struct SteadyFrame : ::testing::Test {
    FakeHost host{800, 512};
    Engine engine{RootClass::of<Sprite>("Sprite"), &host.stage()};
    std::shared_ptr<Sprite> root;

    void SetUp() override {
#if !defined(VANTREL_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are counted in sanitized builds";
#else
        ASSERT_TRUE(countingWorks()) << "the hook does not see allocations";
        // A driver name as long as a real one's: asking the context about itself must not copy it.
        host.surface().deliverContext(
            std::make_shared<SilentContext3D>("Silent stand-in for llvmpipe (LLVM 15.0.6, 256 bits)"));
        root = std::dynamic_pointer_cast<Sprite>(engine.root());
        ASSERT_NE(root, nullptr);
#endif
    }
};

} // namespace

TEST_F(SteadyFrame, DrawingAllocatesNothingOnceThePoolsHaveGrown) {
#if defined(VANTREL_COUNT_ALLOCATIONS)

    // A scene with every kind of state change.
    auto atlas = Texture::empty(512, 512, true, true);
    auto other = Texture::empty(64, 64, true, false);
    for (int i = 0; i < 40; ++i) {
        Rectangle region((i % 16) * 32, (i / 16) * 32, 32, 32);
        auto image = std::make_shared<Image>(Texture::fromTexture(atlas, &region));
        image->setPosition(i * 10, i * 5);
        image->setRotation(i * 0.1);
        if (i % 7 == 0) image->setAlpha(0.5);
        if (i % 9 == 0) image->setBlendMode(BlendMode::ADD);
        root->addChild(image);
        if (i % 5 == 0) root->addChild(std::make_shared<Quad>(20, 20, 0x00FF00));
    }
    auto clipped = std::make_shared<Sprite>();
    clipped->setClipRect(Rectangle(100, 100, 200, 100));
    clipped->addChild(std::make_shared<Image>(other));
    clipped->addChild(std::make_shared<Quad>(300, 300, 0x0000FF));
    root->addChild(clipped);
    auto flattened = std::make_shared<Sprite>();
    for (int i = 0; i < 10; ++i) flattened->addChild(std::make_shared<Quad>(5, 5, 0xFF00FF));
    flattened->flatten();
    root->addChild(flattened);
    auto batch = std::make_shared<QuadBatch>();
    Quad glyph(8, 8);
    for (int i = 0; i < 20; ++i) batch->addQuad(glyph);
    root->addChild(batch);
    auto batchable = batch->clone();
    batchable->setBatchable(true);
    root->addChild(batchable);

    for (int i = 0; i < 3; ++i) engine.render(); // the pools grow
    sAllocations = 0;
    sCounting = true;
    for (int i = 0; i < 5; ++i) engine.render();
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0);
    EXPECT_GT(engine.renderSupport().drawCount(), 10);
#endif
}

// The engine's part of a host frame with the program's drawing test scene (quads, atlas images, a
// render texture drawn into every frame). Counting starts in the first "enterFrame" listener (the
// whole host frame is counted below).
TEST_F(SteadyFrame, TheEngineFrameOfTheTestSceneAllocatesNothing) {
#if defined(VANTREL_COUNT_ALLOCATIONS)
    engine.start();
    root->addChild(std::make_shared<TestQuadsScene>());
    host.stage().addEventListener("enterFrame", [](NativeEvent&) { sCounting = true; }, 1 << 30);

    for (int i = 0; i < 5; ++i) host.advance(16); // the scene builds, the pools grow
    sCounting = false;
    sAllocations = 0;
    for (int i = 0; i < 5; ++i) {
        host.advance(16);
        sCounting = false;
    }
    EXPECT_EQ(sAllocations.load(), 0);
    EXPECT_GT(engine.renderSupport().drawCount(), 2);
#endif
}

// A whole frame of the host, the native "enterFrame" dispatch included: touch processing with a
// resting mouse, the stage's enter-frame broadcast, the juggler with a running tween, clip and
// delayed call, and the drawing.
TEST_F(SteadyFrame, AWholeHostFrameAllocatesNothing) {
#if defined(VANTREL_COUNT_ALLOCATIONS)
    engine.start();
    auto quad = std::make_shared<Quad>(100, 100, 0x00FF00);
    root->addChild(quad);
    auto tween = std::make_shared<Tween>(quad, 1.0);
    tween->moveTo(300, 200);
    tween->setRepeatCount(0);
    tween->setReverse(true);
    engine.defaultJuggler().add(tween);
    auto texture = Texture::empty(32, 32, true, false);
    auto clip = std::make_shared<MovieClip>(std::vector<std::shared_ptr<Texture>>{texture, texture, texture}, 30);
    int reached = 0;
    clip->setFrameAction(2, [&reached] { ++reached; });
    root->addChild(clip);
    engine.defaultJuggler().add(clip);
    auto ticks = engine.defaultJuggler().delayCall([] {}, 0.1);
    ticks->setRepeatCount(0);
    int enterFrames = 0;
    root->addEventListener(Event::ENTER_FRAME, [&enterFrames](Event*) { ++enterFrames; });
    host.mouse("mouseMove", 50, 50);

    for (int i = 0; i < 10; ++i) host.advance(16); // the pools grow
    sAllocations = 0;
    sCounting = true;
    for (int i = 0; i < 30; ++i) host.advance(16);
    sCounting = false;
    EXPECT_EQ(sAllocations.load(), 0);
    EXPECT_EQ(enterFrames, 40);
    EXPECT_GT(reached, 0);
    EXPECT_GT(engine.renderSupport().drawCount(), 0);
#endif
}
