/*
 * Runs the rear yard, a hub that draws the state of its neighbours and leads on to them. build()
 * gathers its own record and those of five other rooms into pictures and flags; enter() then
 * corrects the touch outlines and sets the sound. Most touches walk somewhere or give a remark,
 * while the van's cabin door and its rear door are worked here. Both keep flag, picture, outline
 * and record in step, and unlocking is stored apart from opening, so a door once unlocked can be
 * shut and opened without its tool.
 */
#include "rooms/exterior/ExteriorRear.h"

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorRear_01", "ExteriorRear/exteriorRear_bg.jpg"},
    {"exteriorRear_02", "ExteriorRear/ExteriorRear_Sprite_01.png"},
    {"exteriorRear_03", "ExteriorRear/ExteriorRear_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorRear, kFiles};

constexpr Point kGround[] = {{0, 380}, {567, 360}, {800, 387}, {600, 512}, {0, 512}};
constexpr Point kBuilding[] = {{133, 0}, {800, 0}, {800, 213}, {533, 270}, {143, 209}};
constexpr Point kSky[] = {{0, 0}, {116, 0}, {109, 130}, {0, 145}};
constexpr Point kCar[] = {{205, 233}, {307, 234}, {336, 312}, {210, 329}};
constexpr Point kTire[] = {{240, 389}, {258, 345}, {295, 343}, {306, 375}, {292, 419}, {266, 424}};
constexpr Point kLamp01[] = {{677, 29}, {708, 23}, {738, 36}, {738, 88}, {701, 104}, {666, 78}};
constexpr Point kLamp00[] = {{230, 32}, {248, 5}, {292, 10}, {301, 46}, {289, 90}, {241, 91}};
constexpr Point kSteps[] = {{387, 269}, {488, 270}, {521, 351}, {431, 352}};
constexpr Point kCarDoorClosed[] = {{315, 238}, {348, 239}, {382, 269}, {402, 327},
                                    {389, 364}, {353, 369}, {345, 319}};
// Opening the cabin door uncovers the way in behind it. The point (350, 300) lies in
// kCarDoorClosed and in kCarInterior, but not in kCarDoorOpen: the first touch opens the door, and
// the next one there enters the cabin. To shut the door, the player touches the swung leaf further
// right.
constexpr Point kCarDoorOpen[] = {{369, 240}, {385, 241}, {413, 305}, {412, 358},
                                  {390, 344}, {389, 305}, {371, 272}};
constexpr Point kExterior[] = {{0, 195}, {114, 152}, {121, 236}, {80, 371}, {0, 373}};
constexpr Point kGrate[] = {{395, 399}, {538, 383}, {623, 416}, {593, 439}, {476, 451}};
constexpr Point kDumpster[] = {{548, 267}, {598, 217}, {680, 205}, {772, 213},
                               {782, 300}, {753, 371}, {705, 380}, {568, 359}};
constexpr Point kFireEscape[] = {{341, 1}, {525, 1}, {573, 79}, {563, 190}, {538, 190}, {513, 133}, {338, 118}};
constexpr Point kDoor[] = {{386, 166}, {463, 176}, {468, 286}, {407, 286}, {390, 250}};
constexpr Point kLadder[] = {{512, 134}, {571, 134}, {571, 289}, {512, 289}};
constexpr Point kTrunkClosed[] = {{89, 364}, {106, 289}, {134, 231}, {196, 231}, {210, 392}, {95, 385}};
// The raised rear door works the same way. The point (150, 300) is in kTrunkClosed and
// kTrunkInterior, while kTrunkOpen ends at y = 244, so a touch there opens a closed trunk and
// enters the hold of an open one.
constexpr Point kTrunkOpen[] = {{19, 198}, {51, 183}, {121, 177}, {191, 216}, {193, 242}, {108, 244}};
constexpr Point kCarInterior[] = {{316, 237}, {360, 239}, {398, 353}, {353, 366}, {335, 290}};
constexpr Point kTrunkInterior[] = {{89, 352}, {88, 347}, {123, 249}, {198, 251}, {199, 356}};

constexpr LookLines kCarLines = {"'Vantrel'... must be the name of the company that owns the facility.",
                                 "The van is out-fitted with emergency lights and many small diodes.",
                                 "The vehical looks highly specialized."};
constexpr LookLines kLampLines = {"The lamps hum quietly.", "The yellow light scatters in the think damp air.",
                                  "The street lamp flickers gently."};
constexpr LookLines kBuildingLines = {"The building appears to have a very solid construction.",
                                      "Pipes and vents grope their way up the walls.", "The walls are slick and damp."};
constexpr LookLines kGroundLines = {"The pavement back here is severly cracked.",
                                    "Gravel and bits of broken asphalt are strewn across the ground.",
                                    "Small puddles dot the broken dirty pavement."};
// The locked cabin door; at the third line the car alarm goes off.
constexpr LookLines kLockedVanLines = {"The van is locked.",
                                       "It's dark inside the car, I cannot see much through the window...", "Oops!"};

// Shared by the "ladder" and "fire_escape" hotspots, which both climb when the ladder is down and
// both give this line when it is not.
constexpr std::string_view kLadderUp = "The ladder to the fire escape is pulled up. I can't reach it.";
constexpr double kMusicDelaySeconds = 0.5;

} // namespace

