#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "rooms/exterior/ExteriorFireEscapeUpper.h"
#include "rooms/genetics/GeneticsRoom.h"
#include "rooms/genetics/GeneticsRoomBox.h"
#include "rooms/genetics/GeneticsRoomDesk.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using Pictured = std::shared_ptr<Image> GeneticsRoom::*;

// The pictures over the background, in the order of the `shown` strings below.
constexpr Pictured kPictures[] = {
    &GeneticsRoom::door,           &GeneticsRoom::box_door_open,     &GeneticsRoom::box_hand,
    &GeneticsRoom::box_door_closed, &GeneticsRoom::table_cup,        &GeneticsRoom::table_door_open,
    &GeneticsRoom::table_door_closed, &GeneticsRoom::table_slot,     &GeneticsRoom::table_stone,
    &GeneticsRoom::table_tube,     &GeneticsRoom::micro_bottle_t,    &GeneticsRoom::micro_bottle_c,
    &GeneticsRoom::micro_bottle_a, &GeneticsRoom::micro_bottle_g,    &GeneticsRoom::micro_test_tube,
    &GeneticsRoom::micro_dna,      &GeneticsRoom::micro_hose,
};

constexpr Point kDoor{690, 240}, kBox{400, 190}, kDesk{520, 290}, kMachine{200, 240}, kCeiling{400, 50};
// Where the ceiling overlaps the box's top edge: the box answers.
constexpr Point kBoxUnderCeiling{440, 122};
// The upper fire escape's doorway.
constexpr Point kDoorway{340, 200};

struct GeneticsRoomRig : vantrel::testing::GeneticsRig {
    GeneticsRoom* wing() const { return current<GeneticsRoom>(); }
};

} // namespace

// The wing drawn from the records of the box, the desk, the spin wheel and the machine (exact
// strings: "yes" is not "Yes"), on visits with a track playing, which write and start nothing.
TEST_F(GeneticsRoomRig, RecordsDrawTheMachinesTheDeskAndTheBox) {
    struct Case {
        const char* records;
        // Per picture in kPictures' order: shown (1) or hidden (0); the box's, the desk's and the machine's.
        const char* shown;
        std::vector<std::pair<Pictured, const char*>> textures;
    };
    const Case cases[] = {
        {"{}", "1001 101011 1001100",
         {{&GeneticsRoom::box_door_closed, "box_door_closed"}, {&GeneticsRoom::micro_test_tube, "micro_test_tube_empty"}}},
        {R"({"GeneticsRoom": {"Door": "Open"}, "GeneticsRoomBox": {"HandGrown": "Yes", "Door": "Closed"}})",
         "0011 101011 1001100", {{&GeneticsRoom::box_door_closed, "box_door_closed_hand"}}},
        {R"({"GeneticsRoomBox": {"HandGrown": "Yes", "Door": "Open"}})", "1110 101011 1001100", {}},
        {R"({"GeneticsRoomBox": {"HandGrown": "Yes", "Hand": "PickedUp"}})", "1001 101011 1001100",
         {{&GeneticsRoom::box_door_closed, "box_door_closed"}}},
        {R"({"GeneticsRoomBox": {"HandGrown": "yes", "Door": "open"}})", "1001 101011 1001100", {}},
        {R"({"GeneticsRoomDesk": {"Tube": "PickedUp", "Stone": "PickedUp", "Lid": "Open", "Cup": "PickedUp"},
             "SpinWheel": {"TemplateAttached": "Yes"}})",
         "1001 010100 1001100", {}},
        {R"({"GeneticsRoomDesk": {"Lid": "Closed"}, "SpinWheel": {"Solved": "Yes"}})", "1001 101011 1001100", {}},
        {R"({"GeneticsRoomElectron": {"HoseAttached": "Yes", "TestTubeFilled": "Yes", "DNAAttached": "Yes",
             "WheelTurned": "Yes", "Bottle_a_Attached": "Yes", "lever_a": "Yes", "Bottle_c_Attached": "Yes",
             "lever_g": "Yes", "lever_t": "Yes"}})",
         "1001 101011 0110111",
         {{&GeneticsRoom::micro_test_tube, "micro_test_tube_full"}, {&GeneticsRoom::micro_dna, "micro_dna_empty"},
          {&GeneticsRoom::micro_bottle_a, "micro_bottle_a_empty"}, {&GeneticsRoom::micro_bottle_c, "micro_bottle_c_full"}}},
        {R"({"GeneticsRoomElectron": {"lever_a": "Yes", "lever_c": "Yes", "TestTubeFilled": "Yes",
             "TestTubePickedUp": "Yes", "WheelTurned": "Yes"}})",
         "1001 101011 1001000", {}},
    };
    openUnderMusic(room::GeneticsRoom);
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.records);
        for (const char* name : {"GeneticsRoom", "GeneticsRoomBox", "GeneticsRoomDesk", "SpinWheel", "GeneticsRoomElectron"})
            store().remove(name);
        seed(c.records);
        reenter();
        ASSERT_NE(wing(), nullptr);
        std::string shown(c.shown);
        std::erase(shown, ' ');
        ASSERT_EQ(shown.size(), std::size(kPictures));
        for (size_t i = 0; i < std::size(kPictures); ++i)
            EXPECT_EQ((wing()->*kPictures[i])->alpha(), shown[i] == '1' ? 1 : 0) << "picture " << i;
        for (const auto& [picture, texture] : c.textures) EXPECT_TRUE(shows(*(wing()->*picture), texture)) << texture;
    });
    EXPECT_TRUE(record(room::GeneticsRoom).isNull()) << "nothing written under a playing track";
    run(1);
    EXPECT_EQ(song(), "JamLoop");
}

