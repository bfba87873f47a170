#include <gtest/gtest.h>

#include "OfficeRig.h"
#include "engine/display/Image.h"
#include "rooms/office/BuildingOffice.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;

namespace {

struct BuildingOfficeRig : vantrel::testing::OfficeRig {
    BuildingOffice* office() const { return room<BuildingOffice>(); }
};

// Points of the office.
constexpr double BACK_OFFICE_DOOR_X = 270, BACK_OFFICE_DOOR_Y = 200; // the closed door, or the open doorway
constexpr double OPEN_DOOR_LEAF_X = 220, OPEN_DOOR_LEAF_Y = 200;     // the open door's leaf, left of the doorway
constexpr double PUSH_BOX_X = 325, PUSH_BOX_Y = 150;

} // namespace

// A first visit in silence: the record becomes just "FirstTime" and the music starts; the office draws
// the close-ups as their records say; the look-at lines share one counter, the locked door rattles on
// every touch; the back button goes to the lobby behind a black-out that the office lifts.
TEST_F(BuildingOfficeRig, FirstVisitMirrorsTheCloseUpsAndNarrates) {
    seed(R"({"BuildingOfficeDesk": {"DrawerLower": "open", "DrawerMiddle": "closed", "Box": "open", "Computer": "On"},
             "BuildingOfficeCopier": {"Lid": "Open"},
             "BuildingOfficePushBox": {"PushBox": "Attached"}})");
    ASSERT_FALSE(game->MusicObj->currentSong);
    resumeIn(room::BuildingOffice);
    ASSERT_NE(office(), nullptr);
    EXPECT_TRUE(record(room::BuildingOffice).deepEquals(vantrel::testing::saveValueFromJson(R"({"FirstTime": "Yes"})")));
    run(1.5);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("DarkDance"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));

    struct Shown {
        const char* name;
        std::shared_ptr<Image> BuildingOffice::*picture;
        double alpha;
    };
    for (const Shown& s : {Shown{"back-office door", &BuildingOffice::backOfficeDoor, 1},
                           Shown{"robotics door", &BuildingOffice::roboticsDoor, 1},
                           Shown{"push box", &BuildingOffice::pushBox, 1},
                           Shown{"lower drawer", &BuildingOffice::desk_drawer_lower, 1},
                           Shown{"lower cover (middle closed)", &BuildingOffice::desk_drawer_lower_cover, 0},
                           Shown{"middle drawer", &BuildingOffice::desk_drawer_middle, 0},
                           Shown{"box", &BuildingOffice::desk_box_open, 1},
                           Shown{"screen", &BuildingOffice::desk_screen, 1},
                           Shown{"copier lid", &BuildingOffice::copier_lid, 1}})
        EXPECT_EQ((office()->*s.picture)->alpha(), s.alpha) << s.name;
    // The screen lies under the copier lid.
    EXPECT_LT(office()->getChildIndex(office()->desk_screen), office()->getChildIndex(office()->copier_lid));

    struct Step {
        double x, y;
        const char* line;
        bool locked;
    };
    const Step steps[] = {
        {BACK_OFFICE_DOOR_X, BACK_OFFICE_DOOR_Y, "The door is locked. There's a security panel to the right...", true},
        {470, 150, "There a semi-organized jumble of supplies on the shelf.", false},
        {BACK_OFFICE_DOOR_X, BACK_OFFICE_DOOR_Y, "I can't open it, I should investiage the nearby electronic security panel", true},
        {BACK_OFFICE_DOOR_X, BACK_OFFICE_DOOR_Y, "The door is locked. There's a security panel to the right...", true},
        {380, 430, "A desktop computer and some construction diagrams.", false},
        {300, 405, "A over turned waste bin.", false},
        {180, 450, "The overturned coffee cup has stained the carpet.", false},
        {620, 150, "A cork push-board with notes and papers attached.", false},
        {470, 150, "There a semi-organized jumble of supplies on the shelf.", false},
    };
    for (const Step& step : steps) {
        game->SoundFXObj->soundManager->stopSound("LockedTwo");
        tap(step.x, step.y);
        EXPECT_EQ(line(), step.line) << step.x << "," << step.y;
        EXPECT_EQ(sfxPlaying("LockedTwo"), step.locked) << step.x << "," << step.y;
    }
    hideLine();
    tap(400, 30); // the lights, on the counter the shelf left at 2
    EXPECT_EQ(line(), "The fluorescent lights hum steadily.");
    tap(400, 30);
    EXPECT_EQ(line(), "The fluorescent lights hum steadily.");
    tap(400, 30);
    EXPECT_EQ(line(), "The fluorescent lights emits a soft greenish light.");
    EXPECT_EQ(saved(), "BuildingOffice");

    tap(BACK_X, BACK_Y);
    EXPECT_TRUE(sfxPlaying("Powm"));
    run(0.3);
    EXPECT_TRUE(blackedOut());
    run(0.9);
    EXPECT_EQ(saved(), "Lobby");
    EXPECT_FALSE(blackedOut()) << "the office lifts the black after leaving behind it";
}

