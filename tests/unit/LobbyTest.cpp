#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lobby/Lobby.h"
#include "rooms/lobby/LobbyComputer.h"
#include "rooms/lobby/LobbyCounter.h"
#include "rooms/lobby/LobbyDesk.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

// Play on the building's rooms, with doubles for the rooms the lobby walks to that are not built.
struct LobbyRig : vantrel::testing::RoomPlayRig {
    LobbyRig() : RoomPlayRig({room::Exterior, room::SecondFloorHall, room::Elevator, room::BuildingOffice}) {}

    // Walks with a cross-fade take 1.5 s.
    void walked() { run(1.6); }
    bool musicIs(const char* track) const { return game->MusicObj->currentSong == track; }
    bool waitForMusic(const char* track) {
        for (int i = 0; i < 300 && !musicIs(track); ++i) step(16);
        return musicIs(track);
    }
};

// Play on the building's rooms alone: walks to rooms not built are refused.
using BuildingRig = vantrel::testing::RoomPlayRig;

// The hall's elevator doors stand open for `before` seconds more, close within `after` seconds
// with their sound, and stand closed 0.3 s later.
void doorsClose(LobbyRig& rig, Lobby& hall, double before, double after) {
    rig.run(before);
    EXPECT_FALSE(rig.sfxPlaying("ElevatorClose"));
    EXPECT_FALSE(hall.Animating);
    rig.run(after);
    EXPECT_TRUE(rig.sfxPlaying("ElevatorClose"));
    EXPECT_TRUE(hall.Animating);
    EXPECT_FALSE(hall.elevator.ElevatorOpen);
    rig.run(0.3);
    EXPECT_FALSE(hall.Animating);
    EXPECT_EQ(hall.elevator.elevator_mc->alpha(), 1);
    EXPECT_EQ(hall.elevator.elevator_close_mc->alpha(), 0);
}

// Points of the rooms.
constexpr double BACK_X = 745, BACK_Y = 30;

} // namespace

// ---- the hall -------------------------------------------------------------------------------------

