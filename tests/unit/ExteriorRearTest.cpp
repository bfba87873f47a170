#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorFireEscape.h"
#include "rooms/exterior/ExteriorRear.h"
#include "rooms/kit/RoomNames.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Music.h"
#include "support/EachRow.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using YardRig = vantrel::testing::ExteriorRig;

// Points of the rear yard.
constexpr double STREET_X = 50, STREET_Y = 280;
constexpr double CABIN_DOOR_X = 360, CABIN_DOOR_Y = 300;
// Inside both the open cabin door and the cabin's opening.
constexpr double OPEN_DOOR_X = 392, OPEN_DOOR_Y = 340;
constexpr double CABIN_X = 365, CABIN_Y = 330;
constexpr double TRUNK_X = 150, TRUNK_Y = 320;
// Inside both the open rear doors and the way back to the street.
constexpr double OPEN_TRUNK_X = 80, OPEN_TRUNK_Y = 220;
constexpr double LADDER_X = 540, LADDER_Y = 160;
constexpr double DOOR_X = 430, DOOR_Y = 230;

} // namespace

// The yard draws what the other screens left, as their records say (only the exact values count),
// and its walks to the fire escape and the robotics room follow the ladder and that room's door. A
// first visit with no music playing starts the yard's own 0.5 s later.
TEST_F(YardRig, OtherScreensRecordsDrawTheYard) {
    openIn(room::ExteriorRear);
    EXPECT_EQ(record(room::ExteriorRear).get("FirstTime"), SaveValue("Yes"));
    run(0.4);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    for (int i = 0; i < 100 && !game->MusicObj->currentSong; ++i) step(16);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("ErrieAlley"));

    struct Case {
        const char* records;
        bool grateLifted, bioLidOff, leftLidOpen, rightLidOpen, ladder, robotics, rocket, trunkOpen, padlockCut,
            cabinOpen;
    };
    const Case cases[] = {
        {"{}", false, false, false, false, false, false, false, false, false, false},
        {R"({"ExteriorGrate": {"Grate": "Open"}})", true, false, false, false, false, false, false, false, false, false},
        {R"({"ExteriorGrate": {"Grate": "Closed"}})", false, false, false, false, false, false, false, false, false, false},
        {R"({"ExteriorRearDumpster": {"BioLid": "Off", "RightLid": "Open", "LeftLid": "Closed"}})", false, true, false,
         true, false, false, false, false, false, false},
        {R"({"ExteriorRearDumpster": {"BioLid": "On", "LeftLid": "Open"}})", false, false, true, false, false, false,
         false, false, false, false},
        {R"({"ExteriorFireEscape": {"LadderDown": "Yes"}})", false, false, false, false, true, false, false, false, false,
         false},
        {R"({"ExteriorFireEscape": {"LadderDown": "yes"}})", false, false, false, false, false, false, false, false,
         false, false},
        {R"({"RoboticsRoom": {"Door": "Open"}, "RocketRoom": {"Door": "Open"}})", false, false, false, false, false, true,
         true, false, false, false},
        {R"({"ExteriorRear": {"TrunkUnlocked": "Yes", "TrunkOpen": "No"}})", false, false, false, false, false, false,
         false, false, true, false},
        {R"({"ExteriorRear": {"TrunkUnlocked": "Yes", "TrunkOpen": "Yes"}})", false, false, false, false, false, false,
         false, true, true, false},
        {R"({"ExteriorRear": {"TrunkOpen": "Yes", "CarFrontDoor": "Open"}})", false, false, false, false, false, false,
         false, false, false, false},
        {R"({"ExteriorRear": {"CarFrontUnlocked": "Yes", "CarFrontDoor": "Open"}})", false, false, false, false, false,
         false, false, false, false, true},
    };
    const char* others[] = {"ExteriorGrate", "ExteriorRearDumpster", "ExteriorFireEscape", "RoboticsRoom", "RocketRoom"};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.records);
        for (const char* name : others) store().remove(name);
        store().set("ExteriorRear", vantrel::testing::saveValueFromJson(R"({"FirstTime": "Yes"})"));
        const SaveValue records = vantrel::testing::saveValueFromJson(c.records);
        for (const auto& [name, value] : records.entries()) store().set(name, value);
        auto yard = buildAside<ExteriorRear>(room::ExteriorRear);
        ASSERT_NE(yard, nullptr);
        EXPECT_TRUE(shows(*yard->grate, c.grateLifted ? "grate_grate_off" : "grate_grate_on"));
        EXPECT_EQ(yard->grate->x(), c.grateLifted ? 379 : 434);
        EXPECT_EQ(yard->bin_lid->alpha(), c.bioLidOff ? 0 : 1);
        EXPECT_EQ(yard->bin_lid_off->alpha(), c.bioLidOff ? 1 : 0);
        EXPECT_EQ(yard->garbage_left_off->alpha(), c.leftLidOpen ? 1 : 0);
        EXPECT_EQ(yard->garbage_left->alpha(), c.leftLidOpen ? 0 : 1);
        EXPECT_EQ(yard->garbage_right_off->alpha(), c.rightLidOpen ? 1 : 0);
        EXPECT_EQ(yard->garbage_right->alpha(), c.rightLidOpen ? 0 : 1);
        EXPECT_EQ(yard->ladder->alpha(), c.ladder ? 1 : 0);
        EXPECT_EQ(yard->LadderDown, c.ladder);
        EXPECT_EQ(yard->lower_door_open->alpha(), c.robotics ? 1 : 0);
        EXPECT_EQ(yard->lower_door->alpha(), c.robotics ? 0 : 1);
        EXPECT_EQ(yard->RoboticsDoorOpen, c.robotics);
        EXPECT_EQ(yard->upper_door_open->alpha(), c.rocket ? 1 : 0);
        EXPECT_EQ(yard->van_rear_door_open->alpha(), c.trunkOpen ? 1 : 0);
        EXPECT_EQ(yard->van_rear_door_closed->alpha(), c.trunkOpen ? 0 : 1);
        EXPECT_TRUE(shows(*yard->van_rear_door_closed, c.padlockCut ? "van_rear_unlocked" : "van_rear_closed"));
        EXPECT_EQ(yard->van_door->alpha(), c.cabinOpen ? 1 : 0);
        dropAside(yard);
    });

    // The live yard was built with no ladder and a shut door: they answer, and nobody walks.
    untilFadedIn();
    tap(LADDER_X, LADDER_Y);
    EXPECT_EQ(line(), "The ladder to the fire escape is pulled up. I can't reach it.");
    tap(DOOR_X, DOOR_Y);
    EXPECT_EQ(line(), "The door is locked.");
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    EXPECT_EQ(play->Loaded.get(), current<ExteriorRear>());

    // With the ladder down and the door open, a new visit climbs up, comes down the ladder and
    // walks in through the door.
    store().set("ExteriorFireEscape", vantrel::testing::saveValueFromJson(R"({"LadderDown": "Yes"})"));
    store().set("RoboticsRoom", vantrel::testing::saveValueFromJson(R"({"Door": "Open"})"));
    tap(STREET_X, STREET_Y);
    ASSERT_EQ(arrive(), "Exterior");
    run(0.3);
    tap(720, 320);
    ASSERT_EQ(arrive(), "ExteriorRear");
    tap(LADDER_X, LADDER_Y);
    EXPECT_TRUE(sfxPlaying("Ladder"));
    ASSERT_EQ(arrive(), "ExteriorFireEscape");
    tap(640, 380); // the lowered ladder
    ASSERT_EQ(arrive(), "ExteriorRear");
    tap(DOOR_X, DOOR_Y);
    EXPECT_EQ(arrive(), room::RoboticsRoom);
    EXPECT_FALSE(inStandIn()) << "the robotics room is built";
}