// Visits in silence: the first saves {"FirstTime": "Yes"} and asks for DarkDance half a second after
// the room is built, the next adds "SecondTime" with WierdScifi, later ones start nothing. A record
// that the door wrote under music still gets the first track.
TEST_F(GeneticsRoomRig, TheFirstTwoVisitsInSilenceStartATrackEach) {
    ASSERT_FALSE(song());
    openTimed<GeneticsRoom>(room::GeneticsRoom);
    EXPECT_TRUE(recordIs(room::GeneticsRoom, R"({"FirstTime": "Yes"})"));
    runTo(0.45);
    EXPECT_FALSE(song());
    EXPECT_EQ(songWithin(1), "DarkDance");

    silence();
    reenterTimed<GeneticsRoom>(room::GeneticsRoom);
    EXPECT_TRUE(recordIs(room::GeneticsRoom, R"({"FirstTime": "Yes", "SecondTime": "Yes"})"));
    runTo(0.45);
    EXPECT_FALSE(song());
    EXPECT_EQ(songWithin(1), "WierdScifi");

    silence();
    reenter();
    EXPECT_FALSE(songWithin(1.5));
    EXPECT_TRUE(recordIs(room::GeneticsRoom, R"({"FirstTime": "Yes", "SecondTime": "Yes"})"));

    setRecord(room::GeneticsRoom, R"({"Door": "Open"})");
    reenter();
    EXPECT_TRUE(recordIs(room::GeneticsRoom, R"({"Door": "Open", "FirstTime": "Yes"})"));
    EXPECT_EQ(songWithin(1.5), "DarkDance");
    EXPECT_EQ(wing()->door->alpha(), 0);
}

// The ways out: the machine, the desk and the box cross-fade silently; the ceiling narrates (the box
// wins where the two overlap); the first touch on the exit door opens it for good and the next walks
// out onto the fire escape, which leads back in through it (the wing's hum replaces the city's);
// the back arrow goes to the lab behind a black-out.
TEST_F(GeneticsRoomRig, DoorOpensOnceThenLeadsOutAndTheCloseUpsOpen) {
    openUnderMusic(room::GeneticsRoom);
    const struct {
        Point at;
        std::string_view target;
    } walks[] = {
        {kMachine, room::GeneticsRoomElectron},
        {kDesk, room::GeneticsRoomDesk},
        {kBox, room::GeneticsRoomBox},
        {kBoxUnderCeiling, room::GeneticsRoomBox},
    };
    for (const auto& w : walks) {
        tap(w.at);
        EXPECT_FALSE(sfxPlaying("Powm"));
        EXPECT_EQ(walkEnds(), w.target) << w.at.x << "," << w.at.y;
        enter(room::GeneticsRoom);
        arrive();
    }
    EXPECT_EQ(sayAt(kCeiling.x, kCeiling.y), "Ventilation ducts cover the ceiling.");
    EXPECT_EQ(currentName(), room::GeneticsRoom);

    tap(kDoor);
    EXPECT_TRUE(sfxPlaying("HeavyMetalDoorOpen"));
    EXPECT_EQ(wing()->door->alpha(), 0);
    EXPECT_EQ(record(room::GeneticsRoom).get("Door"), SaveValue("Open"));
    EXPECT_EQ(currentName(), room::GeneticsRoom) << "the first touch only opens";
    tap(kDoor);
    ASSERT_EQ(walkEnds(), room::ExteriorFireEscapeUpper);
    EXPECT_EQ(current<ExteriorFireEscapeUpper>()->door_open->alpha(), 1);
    run(0.6);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("CityHum"));

    tap(kDoorway);
    ASSERT_EQ(walkEnds(), room::GeneticsRoom);
    EXPECT_EQ(wing()->door->alpha(), 0);
    run(0.6);
    EXPECT_FALSE(game->AmbientObj->soundManager->soundIsPlaying("CityHum"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("SpaceHumPower"));
    tap(kDoor);
    EXPECT_EQ(walkEnds(), room::ExteriorFireEscapeUpper) << "open from the start: the first touch walks out";

    enter(room::GeneticsRoom);
    arrive();
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    EXPECT_EQ(walkEnds(), room::Lab);
}