// A first visit: the music starts once no track is current, the upstairs doors show as the hall
// upstairs left them, the look-at lines share one counter that a new visit restarts, the locked
// door and elevator answer with their sounds, and the back button tells the street and walks out.
TEST_F(LobbyRig, HallLooksLocksUpstairsDoorsAndTheWayOut) {
    openIn(room::Lobby, R"({"Exterior": {"Visited": "Yes"}})");
    auto* hall = current<Lobby>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(record("Lobby").get("FirstTime"), SaveValue("Yes"));
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("LobbyObj"));
    run(0.45);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    EXPECT_TRUE(waitForMusic("SoulSearch"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("BuildingHum"));
    EXPECT_TRUE(shows(*hall->secondFloor_door, "secondFloorHall_doorBothChains"));
    EXPECT_EQ(hall->secondFloor_door_knub->alpha(), 0);
    EXPECT_EQ(hall->elevator.elevator_mc->alpha(), 1);
    EXPECT_EQ(hall->office_door->alpha(), 1);
    run(1);

    struct Tap {
        double x, y;
        const char* line;
        const char* sound;
    };
    const Tap taps[] = {
        {300, 450, "The floor is made from a large tiles of dark slate stone.", nullptr},
        {190, 250, "\"Vantrel,\"... sounds friendly-ish.", nullptr}, // a fixed line leaves the counter
        {360, 230, "The logo resembles the sculpture outside.", nullptr},
        {60, 290, "The symbol is rendered in deep red.", "LockedTwo"},
        {550, 280, "The elevator doors won't open...", "DoorBeepsAccessDenied"},
        {200, 125, "Offices are on the next floor.", nullptr},
        {60, 290, "The handle won't budge; it is held forcefully in place.", "LockedTwo"},
    };
    for (const Tap& t : taps) {
        SCOPED_TRACE(t.line);
        tap(t.x, t.y);
        EXPECT_EQ(line(), t.line);
        if (t.sound) {
            EXPECT_TRUE(sfxPlaying(t.sound));
        }
    }
    EXPECT_FALSE(record("Lobby").has("OfficeDoor"));
    EXPECT_FALSE(hall->elevator.ElevatorOpen);

    // The upstairs doors, by the second-floor hall's record.
    struct Doors {
        const char* upstairs;
        const char* picture; // null: hidden
        double knob;
    };
    const Doors doors[] = {
        {R"({"door_left": "open", "door_right": "open"})", "secondFloorHall_doorBothChains", 0},
        {R"({"chains": "PickedUp", "door_left": "open", "door_right": "open"})", nullptr, 1},
        {R"({"chains": "PickedUp", "door_left": "open"})", "secondFloorHall_doorLeftOpen", 1},
        {R"({"chains": "PickedUp", "door_left": "Open", "door_right": "open"})", "secondFloorHall_doorRightOpen", 0},
        {R"({"chains": "PickedUp", "door_right": 1})", "secondFloorHall_doorBothClosed", 0},
    };
    eachRow(doors, [&](const Doors& d) {
        SCOPED_TRACE(d.upstairs);
        store().set("SecondFloorHall", saveValueFromJson(d.upstairs));
        auto upstairs = std::static_pointer_cast<Lobby>(rooms.make(room::Lobby, game->assets, *game));
        play->addChildAt(upstairs, 0);
        for (int i = 0; i < 100 && !upstairs->isBuilt(); ++i) step(16);
        ASSERT_TRUE(upstairs->isBuilt());
        if (d.picture) {
            EXPECT_TRUE(shows(*upstairs->secondFloor_door, d.picture));
            EXPECT_EQ(upstairs->secondFloor_door->alpha(), 1);
        } else {
            EXPECT_EQ(upstairs->secondFloor_door->alpha(), 0);
        }
        EXPECT_EQ(upstairs->secondFloor_door_knub->alpha(), d.knob);
        upstairs->removeFromParent(true);
    });
    store().set("CurrentRoomClass", "Lobby");

    // To the counter and back: a new hall starts its lines again.
    tap(300, 300);
    walked();
    ASSERT_EQ(currentName(), "LobbyCounter");
    hideLine();
    tap(BACK_X, BACK_Y);
    walked();
    ASSERT_EQ(currentName(), "Lobby");
    tap(300, 450);
    EXPECT_EQ(line(), "The floor is made from a large tiles of dark slate stone.");

    // Out to the street: its record learns where the player came from, keeping its other keys.
    hideLine();
    tap(BACK_X, BACK_Y);
    EXPECT_EQ(record("Exterior").get("ComingFromLobby"), SaveValue("Yes"));
    EXPECT_EQ(record("Exterior").get("Visited"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("Powm"));
    walked();
    EXPECT_EQ(currentName(), "Exterior");
}

// Unlocked by the console: arriving by the car the doors stand open and close at 1.25 s; the
// management door opens with a touch; the elevator opens at 0.25 s, closes by itself at 4.25 s, and
// stepping in tells the car where it is and cancels the closing, also while the hall fades out.
TEST_F(LobbyRig, HallElevatorAndManagementDoorOnceUnlocked) {
    openIn(room::Lobby, R"({"LobbyComputer": {"mgnt": "Yes", "elevator": "Yes"},
                           "Lobby": {"FirstTime": "Yes", "ComingFromElevator": "Yes"},
                           "ElevatorPanel": {"Floor": 3, "PrevFloor": "2", "Light": "on"},
                           "Elevator": {"Ride": 2}})");
    auto* hall = current<Lobby>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(record("Lobby").get("ComingFromElevator"), SaveValue("No"));
    EXPECT_EQ(hall->elevator.elevator_mc->alpha(), 0);
    EXPECT_EQ(hall->elevator.elevator_close_mc->alpha(), 1);
    doorsClose(*this, *hall, 1.2, 0.1);
    EXPECT_FALSE(musicIs("SoulSearch")) << "FirstTime was given before";

    // The management door: the first touch opens it, the next one would walk through.
    tap(60, 290);
    EXPECT_TRUE(sfxPlaying("Unlock"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(hall->office_door->alpha(), 0);
    EXPECT_EQ(record("Lobby").get("OfficeDoor"), SaveValue("open"));
    EXPECT_EQ(currentName(), "Lobby");

    // The elevator opens on the manual clock and closes by itself.
    tap(550, 280);
    EXPECT_TRUE(sfxPlaying("ElevatorOpen"));
    EXPECT_TRUE(hall->elevator.ElevatorOpen);
    EXPECT_TRUE(hall->Animating);
    run(0.2);
    EXPECT_TRUE(hall->Animating);
    tap(550, 280); // ignored while the doors move
    run(0.05);
    EXPECT_FALSE(hall->Animating);
    EXPECT_EQ(hall->elevator.elevator_mc->alpha(), 0);
    EXPECT_TRUE(hall->elevator.ElevatorOpen);
    doorsClose(*this, *hall, 3.9, 0.1);

    // Open again, wait 3 s and step in: the closing would be due while the hall fades out.
    tap(550, 280);
    run(3.3);
    std::weak_ptr<DisplayObject> left = play->Loaded;
    tap(550, 280);
    EXPECT_EQ(record("ElevatorPanel").get("Floor"), SaveValue(1));
    EXPECT_EQ(record("ElevatorPanel").get("PrevFloor"), SaveValue(1));
    EXPECT_EQ(record("ElevatorPanel").get("Light"), SaveValue("on"));
    EXPECT_EQ(record("Elevator").get("ComingFrom"), SaveValue("Yes"));
    EXPECT_EQ(record("Elevator").get("Ride"), SaveValue(2));
    run(1.2);
    ASSERT_FALSE(left.expired());
    EXPECT_TRUE(hall->elevator.ElevatorOpen) << "the closing was cancelled";
    EXPECT_FALSE(sfxPlaying("ElevatorClose"));
    run(0.4);
    EXPECT_TRUE(left.expired());
    EXPECT_EQ(currentName(), "Elevator");
}

// Just out of the car the doors stand open: a touch on them steps back in at once, on each hall the
// car serves, and the doors do not close behind it while the hall fades out.
TEST_F(LobbyRig, HallJustOutOfTheCarTakesATouchAsTheWayBackIn) {
    struct Case {
        std::string_view hall;
        Point doors;
        int floor;
    };
    const Case cases[] = {{room::Lobby, {550, 280}, 1}, {room::ThirdFloorHall, {710, 250}, 3}};
    resumeIn(room::LobbyCounter, R"({"LobbyComputer": {"elevator": "Yes"}, "Lobby": {"FirstTime": "Yes"},
                                    "ThirdFloorHall": {"FirstTime": "Yes"}})");
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(std::string(c.hall));
        setRecord(c.hall, R"({"FirstTime": "Yes", "ComingFromElevator": "Yes"})");
        setRecord(room::ElevatorPanel, "{}");
        enter(c.hall);
        untilBuilt();
        ASSERT_EQ(currentName(), c.hall);
        run(0.3);
        tap(c.doors);
        EXPECT_EQ(record(room::ElevatorPanel).get("Floor"), SaveValue(c.floor)) << "the touch steps in";
        run(1.2);
        EXPECT_FALSE(sfxPlaying("ElevatorClose")) << "the doors stay open behind";
        arrive();
        EXPECT_EQ(currentName(), "Elevator");
    });
}

