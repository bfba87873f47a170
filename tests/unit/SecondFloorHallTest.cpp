#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/secondfloor/SecondFloorHall.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundManager.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

// Points of the hall.
constexpr double ELEVATOR_X = 745, ELEVATOR_Y = 200;
constexpr double LOCK_X = 476, LOCK_Y = 220;
constexpr double LEFT_DOOR_X = 430, LEFT_DOOR_Y = 150;
constexpr double RIGHT_DOOR_X = 520, RIGHT_DOOR_Y = 150;

// The records that the hall's pictures follow.
constexpr const char* kRecordsRead[] = {"SecondFloorHall", "DirLock",         "LobbyComputer", "ElevatorFuse",
                                        "OfficeKitchen",   "SecondFloorCart", "Lobby",         "ServerRoom"};

struct HallRig : vantrel::testing::RoomPlayRig {
    HallRig() : RoomPlayRig({room::Office, room::Elevator}) {}

    SecondFloorHall& hall() const { return *current<SecondFloorHall>(); }

    // The hall again, on exactly these records.
    void enterWith(const std::string& recordsJson) {
        for (const char* name : kRecordsRead) store().remove(name);
        seed(recordsJson);
        enter(room::SecondFloorHall);
        ASSERT_NE(current<SecondFloorHall>(), nullptr);
    }

    // The pictures shown, bottom to top; the lock and the glasses with their texture.
    std::string view() const {
        const SecondFloorHall& h = hall();
        std::string shown;
        const auto add = [&](const char* name, const DisplayObject* picture, std::string texture = {}) {
            if (!picture || picture->alpha() == 0) return;
            if (!shown.empty()) shown += ' ';
            shown += name;
            if (texture.empty()) return;
            shown += ':';
            shown += texture;
        };
        const auto textureOf = [&](const Image& image, std::initializer_list<const char*> names) {
            for (const char* name : names)
                if (shows(image, name)) return std::string(name);
            return std::string("?");
        };
        add("elevator_mc", h.elevator.elevator_mc.get());
        add("serverdoor", h.serverdoor.get());
        add("elevator_close_mc", h.elevator.elevator_close_mc.get());
        add("door_right", h.door_right.get());
        add("door_left", h.door_left.get());
        add("chains", h.chains.get());
        add("lock", h.lock.get(), textureOf(*h.lock, {"lock_empty", "lock"}));
        add("lobby_door", h.lobby_door.get());
        add("slime", h.slime.get());
        add("eyeglasses", h.eyeglasses.get(), textureOf(*h.eyeglasses, {"cart_glasses", "cart_glasses_no_slime"}));
        add("spraycan", h.spraycan.get());
        add("stick", h.stick.get());
        add("paperTowels", h.paperTowels.get());
        return shown;
    }
};

constexpr const char* kCart = "lobby_door slime eyeglasses:cart_glasses spraycan stick paperTowels";

} // namespace