// Back from the solved push box: the back-office door is saved unlocked and open at once but drawn
// closed, no touch counts for 2.0 s, then it creaks open and touches count again. Later, back from a
// solved shape lock with the push box found solved again (both on one entry): no touch counts until
// both doors have been drawn open (the back office's at 2.0 s, the robotics room's at 2.5 s); then the
// panel is done with, the door closes and opens by touch and its doorway leads to the back office.
TEST_F(BuildingOfficeRig, SolvedPuzzlesUnlockTheirDoorsOnEntry) {
    seed(R"({"BuildingOfficePushBox": {"PushBox": "Attached", "Solved": "Yes"},
             "BuildingOffice": {"FirstTime": "Yes"},
             "BuildingOfficeDesk": {"DrawerLower": "open", "DrawerMiddle": "open", "DrawerUpper": "open"}})");
    resumeIn(room::BuildingOfficePushBox);

    // Seconds since the office was built.
    double now = 0;
    const auto until = [&](double t) {
        run(t - now);
        now = t;
    };
    const auto tapAt = [&](double t, double x, double y) {
        until(t);
        tap(x, y);
        now += 0.032;
    };

    tap(BACK_X, BACK_Y);
    ASSERT_NE(arrived<BuildingOffice>(), nullptr);
    EXPECT_TRUE(record(room::BuildingOffice).deepEquals(vantrel::testing::saveValueFromJson(
        R"({"FirstTime": "Yes", "BackOfficeDoorUnlocked": "Yes", "BackOfficeDoor": "Open"})")));
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 1);
    tapAt(1.7, OPEN_DOOR_LEAF_X, OPEN_DOOR_LEAF_Y); // the cross-fade's snapshot has gone
    until(1.9);
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 1) << "still drawn closed";
    EXPECT_FALSE(sfxPlaying("CreakyDoor"));
    until(2.05);
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 0);
    EXPECT_TRUE(sfxPlaying("CreakyDoor"));
    EXPECT_FALSE(office()->Animating);
    tapAt(2.1, OPEN_DOOR_LEAF_X, OPEN_DOOR_LEAF_Y); // counts now: the open door closes
    EXPECT_TRUE(sfxPlaying("CreakyClose"));
    EXPECT_EQ(record(room::BuildingOffice).get("BackOfficeDoor"), SaveValue("Closed"));

    tap(720, 200); // the locked robotics door: the shape lock
    run(0.3);
    EXPECT_TRUE(blackedOut());
    run(1.2);
    ASSERT_EQ(saved(), "BuildingOfficeShapePuzzle");
    // Solved meanwhile, and the back office's unlocking forgotten, so that both start on the next entry.
    seed(R"({"BuildingOfficeShapePuzzle": {"Solved": "Yes"}, "BuildingOffice": {"FirstTime": "Yes"}})");
    tap(BACK_X, BACK_Y);
    ASSERT_NE(arrived<BuildingOffice>(), nullptr);
    EXPECT_TRUE(record(room::BuildingOffice).deepEquals(vantrel::testing::saveValueFromJson(
        R"({"FirstTime": "Yes", "BackOfficeDoorUnlocked": "Yes", "BackOfficeDoor": "Open",
            "RoboticsDoorUnlocked": "Yes", "RoboticsDoor": "Open"})")));
    EXPECT_EQ(office()->desk_drawer_lower_cover->alpha(), 1);
    EXPECT_EQ(office()->desk_drawer_middle_cover->alpha(), 1);
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 1);
    EXPECT_EQ(office()->roboticsDoor->alpha(), 1);
    for (const char* id : {"CreakyDoor", "CreakyClose"}) game->SoundFXObj->soundManager->stopSound(id);

    now = 0;
    until(1.9);
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 1) << "still drawn closed";
    until(2.1);
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 0);
    EXPECT_TRUE(sfxPlaying("CreakyDoor"));
    EXPECT_EQ(office()->roboticsDoor->alpha(), 1);
    tapAt(2.2, OPEN_DOOR_LEAF_X, OPEN_DOOR_LEAF_Y); // between the two halves: the room is still busy
    EXPECT_FALSE(sfxPlaying("CreakyClose"));
    EXPECT_EQ(record(room::BuildingOffice).get("BackOfficeDoor"), SaveValue("Open"));
    until(2.45);
    EXPECT_EQ(office()->roboticsDoor->alpha(), 1);
    until(2.6);
    EXPECT_EQ(office()->roboticsDoor->alpha(), 0);
    EXPECT_TRUE(sfxPlaying("HeavyMetalDoorOpen"));
    EXPECT_FALSE(office()->Animating);

    tap(PUSH_BOX_X, PUSH_BOX_Y);
    EXPECT_EQ(line(), "I think I'm done with the security panel.");
    tap(OPEN_DOOR_LEAF_X, OPEN_DOOR_LEAF_Y); // the open door closes
    EXPECT_TRUE(sfxPlaying("CreakyClose"));
    EXPECT_EQ(record(room::BuildingOffice).get("BackOfficeDoor"), SaveValue("Closed"));
    EXPECT_EQ(office()->backOfficeDoor->alpha(), 1);
    tap(BACK_OFFICE_DOOR_X, BACK_OFFICE_DOOR_Y); // the doorway is shut: the closed door answers and opens
    EXPECT_TRUE(sfxPlaying("CreakyOpen"));
    EXPECT_EQ(record(room::BuildingOffice).get("BackOfficeDoor"), SaveValue("Open"));
    EXPECT_EQ(saved(), "BuildingOffice");
    tap(BACK_OFFICE_DOOR_X, BACK_OFFICE_DOOR_Y); // through the doorway
    run(0.3);
    EXPECT_TRUE(blackedOut());
    run(0.9);
    EXPECT_EQ(saved(), "BuildingOfficeBack");
    EXPECT_FALSE(blackedOut());
}