// On the building's own rooms with the car taken out of them: stepping in is refused (logged), the
// hall stays, the car's records are not touched and the doors close 4 s after they opened.
TEST_F(BuildingRig, HallElevatorRefusedChangesNothingAndClosesOnTime) {
    rooms.add(room::Elevator, nullptr);
    ASSERT_FALSE(rooms.canLoad(room::Elevator));
    resumeIn(room::Lobby, R"({"LobbyComputer": {"elevator": "Yes"}, "Lobby": {"FirstTime": "Yes"}})");
    auto* hall = current<Lobby>();
    ASSERT_NE(hall, nullptr);
    tap(550, 280);
    run(0.3);
    ASSERT_TRUE(hall->elevator.ElevatorOpen);
    vantrel::testing::LogCapture log;
    tap(550, 280);
    EXPECT_TRUE(log.mentions("Lobby: no room 'Elevator' to walk to"));
    EXPECT_EQ(current(), hall);
    EXPECT_FALSE(hall->isLeaving());
    EXPECT_FALSE(store().has("ElevatorPanel"));
    EXPECT_FALSE(store().has("Elevator"));
    run(3.8);
    EXPECT_TRUE(hall->elevator.ElevatorOpen);
    run(0.2);
    EXPECT_TRUE(sfxPlaying("ElevatorClose"));
    EXPECT_FALSE(hall->elevator.ElevatorOpen);
    run(0.3);
    EXPECT_FALSE(hall->Animating);
}

