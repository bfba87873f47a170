#pragma once
// Shared set-up of the unit tests of drawing and textures: an engine on a fake host with a recording
// GPU context, the stage and back buffer 800 x 512.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/textures/Texture.h"
#include "platform/fake/FakeContext3D.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/FakeTexture3D.h"

namespace vantrel::test {

class GpuTest : public ::testing::Test {
protected:
    explicit GpuTest(bool handleLostContext = false) : mHandleLostContext(handleLostContext) {}

    void SetUp() override {
        Engine::setHandleLostContext(mHandleLostContext);
        host = std::make_unique<platform::FakeHost>(800, 512);
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host->stage());
        context = host->grantContext();
        root = std::dynamic_pointer_cast<Sprite>(engine->root());
        ASSERT_NE(root, nullptr);
    }

    void TearDown() override {
        root.reset();
        engine.reset();
        Engine::setHandleLostContext(false);
        host.reset();
    }

    // A new engine with that GPU profile, and a context for it.
    void useProfile(const std::string& profile) {
        root.reset();
        engine.reset();
        engine = std::make_unique<Engine>(RootClass::of<Sprite>("Sprite"), &host->stage(), nullptr, nullptr, "auto",
                                          profile);
        context = host->grantContext();
        root = std::dynamic_pointer_cast<Sprite>(engine->root());
    }

    int drawCalls() const { return context->countCalls("drawTriangles("); }

    // Renders one frame of the engine and returns its draw calls.
    int renderFrame() {
        const int before = drawCalls();
        engine->render();
        return drawCalls() - before;
    }

    // The fake GPU texture behind a texture (null for a rectangle texture).
    static platform::FakeTexture3D* fakeBase(const Texture& texture) {
        return dynamic_cast<platform::FakeTexture3D*>(texture.base());
    }

    std::unique_ptr<platform::FakeHost> host;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<platform::FakeContext3D> context;
    std::shared_ptr<Sprite> root;

private:
    bool mHandleLostContext;
};

// The same with lost-context handling on.
class GpuLossTest : public GpuTest {
protected:
    GpuLossTest() : GpuTest(true) {}
};

} // namespace vantrel::test