// What the hall shows comes from its own record and seven others, on every load. The first visit
// starts the hall's music only when none plays, without making a record; a record without the flag
// gets it. The hall hums. Its other ways lead to the cart, the painting, the lock and, with steps,
// down to the lobby.
TEST_F(HallRig, PicturesFollowTheRecordsMusicAndWalks) {
    resumeIn(room::SecondFloorHall);
    ASSERT_NE(current<SecondFloorHall>(), nullptr);
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("SecondFloorHallObj"));
    // The first visit's music starts when none played, and no record was made for it.
    for (int i = 0; i < 300 && !game->MusicObj->currentSong; ++i) step(16);
    ASSERT_TRUE(game->MusicObj->currentSong.has_value());
    EXPECT_EQ(*game->MusicObj->currentSong, "DravickOne");
    EXPECT_FALSE(store().has("SecondFloorHall"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("BuildingHum"));

    const std::pair<const char*, std::string> cases[] = {
        {"{}", std::string("elevator_mc door_right door_left chains lock:lock_empty ") + kCart},
        {R"({"DirLock": {"KnobAttached": "Yes"}, "ServerRoom": {"Door": "Open"}, "Lobby": {"OfficeDoor": "open"}})",
         "elevator_mc serverdoor door_right door_left chains lock:lock "
         "slime eyeglasses:cart_glasses spraycan stick paperTowels"},
        {R"({"ServerRoom": {"Door": "Closed"}, "Lobby": {"OfficeDoor": "Open"}, "OfficeKitchen": {"SlimeCleaned": "Yes"},
            "SecondFloorCart": {"stick": "PickedUp", "spraycan": true}})",
         "elevator_mc door_right door_left chains lock:lock_empty lobby_door eyeglasses:cart_glasses_no_slime spraycan "
         "paperTowels"},
        {R"({"SecondFloorCart": {"eyeglasses": "PickedUp", "paperTowels": "PickedUp"}, "DirLock": {"Solved": "yes"}})",
         "elevator_mc door_right door_left chains lock:lock_empty lobby_door slime spraycan stick"},
        {R"({"DirLock": {"KnobAttached": "Yes", "Solved": "Yes"},
            "SecondFloorHall": {"chains": "PickedUp", "door_left": "open", "door_right": "open"}})",
         std::string("elevator_mc ") + kCart},
        {R"({"DirLock": {"Solved": "Yes"}, "SecondFloorHall": {"chains": "PickedUp", "door_left": "open"}})",
         std::string("elevator_mc door_right ") + kCart},
        // Solved after the hall was first saved: the chain still hangs.
        {R"({"DirLock": {"Solved": "Yes"}, "SecondFloorHall": {"ComingFromElevator": "No"}})",
         std::string("elevator_mc door_right door_left chains ") + kCart},
        // Just out of the elevator: its doors stand open, about to close.
        {R"({"SecondFloorHall": {"ComingFromElevator": "Yes"}})",
         std::string("elevator_close_mc door_right door_left chains lock:lock_empty ") + kCart},
    };
    for (const auto& [records, shown] : cases) {
        SCOPED_TRACE(records);
        enterWith(records);
        EXPECT_EQ(view(), shown);
    }
    EXPECT_EQ(record("SecondFloorHall").get("ComingFromElevator"), SaveValue("No")) << "the arrival is saved at once";

    enterWith(R"({"SecondFloorHall": {"ComingFromElevator": "No"}})");
    EXPECT_EQ(record("SecondFloorHall").get("FirstTime"), SaveValue("Yes"));

    const std::pair<std::pair<double, double>, std::string_view> walks[] = {
        {{300, 400}, room::SecondFloorCart},
        {{650, 130}, room::SecondFloorPainting},
        {{LOCK_X, LOCK_Y}, room::DirLock},
        {{100, 300}, room::Lobby},
    };
    for (const auto& [point, target] : walks) {
        SCOPED_TRACE(std::string(target));
        enter(room::SecondFloorHall);
        tap(point.first, point.second);
        EXPECT_EQ(currentName(), target);
        EXPECT_EQ(sfxPlaying("Steps"), target == room::Lobby);
        run(1.6);
    }
}

// With the lock solved and no hall record, the lock and chain go at once and the left door opens by
// itself at 2 s, touches ignored meanwhile; the record holds both at once. A touch on the lock area
// then acts on the door under it, which leads to the offices. When the hall was saved before the
// lock was solved, the chain hangs: the doors ask for it to go, the lock area takes it off without
// a word, and the next visit opens the left door by itself. The right door then opens by a touch,
// and the next touch walks through it.
TEST_F(HallRig, SolvedLockChainAndDoors) {
    resumeIn(room::SecondFloorHall);
    enterWith(R"({"DirLock": {"Solved": "Yes"}})");
    EXPECT_EQ(view(), std::string("elevator_mc door_right door_left ") + kCart);
    EXPECT_TRUE(hall().Animating);
    EXPECT_EQ(record("SecondFloorHall").get("chains"), SaveValue("PickedUp"));
    EXPECT_EQ(record("SecondFloorHall").get("door_left"), SaveValue("open"));

    run(0.9);
    tap(300, 400); // the cart: ignored
    run(0.8);      // 1.8 s
    EXPECT_EQ(currentName(), room::SecondFloorHall);
    EXPECT_EQ(hall().door_left->alpha(), 1);
    run(0.3);
    EXPECT_EQ(hall().door_left->alpha(), 0);
    EXPECT_TRUE(hall().DoorLeftOpen);
    EXPECT_FALSE(hall().Animating);
    EXPECT_TRUE(sfxPlaying("CreakyDoorTwo"));

    tap(LOCK_X, LOCK_Y);
    EXPECT_EQ(currentName(), room::Office);
    run(1.6);

    enterWith(R"({"DirLock": {"Solved": "Yes"}, "SecondFloorHall": {"FirstTime": "Yes"}})");
    for (auto [x, y] : {std::pair{LEFT_DOOR_X, LEFT_DOOR_Y}, {RIGHT_DOOR_X, RIGHT_DOOR_Y}}) {
        EXPECT_EQ(sayAt(x, y), "The chains must be removed from the door handles before it'll open.");
    }
    readOut().HideReadOut();
    run(0.5);
    tap(LOCK_X, LOCK_Y);
    EXPECT_FALSE(readOut().Toggle) << "no line";
    EXPECT_EQ(hall().chains->alpha(), 0);
    EXPECT_EQ(record("SecondFloorHall").get("chains"), SaveValue("PickedUp"));
    EXPECT_EQ(hall().door_left->alpha(), 1);

    reenter();
    EXPECT_TRUE(hall().Animating);
    run(2.1);
    EXPECT_EQ(hall().door_left->alpha(), 0);

    tap(RIGHT_DOOR_X, RIGHT_DOOR_Y);
    EXPECT_TRUE(sfxPlaying("CreakyDoorTwo"));
    EXPECT_EQ(hall().door_right->alpha(), 0);
    EXPECT_EQ(record("SecondFloorHall").get("door_right"), SaveValue("open"));
    EXPECT_EQ(currentName(), room::SecondFloorHall) << "the player stays";
    tap(RIGHT_DOOR_X, RIGHT_DOOR_Y);
    EXPECT_EQ(currentName(), room::Office);
}