// The back button of a hall still fading in is taken: the street learns at once where the player
// came from, and the walk out starts as the fade ends.
TEST_F(LobbyRig, HallBackDuringTheCrossFadeLeadsOutWhenItEnds) {
    resumeIn(room::LobbyCounter, R"({"Lobby": {"FirstTime": "Yes"}, "Exterior": {"Visited": "Yes"}})");
    tap(BACK_X, BACK_Y);
    untilBuilt();
    ASSERT_EQ(currentName(), "Lobby");
    ASSERT_TRUE(play->switchRunningOrWalkHeld());
    tap(BACK_X, BACK_Y);
    EXPECT_EQ(record("Exterior").get("ComingFromLobby"), SaveValue("Yes"));
    EXPECT_EQ(currentName(), "Lobby");
    arrive();
    EXPECT_EQ(currentName(), "Exterior");
}

// Hostile records: each value the hall reads past is logged once, with its record and key, however
// often the hall reads it; a record that is not one is logged too.
TEST_F(LobbyRig, HostileValuesAreLoggedOncePerKey) {
    vantrel::testing::LogCapture log;
    resumeIn(room::Lobby, R"({"LobbyComputer": {"elevator": 1, "mgnt": ["Yes"]},
                           "Lobby": {"FirstTime": "Yes", "OfficeDoor": true},
                           "SecondFloorHall": "chained"})");
    tap(300, 300);
    walked();
    ASSERT_EQ(currentName(), "LobbyCounter");
    tap(BACK_X, BACK_Y);
    walked();
    ASSERT_EQ(currentName(), "Lobby");
    for (const char* line : {"[Record] LobbyComputer \"elevator\" = 1 is read past",
                             "[Record] LobbyComputer \"mgnt\" = a list of 1 is read past",
                             "[Record] Lobby \"OfficeDoor\" = true is read past",
                             "[Record] SecondFloorHall is not a record"})
        EXPECT_EQ(log.count(line), 1) << line;
    EXPECT_EQ(log.count("[Record]"), 4);
}

// With the door open: a touch walks through behind a black-out (black at 0.5 s, lifted by the
// hall as it goes). A visit under music writes no first-visit key; leaving play at once after an
// arrival by the car takes the hall away before its doors would close.
TEST_F(LobbyRig, HallBlackOutToTheOfficeAndNothingAfterItHasGone) {
    openIn(room::Lobby, R"({"LobbyComputer": {"mgnt": "Yes"},
                           "Lobby": {"OfficeDoor": "open", "ComingFromElevator": "Yes"}})",
           [this] { game->MusicObj->currentSong = "DarkDance"; });
    std::weak_ptr<DisplayObject> arrived = play->Loaded;
    EXPECT_FALSE(record("Lobby").has("FirstTime"));
    play->FadeOut();
    run(1.2);
    EXPECT_TRUE(arrived.expired());
    EXPECT_FALSE(sfxPlaying("ElevatorClose"));
    run(0.3);
    EXPECT_FALSE(sfxPlaying("ElevatorClose"));

    resumeIn(room::Lobby);
    auto* hall = current<Lobby>();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->office_door->alpha(), 0);
    EXPECT_EQ(hall->elevator.elevator_close_mc->alpha(), 0) << "the arrival was used";
    tap(60, 290);
    run(0.45);
    EXPECT_GT(game->BlackOutRect->alpha(), 0.85);
    run(0.1);
    EXPECT_EQ(currentName(), "BuildingOffice");
    run(0.55);
    EXPECT_FALSE(game->BlackOutRect->parent()) << "the hall lifted the black";
}

// ---- the counter ----------------------------------------------------------------------------------

