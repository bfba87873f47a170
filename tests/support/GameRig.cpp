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
    host = std::make_unique<platform::FakeHost>(800, 512);
    device = std::make_unique<platform::ManualAudioDevice>(host->platform().audioMixer());
    engine = std::make_unique<Engine>(RootClass::of<Game>("Game"), &host->stage());
    engine->start();
    // The game's tests read what is on the stage, not the GPU calls: a frame costs less unrecorded.
    host->grantContext()->recording = false;
    game = std::dynamic_pointer_cast<Game>(engine->root());
    ASSERT_NE(game, nullptr);
}

void GameRig::TearDown() {
    game.reset();
    engine.reset();
    device.reset();
    host.reset();
    platform::MediaRoot::set(previousRoot);
}

void GameRig::step(double ms) {
    device->pumpMs(ms);
    host->advance(ms);
}

} // namespace vantrel::testing
