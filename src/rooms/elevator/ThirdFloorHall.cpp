/*
 * Runs a hall with a lift, two doors that open in stages and one item to pick up. Touches go
 * through a table of hotspots to handlers, which choose by a few flags between a spoken line, a
 * timed sequence and a walk to the next room. build() lays out the pictures first and then sets
 * flags and alphas from the stored record, so an opened door is found open again. Both opening
 * sequences write their flag and record before their first cue runs, and hold Animating until
 * their last step clears it. Lift touches, arrivals and departures are passed to the elevator
 * member.
 */
#include "rooms/elevator/ThirdFloorHall.h"

#include <string_view>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/utils/MathUtil.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/kit/EffectLoops.h"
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
    {"thirdFloorHall_01", "ThirdFloorHall/thirdFloorHall_bg.jpg"},
    {"thirdFloorHall_02", "ThirdFloorHall/ThirdFloorHall_Sprite_01.png"},
    {"thirdFloorHall_03", "ThirdFloorHall/ThirdFloorHall_Sprite_01.xml"},
    {"thirdFloorHall_04", "ThirdFloorHall/ThirdFloorHall_Sprite_02.png"},
    {"thirdFloorHall_05", "ThirdFloorHall/ThirdFloorHall_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::ThirdFloorHall, kFiles};

constexpr Point kElevatorDoor[] = {{658, 131}, {757, 88}, {758, 386}, {672, 407}};
constexpr Point kLab[] = {{290, 134}, {491, 134}, {491, 336}, {290, 336}};
constexpr Point kGreenHouse[] = {{64, 92}, {169, 140}, {165, 373}, {66, 424}};
constexpr Point kEthernet[] = {{343, 410}, {391, 392}, {435, 410}, {513, 417}, {520, 451}, {410, 449}, {356, 435}};
constexpr Point kRamp[] = {{273, 334}, {511, 334}, {530, 383}, {252, 381}};
constexpr Point kSides[] = {{207, 120}, {252, 99}, {543, 106}, {579, 121}, {581, 363}, {197, 360}};
constexpr Point kFloor[] = {{93, 421}, {199, 355}, {606, 369}, {656, 406}, {607, 509}, {114, 506}};
constexpr Point kCeiling[] = {{96, 0}, {721, 0}, {571, 105}, {400, 105}, {234, 106}};

constexpr ElevatorDoorsSpec kElevatorDoors{"elevator_frame_0", 672, 89, 3};

// The sealed lab door's lines and the gas's lines share the hall's one counter.
constexpr LookLines kSealedLines = {"The door is sealed... I can't see anyway to open the ",
                                    "The large and thick - designed to keep people out... or something inside...",
                                    "I wonder what's in there..."};
constexpr LookLines kGasLines = {"*Cough ... Cough* -- the smell is over-powering... I feel dizzy.",
                                 "A noxious green gas fills the room beyond; I can't enter without some type of protection.",
                                 "I can't the room and breath in the gases at the same time."};

// Must agree with the stopDisc cue at 3 s in kLabDoor: the turn ends just as the disc is hidden. A
// longer value would hide it in mid-turn.
constexpr double kDiscSeconds = 3;
constexpr double kHeavyDoorFps = 10;
// The heavy door stands open at this frame of its clip.
constexpr int kHeavyDoorOpenFrame = 8;
// The disc's clicking, repeated until the disc stops.
constexpr const char* kClicks = "RotaryClicks";

} // namespace

// The second "ramp" entry has no outline or condition of its own; it answers while labOpen() is
// false. "floor" has no such second entry.
const ThirdFloorHall::Tap ThirdFloorHall::kTaps[] = {
    spot("elevator_door", kElevatorDoor, &ThirdFloorHall::ElevatorHandler),
    spot("lab", kLab, &ThirdFloorHall::LabDoorHandler),
    spot("greenHouse", kGreenHouse, &ThirdFloorHall::GreenHouseDoorHandler),
    spot("ethernet", kEthernet, &ThirdFloorHall::EthernetHandler),
    says("ramp", kRamp, "A small ramp leads into the room.", &ThirdFloorHall::labOpen),
    says("ramp", {}, "A small ramp leads up to door."),
    says("sides", kSides, "Wires and machineray line sides of the high-tech doorway/"),
    // The floor says something only once the gas lies on it.
    says("floor", kFloor, "The green gas drifts and diffuses across the cold floor.", &ThirdFloorHall::gassed),
    says("ceiling", kCeiling, "fluorescent tubes and pipes cover the ceiling"),
};