// The drawer opens and closes, the fuse is taken once and carried armed; the sign-in sheet opens
// over the counter (its lines by area, nothing else answers), the back button closes it, and a
// visit that finds it kept open shows it at once; the desk screen is lit by the desk's record.
TEST_F(LobbyRig, CounterDrawerFuseAndSignInSheet) {
    openIn(room::LobbyCounter, R"({"LobbyDesk": {"Screen": "on"}})");
    auto* counter = current<LobbyCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(record("LobbyCounter").get("FirstTime"), SaveValue("Yes"));
    EXPECT_TRUE(waitForMusic("MorGu"));
    EXPECT_EQ(counter->screen->alpha(), 1);
    EXPECT_EQ(counter->drawer->alpha(), 0);
    run(1);

    tap(170, 300); // the fuse's place, with the drawer closed: the drawer opens
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(record("LobbyCounter").get("Drawer"), SaveValue("Open"));
    EXPECT_EQ(counter->drawer->alpha(), 1);
    EXPECT_EQ(counter->fuse->alpha(), 1);
    tap(170, 300); // now the fuse
    EXPECT_EQ(record("LobbyCounter").get("Fuse"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::FuseGreen), nullptr);
    EXPECT_TRUE(inventory().isArmed(Item::FuseGreen));
    EXPECT_EQ(counter->fuse->alpha(), 0);
    run(0.6);
    tap(100, 150); // outside the fuse's close-up: it closes
    run(0.6);
    tap(240, 280); // the open drawer closes, and opens again: the fuse stays taken
    EXPECT_EQ(record("LobbyCounter").get("Drawer"), SaveValue("Closed"));
    EXPECT_EQ(counter->drawer->alpha(), 0);
    tap(170, 300);
    EXPECT_EQ(counter->fuse->alpha(), 0);
    const SaveValue carried = store().get("Inventory");
    tap(170, 300);
    EXPECT_EQ(store().get("Inventory"), carried);

    // The sign-in sheet.
    tap(700, 225);
    EXPECT_TRUE(counter->signIn.isOpen());
    EXPECT_TRUE(counter->Animating);
    EXPECT_EQ(record("LobbyCounter").get("Letter"), SaveValue("open"));
    run(0.55);
    EXPECT_FALSE(counter->Animating);
    EXPECT_TRUE(shows(*counter->signIn.pagePicture(), "SignIn_Page_00"));
    const struct {
        double x, y;
        const char* line;
    } sheet[] = {
        {300, 300, "It's a list of the people who came into the building today."},
        {300, 195, "Looks like some one hasn't signed out today."},
        {300, 60, "The Vantrel Corporation's official sign-in sheet for the building."},
        {740, 230, "The Vantrel Corporation's official sign-in sheet for the building."}, // the book: nothing
        {20, 180, "The Vantrel Corporation's official sign-in sheet for the building."},  // the binders: nothing
    };
    for (const auto& s : sheet) {
        SCOPED_TRACE(s.line);
        if (s.y < 120) hideLine();
        tap(s.x, s.y);
        EXPECT_EQ(line(), s.line);
    }
    hideLine();
    tap(BACK_X, BACK_Y); // closes the sheet, not the counter
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(record("LobbyCounter").get("Letter"), SaveValue("closed"));
    run(0.55);
    EXPECT_FALSE(counter->signIn.isOpen());
    EXPECT_EQ(currentName(), "LobbyCounter");

    // To the desk and back, the sheet kept open meanwhile: it shows at once.
    tap(500, 200);
    walked();
    ASSERT_EQ(currentName(), "LobbyDesk");
    record("LobbyCounter").set("Letter", "open");
    tap(BACK_X, BACK_Y);
    walked();
    counter = current<LobbyCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->signIn.isOpen());
    EXPECT_EQ(counter->signIn.layer()->alpha(), 1);
    EXPECT_FALSE(counter->Animating);
    EXPECT_EQ(counter->drawer->alpha(), 1); // left open, the fuse taken
    EXPECT_EQ(counter->fuse->alpha(), 0);
    tap(BACK_X, BACK_Y);
    run(0.55);
    EXPECT_FALSE(counter->signIn.isOpen());
    EXPECT_EQ(currentName(), "LobbyCounter");
}

// ---- the desk -------------------------------------------------------------------------------------

