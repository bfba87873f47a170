/*
 * Runs an office with two locked doors whose puzzles are solved in other rooms. build() creates
 * the pictures, loads the door flags from this room's record, then reads the records of the
 * copier, desk, push box and shape puzzle to show what was done there. A puzzle found solved while
 * its door is still locked starts the unlock sequence, which sets flags and record at once and the
 * picture after a delay. enter() then shapes the doors' touch areas from those flags, and later
 * touches swing an unlocked door or lead towards its puzzle.
 */
#include "rooms/office/BuildingOffice.h"

#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOffice_01", "BuildingOffice/buildingOffice_bg.jpg"},
    {"buildingOffice_02", "BuildingOffice/BuildingOffice_Sprite_01.png"},
    {"buildingOffice_03", "BuildingOffice/BuildingOffice_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOffice, kFiles};

constexpr double MUSIC_DELAY_SECONDS = 0.5;
constexpr double HUM_FADE_SECONDS = 0.5;

constexpr Point kBackOfficeDoorClosed[] = {{197, 84}, {296, 90}, {300, 309}, {230, 322}, {228, 294}, {209, 290}};
constexpr Point kBackOfficeDoorOpen[] = {{198, 81}, {231, 87}, {240, 311}, {229, 316}, {228, 296}, {209, 291}};
// The doorway spans x 240 to 299, nearly all of it behind the closed door, whose outline runs from
// 197 to 300. The open door shrinks to 198 to 240 and leaves the doorway free.
constexpr Point kBackOffice[] = {{240, 90}, {295, 90}, {299, 311}, {248, 313}};
constexpr Point kRoboticsDoorClosed[] = {{671, 85}, {785, 108}, {771, 257}, {726, 268},
                                         {706, 296}, {700, 310}, {661, 300}};
constexpr Point kRoboticsDoorOpen[] = {{725, 296}, {738, 107}, {788, 108}, {775, 256}, {756, 261}, {736, 280}};
// Mirrors the other doorway: the open robotics door folds to the right, x 725 to 788, and the way
// through lies to its left, x 664 to 738.
constexpr Point kRobotics[] = {{673, 99}, {738, 106}, {722, 300}, {664, 298}};
constexpr Point kPushBox[] = {{294, 124}, {357, 124}, {355, 179}, {298, 188}};
constexpr Point kDesk[] = {{336, 257}, {368, 176}, {436, 173}, {559, 197}, {656, 242},
                           {641, 346}, {438, 406}, {433, 338}, {340, 286}};
constexpr Point kCopier[] = {{0, 160}, {114, 154}, {188, 213}, {188, 330}, {90, 354}, {0, 289}};
constexpr Point kShelf00[] = {{6, 16}, {156, 35}, {156, 138}, {10, 136}};
constexpr Point kShelf01[] = {{370, 54}, {493, 68}, {570, 67}, {570, 190}, {358, 172}};
constexpr Point kComputer[] = {{338, 332}, {361, 305}, {430, 342}, {430, 448}, {380, 454}, {338, 423}};
constexpr Point kGarbage[] = {{206, 425}, {251, 369}, {313, 353}, {348, 362}, {345, 412}, {310, 439}, {224, 442}};
constexpr Point kCoffee[] = {{123, 426}, {149, 400}, {190, 408}, {235, 472}, {215, 494}, {140, 490}};
constexpr Point kClock[] = {{604, 92}, {608, 76}, {634, 67}, {650, 85}, {636, 113}, {614, 110}};
constexpr Point kLights[] = {{128, 7}, {148, 3}, {576, 3}, {683, 28}, {661, 52}, {529, 59}, {290, 37}};
constexpr Point kBoard[] = {{587, 117}, {660, 117}, {655, 178}, {585, 174}};

constexpr LookLines kLockedLines = {"The door is locked. There's a security panel to the right...",
                                    "The door is held firmly in place by an invisible series of locks.",
                                    "I can't open it, I should investiage the nearby electronic security panel"};
constexpr LookLines kShelfLines = {
    "The shelf is filled with stacks of blue-prints and boxes of supply.",
    "There a semi-organized jumble of supplies on the shelf.",
    "Some of the items on the look like they're related to day-to-day operations of the building. "};
constexpr LookLines kLightsLines = {"The fluorescent lights hum steadily.",
                                    "The fluorescent lights emits a soft greenish light.",
                                    "The fluorescent lights hum steadily."};
// Used in two places that must agree: swing() works from it when the door is touched, and enter()
// takes the matching corners from it on arrival.
constexpr Hinge kBackOfficeDoorHinge{.key = "BackOfficeDoor",
                                     .hotspot = "back_office_door",
                                     .openCorners = kBackOfficeDoorOpen,
                                     .closedCorners = kBackOfficeDoorClosed,
                                     .opens = &SoundFX::PlaySFX_CreakyOpen,
                                     .closes = &SoundFX::PlaySFX_CreakyClose};
constexpr Hinge kRoboticsDoorHinge{.key = "RoboticsDoor",
                                   .hotspot = "robotics_door",
                                   .openCorners = kRoboticsDoorOpen,
                                   .closedCorners = kRoboticsDoorClosed,
                                   .opens = &SoundFX::PlaySFX_HeavyMetalDoorOpen,
                                   .closes = &SoundFX::PlaySFX_HeavyMetalDoorClose};
// Unlocking on entry: the back office's door is drawn open after 2.0 s, the robotics door after 2.5 s.
constexpr BuildingOffice::Unlock kBackOfficeUnlock{"BackOfficeDoorUnlocked", "BackOfficeDoor", 2.0,
                                                   &SoundFX::PlaySFX_CreakyDoor};
// Half a second behind the back office's door, so when both puzzles are found solved on one entry
// the two doors are heard one after the other.
constexpr BuildingOffice::Unlock kRoboticsUnlock{"RoboticsDoorUnlocked", "RoboticsDoor", 2.5,
                                                 &SoundFX::PlaySFX_HeavyMetalDoorOpen};
constexpr std::string_view kPanelDone = "I think I'm done with the security panel.";

} // namespace

