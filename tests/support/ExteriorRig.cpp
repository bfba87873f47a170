/*
 * Sets up play for the exterior's tests, with doubles in place of some rooms, and gives the tests
 * helpers to step time, build a room beside the current one and read saved records back. Saves go
 * to a folder of the test's own only after keepSavesOnDisk(), which onDisk() relies on.
 */
#include "support/ExteriorRig.h"

#include <filesystem>

#include "engine/display/Quad.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "services/save/SaveDatabase.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomDouble.h"

namespace vantrel::testing {

ExteriorRig::ExteriorRig() : RoomPlayRig({room::RoboticsRoom, room::RocketRoom}) {
    // The lobby and the genetics room are built, but stood in for too: their music and lines stay
    // out of the exterior's tests.
    rooms.add(room::Lobby, RoomDouble::factory(room::Lobby));
    rooms.add(room::GeneticsRoom, RoomDouble::factory(room::GeneticsRoom));
}

// Gives up silently after 200 steps of 16, so a test that needs the fade finished must check it.
void ExteriorRig::untilFadedIn() {
    for (int i = 0; i < 200 && game->BlackOutRect->parent(); ++i) step(16);
}

std::string ExteriorRig::arrive() {
    RoomPlayRig::arrive();
    return currentName();
}

bool ExteriorRig::inStandIn() const { return dynamic_cast<RoomDouble*>(play->Loaded.get()) != nullptr; }

// The room goes in at the bottom and takes no touches, leaving the loaded room in charge. It is
// returned even if still unbuilt after 200 steps; null means that none was made.
std::shared_ptr<Room> ExteriorRig::addAside(std::string_view name) {
    std::shared_ptr<Room> room = rooms.make(name, game->assets, *game);
    if (!room) return nullptr;
    room->setTouchable(false);
    play->addChildAt(room, 0);
    for (int i = 0; i < 200 && !room->isBuilt(); ++i) step(16);
    return room;
}

void ExteriorRig::dropAside(const std::shared_ptr<Room>& room) {
    if (room) room->removeFromParent(true);
}

// Call inside a running test, whose names make the folder's; whatever an earlier run left there is
// deleted first.
void ExteriorRig::keepSavesOnDisk() {
    namespace fs = std::filesystem;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(::testing::TempDir()) / (std::string("vantrel-") + test->test_suite_name() + "-" + test->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    mDataFolder = folder.string();
    game->SavedGame = std::make_unique<Save>(mDataFolder);
}

SaveValue ExteriorRig::onDisk(std::string_view room) const {
    if (mDataFolder.empty()) return {};
    // A database opened afresh on the folder, so the answer does not come from the game's own Save
    // object.
    SaveDatabase database(mDataFolder);
    return database.stored(Save::GAME_STORE).get(std::string(room));
}

void ExteriorRig::give(Item item) {
    inventory().AddItemToInventory(item);
    closeItemCloseUp();
}

} // namespace vantrel::testing