// From the touch: the disc spins with its clicking for 3 s, the latch lets go at 4.25 s and the
// heavy door opens at 5.5 s, standing open at its clip's frame 8.
const ThirdFloorHall::Cue ThirdFloorHall::kLabDoor[] = {
    {0, &ThirdFloorHall::AnimateDisc},
    {3, &ThirdFloorHall::stopDisc},
    {4.25, &ThirdFloorHall::releaseLatch},
    {5.5, &ThirdFloorHall::OpenDoor},
};

// From the touch: two clouds of gas rise, the first sinks from 1 s, the second from 2 s while the
// lasting one settles, and the hall is free again at 4 s.
const ThirdFloorHall::Cue ThirdFloorHall::kGas[] = {
    {0, &ThirdFloorHall::FadeSmokeOne},
    {1, &ThirdFloorHall::FadeSmokeTwo},
    {2, &ThirdFloorHall::FadeSmokeThree},
    {4, &ThirdFloorHall::gasSettled},
};

ThirdFloorHall::ThirdFloorHall(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), elevator(*this, kElevatorDoors) {}

void ThirdFloorHall::build() {
    background();
    elevator.addOpeningClip();
    elevator.addClosingClip();
    heavy_door_mc = clip("heavy_mc_frame_0", kHeavyDoorFps, 292, 136);
    // The clip is checked for null here and wherever it is used later. It waits stopped until
    // OpenDoor() plays it, and must not loop back to the shut door.
    if (heavy_door_mc) {
        heavy_door_mc->setLoop(false);
        heavy_door_mc->stop();
    }
    heavy_door_locked = picture("heavy_door_locked", 292, 136);
    latch_closed = picture("latch_closed", 289, 210);
    latch_open = picture("latch_open", 265, 208, 0);
    red_disc = picture("red_disc", 449, 222);
    // The pivot is the point the picture rotates about, so that AnimateDisc() spins the disc in
    // place.
    red_disc->setPivotX(31);
    red_disc->setPivotY(31.5);
    greenhouse_door = picture("lab_door", 63, 105);
    ethernet = picture("ethernet", 367, 408);
    smoke_01 = picture("smoke_01", 65, 143, 0);
    smoke_02 = picture("smoke_02", 64, 136, 0);
    smoke_03 = picture("smoke_03", 63, 269, 0);

    // This comes from another room's record, so it is read before the early return below;
    // otherwise a hall with no record of its own would keep its lab door sealed.
    LabDoorUnlocked = recordOf(room::RoboticsBody).is("VerezFried", "Yes");

    const RoomRecord hall = record();
    // With no record the flags keep their false defaults and the pictures stay as laid out above:
    // doors shut, no gas, cable on the floor.
    if (!hall.exists()) return;
    if (hall.is("ComingFromElevator", "Yes")) {
        // The mark serves one arrival. Left at "Yes", it would replay the arrival at the next
        // visit, even one made from the lab or the greenhouse.
        write("ComingFromElevator", "No");
        elevator.arrive();
    }
    GreenHouseDoorOpen = hall.is("GreenHouseDoorOpen", "Yes");
    if (GreenHouseDoorOpen) {
        greenhouse_door->setAlpha(0);
        smoke_03->setAlpha(1);
        // Read only with the door open, because GreenHouseDoorHandler() cannot reach the mask
        // before that.
        GasMaskAttached = hall.is("GasMaskAttached", "Yes");
    }
    LabDoorOpen = hall.is("LabDoorOpen", "Yes");
    if (LabDoorOpen) {
        // A restored door is shown by hiding the clip altogether, whereas OpenDoor() leaves the
        // clip in view at its open frame.
        if (heavy_door_mc) heavy_door_mc->setAlpha(0);
        for (const auto& shut : {heavy_door_locked, red_disc, latch_closed}) shut->setAlpha(0);
        latch_open->setAlpha(1);
    }
    EthernetPickedUp = hall.is("Ethernet", "PickedUp");
    if (EthernetPickedUp) ethernet->setAlpha(0);
}

void ThirdFloorHall::enter() {
    startMusic();
    ambient().LoadDread(true, 999);
    for (const char* other : {"Drone", "BasementBongs", "HorrorBreath", "SpaceHumPower", "SlipperyPlants"})
        ambient().soundManager->tweenVolumeComplex(other, 0, 0.5, "stop");
}

void ThirdFloorHall::startMusic() {
    firstVisitMusic([](Music& music) { music.LoadDoom(true, 3); });
}

void ThirdFloorHall::onLeave() { elevator.leave(); }

void ThirdFloorHall::ElevatorHandler() { elevator.touched(); }

// ---- the lab door ----------------------------------------------------------------------------------