// Paired rows hold a conditional action first and a fallback with an empty outline second. The
// trunk and cabin door rows stand before their interior rows, which matters while a door is shut
// and its outline covers the interior; the interiors also check that their door is open. Small
// things such as the lamps and the robotics door come before the large "building" area behind
// them.
const ExteriorRear::Tap ExteriorRear::kTaps[] = {
    spot("trunk", kTrunkClosed, &ExteriorRear::TrunkHandler),
    spot("exterior", kExterior, &ExteriorRear::toStreet),
    spot("door", kDoor, &ExteriorRear::roboticsDoorOpen, &ExteriorRear::toRobotics),
    spot("door", {}, &ExteriorRear::roboticsDoorLocked),
    spot("dumpster", kDumpster, &ExteriorRear::toDumpster),
    spot("grate", kGrate, &ExteriorRear::toGrate),
    spot("car_front_door", kCarDoorClosed, &ExteriorRear::CarFrontDoorHandler),
    spot("ladder", kLadder, &ExteriorRear::ladderDown, &ExteriorRear::climbUp),
    says("ladder", {}, kLadderUp),
    spot("fire_escape", kFireEscape, &ExteriorRear::ladderDown, &ExteriorRear::climbUp),
    says("fire_escape", {}, kLadderUp),
    says("sky", kSky, "The darkness feels thick and opressive this evening..."),
    spot("car_front_interior", kCarInterior, &ExteriorRear::carDoorOpen, &ExteriorRear::toCabin),
    spot("trunk_interior", kTrunkInterior, &ExteriorRear::trunkOpen, &ExteriorRear::toCargoHold),
    look("car", kCar, kCarLines),
    look("lamp_00", kLamp00, kLampLines),
    look("lamp_01", kLamp01, kLampLines),
    says("tire", kTire, "The van has thick all terrain tires."),
    look("ground", kGround, kGroundLines),
    look("building", kBuilding, kBuildingLines),
    says("steps", kSteps, "The steps are slippery with mud and grime."),
};

