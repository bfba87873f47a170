#pragma once
// The game on a headless window with a real GL context and a manual clock: the frames a player sees,
// with the screen checks over them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "HeadlessGl.h"
#include "engine/core/Engine.h"
#include "platform/BitmapData.h"
#include "support/RoomPlayRig.h"
#include "support/integration/ScreenChecks.h"

namespace vantrel::testing {

struct FramesRig : RoomPlayRig {
    platform::ManualClock* clock = nullptr;
    std::unique_ptr<platform::SdlHost> window;
    std::unique_ptr<ScreenChecks> checks;

    void SetUp() override {
        RoomPlayRig::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        checks = std::make_unique<ScreenChecks>(*game);
    }
    void TearDown() override {
        checks.reset();
        RoomPlayRig::TearDown();
    }

    platform::NativeStage& openHost() override {
        auto manual = std::make_unique<platform::ManualClock>();
        clock = manual.get();
        window = std::make_unique<platform::SdlHost>(platform::testing::headlessOptions(800, 512), std::move(manual));
        Engine::setHandleLostContext(true);
        if (!window->hasGl()) [this] { GTEST_SKIP() << window->glError(); }();
        return window->platform().stage();
    }
    void giveContext() override {
        for (int i = 0; i < 10 && !Engine::context(); ++i) advanceHost(16);
        ASSERT_NE(Engine::context(), nullptr) << "no GL context";
    }
    void advanceHost(double ms) override {
        clock->advance(ms);
        window->runFrame();
    }
    void closeHost() override {
        window.reset();
        Engine::setHandleLostContext(false);
    }

    // The screen as it is drawn now, HUD and all (a frame of no time).
    std::optional<platform::BitmapData> drawn() {
        advanceHost(0);
        return window->lastFrame();
    }
    // The checks over the screen drawn now, in the current room.
    std::vector<std::string> checkNow() {
        const std::optional<platform::BitmapData> frame = drawn();
        if (!frame) return {"no frame"};
        return checks->check(engine->stage(), *frame, current());
    }
};

} // namespace vantrel::testing
