/*
 * Drives the offices hub and its desk cluster through stored records and touches, and checks what
 * is drawn, heard, said and written back. The rig flattens a room's shown pictures into one
 * string, so a whole state is compared at once, including what must not be there. A test enters a
 * room with chosen records, taps points and lets game time run before it checks. The visits inside
 * a test build on each other, because the save and the current song outlive a room, so steps can't
 * be reordered freely.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "OfficesRig.h"
#include "engine/display/Image.h"
#include "rooms/offices/Office.h"
#include "rooms/offices/OfficeDesk.h"
#include "rooms/offices/OfficeDraftsman.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;

namespace {

// Points of the hub.
constexpr double SERVER_X = 610, SERVER_Y = 210;
constexpr double ROCKET_X = 760, ROCKET_Y = 200;
constexpr double DESK_X = 400, DESK_Y = 300;
constexpr double FLOOR_X = 500, FLOOR_Y = 420;
constexpr double WATER_X = 705, WATER_Y = 200;

// The records the hub's pictures follow.
constexpr std::string_view kHubReads[] = {room::Office,        room::ServerRoom,   room::OfficeKitchen,
                                          room::OfficeProgrammer, room::OfficeCircuit, OfficeDraftsman::ComputerRecord};
// And the desk cluster's.
constexpr std::string_view kDeskReads[] = {room::OfficeCircuit, room::OfficeProgrammer, room::OfficeKitchen,
                                           OfficeDraftsman::ComputerRecord};

// The room is looked up again on every hub() or desk() call. Keep no picture reference across a
// new entry; fetch it after entering, as the tests do.
struct HubRig : vantrel::testing::OfficesRig {
    Office& hub() const { return room<Office>(); }
    OfficeDesk& desk() const { return room<OfficeDesk>(); }

    // The hub's shown pictures, bottom to top; a swapped one with its texture.
    std::string hubView() const {
        // Looked up by picture index: the order must match the hub's picture enum, with a name for
        // every index below PictureCount. A picture added there needs its name at the same place
        // here.
        static constexpr const char* names[] = {"door_server", "door_rocket", "door_bathroom", "microwave", "cabinet_right",
                                                "cabinet_left", "drawer", "lid", "programmer_screen", "keys", "spider",
                                                "drafter_screen"};
        // Only pictures that swap textures are listed, keyed by their index. The drawer has three
        // looks because one picture stands for two drawers: upper open, lower open, or both.
        static constexpr std::array<std::pair<int, std::array<const char*, 3>>, 4> textures{{
            {Office::KitchenMicrowave, {"kitchen_microwave_closed", "kitchen_microwave_open", ""}},
            {Office::KitchenCabinetRight, {"kitchen_cabinet_right_closed", "kitchen_cabinet_right_open", ""}},
            {Office::KitchenCabinetLeft, {"kitchen_cabinet_left_closed", "kitchen_cabinet_left_open", ""}},
            {Office::ProgrammerDrawer, {"programmer_drawer_upper", "programmer_drawer_lower", "programmer_drawer_both"}},
        }};
        std::string shown;
        for (int i = 0; i < Office::PictureCount; ++i) {
            const Image& picture = *hub().pictures[size_t(i)];
            // Anything above zero counts as shown, so a picture caught halfway through a fade is
            // listed too. Take the view when nothing is fading.
            if (picture.alpha() == 0) continue;
            if (!shown.empty()) shown += ' ';
            shown += names[i];
            // A swapped picture that holds none of its listed textures keeps its bare name, so a
            // wrong texture fails the comparison instead of slipping through.
            for (const auto& [index, names] : textures)
                if (index == i)
                    for (const char* texture : names)
                        if (*texture && shows(picture, texture)) shown += std::string(":") + texture;
        }
        return shown;
    }
    std::string deskView() const {
        // Same index rule as the hub's list, but in the desk's own order: "lid" and "spider" stand
        // at other places here, so the two lists can't be shared.
        static constexpr const char* names[] = {"screwdriver", "lid", "fuse", "spider", "controller",
                                                "screen_prog", "screen_draft", "bath_door"};
        std::string shown;
        for (int i = 0; i < OfficeDesk::PictureCount; ++i) {
            if (desk().pictures[size_t(i)]->alpha() == 0) continue;
            if (!shown.empty()) shown += ' ';
            shown += names[i];
        }
        return shown;
    }
    // The given records replace those of the last visit: after "{}" the hub's own record is gone,
    // although an earlier visit had saved "FirstTime". A case must therefore spell out everything
    // it relies on.
    void enterHubWith(const std::string& json) {
        enterWith(room::Office, kHubReads, json);
    }
};

} // namespace

// A first visit in silence saves "FirstTime" and starts "SubBop" half a second later; one while a song
// plays writes nothing and starts nothing; a record without the flag gets it on the next silent visit.
// Every visit turns the hum into "Dread". The pictures follow six records, compared exactly.
TEST_F(HubRig, PicturesFollowTheRecordsAndTheMusicStartsOnce) {
    // The first visit has to find silence; with a song already set, the flag and the delayed start
    // below would not be exercised.
    ASSERT_FALSE(game->MusicObj->currentSong);
    game->AmbientObj->LoadBuildingHum(true, 999);
    // Bounded wait, so a hum that never starts ends in the failed assertion below and not in an
    // endless loop. It must really be playing first, or the later check that it stopped would
    // prove nothing.
    for (int i = 0; i < 200 && !game->AmbientObj->soundManager->soundIsPlaying("BuildingHum"); ++i) step(16);
    ASSERT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("BuildingHum"));
    openIn(room::Office);
    EXPECT_TRUE(recordIs(room::Office, R"({"FirstTime": "Yes"})"));
    EXPECT_EQ(hubView(), "door_server door_rocket door_bathroom microwave:kitchen_microwave_closed "
                         "cabinet_right:kitchen_cabinet_right_closed cabinet_left:kitchen_cabinet_left_closed keys spider");
    // Just short of the half second. The loop after it then allows up to 60 small steps, so the
    // start needn't fall on an exact frame.
    run(0.45);
    EXPECT_FALSE(game->MusicObj->currentSong) << "not before half a second";
    for (int i = 0; i < 60 && !game->MusicObj->currentSong; ++i) step(16);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SubBop"));
    run(0.6);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));
    EXPECT_FALSE(game->AmbientObj->soundManager->soundIsPlaying("BuildingHum"));
    EXPECT_EQ(saved(), "Office");

    // While a song plays: nothing written, nothing started.
    game->MusicObj->currentSong = "DravickOne";
    enterHubWith("{}");
    // Twice the delay of the silent visit, so a song wrongly scheduled on entry would have
    // replaced "DravickOne" by now.
    run(1);
    EXPECT_TRUE(record(room::Office).isNull());
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("DravickOne"));
    // A record without the flag gets it, keeping its keys.
    game->MusicObj->currentSong.reset();
    enterHubWith(R"({"Office": {"RocketRoomDoor": "Open"}})");
    EXPECT_TRUE(recordIs(room::Office, R"({"RocketRoomDoor": "Open", "FirstTime": "Yes"})"));
    // Searched for rather than compared whole: only the rocket door matters here, and its "Open"
    // must have hidden it.
    EXPECT_EQ(hubView().find("door_rocket"), std::string::npos);

    // Each case starts from its own records only. The first two give no "Office" record, so the
    // rocket door is back although the visit before had it open.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ServerRoom": {"Door": "Open"}, "OfficeKitchen": {"Door": "Open", "MicrowaveOpen": "Open",
            "UpperCabRightOpen": "Open", "UpperCabLeftOpen": "Closed"},
            "OfficeProgrammer": {"LowerDrawer": "Open", "UpperDrawer": "Open", "Lid": "Open", "ComputerOn": "Yes"},
            "OfficeCircuit": {"Screwdriver": "PickedUp", "Spider": "PickedUp"},
            "OfficeDeskDraftsman": {"ComputerOn": "Yes"}})",
         "door_rocket microwave:kitchen_microwave_open cabinet_right:kitchen_cabinet_right_open "
         "cabinet_left:kitchen_cabinet_left_closed drawer:programmer_drawer_both lid programmer_screen drafter_screen"},
        {R"({"OfficeProgrammer": {"UpperDrawer": "Open"}, "ServerRoom": {"Door": "Closed"}})",
         "door_server door_rocket door_bathroom microwave:kitchen_microwave_closed cabinet_right:kitchen_cabinet_right_closed "
         "cabinet_left:kitchen_cabinet_left_closed drawer:programmer_drawer_upper keys spider"},
        // Exact and case-sensitive.
        {R"({"ServerRoom": {"Door": "open"}, "OfficeKitchen": {"Door": "open"}, "Office": {"RocketRoomDoor": "open"},
            "OfficeProgrammer": {"Lid": "open", "ComputerOn": "yes"}, "OfficeCircuit": {"Spider": "pickedUp"},
            "OfficeDeskDraftsman": {"ComputerOn": true}})",
         "door_server door_rocket door_bathroom microwave:kitchen_microwave_closed cabinet_right:kitchen_cabinet_right_closed "
         "cabinet_left:kitchen_cabinet_left_closed keys spider"},
    };
    for (const auto& [records, view] : cases) {
        SCOPED_TRACE(records);
        enterHubWith(records);
        // The full string also pins the bottom-to-top order and the absence of everything unnamed.
        EXPECT_EQ(hubView(), view);
    }

    // The lower drawer alone, at the upper's size; the left cabinet open, at its own size and place.
    enterHubWith(R"({"OfficeProgrammer": {"LowerDrawer": "Open"}, "OfficeKitchen": {"UpperCabLeftOpen": "Open"}})");
    // Taken after the entry above, since the reference belongs to the room just built.
    const Image& drawer = *hub().pictures[Office::ProgrammerDrawer];
    EXPECT_TRUE(shows(drawer, "programmer_drawer_lower"));
    EXPECT_EQ(drawer.alpha(), 1);
    const auto upper = game->assets->getTexture("programmer_drawer_upper");
    // Guards the dereferences below: a missing texture fails here instead of crashing the run.
    ASSERT_NE(upper, nullptr);
    // The lower texture is stretched to the upper one's size, whereas the cabinet further down
    // takes the size of its own open texture.
    EXPECT_EQ(drawer.width(), upper->width());
    EXPECT_EQ(drawer.height(), upper->height());
    EXPECT_EQ(std::pair(drawer.x(), drawer.y()), std::pair(70.0, 293.0));
    const Image& cabinet = *hub().pictures[Office::KitchenCabinetLeft];
    const auto open = game->assets->getTexture("kitchen_cabinet_left_open");
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(shows(cabinet, "kitchen_cabinet_left_open"));
    EXPECT_EQ(std::pair(cabinet.x(), cabinet.y()), std::pair(133.0, 103.0));
    EXPECT_EQ(std::pair(cabinet.width(), cabinet.height()), std::pair(open->width(), open->height()));
}

// The server door: locked without a record (the locked sound, three lines round on the counter that
// the floor and the dispenser share); a stored "Door" unlocks it, the first touch opens it into the
// server room's record (its other keys kept) and the next walks there behind a black-out that the hub
// lifts. The rocket door opens on the first touch and walks on the next, also after a reload. Where
// polygons overlap the earlier row answers; the other walks lead on.
TEST_F(HubRig, DoorsLookLinesAndWalks) {
    resumeIn(room::Office);
    const std::pair<double, double> lockedTaps[] = {{SERVER_X, SERVER_Y}, {SERVER_X, SERVER_Y}, {SERVER_X, SERVER_Y},
                                                   {SERVER_X, SERVER_Y}};
    const char* lockedLines[] = {"The door is locked firmly in place.",
                                 "I can't see much through the door's window. It's dark on the other side.",
                                 "hmm... maybe there's another way in...", "The door is locked firmly in place."};
    // Four touches for three lines: the fourth must bring the first line back, which shows the
    // wrap.
    for (size_t i = 0; i < std::size(lockedTaps); ++i) {
        // Silenced before each touch, so the check after it hears this touch's sound and not the
        // tail of the last one.
        game->SoundFXObj->soundManager->stopSound("LockedTwo");
        EXPECT_EQ(sayAt(lockedTaps[i].first, lockedTaps[i].second), lockedLines[i]);
        EXPECT_TRUE(sfxPlaying("LockedTwo"));
    }
    EXPECT_TRUE(record(room::ServerRoom).isNull());

    enterHubWith(R"({"Office": {"FirstTime": "Yes"}})");
    // The order of these touches matters. Lines come off a shared counter, so the door is back at
    // its first line after three other touches; a touch added or dropped in between can shift the
    // lines that follow.
    EXPECT_EQ(sayAt(FLOOR_X, FLOOR_Y), "Crumbled and loose sheets of paper litter the floor.");
    EXPECT_EQ(sayAt(WATER_X, WATER_Y), "I'm not thirsty right now.");
    EXPECT_EQ(sayAt(215, 350), "With some imagination, cubicals can actually be a lot of fun... hmm...");
    EXPECT_EQ(sayAt(SERVER_X, SERVER_Y), "The door is locked firmly in place.");
    EXPECT_EQ(sayAt(678, 348), "The carpet is a made from a spongey blue synthetic material.") << "floor over garbage";
    EXPECT_EQ(sayAt(700, 290), "A a waste-paper recycling bin.") << "garbage over the dispenser";
    EXPECT_EQ(sayAt(400, 30), "The lights hum quietly overhead.");
    EXPECT_EQ(sayAt(470, 140), "A small bookshelf with various texts and items.");
    EXPECT_EQ(sayAt(340, 140), "Nothing of interest is on the push-board.");

    // Unlocked from the server room's side.
    enterHubWith(R"({"Office": {"FirstTime": "Yes"}, "ServerRoom": {"Door": "Closed", "VentCover": "On"}})");
    // "Closed" still unlocks the door: having a value is enough, and only "Open" hides the
    // picture.
    EXPECT_EQ(hub().pictures[Office::DoorServer]->alpha(), 1);
    tap(SERVER_X, SERVER_Y);
    EXPECT_TRUE(sfxPlaying("DoorThreeOpen"));
    EXPECT_EQ(hub().pictures[Office::DoorServer]->alpha(), 0);
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"Door": "Open", "VentCover": "On"})"));
    // The opening touch must not walk, so the saved room is still the hub.
    EXPECT_EQ(saved(), "Office");
    tap(SERVER_X, SERVER_Y);
    // Timeline from the second touch: black at 0.3 s, at 0.9 s the new room is saved but the black
    // is still lifting, and at 1.1 s it is gone. The later walks wait 1.2 s to be past all of it.
    run(0.3);
    EXPECT_TRUE(blackedOut());
    run(0.6);
    EXPECT_TRUE(blackedOut()) << "lifting";
    EXPECT_EQ(saved(), "ServerRoom");
    run(0.2);
    EXPECT_FALSE(blackedOut()) << "the hub lifts the black after leaving behind it";
    enter(room::Office);
    EXPECT_EQ(hub().pictures[Office::DoorServer]->alpha(), 0) << "open from the last time";
    // One touch is enough now, because the stored "Open" skips the opening step.
    tap(SERVER_X, SERVER_Y);
    run(1.2);
    EXPECT_EQ(saved(), "ServerRoom");

    enter(room::Office);
    tap(ROCKET_X, ROCKET_Y);
    EXPECT_TRUE(sfxPlaying("CreakyDoorTwo"));
    EXPECT_EQ(hub().pictures[Office::DoorRocket]->alpha(), 0);
    EXPECT_TRUE(recordIs(room::Office, R"({"FirstTime": "Yes", "RocketRoomDoor": "Open"})"));
    // Second touch of the same visit; after the re-entry below a single one walks, since the
    // door's state is read from the record.
    tap(ROCKET_X, ROCKET_Y);
    run(0.3);
    EXPECT_TRUE(blackedOut());
    run(0.9);
    EXPECT_EQ(saved(), "RocketRoom");
    enter(room::Office);
    tap(ROCKET_X, ROCKET_Y);
    run(1.2);
    EXPECT_EQ(saved(), "RocketRoom");

    const std::pair<std::pair<double, double>, const char*> walks[] = {
        {{104, 184}, "OfficeProgrammer"}, // over the kitchen
        {{100, 120}, "OfficeKitchen"},
        {{414, 398}, "OfficeDesk"}, // over the floor
    };
    for (const auto& [at, target] : walks) {
        // Each walk leaves the hub, so every round has to enter it anew.
        enter(room::Office);
        hideLine();
        walkBy(at.first, at.second);
        EXPECT_EQ(saved(), target);
    }
    enter(room::Office);
    tap(BACK_X, BACK_Y);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    EXPECT_EQ(saved(), "SecondFloorHall");
}

// The desk cluster mirrors the circuit tray (loosely compared), both computers' screens and the
// bathroom door; the chair answers over the floor; the drawers are locked, and refuse the small key,
// which stays armed; "Dread" plays; the walks lead on.
TEST_F(HubRig, DeskMirrorsTheTrayAndRefusesTheSmallKey) {
    carry({Item::SmallKey});
    resumeIn(room::OfficeDesk);
    EXPECT_EQ(deskView(), "screwdriver spider bath_door");
    run(0.5);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));
    // Checked after time has run, so a delayed write would be seen as well.
    EXPECT_TRUE(record(room::OfficeDesk).isNull()) << "the desk keeps no record";

    // A picked-up spider alone still shows; it is gone in the third case, where the lid is open
    // too. The fuse appears there as well, and is missing in the fourth case, where it is picked
    // up. Lowercase "yes" and "open" change neither the screens nor the bathroom door.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"OfficeCircuit": {"Spider": "PickedUp"}})", "screwdriver spider bath_door"},
        {R"({"OfficeCircuit": {"Controller": "Attached"}})", "screwdriver spider controller bath_door"},
        {R"({"OfficeCircuit": {"Controller": "Attached", "Spider": "PickedUp", "Lid": "Open", "Screwdriver": "PickedUp"}})",
         "lid fuse bath_door"},
        {R"({"OfficeCircuit": {"Lid": "Open", "Fuse": "PickedUp"}, "OfficeProgrammer": {"ComputerOn": "Yes"},
            "OfficeDeskDraftsman": {"ComputerOn": "Yes"}, "OfficeKitchen": {"Door": "Open"}})",
         "screwdriver lid spider screen_prog screen_draft"},
        {R"({"OfficeProgrammer": {"ComputerOn": "yes"}, "OfficeKitchen": {"Door": "open"}})", "screwdriver spider bath_door"},
    };
    for (const auto& [records, view] : cases) {
        SCOPED_TRACE(records);
        enterWith(room::OfficeDesk, kDeskReads, records);
        EXPECT_EQ(deskView(), view);
    }

    EXPECT_EQ(sayAt(330, 470), "A ergonomic chair.") << "the chair over the floor";
    EXPECT_EQ(sayAt(330, 470), "Looks like a comfortable chair.");
    // A floor touch in between doesn't restart the chair: its third line follows next.
    EXPECT_EQ(sayAt(600, 420), "The shadows of old coffee stains cover the carpeted floor.");
    EXPECT_EQ(sayAt(330, 470), "Maybe I'll have an oppertunity to sit down later.");
    EXPECT_EQ(sayAt(170, 40), "The electric lamp glows steadily.");
    EXPECT_TRUE(sfxPlaying("SparksThree"));
    EXPECT_EQ(sayAt(120, 440), "The drawers are locked shut. I can't open them.");
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    arm(Item::SmallKey);
    // The plain touch above has just played the same sound; without this stop the next check would
    // pass even if the refused key were silent.
    game->SoundFXObj->soundManager->stopSound("LockedDoor");
    EXPECT_EQ(sayAt(120, 440), "This key don't seem to unlock this set of drawers...");
    EXPECT_TRUE(sfxPlaying("LockedDoor"));
    EXPECT_TRUE(inventory().isArmed(Item::SmallKey)) << "the key stays armed";
    // Put away before the walks, so that their touches are made empty-handed and not with the key.
    disarm();

    const std::pair<std::pair<double, double>, const char*> walks[] = {
        {{150, 250}, "OfficeCircuit"}, {{50, 50}, "OfficeProgrammer"}, {{600, 200}, "OfficeDraftsman"},
        {{BACK_X, BACK_Y}, "Office"}};
    for (const auto& [at, target] : walks) {
        // Entered again for each target, the back button included, because every walk ends in
        // another room.
        enter(room::OfficeDesk);
        hideLine();
        walkBy(at.first, at.second);
        EXPECT_EQ(saved(), target);
    }
}
