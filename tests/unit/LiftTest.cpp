#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/officeback/BuildingOfficeBack.h"
#include "rooms/officeback/Lift.h"
#include "rooms/officeback/LiftElevator.h"
#include "rooms/kit/SinglePictureCloseUp.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;

namespace {

// Stage points of the landing and of the cage.
constexpr Point kButton = {222, 155}, kHandler = {100, 320}, kCrowbar = {420, 430}, kWall = {80, 160};
constexpr Point kGears = {500, 30}, kBeams = {300, 200}, kCables = {720, 200}, kVoid = {520, 200};
constexpr Point kHole = {520, 340}, kDoor = {520, 250}, kDoorOpen = {480, 250}, kEntrance = {540, 250};
constexpr Point kGate = {300, 250}, kExit = {80, 250}, kDown = {590, 340}, kUp = {580, 230};
constexpr Point kBack = {740, 40};

struct LiftRig : vantrel::testing::RoomPlayRig {
    LiftRig() : RoomPlayRig({room::Containment}) {}
    Lift* landing() const { return current<Lift>(); }
    LiftElevator* cage() const { return current<LiftElevator>(); }
    SaveValue landingRecord() const { return record("Lift"); }
    SaveValue cageRecord() const { return record("LiftElevator"); }
};

} // namespace

// The landing: lines (the hole's cycle is its own), the cage called up 1 s after the press and sent
// down again at once with touches waiting meanwhile, the door (refusing the button while open), the
// two items, the wall close-up; the entrance leads into the cage, whose exit at the top leads back,
// and the back button to the back office.
TEST_F(LiftRig, TheLandingCallsTheCage) {
    seed(R"({"CurrentRoomClass": "Lift"})");
    startPlay();
    Lift* room = landing();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->elevator_mc->alpha(), 1);
    EXPECT_EQ(room->elevatorClose_mc->alpha(), 0);
    EXPECT_EQ(room->door->alpha(), 0);

    const std::pair<Point, const char*> lines[] = {
        {kGears, "The elevator's gear-box."},
        {kBeams, "Large steel beams form supports for elevator shaft."},
        {kCables, "Cables of woven metal hold distribute tension and provide support to the stucture.."},
        {kVoid, "This is the top of an elevator shaft."},
        {kHole, "I should be careful... elevator shaft goes deep underground..."},
        {kEntrance, "This is the top of an elevator shaft."},
        {kHole, "I can't see much toward the bottom of the elevator shaft; the light becomes too dim..."},
        {kHole, "Whooaa.... careful... I almost slipped."},
        {kHole, "I should be careful... elevator shaft goes deep underground..."},
    };
    for (const auto& [at, expected] : lines) {
        tap(at);
        EXPECT_EQ(line(), expected) << at.x << "," << at.y;
    }
    EXPECT_TRUE(landingRecord().isNull());

    tap(kButton); // over the beams too: the button wins
    EXPECT_TRUE(sfxPlaying("BigElevator"));
    EXPECT_EQ(landingRecord().get("ElevatorUp"), SaveValue("Yes"));
    EXPECT_TRUE(room->Animating);
    tap(kDoor);
    EXPECT_FALSE(room->DoorOpen) << "touches wait while the cage moves";
    run(Lift::RISE_DELAY_SECONDS - 0.1);
    EXPECT_FALSE(room->elevator_mc->isPlaying());
    run(0.15);
    EXPECT_TRUE(room->elevator_mc->isPlaying());
    run(1.1);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->elevator_mc->alpha(), 0);
    EXPECT_EQ(room->elevatorClose_mc->alpha(), 1);
    EXPECT_EQ(room->elevatorClose_mc->currentFrame(), 0);

    tap(kHole); // the cage is up: the hole's place is the door's
    EXPECT_TRUE(room->DoorOpen);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyClose"));
    EXPECT_EQ(landingRecord().get("Door"), SaveValue("Open"));
    EXPECT_EQ(room->door->alpha(), 1);
    tap(kButton);
    EXPECT_EQ(line(), "The elevator won't go down if the door is open.");
    EXPECT_FALSE(sfxPlaying("BigElevator"));
    EXPECT_FALSE(room->Animating);
    tap(kDoorOpen);
    EXPECT_FALSE(room->DoorOpen);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyOpen"));
    EXPECT_EQ(landingRecord().get("Door"), SaveValue("Closed"));
    tap(kButton); // down at once
    EXPECT_EQ(landingRecord().get("ElevatorUp"), SaveValue("No"));
    EXPECT_TRUE(room->elevatorClose_mc->isPlaying());
    run(1.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->elevator_mc->alpha(), 1);
    tap(kButton);
    run(Lift::RISE_DELAY_SECONDS + 1.2);
    tap(kEntrance); // the shut door covers the entrance
    EXPECT_TRUE(room->DoorOpen);

    tap(kCrowbar);
    EXPECT_NE(inventory().item(Item::Crowbar), nullptr);
    EXPECT_EQ(landingRecord().get("Crowbar"), SaveValue("PickedUp"));
    EXPECT_EQ(room->crowbar->alpha(), 0);
    closeItemCloseUp();
    tap(kHandler);
    EXPECT_NE(inventory().item(Item::Handler), nullptr);
    EXPECT_EQ(landingRecord().get("Handler"), SaveValue("PickedUp"));
    closeItemCloseUp();
    tap(kCrowbar); // nothing more there
    EXPECT_FALSE(inventory().DetailLoaded);

    tap(kWall);
    arrive();
    EXPECT_NE(current<SinglePictureCloseUp>(), nullptr);
    EXPECT_EQ(notebookHolds("periodic_page_00"), 1);
    EXPECT_EQ(notebookHolds("periodic_page_01"), 1);
    hideLine();
    tap(kBack);
    arrive();
    room = landing();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->elevatorClose_mc->alpha(), 1);
    EXPECT_EQ(room->door->alpha(), 1);
    EXPECT_EQ(room->crowbar->alpha(), 0);
    tap(kEntrance);
    arrive();
    ASSERT_NE(cage(), nullptr);
    tap(kExit);
    arrive();
    ASSERT_NE(landing(), nullptr);
    hideLine();
    tap(kBack);
    arrive();
    EXPECT_NE(current<BuildingOfficeBack>(), nullptr);
}

