#pragma once
// An engine object on a fake host with a granted context and a plain sprite as its root: enough for
// display objects that need the engine's context, program registry and surface.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "platform/fake/FakeHost.h"

namespace vantrel::test {

// Lost-context handling is on while the scope's engine lives (as the game sets it).
struct LostContextHandling {
    LostContextHandling() { Engine::setHandleLostContext(true); }
    ~LostContextHandling() {
        if (!Engine::current()) Engine::setHandleLostContext(false);
    }
};

struct FakeEngineScope {
    LostContextHandling handling;
    platform::FakeHost host{800, 512};
    Engine engine;

    explicit FakeEngineScope(uint64_t seed = 1) : engine(RootClass::of<Sprite>("Sprite"), &host.stage()) {
        host.platform().random().seed(seed);
        // The program's stage size on a screen of the same size: one point is one pixel.
        engine.stage().setStageWidth(800);
        engine.stage().setStageHeight(512);
        engine.start();
        host.grantContext();
    }

    platform::FakeContext3D& context() { return *host.context(); }
    Stage& stage() { return engine.stage(); }
    // Renders one frame of the engine and returns the context's calls made by it.
    std::vector<std::string> renderFrame() {
        const size_t before = context().calls.size();
        engine.render();
        return {context().calls.begin() + static_cast<long>(before), context().calls.end()};
    }
};

} // namespace vantrel::test