// The computer boots once in 2 s, then leads to the console; the phone fades in silently, then its
// tone starts and its wave fades in; the handset answers, the headset or the back button put it
// down and the tone stops at once; the menu button leaves no tone either, and a game resumed with
// the phone up plays the tone at once.
TEST_F(LobbyRig, DeskComputerAndPhone) {
    resumeIn(room::LobbyDesk);
    auto* desk = current<LobbyDesk>();
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->screen->alpha(), 0);
    EXPECT_FALSE(record("LobbyDesk").isMap());

    tap(500, 250);
    EXPECT_TRUE(sfxPlaying("BootUp"));
    EXPECT_EQ(record("LobbyDesk").get("Screen"), SaveValue("on"));
    EXPECT_TRUE(desk->Animating);
    run(1.9);
    EXPECT_TRUE(desk->Animating);
    EXPECT_TRUE(shows(*desk->screen, "screen_blue"));
    run(0.15);
    EXPECT_FALSE(desk->Animating);
    EXPECT_TRUE(shows(*desk->screen, "screen"));
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));

    // The look-ats share one counter.
    tap(130, 370);
    EXPECT_EQ(line(), "The chair is made from a faux leather.");
    tap(100, 150);
    EXPECT_EQ(line(), "The lamp has an odd design.");
    tap(650, 400);
    EXPECT_EQ(line(), "Whomever works here must enjoy coffee from time to time.");

    // The phone.
    tap(250, 220);
    EXPECT_TRUE(sfxPlaying("PhonePickUp"));
    EXPECT_TRUE(desk->Animating);
    EXPECT_EQ(record("LobbyDesk").get("Phone"), SaveValue("open"));
    EXPECT_EQ(store().get("NoteBook").get("NotesArray").at(0), SaveValue("morse_one"));
    run(0.45);
    EXPECT_FALSE(sfxPlaying("MorseOne"));
    run(0.1);
    EXPECT_TRUE(sfxPlaying("MorseOne"));
    EXPECT_TRUE(desk->Animating);
    run(0.9);
    EXPECT_TRUE(desk->Animating);
    run(0.1);
    EXPECT_FALSE(desk->Animating);
    EXPECT_EQ(desk->openPhone.wavePicture()->alpha(), 1);
    EXPECT_TRUE(shows(*desk->openPhone.pagePicture(), "openPhone"));
    hideLine();
    tap(200, 100); // the top of the handset, inside both outlines
    EXPECT_EQ(line(), "Repeating tones are beeping continuously out of the phone");
    hideLine();
    tap(180, 20); // the lamp, outside both outlines: nothing answers
    EXPECT_EQ(line(), "Repeating tones are beeping continuously out of the phone");
    EXPECT_TRUE(desk->openPhone.isOpen());
    tap(200, 400); // the headset puts the phone down
    EXPECT_FALSE(sfxPlaying("MorseOne"));
    EXPECT_TRUE(sfxPlaying("PhonePutDown"));
    EXPECT_EQ(record("LobbyDesk").get("Phone"), SaveValue("closed"));
    run(0.55);
    EXPECT_FALSE(desk->openPhone.isOpen());

    // Up again, then the back button puts it down without leaving.
    tap(250, 220);
    run(1.6);
    hideLine();
    tap(BACK_X, BACK_Y);
    EXPECT_FALSE(sfxPlaying("MorseOne"));
    run(0.55);
    EXPECT_EQ(currentName(), "LobbyDesk");
    EXPECT_EQ(store().get("NoteBook").get("NotesArray").size(), 1u);

    // Up again, and the menu button: play goes and so does the tone.
    tap(250, 220);
    run(1.6);
    ASSERT_TRUE(sfxPlaying("MorseOne"));
    tap(747, 460); // the menu button
    run(1.5);
    ASSERT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_FALSE(sfxPlaying("MorseOne"));

    // Resumed with the phone up: handset and wave at once, the tone, no pick-up sound, no new note.
    openIn(room::LobbyDesk);
    desk = current<LobbyDesk>();
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(desk->openPhone.isOpen());
    EXPECT_FALSE(desk->Animating);
    EXPECT_EQ(desk->openPhone.wavePicture()->alpha(), 1);
    EXPECT_TRUE(sfxPlaying("MorseOne"));
    EXPECT_FALSE(sfxPlaying("PhonePickUp"));
    EXPECT_TRUE(shows(*desk->screen, "screen"));
    EXPECT_EQ(desk->screen->alpha(), 1);
    run(1.1);
    tap(BACK_X, BACK_Y);
    EXPECT_FALSE(sfxPlaying("MorseOne"));
    run(0.55);
    tap(500, 250); // the computer is on: to the console
    walked();
    EXPECT_EQ(currentName(), "LobbyComputer");
}

// ---- the console ----------------------------------------------------------------------------------