// The cage: the buttons only thunk with the gate open, or towards where the cage already is; the
// shut gate covers the exit; a trip is saved at the press and starts 0.5 s later; at the bottom the
// exit leads into the cave.
TEST_F(LiftRig, TheCageRidesDownToTheCave) {
    seed(R"({"CurrentRoomClass": "LiftElevator"})");
    startPlay();
    LiftElevator* room = cage();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(shows(*room->gate, "gate_open"));
    EXPECT_EQ(room->bg_mc->alpha(), 1);
    EXPECT_EQ(room->bg_down_mc->alpha(), 0);
    EXPECT_EQ(room->bg->width(), 800);
    EXPECT_EQ(room->bg_mc->width(), 430);

    for (Point button : {kDown, kUp}) {
        tap(button);
        EXPECT_TRUE(sfxPlaying("ThakOne"));
        EXPECT_FALSE(room->Animating);
        run(0.6);
    }
    EXPECT_TRUE(cageRecord().isNull());
    tap(kGate);
    EXPECT_FALSE(room->GateOpen);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyClose"));
    EXPECT_TRUE(shows(*room->gate, "gate_closed"));
    EXPECT_EQ(cageRecord().get("Gate"), SaveValue("Closed"));
    tap(kUp); // already at the top
    EXPECT_FALSE(room->Animating);
    tap(kExit); // the shut gate's place: it opens
    EXPECT_TRUE(room->GateOpen);
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyOpen"));
    EXPECT_EQ(cage(), room);
    tap(kGate);

    tap(kDown);
    EXPECT_TRUE(sfxPlaying("ThakOne"));
    EXPECT_TRUE(sfxPlaying("EnergyPulse"));
    EXPECT_EQ(cageRecord().get("ElevatorDown"), SaveValue("Yes"));
    EXPECT_TRUE(room->Animating);
    run(LiftElevator::TRIP_DELAY_SECONDS - 0.05);
    EXPECT_FALSE(room->bg_mc->isPlaying());
    EXPECT_FALSE(sfxPlaying("BigElevatorLong"));
    run(0.08);
    EXPECT_TRUE(room->bg_mc->isPlaying());
    EXPECT_TRUE(sfxPlaying("BigElevatorLong"));
    tap(kGate);
    EXPECT_FALSE(room->GateOpen) << "touches wait while the cage moves";
    run(1);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->bg_mc->alpha(), 0);
    EXPECT_EQ(room->bg_down_mc->alpha(), 1);

    tap(kUp); // and back up
    EXPECT_EQ(cageRecord().get("ElevatorDown"), SaveValue("No"));
    run(LiftElevator::TRIP_DELAY_SECONDS + 1);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->bg_mc->alpha(), 1);
    tap(kDown);
    run(LiftElevator::TRIP_DELAY_SECONDS + 1);
    tap(kDown); // at the bottom already
    EXPECT_FALSE(room->Animating);

    tap(kGate);
    tap(kExit);
    arrive();
    EXPECT_EQ(currentName(), room::Containment);
    EXPECT_EQ(cageRecord().get("ElevatorDown"), SaveValue("Yes"));
    EXPECT_EQ(cageRecord().get("Gate"), SaveValue("Open"));
}