void ThirdFloorHall::LabDoorHandler() {
    if (!LabDoorUnlocked) {
        sfx().PlaySFX_DoorBeepsAccessDenied();
        lookAt(kSealedLines);
    } else if (!LabDoorOpen) {
        // Open from the touch on, in the record too.
        Animating = true;
        sfx().PlaySFX_DoorBeepsAccessGranted();
        write("LabDoorOpen", "Yes");
        LabDoorOpen = true;
        // LabDoorOpen is already true here, so only Animating marks the opening as unfinished;
        // OpenDoor() clears it once the clip has reached its open frame.
        runTimeline(kLabDoor);
    } else {
        walk(room::Lab, Walk::Cross);
    }
}

void ThirdFloorHall::AnimateDisc() {
    sfx().PlaySFX_RotaryClicks();
    ownLoop(kClicks);
    // Rotation is in radians: one full turn in 3 s, or 120 degrees a second.
    linearTween(red_disc, kDiscSeconds, "rotation", deg2rad(360));
}

void ThirdFloorHall::stopDisc() {
    stopEffect(sfx(), kClicks);
    sfx().PlaySFX_GearsThree();
    sfx().PlaySFX_EnergyPulse();
    red_disc->setAlpha(0);
}

void ThirdFloorHall::releaseLatch() {
    sfx().PlaySFX_PowerUp();
    latch_closed->setAlpha(0);
    latch_open->setAlpha(1);
    heavy_door_locked->setAlpha(0);
    sfx().PlaySFX_AirRelease();
}

void ThirdFloorHall::OpenDoor() {
    sfx().PlaySFX_CosmicDoor();
    const auto open = [this] {
        sfx().PlaySFX_OhmTwo();
        // Starts a track only if none is playing, so music already running carries on.
        if (!music().currentSong) music().LoadStarryNight(true, 1);
        Animating = false;
    };
    // Without a clip the closing step runs at once; skipping it would leave Animating set and the
    // hall stuck.
    if (heavy_door_mc) playToFrame(*heavy_door_mc, kHeavyDoorOpenFrame, open);
    else open();
}

// ---- the greenhouse door ---------------------------------------------------------------------------

void ThirdFloorHall::GreenHouseDoorHandler() {
    // The first touch only opens the door and lets the gas out; going in takes another touch.
    if (!GreenHouseDoorOpen) {
        sfx().PlaySFX_DoorMetalRustyOpenTwo();
        Animating = true;
        GreenHouseDoorOpen = true;
        write("GreenHouseDoorOpen", "Yes");
        greenhouse_door->setAlpha(0);
        runTimeline(kGas);
        return;
    }
    // Once the mask has been used the inventory no longer matters, since the item has been removed
    // from it.
    if (GasMaskAttached) {
        walk(room::GreenHouse, Walk::Black);
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::GasMask)) {
        lookAt(kGasLines);
        return;
    }
    // The mask is used up in the callback given to walk(), not before the call. Flag, record and
    // inventory change together there: removing the item without storing "Yes" would shut the
    // player out at later visits.
    walk(room::GreenHouse, Walk::Black, [this] {
        GasMaskAttached = true;
        write("GasMaskAttached", "Yes");
        switcher().InventoryObj->removeItemFromInventory(Item::GasMask);
    });
}

// Tween lengths fit the cues of kGas: smoke_01 is full at 1 s, when FadeSmokeTwo() starts to sink
// it, and smoke_02 at 2 s, when FadeSmokeThree() does. Changing a length means moving its cue, or
// two tweens would pull at the same alpha.
void ThirdFloorHall::FadeSmokeOne() {
    sfx().PlaySFX_AirLeak();
    linearTween(smoke_01, 1, "alpha", 1);
    linearTween(smoke_02, 2, "alpha", 1);
}

void ThirdFloorHall::FadeSmokeTwo() { linearTween(smoke_01, 1.5, "alpha", 0); }

void ThirdFloorHall::FadeSmokeThree() {
    // Both tweens start at 2 s and last 2 s, ending at 4 s as gasSettled() frees the hall.
    // smoke_03 stays at alpha 1, the state build() restores.
    linearTween(smoke_02, 2, "alpha", 0);
    linearTween(smoke_03, 2, "alpha", 1);
}

void ThirdFloorHall::gasSettled() { Animating = false; }

// ---- the cable -------------------------------------------------------------------------------------

void ThirdFloorHall::EthernetHandler() {
    // The flag takes takeItem()'s result, so a cable that was not taken can be touched again.
    // "Ethernet" is also the record key build() reads.
    if (!EthernetPickedUp) EthernetPickedUp = takeItem(Item::Ethernet, *ethernet, "Ethernet");
}

} // namespace vantrel