// The two doorways come before the doors and apply while their door is open. The door rows start
// with the closed outlines, which enter() replaces where needed.
const BuildingOffice::Tap BuildingOffice::kTaps[] = {
    spot("back_office", kBackOffice, &BuildingOffice::backOfficeOpen, &BuildingOffice::toBackOffice),
    spot("robotics", kRobotics, &BuildingOffice::roboticsOpen, &BuildingOffice::toRobotics),
    back(&BuildingOffice::onBack),
    spot("push_box", kPushBox, &BuildingOffice::PushBoxTouched),
    spot("back_office_door", kBackOfficeDoorClosed, &BuildingOffice::BackOfficeDoorTouched),
    spot("robotics_door", kRoboticsDoorClosed, &BuildingOffice::RoboticsDoorTouched),
    spot("desk", kDesk, &BuildingOffice::toDesk),
    spot("copier", kCopier, &BuildingOffice::toCopier),
    says("shelf_00", kShelf00, "The shelf is lined with technical books and manuals."),
    look("shelf_01", kShelf01, kShelfLines),
    says("computer", kComputer, "A desktop computer and some construction diagrams."),
    says("gabage", kGarbage, "A over turned waste bin."),
    says("clock", kClock, "A clock. It has stopped ticking."),
    says("coffee", kCoffee, "The overturned coffee cup has stained the carpet."),
    look("lights", kLights, kLightsLines),
    says("board", kBoard, "A cork push-board with notes and papers attached."),
};

