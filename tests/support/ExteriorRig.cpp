#include "support/ExteriorRig.h"

#include <filesystem>

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "game/Save.h"
#include "game/save/SaveDatabase.h"
#include "rooms/kit/RoomNames.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomDouble.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

void ExteriorRig::SetUp() {
    PlayRig::SetUp();
    if (::testing::Test::HasFatalFailure()) return;
    mRooms = RoomDouble::building({room::RoboticsRoom, room::RocketRoom, room::GeneticsRoom});
    // The lobby is built, but stood in for too: its music and lines stay out of the street's tests.
    mRooms.add(room::Lobby, RoomDouble::factory(room::Lobby));
    game->gamePlayFactory = [this](Game& g, const std::shared_ptr<AssetManager>& shared,
                                   const std::shared_ptr<Quad>& quad) {
        auto handler = std::make_shared<GamePlayHandler>(g, shared, quad);
        handler->setRegistry(mRooms);
        return handler;
    };
}

void ExteriorRig::openIn(std::string_view room, const std::string& recordsJson) {
    const SaveValue records = saveValueFromJson(recordsJson);
    for (const auto& [key, value] : records.entries()) store().set(key, value);
    store().set("CurrentRoomClass", std::string(room));
    game->addGamePlay();
    play = game->screenGamePlayHandler;
    ASSERT_NE(play, nullptr);
    for (int i = 0; i < 1000 && !play->InventoryObj; ++i) step(16);
    ASSERT_NE(play->InventoryObj, nullptr) << "the HUD was never built";
    ASSERT_EQ(arrive(), room);
}

void ExteriorRig::resumeIn(std::string_view room, const std::string& recordsJson) {
    openIn(room, recordsJson);
    untilFadedIn();
}

void ExteriorRig::untilFadedIn() {
    for (int i = 0; i < 200 && game->BlackOutRect->parent(); ++i) step(16);
}

std::string ExteriorRig::arrive() {
    for (int i = 0; i < 300 && play->isSwitching(); ++i) step(16);
    auto* room = dynamic_cast<Room*>(play->Loaded.get());
    for (int i = 0; i < 200 && room && !room->isBuilt(); ++i) step(16);
    return room ? std::string(room->roomName()) : std::string();
}

bool ExteriorRig::inStandIn() const { return dynamic_cast<RoomDouble*>(play->Loaded.get()) != nullptr; }

std::shared_ptr<Room> ExteriorRig::addAside(std::string_view name) {
    std::shared_ptr<Room> room = mRooms.make(name, game->assets, *game);
    if (!room) return nullptr;
    room->setTouchable(false);
    play->addChildAt(room, 0);
    for (int i = 0; i < 200 && !room->isBuilt(); ++i) step(16);
    return room;
}

void ExteriorRig::dropAside(const std::shared_ptr<Room>& room) {
    if (room) room->removeFromParent(true);
}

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
    SaveDatabase database(mDataFolder);
    return database.stored(Save::GAME_STORE).get(std::string(room));
}

std::string ExteriorRig::line() const {
    return readOut().textBlock ? readOut().textBlock->text() : std::string();
}

void ExteriorRig::give(Item item) {
    inventory().AddItemToInventory(item);
    closeItemCloseUp();
}

void ExteriorRig::closeItemCloseUp() {
    run(0.6);
    if (inventory().DetailLoaded) inventory().ToggleCloseUp();
    run(0.6);
}

void ExteriorRig::arm(Item item) {
    ASSERT_NE(inventory().item(item), nullptr);
    inventory().armedItem = inventory().item(item);
    inventory().ArmItem();
    ASSERT_TRUE(inventory().isArmed(item));
}

} // namespace vantrel::testing
