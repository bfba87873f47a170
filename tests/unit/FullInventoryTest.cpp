/*
 * Plays pick-ups in several rooms twice over, first with no free inventory slot and then with one,
 * to check that a refused item is neither lost nor half taken. Each table row gives the saved
 * records that make the item available, the point to touch, and the record expected after a
 * successful pick-up. The rows run in one game, so every row must hand over a full inventory to
 * the next. The store is compared as encoded text, and the room's picture is read through a
 * function pointer held in the row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "rooms/greenhouse/GreenHouseTable.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lab/LabDesk.h"
#include "rooms/robotics/RoboticsBody.h"
#include "rooms/rocketroom/RocketRoomComputerDesk.h"
#include "rooms/rocketroom/RocketRoomSat.h"
#include "rooms/rocketroom/RocketRoomSatStation.h"
#include "screens/inventory/Inventory.h"
#include "services/save/SaveJson.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using FullInventoryRig = vantrel::testing::RoomPlayRig;

// The game store as text: a copy that later writes cannot reach.
std::string snapshot(const SaveValue& store) {
    // If encoding fails, the error text takes the place of the snapshot.
    std::string error;
    return SaveJson::encode(store, error).value_or(error);
}

// The room class and the picture member are template arguments, so each instantiation is a plain
// function with the same signature and fits the table's function pointer column. A room of another
// class gives null, which the row's ASSERT_NE catches before the picture is used.
template <class R, std::shared_ptr<Image> R::*picture>
Image* shownBy(Room& room) {
    auto* typed = dynamic_cast<R*>(&room);
    return typed ? (typed->*picture).get() : nullptr;
}

} // namespace

// Every slot taken: a touch on an item that a room hands over leaves everything as it was (the item
// not carried, the store unchanged, the item still shown in the room); with one slot free the same
// touch takes it (carried, recorded, no longer shown).
TEST_F(FullInventoryRig, AFullInventoryLeavesEachPickUpInItsRoom) {
    const struct {
        std::string_view room;
        const char* records; // the saved records to start from
        Point at;
        Item item;
        const char* key;   // the room's key that records the pick-up
        const char* value; // and its value
        Image* (*shown)(Room&);
        // An item that must be armed before the touch; the default lets the other rows leave it
        // out.
        std::optional<Item> armed = std::nullopt;
    } pickUps[] = {
        {room::RocketRoomSatStation, "{}", {480, 380}, Item::Drill, "DrillPickedUp", "Yes",
         shownBy<RocketRoomSatStation, &RocketRoomSatStation::drill>},
        {room::RocketRoomComputerDesk, R"({"RocketRoomComputerDesk": {"HDD": "Out"}})", {700, 250}, Item::HDD, "HDD",
         "No", shownBy<RocketRoomComputerDesk, &RocketRoomComputerDesk::hdd>},
        {room::RocketRoomComputerDesk, R"({"RocketRoomComputerDesk": {"Cube": "Attached"}})", {145, 225}, Item::Cube,
         "Cube", "PickedUp", shownBy<RocketRoomComputerDesk, &RocketRoomComputerDesk::cube>},
        {room::RocketRoomComputerDesk, R"({"RocketRoomComputerDesk": {"CubeDamage": "Attached"}})", {145, 225},
         Item::CubeDamage, "CubeDamage", "PickedUp", shownBy<RocketRoomComputerDesk, &RocketRoomComputerDesk::cube>},
        {room::LabDesk, R"({"LabDesk": {"TubeAttached": "Yes", "TubeFull": "Yes"}, "LabHexPuzzle": {"Solved": "Yes"}})",
         {480, 200}, Item::TubeBlue, "TubePickedUp", "Yes", shownBy<LabDesk, &LabDesk::tube_full>},
        {room::RoboticsBody,
         R"({"RoboticsBody": {"Chest": "Open", "ChestHole": "Open", "PowerSupply": "Attached"}})", {440, 150},
         Item::PowerSupply, "PowerSupply", "Nope", shownBy<RoboticsBody, &RoboticsBody::power_supply>},
        {room::GreenHouseTable, R"({"GreenHouseTable": {"Syringe": "Attached"}})", {680, 220}, Item::Syringe,
         "Syringe", "PickedUp", shownBy<GreenHouseTable, &GreenHouseTable::syringe>},
        {room::GreenHouseTable,
         R"({"GreenHouseTable": {"Syringe": "Attached", "SyringeFull": "Yes"},
             "GreenHouseMicroscope": {"Solved": "Yes"}})",
         {680, 220}, Item::SyringeFull, "SyringeFull", "PickedUp",
         shownBy<GreenHouseTable, &GreenHouseTable::syringeFull>},
        // Last: the tongs go with the stone.
        {room::RocketRoomSat, R"({"RocketRoomSat": {"CoverRemoved": "Yes"}})", {240, 250}, Item::Orb, "OrbPickedUp",
         "Yes", shownBy<RocketRoomSat, &RocketRoomSat::ball>, Item::LabTongs},
    };

    // The item returned here is the one given up to free a slot and added back at the end of each
    // row.
    const Item last = carryFull({Item::LabTongs}, {Item::Drill, Item::HDD, Item::Cube, Item::CubeDamage,
                                                   Item::TubeBlue, Item::PowerSupply, Item::Syringe, Item::SyringeFull,
                                                   Item::Orb});
    resumeIn(room::RocketRoomSatStation);
    eachRow(pickUps, [&](const auto& pickUp) {
        SCOPED_TRACE(std::string(pickUp.room) + ": " + std::string(itemInfo(pickUp.item).name));
        // The records go in before the room is entered, so that it is built with the item on
        // offer.
        seed(pickUp.records);
        enter(pickUp.room);
        untilBuilt();
        // A failed ASSERT returns from this lambda alone and skips the rest of the row, including
        // the refill at its end.
        ASSERT_EQ(currentName(), pickUp.room);
        // This raw pointer does not keep the picture alive; it is used for this row's checks and
        // fetched anew after the next room is entered.
        Image* shown = pickUp.shown(*current());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->alpha(), 1);
        if (pickUp.armed) arm(*pickUp.armed);
        // Taken after entering and arming, so that anything those steps write is already in the
        // text and a difference can come only from the tap.
        const std::string before = snapshot(store());

        tap(pickUp.at);
        EXPECT_EQ(inventory().item(pickUp.item), nullptr);
        EXPECT_EQ(snapshot(store()), before);
        EXPECT_EQ(shown->alpha(), 1);

        inventory().removeItemFromInventory(last);
        if (pickUp.armed) arm(*pickUp.armed);
        tap(pickUp.at);
        EXPECT_NE(inventory().item(pickUp.item), nullptr);
        // The value differs by room: the HDD row starts from "Out" and must end at "No", while the
        // Cube row goes from "Attached" to "PickedUp".
        EXPECT_EQ(record(pickUp.room).get(pickUp.key), SaveValue(pickUp.value));
        EXPECT_EQ(shown->alpha(), 0);

        // Full again for the next one.
        putAway();
        // The picked item leaves before the spare one returns, because the inventory has no slot
        // for both.
        inventory().removeItemFromInventory(pickUp.item);
        inventory().AddItemToInventory(last);
        putAway();
    });
}