ExteriorRear::ExteriorRear(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ExteriorRear::build() {
    background();
    const RoomRecord saved = record();
    CarDoorUnlocked = saved.is("CarFrontUnlocked", "Yes");
    // Open counts only together with unlocked. A record with "CarFrontDoor" at "Open" but no
    // "CarFrontUnlocked" gives a shut, locked door, so the handlers never meet an open door that
    // is still locked.
    CarDoorOpen = CarDoorUnlocked && saved.is("CarFrontDoor", "Open");
    TrunkUnlocked = saved.is("TrunkUnlocked", "Yes");
    TrunkOpen = TrunkUnlocked && saved.is("TrunkOpen", "Yes");
    // The neighbours' states are read once, here. This room does not write to their records; a
    // change made in one of those rooms shows when the yard is built again.
    const RoomRecord dumpster = recordOf(room::ExteriorRearDumpster);
    const bool bioLidOff = dumpster.is("BioLid", "Off");
    const bool rightLidOpen = dumpster.is("RightLid", "Open");
    const bool leftLidOpen = dumpster.is("LeftLid", "Open");
    const bool upperDoorOpen = recordOf(room::RocketRoom).is("Door", "Open");
    LadderDown = recordOf(room::ExteriorFireEscape).is("LadderDown", "Yes");
    RoboticsDoorOpen = recordOf(room::RoboticsRoom).is("Door", "Open");
    const bool grateOpen = recordOf(room::ExteriorGrate).is("Grate", "Open");

    van_door = picture("van_door_open", 318, 243);
    // The shut rear door has two frames, before and after the padlock is cut. The choice made here
    // holds for a saved state; TrunkHandler() swaps the frame when the lock is cut during a visit.
    van_rear_door_closed = picture(TrunkUnlocked ? "van_rear_unlocked" : "van_rear_closed", 97, 236);
    van_rear_door_open = picture("van_rear_open", 28, 189);
    lower_door = picture("lower_door_closed", 398, 178, RoboticsDoorOpen ? 0 : 1);
    lower_door_open = picture("lower_door_open", 445, 173, RoboticsDoorOpen ? 1 : 0);
    upper_door = picture("upper_door_closed", 396, 19, upperDoorOpen ? 0 : 1);
    upper_door_open = picture("upper_door_open", 332, 1, upperDoorOpen ? 1 : 0);
    // The two grate frames sit at different positions. Nothing in this room moves the grate, so
    // one picture for the state found is enough, without a hidden twin.
    grate = grateOpen ? picture("grate_grate_off", 379, 396) : picture("grate_grate_on", 434, 406);
    bin_lid = picture("garbage_bio_on", 581, 282, bioLidOff ? 0 : 1);
    bin_lid_off = picture("garbage_bio_off", 558, 316, bioLidOff ? 1 : 0);
    garbage_right_off = picture("garbage_right_off", 687, 201, rightLidOpen ? 1 : 0);
    garbage_left_off = picture("garbage_left_off", 648, 209, leftLidOpen ? 1 : 0);
    garbage_left = picture("garbage_left_on", 612, 269, leftLidOpen ? 0 : 1);
    garbage_right = picture("garbage_right_on", 655, 265, rightLidOpen ? 0 : 1);
    ladder = picture("ladder_down", 542, 165, LadderDown ? 1 : 0);
    // These follow the creation of the van's pictures, which both helpers dereference. The
    // pictures start without regard to the door flags, so the helpers give them their proper
    // alpha.
    showCarDoor(CarDoorOpen);
    showTrunk(TrunkOpen);

    // The yard's own music, once, on the first visit at which no track plays.
    mFirstVisit = !saved.is("FirstTime", "Yes") && !music().currentSong;
    // Stored as soon as the visit qualifies, before the delayed track begins. If another track is
    // playing, nothing is written, and a later quiet visit can still bring the yard's music.
    if (mFirstVisit) write("FirstTime", "Yes");
}

void ExteriorRear::enter() {
    // The table holds the shut outlines, so doors saved as open are fitted here. Without it the
    // cabin door's shut outline would still cover the interior, and a touch meant to enter would
    // close the door.
    if (CarDoorOpen) hotspots().reshape("car_front_door", kCarDoorOpen);
    if (TrunkOpen) hotspots().reshape("trunk", kTrunkOpen);
    // The delayed step captures nothing and works through the services it is handed, so it does
    // not depend on this room object.
    if (mFirstVisit) gameAfter(kMusicDelaySeconds, [](Services& services) {
        services.MusicObj->LoadErrieAlley(true, 2);
    });
    ambient().LoadCityHum(true, 999);
    // Loops that belong to other places are faded to zero and stopped. The wind and the groans are
    // the ones the fire escape landings start, and they would otherwise play on down here.
    for (const char* loop : {"Dread", "WindHowl", "ShipGroansOne"})
        ambient().soundManager->tweenVolumeComplex(loop, 0, 0.5, "stop");
}

void ExteriorRear::showCarDoor(bool open) { van_door->setAlpha(open ? 1 : 0); }

// The two rear door pictures are exact opposites, so one of them is visible at a time. The cabin
// door needs a single picture, shown when open and hidden when shut.
void ExteriorRear::showTrunk(bool open) {
    van_rear_door_closed->setAlpha(open ? 0 : 1);
    van_rear_door_open->setAlpha(open ? 1 : 0);
}

void ExteriorRear::toStreet() { walk(room::Exterior, Walk::Cross); }
void ExteriorRear::toRobotics() { walk(room::RoboticsRoom, Walk::Cross); }
void ExteriorRear::toDumpster() { walk(room::ExteriorRearDumpster, Walk::Cross); }
void ExteriorRear::toGrate() { walk(room::ExteriorGrate, Walk::Cross); }
void ExteriorRear::toCabin() { walk(room::ExteriorCarFront, Walk::Cross); }
void ExteriorRear::toCargoHold() { walk(room::ExteriorCarRear, Walk::Cross); }

// Reached from both the ladder and the fire escape rows, and only with the ladder down. The
// climbing sounds wait for the walk to be accepted.
void ExteriorRear::climbUp() {
    if (walk(room::ExteriorFireEscape, Walk::Cross)) {
        sfx().PlaySFX_DoorMetalRustyOpenTwo();
        sfx().PlaySFX_Ladder();
    }
}

void ExteriorRear::roboticsDoorLocked() {
    say("The door is locked.");
    sfx().PlaySFX_LockedDoor();
}

// One touch area serves three situations: an open door shuts, an unlocked one opens, and a locked
// one opens only with the car keys armed. The two opening paths meet at the end of the method; the
// shutting and refusing paths return early so that they do not reach it.
void ExteriorRear::CarFrontDoorHandler() {
    if (CarDoorOpen) {
        sfx().PlaySFX_CarDoorClose();
        CarDoorOpen = false;
        showCarDoor(false);
        hotspots().reshape("car_front_door", kCarDoorClosed);
        // "CarFrontUnlocked" is left as it is, so the next touch opens the door without the keys.
        write("CarFrontDoor", "Closed");
        return;
    }
    if (CarDoorUnlocked) {
        sfx().PlaySFX_CarDoorOpen();
    } else if (switcher().InventoryObj->isArmed(Item::CarKeys)) {
        // Unlocked and opened in one go; the keys stay for the ignition.
        sfx().PlaySFX_CarDoorOpen();
        sfx().PlaySFX_SuccessLow();
        CarDoorUnlocked = true;
    } else {
        sfx().PlaySFX_CarLocked();
        // Counting from zero, 2 is the third entry of kLockedVanLines, so the alarm goes with
        // "Oops!". RONum is read before lookAt() is called.
        if (RONum == 2) sfx().PlaySFX_CarAlarm();
        lookAt(kLockedVanLines);
        return;
    }
    CarDoorOpen = true;
    showCarDoor(true);
    hotspots().reshape("car_front_door", kCarDoorOpen);
    // Both values are written on each opening. For a door unlocked earlier the second repeats what
    // is stored; on the first opening it is what keeps the door unlocked for later visits.
    write({{"CarFrontDoor", "Open"}, {"CarFrontUnlocked", "Yes"}});
}

// The first success and later touches take separate paths. Example: with the bolt cutters armed,
// the first touch unlocks and opens, the second shuts and stores "No", the third opens again
// without a tool.
void ExteriorRear::TrunkHandler() {
    if (!TrunkUnlocked) {
        Inventory& inventory = *switcher().InventoryObj;
        // Having the bolt cutters is not enough; they must be armed. Otherwise the method returns
        // with no state changed.
        if (!inventory.isArmed(Item::BoltCutters)) {
            sfx().PlaySFX_LockedDoorTwo();
            say("The rear of van is padlocked shut.");
            return;
        }
        sfx().PlaySFX_ClinkOne();
        sfx().PlaySFX_CarDoorOpen();
        sfx().PlaySFX_SuccessLow();
        write({{"TrunkUnlocked", "Yes"}, {"TrunkOpen", "Yes"}});
        // The cutters are used up here, whereas the car keys stay. TrunkUnlocked therefore has to
        // be stored, or the rear door would be locked again on the next visit with its tool gone.
        inventory.removeItemFromInventory(Item::BoltCutters);
        TrunkUnlocked = true;
        TrunkOpen = true;
        // The frame is swapped on the shut picture just before showTrunk() hides it, so that the
        // door appears without its padlock the next time it is closed.
        show(*van_rear_door_closed, "van_rear_unlocked");
        showTrunk(true);
        hotspots().reshape("trunk", kTrunkOpen);
        return;
    }
    // The flag flips first, and the sound, pictures, outline and record that follow are all chosen
    // from the new value.
    TrunkOpen = !TrunkOpen;
    TrunkOpen ? sfx().PlaySFX_CarDoorOpen() : sfx().PlaySFX_CarDoorClose();
    showTrunk(TrunkOpen);
    hotspots().reshape("trunk", TrunkOpen ? std::span<const Point>(kTrunkOpen) : kTrunkClosed);
    write("TrunkOpen", TrunkOpen ? "Yes" : "No");
}

} // namespace vantrel
