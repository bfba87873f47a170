#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/Game.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/ManualAudioDevice.h"

namespace vantrel::testing {

// A fixture running the whole game on an 800 x 512 fake host with a manual audio device and the
// stand-in media of the build tree (each file decoded once per test process: see DecodedMedia).
// Derived fixtures call GameRig::SetUp() first. A rig of real frames runs the same game on a host of
// its own (see `openHost`); `host` is then null.
struct GameRig : ::testing::Test {
    std::string previousRoot;
    std::unique_ptr<platform::FakeHost> host;
    std::unique_ptr<platform::ManualAudioDevice> device;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Game> game;

    void SetUp() override;
    void TearDown() override;

    // One frame of ms, with the audio of that time pumped first.
    void step(double ms);

protected:
    // The host the game runs on, opened before the engine: the fake host with its manual audio
    // device; the stage the engine is made on.
    virtual platform::NativeStage& openHost();
    // Once the engine has started: a GPU context for it (a fake one that records nothing).
    virtual void giveContext();
    // Moves the host's clock by ms and runs one frame.
    virtual void advanceHost(double ms);
    // Closes the host (after the engine has gone).
    virtual void closeHost();
};

} // namespace vantrel::testing