// Until the fuses work the elevator beeps and refuses, with lines chosen by the lobby computer's
// release and a counter shared with the locked doors. Working, it opens at 0.25 s, closes by itself
// 4 s later, and stepping in writes the panel's floors and the car's arrival. Out of the elevator
// the doors close behind the player at 1.25 s; leaving play before then leaves nothing to close a
// hall that has gone.
TEST_F(HallRig, Elevator) {
    resumeIn(room::SecondFloorHall);
    tap(ELEVATOR_X, ELEVATOR_Y);
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessDenied"));
    EXPECT_EQ(line(), "The elevator doors won't open...");
    tap(LEFT_DOOR_X, LEFT_DOOR_Y);
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    EXPECT_EQ(line(), "I've got to remove the lock and chain if I'm going to get this door open.");

    enterWith(R"({"LobbyComputer": {"elevator": "Yes"}})");
    tap(ELEVATOR_X, ELEVATOR_Y);
    EXPECT_EQ(line(), "Hmm... the elevator still does not respond to this floor.");

    enterWith(R"({"ElevatorFuse": {"Solved": "Yes"}})");
    tap(ELEVATOR_X, ELEVATOR_Y);
    EXPECT_TRUE(sfxPlaying("ElevatorOpen"));
    EXPECT_TRUE(hall().Animating);
    run(0.2);
    EXPECT_EQ(hall().elevator.elevator_mc->alpha(), 1);
    run(0.1);
    EXPECT_EQ(hall().elevator.elevator_mc->alpha(), 0) << "open at 0.25 s";
    EXPECT_FALSE(hall().Animating);
    run(3.8); // 4.1 s
    EXPECT_EQ(hall().elevator.elevator_close_mc->alpha(), 0);
    run(0.3); // 4.4 s
    EXPECT_EQ(hall().elevator.elevator_close_mc->alpha(), 1) << "closing from 4.25 s";
    EXPECT_TRUE(hall().Animating);
    EXPECT_FALSE(hall().elevator.ElevatorOpen);
    run(0.3);
    EXPECT_EQ(view(), std::string("elevator_mc door_right door_left chains lock:lock_empty ") + kCart);
    EXPECT_FALSE(hall().Animating);

    tap(ELEVATOR_X, ELEVATOR_Y);
    run(0.35);
    seed(R"({"ElevatorPanel": {"Floor": 3, "PrevFloor": 1, "Lit": "Yes"}, "Elevator": {"ComingFrom": "No", "Doors": 1}})");
    tap(ELEVATOR_X, ELEVATOR_Y);
    EXPECT_TRUE(record("ElevatorPanel").deepEquals(vantrel::testing::saveValueFromJson(
        R"({"Floor": 2, "PrevFloor": 2, "Lit": "Yes"})")));
    EXPECT_TRUE(record("Elevator").deepEquals(vantrel::testing::saveValueFromJson(R"({"ComingFrom": "Yes", "Doors": 1})")));
    EXPECT_EQ(currentName(), room::Elevator);
    run(1.6);

    enterWith(R"({"SecondFloorHall": {"ComingFromElevator": "Yes"}})");
    EXPECT_TRUE(hall().Animating);
    run(1.05); // 1.15 s after the build
    EXPECT_EQ(hall().elevator.elevator_close_mc->alpha(), 1);
    EXPECT_FALSE(hall().elevator.elevator_close_mc->isPlaying());
    run(0.2);
    EXPECT_TRUE(sfxPlaying("ElevatorClose"));
    EXPECT_TRUE(hall().elevator.elevator_close_mc->isPlaying());
    run(0.3);
    EXPECT_EQ(hall().elevator.elevator_mc->alpha(), 1);
    EXPECT_EQ(hall().elevator.elevator_close_mc->alpha(), 0);
    EXPECT_FALSE(hall().Animating);

    enterWith(R"({"SecondFloorHall": {"ComingFromElevator": "Yes"}})");
    std::weak_ptr<DisplayObject> gone = play->Loaded;
    tap(747, 460); // the menu button: play is left within 1 s
    run(1.1);
    EXPECT_TRUE(gone.expired());
    run(0.5);
    EXPECT_FALSE(sfxPlaying("ElevatorClose"));
}

