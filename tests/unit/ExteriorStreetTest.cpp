#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/Game.h"
#include "rooms/exterior/Exterior.h"
#include "rooms/kit/RoomNames.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Music.h"
#include "support/EachRow.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using StreetRig = vantrel::testing::ExteriorRig;

constexpr double ENTRANCE_X = 450, ENTRANCE_Y = 300;

} // namespace

// A new game's street: "FirstTime" at once and the music 1.5 s later; the sign sparks as a burst
// begins; the look-at lines and the locked doors share one counter; the armed key card is used up
// and opens the doors (no touch until they are open), which close by themselves after 4 s; from
// then on they open without a card, and a tap while they stand open walks into the lobby.
TEST_F(StreetRig, TheKeyCardOpensTheDoorsForGood) {
    openIn(room::Exterior);
    auto* street = current<Exterior>();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(record(room::Exterior).get("FirstTime"), SaveValue("Yes"));
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("ExteriorObj"));
    EXPECT_EQ(street->rear_car_lid->alpha(), 0) << "no record of the van: its lid is shut";
    run(1.4);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    for (int i = 0; i < 100 && !game->MusicObj->currentSong; ++i) step(16);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("CharmsSoft"));

    // The sign: 18 frames, the sparks where a burst begins.
    ASSERT_EQ(street->marquee_mc->numFrames(), 18);
    street->marquee_mc->setCurrentFrame(1);
    EXPECT_FALSE(sfxPlaying("SparksThree"));
    street->marquee_mc->advanceTime(2.01);
    EXPECT_EQ(street->marquee_mc->currentFrame(), 2);
    EXPECT_TRUE(sfxPlaying("SparksThree"));

    struct Look {
        double x, y;
        const char* line;
    };
    const Look looks[] = {
        {300, 215, "Small insects clamor around the light."},
        {ENTRANCE_X, ENTRANCE_Y, "There is a vertical slot to the left of the door. I believe it is for a key card."},
        {400, 370, "The steps are wet and slick. I should be careful."},
        {250, 170, "The large glass windows are thick, perhaps even bullet-proof."},
        {545, 250, "Small insects clamor around the light."},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.line);
        tap(look.x, look.y);
        EXPECT_EQ(line(), look.line);
    }
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessDenied"));
    EXPECT_FALSE(street->DoorUnlocked);

    give(Item::KeyCard);
    tap(ENTRANCE_X, ENTRANCE_Y);
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessGranted"));
    EXPECT_TRUE(sfxPlaying("SlidingDoor"));
    EXPECT_EQ(inventory().item(Item::KeyCard), nullptr) << "the card is used up";
    EXPECT_EQ(record(room::Exterior).get("DoorUnlocked"), SaveValue("Yes"));
    EXPECT_TRUE(street->Animating);
    run(0.15);
    const std::string before = line();
    tap(300, 215); // no touch while the doors slide
    EXPECT_EQ(line(), before);
    run(0.1);
    EXPECT_FALSE(street->Animating);
    EXPECT_EQ(street->door_mc->alpha(), 0) << "open: the background shows through";
    EXPECT_TRUE(street->DoorOpen);

    run(4); // nobody walks in: the doors close again
    EXPECT_TRUE(street->Animating);
    EXPECT_EQ(street->door_close_mc->alpha(), 1);
    run(0.3);
    EXPECT_FALSE(street->Animating);
    EXPECT_FALSE(street->DoorOpen);
    EXPECT_EQ(street->door_mc->alpha(), 1);
    EXPECT_EQ(street->door_close_mc->alpha(), 0);

    tap(ENTRANCE_X, ENTRANCE_Y); // unlocked: no card, no beep
    EXPECT_FALSE(sfxPlaying("DoorBeepsAccessGranted"));
    EXPECT_TRUE(street->DoorOpen);
    run(0.3);
    tap(ENTRANCE_X, ENTRANCE_Y);
    EXPECT_EQ(arrive(), room::Lobby);
    EXPECT_TRUE(inStandIn()) << "the lobby";
}

// Back from the lobby the doors stand open and "ComingFromLobby" is "No" at once; a tap before they
// close walks straight back in, and leaving so soon drops the street's pending music. The van's lid
// shows only with the rear doors unlocked and open; a build after the unlocking starts unlocked.
TEST_F(StreetRig, BackFromTheLobbyTheDoorsStandOpen) {
    openIn(room::Exterior, R"({"Exterior": {"DoorUnlocked": "Yes", "ComingFromLobby": "Yes"},
                               "ExteriorRear": {"TrunkUnlocked": "Yes", "TrunkOpen": "Yes"}})");
    auto* street = current<Exterior>();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(record(room::Exterior).get("ComingFromLobby"), SaveValue("No"));
    EXPECT_EQ(street->door_mc->alpha(), 0);
    EXPECT_EQ(street->door_close_mc->alpha(), 1);
    EXPECT_EQ(street->rear_car_lid->alpha(), 1);
    run(1.1); // play has faded in; the doors close 2 s after the build
    ASSERT_FALSE(game->BlackOutRect->parent());
    tap(ENTRANCE_X, ENTRANCE_Y);
    EXPECT_EQ(arrive(), room::Lobby);
    run(1.5);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value()) << "the music left with the street";

    struct Van {
        const char* record;
        double lid;
    };
    const Van vans[] = {{R"({"TrunkUnlocked": "Yes", "TrunkOpen": "Yes"})", 1},
                        {R"({"TrunkUnlocked": "Yes", "TrunkOpen": "No"})", 0},
                        {R"({"TrunkOpen": "Yes"})", 0},
                        {R"({"TrunkUnlocked": "yes", "TrunkOpen": "Yes"})", 0}};
    eachRow(vans, [&](const Van& van) {
        SCOPED_TRACE(van.record);
        store().set("ExteriorRear", vantrel::testing::saveValueFromJson(van.record));
        auto aside = buildAside<Exterior>(room::Exterior);
        ASSERT_NE(aside, nullptr);
        EXPECT_EQ(aside->rear_car_lid->alpha(), van.lid);
        EXPECT_TRUE(aside->DoorUnlocked);
        EXPECT_FALSE(aside->DoorOpen);
        EXPECT_EQ(aside->door_mc->alpha(), 1);
        dropAside(aside);
    });
}