// The van: the cabin door answers the wrong item (the third time with the alarm), opens with the
// car keys (kept) and then opens and closes without them, every change saved; its opening walks
// into the cabin. The bolt cutters cut the padlock (used up) and open the rear doors, which then
// open and close and, open, cover the way back to the street.
TEST_F(YardRig, TheVanOpensWithItsKeysAndTheCutters) {
    keepSavesOnDisk();
    resumeIn(room::ExteriorRear, R"({"ExteriorRear": {"FirstTime": "Yes"}})");
    auto* yard = current<ExteriorRear>();
    ASSERT_NE(yard, nullptr);
    tap(270, 280); // the van (counter 0)
    EXPECT_EQ(line(), "'Vantrel'... must be the name of the company that owns the facility.");
    tap(CABIN_DOOR_X, CABIN_DOOR_Y);
    EXPECT_TRUE(sfxPlaying("CarLocked"));
    EXPECT_EQ(line(), "It's dark inside the car, I cannot see much through the window...");
    EXPECT_FALSE(sfxPlaying("CarAlarm"));
    tap(CABIN_DOOR_X, CABIN_DOOR_Y);
    EXPECT_EQ(line(), "Oops!");
    EXPECT_TRUE(sfxPlaying("CarAlarm"));
    tap(TRUNK_X, TRUNK_Y);
    EXPECT_EQ(line(), "The rear of van is padlocked shut.");
    EXPECT_TRUE(sfxPlaying("LockedDoorTwo"));
    EXPECT_FALSE(record(room::ExteriorRear).has("CarFrontUnlocked"));

    give(Item::CarKeys);
    tap(CABIN_DOOR_X, CABIN_DOOR_Y);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(record(room::ExteriorRear).get("CarFrontUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ExteriorRear).get("CarFrontDoor"), SaveValue("Open"));
    EXPECT_NE(inventory().item(Item::CarKeys), nullptr) << "the keys stay for the ignition";
    EXPECT_EQ(yard->van_door->alpha(), 1);
    tap(OPEN_DOOR_X, OPEN_DOOR_Y); // the open door comes before the opening: it closes
    EXPECT_FALSE(yard->CarDoorOpen);
    EXPECT_EQ(onDisk(room::ExteriorRear).get("CarFrontDoor"), SaveValue("Closed")) << "saved at once";
    EXPECT_EQ(yard->van_door->alpha(), 0);
    tap(CABIN_X, CABIN_Y); // closed: the door, not the opening
    EXPECT_TRUE(yard->CarDoorOpen);
    EXPECT_EQ(onDisk(room::ExteriorRear).get("CarFrontDoor"), SaveValue("Open"));

    give(Item::BoltCutters);
    tap(TRUNK_X, TRUNK_Y);
    EXPECT_EQ(record(room::ExteriorRear).get("TrunkUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ExteriorRear).get("TrunkOpen"), SaveValue("Yes"));
    EXPECT_EQ(inventory().item(Item::BoltCutters), nullptr) << "the cutters are used up";
    EXPECT_EQ(yard->van_rear_door_open->alpha(), 1);
    tap(OPEN_TRUNK_X, OPEN_TRUNK_Y); // the open rear doors come before the street
    EXPECT_EQ(record(room::ExteriorRear).get("TrunkOpen"), SaveValue("No"));
    EXPECT_TRUE(shows(*yard->van_rear_door_closed, "van_rear_unlocked"));
    EXPECT_EQ(yard->van_rear_door_closed->alpha(), 1);
    tap(TRUNK_X, TRUNK_Y);
    EXPECT_EQ(record(room::ExteriorRear).get("TrunkOpen"), SaveValue("Yes"));
    tap(CABIN_X, CABIN_Y);
    EXPECT_EQ(arrive(), "ExteriorCarFront");
}
