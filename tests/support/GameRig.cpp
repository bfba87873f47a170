#include "support/GameRig.h"

#include "platform/DecodedMedia.h"
#include "platform/MediaRoot.h"
#include "support/FileSoundAssets.h"

namespace vantrel::testing {

void GameRig::SetUp() {
    // Every test of the process loads the same stand-in files: each is decoded once.
    platform::DecodedMedia::keepForProcess(true);
    previousRoot = platform::MediaRoot::get();
    platform::MediaRoot::set(installDirectory().string());
    platform::NativeStage& stage = openHost();
    if (HasFatalFailure() || IsSkipped()) return;
    engine = std::make_unique<Engine>(RootClass::of<Game>("Game"), &stage);
    engine->start();
    giveContext();
    game = std::dynamic_pointer_cast<Game>(engine->root());
    ASSERT_NE(game, nullptr);
}

void GameRig::TearDown() {
    game.reset();
    engine.reset();
    closeHost();
    platform::MediaRoot::set(previousRoot);
}

void GameRig::step(double ms) { advanceHost(ms); }

platform::NativeStage& GameRig::openHost() {
    host = std::make_unique<platform::FakeHost>(800, 512);
    device = std::make_unique<platform::ManualAudioDevice>(host->platform().audioMixer());
    return host->stage();
}

void GameRig::giveContext() {
    // The game's tests read what is on the stage, not the GPU calls: a frame costs less unrecorded.
    host->grantContext()->recording = false;
}

void GameRig::advanceHost(double ms) {
    device->pumpMs(ms);
    host->advance(ms);
}

void GameRig::closeHost() {
    device.reset();
    host.reset();
}

} // namespace vantrel::testing