BuildingOffice::BuildingOffice(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOffice::build() {
    background();
    // Bottom to top; the desk screen lies under the copier lid.
    backOfficeDoor = picture("door_security", 199, 85);
    roboticsDoor = picture("door_maintainence", 664, 95);
    // This and the desk pictures below start invisible and are raised further down, once the other
    // rooms' records have been read.
    pushBox = picture("puzzle_switch", 328, 148, 0);
    desk_drawer_lower = picture("desk_drawer_lower", 442, 346, 0);
    desk_drawer_middle = picture("desk_drawer_middle", 444, 315, 0);
    desk_drawer_upper = picture("desk_drawer_top", 445, 282, 0);
    desk_drawer_lower_cover = picture("desk_drawer_lower_cover", 444, 358, 0);
    desk_drawer_middle_cover = picture("desk_drawer_middle_cover", 439, 322, 0);
    desk_box_open = picture("desk_box_open", 522, 226, 0);
    desk_screen = picture("desk_screen", 378, 186, 0);
    copier_lid = picture("copier_lid", 0, 139, recordOf(room::BuildingOfficeCopier).is("Lid", "Open") ? 1 : 0);

    const RoomRecord own = record();
    // Without a record the four flags keep their initial values.
    if (own.exists()) {
        BackOfficeDoorUnlocked = own.is("BackOfficeDoorUnlocked", "Yes");
        RoboticsDoorUnlocked = own.is("RoboticsDoorUnlocked", "Yes");
        BackOfficeDoorOpen = own.is("BackOfficeDoor", "Open");
        RoboticsDoorOpen = own.is("RoboticsDoor", "Open");
    }
    // The picture shows the closed door, so an open door means alpha 0. Both alphas are set before
    // any unlock starts, because startUnlock() sets the open flag at once while the door must
    // still look closed.
    backOfficeDoor->setAlpha(BackOfficeDoorOpen ? 0 : 1);
    roboticsDoor->setAlpha(RoboticsDoorOpen ? 0 : 1);
    // If a song is already current, "FirstTime" stays unwritten, so a later visit that finds no
    // song can still start the music.
    if (!own.is("FirstTime", "Yes") && !music().currentSong) startFirstMusic();

    showDesk();

    const RoomRecord pushBoxRecord = recordOf(room::BuildingOfficePushBox);
    if (pushBoxRecord.is("PushBox", "Attached")) {
        pushBox->setAlpha(1);
        // The flag loaded above keeps the sequence from repeating: the first entry after solving
        // finds it false and starts, and the next one reads "Yes" and skips.
        if (pushBoxRecord.is("Solved", "Yes") && !BackOfficeDoorUnlocked)
            startUnlock(BackOfficeDoorUnlocked, BackOfficeDoorOpen, backOfficeDoor, kBackOfficeUnlock);
    }
    // Independent of the check above, so both sequences can be started by the same build().
    if (recordOf(room::BuildingOfficeShapePuzzle).is("Solved", "Yes") && !RoboticsDoorUnlocked)
        startUnlock(RoboticsDoorUnlocked, RoboticsDoorOpen, roboticsDoor, kRoboticsUnlock);
}

// Follows the open flags rather than the pictures: a door that is just unlocking already has its
// open outline here while it is still drawn closed.
void BuildingOffice::enter() {
    hotspots().reshape(kBackOfficeDoorHinge.hotspot, kBackOfficeDoorHinge.corners(BackOfficeDoorOpen));
    hotspots().reshape(kRoboticsDoorHinge.hotspot, kRoboticsDoorHinge.corners(RoboticsDoorOpen));
    ambient().LoadDread(true, 999);
    for (const char* hum : {"BasementBongs", "BuildingHum"})
        ambient().soundManager->tweenVolumeComplex(hum, 0, HUM_FADE_SECONDS, std::string("stop"));
}

void BuildingOffice::showDesk() {
    const RoomRecord desk = recordOf(room::BuildingOfficeDesk);
    const bool lower = desk.is("DrawerLower", "open");
    const bool middle = desk.is("DrawerMiddle", "open");
    const bool upper = desk.is("DrawerUpper", "open");
    desk_drawer_lower->setAlpha(lower ? 1 : 0);
    desk_drawer_middle->setAlpha(middle ? 1 : 0);
    // A cover is needed where two neighbouring drawers are open together. With lower and middle
    // open and upper closed, this one shows and the middle cover does not.
    desk_drawer_lower_cover->setAlpha(middle && lower ? 1 : 0);
    desk_drawer_upper->setAlpha(upper ? 1 : 0);
    desk_drawer_middle_cover->setAlpha(upper && middle ? 1 : 0);
    desk_box_open->setAlpha(desk.is("Box", "open") ? 1 : 0);
    desk_screen->setAlpha(desk.is("Computer", "On") ? 1 : 0);
}

void BuildingOffice::startFirstMusic() {
    // Written before the delay, so leaving within that half second does not make a later visit
    // start the music again.
    write("FirstTime", "Yes");
    // The callback captures nothing of the room and gets the services as its argument, so it does
    // not depend on this room still being there.
    gameAfter(MUSIC_DELAY_SECONDS, [](Services& services) { services.MusicObj->LoadDarkDance(true, 3); });
}

// The door stays drawn closed until the sequence's second half, when it is heard and seen opening; the
// record says unlocked and open at once, so a later visit shows it open without the sequence.
void BuildingOffice::startUnlock(bool& unlocked, bool& open, const std::shared_ptr<Image>& door, const Unlock& how) {
    Animating = true;
    ++mUnlocksDue;
    unlocked = true;
    open = true;
    write({{std::string(how.unlockedKey), "Yes"}, {std::string(how.doorKey), "Open"}});
    // The door pointer and the sound are captured by copy, since the parameters are references
    // that end with this call. The two flags need no capture, being set already.
    later(how.seconds, [this, door, sound = how.sound] {
        (sfx().*sound)();
        door->setAlpha(0);
        unlockDone();
    });
}

// With both doors unlocking on one entry, a touch between the two would close the first door while
// the second is still due; the room stays busy until both are drawn open.
void BuildingOffice::unlockDone() {
    // With both doors due the count starts at 2: after 2.0 s it falls to 1 and the room stays
    // busy, after 2.5 s it reaches 0 and Animating is cleared.
    if (--mUnlocksDue <= 0) {
        mUnlocksDue = 0;
        Animating = false;
    }
}

void BuildingOffice::toBackOffice() { walk(room::BuildingOfficeBack, Walk::Black); }
void BuildingOffice::toRobotics() { walk(room::RoboticsRoom, Walk::Black); }
void BuildingOffice::toDesk() { walk(room::BuildingOfficeDesk, Walk::Cross); }
void BuildingOffice::toCopier() { walk(room::BuildingOfficeCopier, Walk::Cross); }

void BuildingOffice::onBack() {
    leaveTo(room::Lobby, Walk::Black);
}

// Tests the door's flag, not the puzzle's record: once the door is unlocked the panel gives a line
// instead of opening again.
void BuildingOffice::PushBoxTouched() {
    if (BackOfficeDoorUnlocked) say(kPanelDone);
    else walk(room::BuildingOfficePushBox, Walk::Cross);
}

void BuildingOffice::BackOfficeDoorTouched() {
    if (BackOfficeDoorUnlocked) {
        BackOfficeDoorHandler();
        return;
    }
    sfx().PlaySFX_LockedTwo();
    lookAt(kLockedLines);
}

// Unlike the back office's door, a locked robotics door has no refusal lines: touching it leads
// straight to the shape puzzle that unlocks it.
void BuildingOffice::RoboticsDoorTouched() {
    if (RoboticsDoorUnlocked) RoboticsDoorHandler();
    else walk(room::BuildingOfficeShapePuzzle, Walk::Black);
}

void BuildingOffice::BackOfficeDoorHandler() {
    swing(BackOfficeDoorOpen, kBackOfficeDoorHinge);
    // Set after swing(), because the picture must follow the flag's new value; the robotics door
    // below keeps the same order.
    backOfficeDoor->setAlpha(BackOfficeDoorOpen ? 0 : 1);
}

void BuildingOffice::RoboticsDoorHandler() {
    swing(RoboticsDoorOpen, kRoboticsDoorHinge);
    roboticsDoor->setAlpha(RoboticsDoorOpen ? 0 : 1);
}

} // namespace vantrel