// Pages by their buttons (the page shown only clicks), the entrance lock's lines, the door's one-way
// unlock with its busy second, the elevator's unlock with the status its fuses give, lock lines on
// one counter, the camera line; re-entering reopens the saved page with what the other rooms say.
TEST_F(LobbyRig, ConsolePagesAndLocks) {
    resumeIn(room::LobbyComputer, R"({"LobbyDesk": {"Screen": "on"}})");
    auto* console = current<LobbyComputer>();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(shows(*console->lock, "lock_open"));
    EXPECT_TRUE(shows(*console->text_status, "text_status_un"));
    EXPECT_EQ(console->knub[0]->alpha(), 1);
    EXPECT_EQ(console->highlight[2]->alpha(), 0);

    tap(140, 180); // the page shown: a tiny click, nothing saved
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_FALSE(record("LobbyComputer").isMap());
    tap(390, 200);
    EXPECT_EQ(line(), "This like a control panel for locking/unlocking doors, in this case the front entrance.");

    tap(140, 335); // the door page, locked
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(record("LobbyComputer").get("currentPage"), SaveValue("door"));
    EXPECT_EQ(console->knub[2]->alpha(), 1);
    EXPECT_EQ(console->highlight[2]->alpha(), 1);
    EXPECT_EQ(console->knub[0]->alpha(), 0);
    for (auto [picture, texture] : {std::pair{console->lock, "lock_closed"}, {console->text_lock, "text_lockLock"},
                                    {console->text_status, "text_status_ln"}, {console->camera, "pic_door_closed"}})
        EXPECT_TRUE(shows(*picture, texture)) << texture;

    tap(390, 200); // unlock: saved at once, a busy second, then the unlock sound
    EXPECT_TRUE(sfxPlaying("ClickSciFiTwo"));
    EXPECT_EQ(record("LobbyComputer").get("mgnt"), SaveValue("Yes"));
    EXPECT_TRUE(shows(*console->lock, "lock_open"));
    EXPECT_TRUE(shows(*console->text_status, "text_status_un"));
    EXPECT_TRUE(shows(*console->camera, "pic_door_closed"));
    run(0.5);
    tap(140, 260); // ignored
    EXPECT_EQ(console->currentPage, LobbyComputer::Page::Door);
    EXPECT_FALSE(sfxPlaying("UnlockTwo"));
    run(0.5);
    EXPECT_TRUE(sfxPlaying("UnlockTwo"));
    EXPECT_FALSE(console->Animating);
    tap(390, 200); // already unlocked: the door's lines, on the shared counter
    EXPECT_EQ(line(), "Probably should leave this door unlocked for now.");

    tap(140, 260); // the elevator page, locked; its fuses not working
    EXPECT_TRUE(shows(*console->text_status, "text_status_li"));
    tap(390, 200);
    EXPECT_EQ(record("LobbyComputer").get("elevator"), SaveValue("Yes"));
    EXPECT_TRUE(shows(*console->text_status, "text_status_ui"));
    EXPECT_TRUE(shows(*console->text_notes, "text_notes_elevator_off"));
    EXPECT_FALSE(console->Animating);
    tap(600, 200);
    EXPECT_EQ(line(), "The is a grainy camera image of the elevator just around the corner.");
    tap(390, 200);
    EXPECT_EQ(line(), "The panel indicates that the elevator is unlocked.");

    // The fuses mended and the management door opened meanwhile: re-entering shows both.
    store().set("ElevatorFuse", saveValueFromJson(R"({"Solved": "Yes"})"));
    store().set("Lobby", saveValueFromJson(R"({"OfficeDoor": "open"})"));
    hideLine();
    tap(BACK_X, BACK_Y);
    walked();
    ASSERT_EQ(currentName(), "LobbyDesk");
    tap(500, 250);
    walked();
    console = current<LobbyComputer>();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->currentPage, LobbyComputer::Page::Elevator);
    EXPECT_EQ(console->knub[1]->alpha(), 1);
    EXPECT_TRUE(shows(*console->text_status, "text_status_un"));
    EXPECT_TRUE(shows(*console->text_notes, "text_notes_elevator_on"));
    tap(390, 200);
    EXPECT_EQ(line(), "I've already unlocked the elevator.");
    tap(140, 335);
    EXPECT_TRUE(shows(*console->camera, "pic_door_open"));
    EXPECT_TRUE(shows(*console->lock, "lock_open"));

    // A saved page that is none of the three: the entrance.
    record("LobbyComputer").set("currentPage", "Door");
    hideLine();
    tap(BACK_X, BACK_Y);
    walked();
    tap(500, 250);
    walked();
    console = current<LobbyComputer>();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->currentPage, LobbyComputer::Page::Entrance);
    EXPECT_EQ(console->knub[0]->alpha(), 1);
    EXPECT_TRUE(shows(*console->camera, "pic_entence"));
}
