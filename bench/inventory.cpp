// Restoring an inventory whose store repeats one item's record 100,000 times (a damaged or hostile
// saved game): the HUD's inventory built on it, as play builds it, one picture per item. The
// "restore_ms" counter is the median build. Runs the whole game on the fake host with the stand-in
// media of the build tree; build in Release (the sanitizer build's figures mean nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "platform/MediaRoot.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/ManualAudioDevice.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/testrooms/TestRooms.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/save/Save.h"

namespace {

using namespace vantrel;

constexpr int DUPLICATES = 100000;

void BM_InventoryRestoreOf100000DuplicateRecords(benchmark::State& state) {
    platform::MediaRoot::set(VANTREL_BUILD_DIR);
    auto host = std::make_unique<platform::FakeHost>(800, 512);
    auto device = std::make_unique<platform::ManualAudioDevice>(host->platform().audioMixer());
    auto engine = std::make_unique<Engine>(RootClass::of<Game>("Game"), &host->stage());
    engine->start();
    host->grantContext();
    auto game = std::dynamic_pointer_cast<Game>(engine->root());
    const auto step = [&] {
        device->pumpMs(16);
        host->advance(16);
        host->context()->calls.clear();
    };
    game->mainMenuFactory = [](Game&, const std::shared_ptr<AssetManager>&, bool) { return std::make_shared<Sprite>(); };
    game->gamePlayFactory = [](Game& g, const std::shared_ptr<AssetManager>& assets, const std::shared_ptr<Quad>& quad) {
        auto handler = std::make_shared<GamePlayHandler>(g, assets, quad);
        handler->setRegistry(testRooms());
        return handler;
    };
    for (int i = 0; i < 4000 && !game->mainMenu(); ++i) step();

    const ItemInfo& knob = itemInfo(Item::Knob);
    SaveValue list = SaveValue::list();
    for (int i = 0; i < DUPLICATES; ++i)
        list.push(SaveValue::list({std::string(knob.name), std::string(knob.smallTexture), 0.0, 1}));
    game->SavedGame->SavedGameObj.data().set("Inventory", list);
    game->SavedGame->SavedGameObj.data().set("CurrentRoomClass", "TestRoomA");
    game->addGamePlay();
    auto& play = static_cast<GamePlayHandler&>(*game->screenGamePlayHandler);
    for (int i = 0; i < 400 && !play.InventoryObj; ++i) step();
    if (!play.InventoryObj) {
        state.SkipWithError("play never built its inventory");
        return;
    }

    std::vector<double> millis;
    for (auto _ : state) {
        auto inventory = std::make_shared<Inventory>(*game, game->assets);
        const auto start = std::chrono::steady_clock::now();
        play.addChild(inventory);
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (!inventory->item(Item::Knob)) state.SkipWithError("the knob was not restored");
        inventory->removeFromParent(true);
    }
    std::nth_element(millis.begin(), millis.begin() + long(millis.size() / 2), millis.end());
    state.counters["restore_ms"] = millis[millis.size() / 2];
    game.reset();
    engine.reset();
}
BENCHMARK(BM_InventoryRestoreOf100000DuplicateRecords)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
