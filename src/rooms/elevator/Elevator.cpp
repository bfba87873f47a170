/*
 * Sets the car up from the saved records of four rooms, then runs its doors, ride, power and wall
 * fixtures through touches and timed calls. build() places the pictures, settles the arrival and
 * the power, and last starts a ride if the chosen floor differs from the previous one. Touches,
 * rides and arrivals meet in openDoors() and closeDoors(), which swap two clips of the same
 * frames. These sequences share the Animating flag, set at their start and cleared by their last
 * step. Progress is written before a delay starts, so leaving during the wait does not lose it.
 */
#include "rooms/elevator/Elevator.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"elevator_01", "Elevator/Elevator_Sprite_01.png"}, {"elevator_02", "Elevator/Elevator_Sprite_01.xml"},
    {"elevator_03", "Elevator/Elevator_Sprite_02.jpg"}, {"elevator_04", "Elevator/Elevator_Sprite_02.xml"},
    {"elevator_05", "Elevator/Elevator_Sprite_03.png"}, {"elevator_06", "Elevator/Elevator_Sprite_03.xml"},
};
constexpr RoomSpec kSpec{room::Elevator, kFiles};

// Hotspot outlines in the coordinates of the 800 by 512 background, corner by corner around the
// shape. The doorway follows the perspective of the picture: its left edge runs from y 98 to 477,
// its right edge from 110 to 465.
constexpr Point kDoor[] = {{181, 98}, {431, 110}, {429, 465}, {182, 477}};
constexpr Point kPanel[] = {{475, 188}, {588, 192}, {588, 288}, {476, 288}};
constexpr Point kFuseBox[] = {{474, 307}, {589, 308}, {588, 402}, {475, 408}};
constexpr Point kFloorPanel[] = {{538, 489}, {554, 404}, {600, 354}, {686, 373}, {697, 392}, {697, 512}, {584, 512}};
constexpr Point kEmergency[] = {{629, 190}, {692, 183}, {690, 289}, {633, 284}};
constexpr Point kOpenEmergency[] = {{5, 85},    {65, 32},   {463, 32},  {523, 81},
                                    {627, 387}, {556, 454}, {150, 455}, {70, 384}};
constexpr Point kOpenHeadSet[] = {{458, 62}, {655, 48}, {772, 131}, {770, 376}, {602, 432}, {456, 417}};

constexpr double kDoorFps = 12;
// Both door clips hand over to the still pictures at this frame.
constexpr int kDoorsFrame = 3;
constexpr double kMusicDelaySeconds = 0.5;

constexpr std::string_view kBoltsLine = "The panel is attached by four bolts with six-sided hollows in the head.";
constexpr std::string_view kDoneLine = "I'm think I'm done with the elevator's fuses.";
constexpr std::string_view kSpeakerLine = "Repeating tones are coming from the speaker...";

// The speaker's layer, with its tone repeated until the layer closes.
constexpr std::string_view kEmergencyPages[] = {"emergency_panel"};
constexpr OverlaySpec kEmergencySpec{.pages = kEmergencyPages,
                                     .pageX = 457,
                                     .pageY = 45,
                                     .openKey = "Emergency",
                                     .noteLeft = "morse_two",
                                     .wave = "waves",
                                     .waveX = 0,
                                     .waveY = 36,
                                     .tone = &SoundFX::PlaySFX_MorseTwo,
                                     .toneId = "MorseTwo"};

// What the car shows of a floor: the hall through the doorway and the display.
struct FloorView {
    std::string_view outside;
    std::string_view display;
};
// Indexed by floor minus one, so floor 3 takes the third row. Callers check isFloor() first,
// because the panel's record may hold a number that has no row here.
constexpr FloorView kFloorViews[] = {
    {"bg_1st_floor", "screen_1st"},
    {"bg_2nd_floor", "screen_2nd"},
    {"bg_3rd_floor_doorClosed", "screen_3rd"},
};
// Takes the place of the third row's hall when the greenhouse door stands open in the third-floor
// hall's record.
constexpr std::string_view kThirdFloorGassed = "bg_3rd_floor";
// Where walking out leads, by floor.
constexpr std::string_view kHalls[] = {room::Lobby, room::SecondFloorHall, room::ThirdFloorHall};

bool isFloor(int floor) { return floor >= 1 && floor <= 3; }

// A floor as the panel's record holds it; anything that is no whole number reads as floor 1.
int floorOf(const RoomRecord& panel, const char* key) {
    // The bounds are those of a 32-bit integer, so the cast keeps the value. They are not narrowed
    // to 1 to 3: a stored 7 comes back as 7, still counts when the ride is decided, and is turned
    // away by isFloor() before a table is indexed.
    return static_cast<int>(panel.integer(key, 1, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max()));
}

} // namespace

// The place of stopIf in the table matters: the car's rows below it are cut off while the layer is
// open, so a new fixture of the car belongs below it and a new spot on the layer above it.
const Elevator::Tap Elevator::kTaps[] = {
    // The speaker's layer, while it is open: nothing else of the car answers.
    back(&Elevator::CloseEmergency, &Elevator::EmergencyIsOpen),
    says("openEmergency", kOpenEmergency, kSpeakerLine, &Elevator::EmergencyIsOpen),
    spot("openHeadSet", kOpenHeadSet, &Elevator::EmergencyIsOpen, &Elevator::CloseEmergency),
    stopIf(&Elevator::EmergencyIsOpen),
    // The car.
    spot("panel", kPanel, &Elevator::toPanel),
    spot("fusebox", kFuseBox, &Elevator::FuseBoxTouched),
    spot("floor_panel", kFloorPanel, &Elevator::FloorPanelTouched),
    spot("door", kDoor, &Elevator::DoorHandler),
    spot("emergency", kEmergency, &Elevator::OpenEmergency),
};

// The base is complete before the overlay member is initialised, so the overlay can be handed
// *this here.
Elevator::Elevator(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), openEmergency(*this, kEmergencySpec) {}

void Elevator::build() {
    background("elevator_bg");
    bg->setWidth(800);
    bg->setHeight(512);
    exterior_bg = picture("bg_1st_floor", 183, 100);
    doorsOpen_mc = clip("e_door_frame_0", kDoorFps, 178, 100);
    doorsClose_mc = clip("e_door_frame_0", kDoorFps, 178, 100, 0);
    // Reversed before it stops, the closing clip waits on the open doors (a reversal alone keeps the
    // shut ones showing while the doors stand open).
    if (doorsClose_mc) doorsClose_mc->setReverse(true);
    // Neither clip may run by itself: playToFrame() starts them when the doors move. A clip can be
    // null, which is why the door code tests both before use and still finishes its sequence
    // without them.
    for (const auto& doors : {doorsOpen_mc, doorsClose_mc}) {
        if (!doors) continue;
        doors->setLoop(false);
        doors->stop();
    }
    elevator_hood = picture("elevator_hood_bg", 0, 0);
    top_light = picture("top_light", 297, 45);
    panel_fuse_blue = picture("panel_fuse_blue", 552, 355);
    panel_fuse_red = picture("panel_fuse_red", 480, 340);
    panel_fuse_green = picture("panel_fuse_green", 516, 326);
    fuse_lights_blue = picture("fuse_lights_blue", 552, 327);
    fuse_lights_red = picture("fuse_lights_red", 486, 328);
    fuse_lights_green = picture("fuse_lights_green", 521, 328);
    fuse_panel = picture("fuse_panel", 479, 312);
    button_panel = picture("button_panel", 480, 194);
    button_01 = picture("button_panel_1st", 493, 256);
    button_02 = picture("button_panel_2nd", 493, 229);
    button_03 = picture("button_panel_3rd", 493, 202);
    floor_panel = picture("off_panel_fuse", 543, 360);
    screen = picture("screen_1st", 482, 105);

    // Read before showFloor() below, which needs it to choose the view of the third floor.
    GreenHouseDoorOpen = recordOf(room::ThirdFloorHall).is("GreenHouseDoorOpen", "Yes");

    // The fuses seated in the panel, each with its lamp.
    const RoomRecord fuses = recordOf(room::ElevatorFuse);
    // Ties a key of the fuse box's record to the lamp and the fuse it lights. The raw pointers are
    // borrowed from the members for this loop.
    const std::pair<const char*, std::pair<Image*, Image*>> seated[] = {
        {"RedAttached", {fuse_lights_red.get(), panel_fuse_red.get()}},
        {"GreenAttached", {fuse_lights_green.get(), panel_fuse_green.get()}},
        {"BlueAttached", {fuse_lights_blue.get(), panel_fuse_blue.get()}},
    };
    for (const auto& [key, pictures] : seated) {
        const double alpha = fuses.is(key, "Yes") ? 1 : 0;
        pictures.first->setAlpha(alpha);
        pictures.second->setAlpha(alpha);
    }
    // Must be known before showPower() runs, since without it the car stays dark.
    FuseSolved = fuses.is("Solved", "Yes");

    const RoomRecord panel = recordOf(room::ElevatorPanel);
    // Two different floors here mean that a ride is due. showFloor() already puts the new floor's
    // hall behind the shut doors, so the ride has just the display and the doors left to handle.
    SelectedFloor = floorOf(panel, "Floor");
    PrevFloor = floorOf(panel, "PrevFloor");
    showFloor();

    const RoomRecord car = record();
    if (!car.exists()) {
        // The very first visit: the doors stand open and close on their own, silently.
        top_light->setAlpha(1);
        if (doorsOpen_mc) doorsOpen_mc->setAlpha(0);
        if (doorsClose_mc) doorsClose_mc->setAlpha(1);
        fuse_panel->setAlpha(1);
        floor_panel->setAlpha(0);
        for (const auto& lit : {button_01, button_02, button_03, screen}) lit->setAlpha(0);
        button_panel->setAlpha(1);
        // This write also creates the car's record, so the next visit finds it and takes the other
        // branch.
        write("ComingFrom", "None");
        Animating = true;
        later(kArrivalCloseSeconds, [this] { arrivalClose(false); });
    } else {
        if (car.is("ComingFrom", "Yes")) {
            top_light->setAlpha(1);
            if (doorsOpen_mc) doorsOpen_mc->setAlpha(0);
            if (doorsClose_mc) doorsClose_mc->setAlpha(1);
            // Used up at once: a later visit that does not come from a hall, such as a return from
            // the floor panel, finds "No" and skips the arrival.
            write("ComingFrom", "No");
            Animating = true;
            later(kArrivalCloseSeconds, [this] { arrivalClose(true); });
        } else {
            top_light->setAlpha(0);
        }
        FuseBoxUnlocked = car.is("FusePanelUnlocked", "Yes");
        FuseBoxOpen = FuseBoxUnlocked && car.is("FusePanel", "open");
        fuse_panel->setAlpha(FuseBoxOpen ? 0 : 1);
        floor_panel->setAlpha(FuseBoxOpen ? 1 : 0);
        showPower(car);
    }
    // Comes last because it puts the arrow on the display; showFloor() run after it would replace
    // the arrow with the floor's number.
    rideCheck();
}

void Elevator::enter() {
    // The back button belongs to the speaker's layer: it shows only while that is open.
    if (goback) goback->removeFromParent(false);
    // The button is taken off first, so that a layer restored as open has the last word on whether
    // it shows.
    openEmergency.restore();
    ambient().LoadBasementBongs(true, 999);
    // The two other sounds fade to silence over half a second instead of being cut off.
    for (const char* other : {"BuildingHum", "Dread"}) ambient().soundManager->tweenVolumeComplex(other, 0, 0.5, "stop");
}

void Elevator::onLeave() {
    // Walking out through open doors happens while this call is still pending. Left in place, it
    // would play the closing sound and move the doors of a car the player is no longer in.
    if (delayedCall) animations().remove(delayedCall.get());
    delayedCall.reset();
}

// ---- floors and power ------------------------------------------------------------------------------

void Elevator::showFloor() {
    if (!isFloor(SelectedFloor)) return;
    const FloorView& view = kFloorViews[SelectedFloor - 1];
    show(*exterior_bg, std::string(SelectedFloor == 3 && GreenHouseDoorOpen ? kThirdFloorGassed : view.outside));
    show(*screen, std::string(view.display));
}

// Three cases: fuses unsolved, the buttons and display stay dark; solved and already switched on,
// they are lit at once; solved but not yet switched on, they stay dark until SwitchOnElevator()
// runs.
void Elevator::showPower(const RoomRecord& car) {
    button_panel->setAlpha(1);
    const bool lit = FuseSolved && car.is("SwitchedOn", "Yes");
    for (const auto& picture : {button_01, button_02, button_03, screen}) picture->setAlpha(lit ? 1 : 0);
    if (!FuseSolved) return;
    SwitchedOn = true;
    if (lit) {
        firstMusic();
        return;
    }
    // The first visit after the fuse box was solved: the car comes on 2 s in.
    Animating = true;
    // Saved before the wait, so a player who leaves within the 2 s finds the car lit on the next
    // visit.
    write("SwitchedOn", "Yes");
    later(kSwitchOnSeconds, [this] { SwitchOnElevator(); });
}

void Elevator::SwitchOnElevator() {
    sfx().PlaySFX_ThakOne();
    sfx().PlaySFX_SuccessLow();
    if (record().exists()) firstMusic();
    Animating = false;
    for (const auto& picture : {button_panel, button_01, button_02, button_03, screen}) picture->setAlpha(1);
}

void Elevator::firstMusic() {
    // If another track is playing, it returns without writing the flag, so a later visit can still
    // start the music.
    if (record().is("WorkFirstTime", "Yes") || music().currentSong) return;
    write("WorkFirstTime", "Yes");
    // The callback takes the services as its argument and captures nothing of the car, so it does
    // not depend on this room still being there.
    gameAfter(kMusicDelaySeconds, [](Services& services) { services.MusicObj->LoadJamLoop(true, 4); });
}

// A floor chosen on the panel: the arrow at once, the doors open on the new floor 3 s later.
void Elevator::rideCheck() {
    if (SelectedFloor == PrevFloor) return;
    // From 1 the arrow points up; from 2 it points up to 3 and down to 1; from 3 it points down. A
    // previous floor outside 1 to 3 leaves the display as it is.
    if (PrevFloor == 1 || (PrevFloor == 2 && SelectedFloor != 1)) show(*screen, "screen_up");
    else if (PrevFloor == 2 || PrevFloor == 3) show(*screen, "screen_down");
    // Making both floors equal before the doors open keeps the ride from being repeated on the
    // next visit, even if the player leaves on the way.
    writeTo(room::ElevatorPanel, {{"PrevFloor", SelectedFloor}});
    PrevFloor = SelectedFloor;
    Animating = true;
    later(kRideSeconds, [this] { MoveElevator(); });
}

void Elevator::MoveElevator() {
    sfx().PlaySFX_ElevatorOpen();
    if (isFloor(SelectedFloor)) show(*screen, std::string(kFloorViews[SelectedFloor - 1].display));
    openDoors();
}

// ---- the doors -------------------------------------------------------------------------------------

void Elevator::DoorHandler() {
    // The first touch opens the doors and the next one, while they stand open, walks out. On floor
    // 2 that is kHalls[1], the second-floor hall.
    if (!DoorOpen) {
        sfx().PlaySFX_ElevatorOpen();
        openDoors();
        return;
    }
    if (!isFloor(SelectedFloor)) return;
    const std::string_view hall = kHalls[SelectedFloor - 1];
    walk(hall, Walk::Cross, [this, hall] { writeTo(hall, {{"ComingFromElevator", "Yes"}}); });
}

void Elevator::openDoors() {
    top_light->setAlpha(1);
    Animating = true;
    DoorOpen = true;
    if (doorsClose_mc) doorsClose_mc->setAlpha(0);
    if (!doorsOpen_mc) {
        Animating = false;
        return;
    }
    doorsOpen_mc->setAlpha(1);
    // At the last frame the reversed closing clip, resting on the same open doors, takes over, so
    // closing can start without a jump. The 3 s are counted from here, not from the touch.
    playToFrame(*doorsOpen_mc, kDoorsFrame, [this] {
        doorsOpen_mc->setAlpha(0);
        if (doorsClose_mc) doorsClose_mc->setAlpha(1);
        doorsOpen_mc->stop();
        Animating = false;
        delayedCall = later(kDoorsStayOpenSeconds, [this] { PlayClose(); });
    });
}

void Elevator::PlayClose() {
    // The call has just fired, so its handle is dropped and onLeave() has nothing to remove.
    delayedCall.reset();
    sfx().PlaySFX_ElevatorClose();
    top_light->setAlpha(1);
    closeDoors();
}

void Elevator::arrivalClose(bool withSound) {
    if (withSound) sfx().PlaySFX_ElevatorOpen();
    if (doorsOpen_mc) doorsOpen_mc->setAlpha(0);
    closeDoors();
}

void Elevator::closeDoors() {
    Animating = true;
    // Cleared as the closing starts, not at its end, so the doors no longer count as a way out
    // while they move.
    DoorOpen = false;
    // Restores the resting state, with the shut doors of the opening clip visible and the closing
    // clip hidden. It is shared by the normal end of the clip and the case without one.
    const auto closed = [this] {
        top_light->setAlpha(0);
        if (doorsOpen_mc) doorsOpen_mc->setAlpha(1);
        if (doorsClose_mc) {
            doorsClose_mc->setAlpha(0);
            doorsClose_mc->stop();
        }
        Animating = false;
    };
    if (!doorsClose_mc) {
        closed();
        return;
    }
    doorsClose_mc->setAlpha(1);
    playToFrame(*doorsClose_mc, kDoorsFrame, closed);
}

// ---- the fuse panel --------------------------------------------------------------------------------

void Elevator::FuseBoxTouched() {
    // The order of the tests follows the player's progress: bolted, covered, open with fuses to
    // set, and finished.
    if (!FuseBoxUnlocked) FuseBoxHandler();
    else if (!FuseBoxOpen) OpenFuseBox();
    else if (!FuseSolved) walk(room::ElevatorFuse, Walk::Cross);
    else say(kDoneLine);
}

// The bolts come out with the wrench; the cover comes down 3 s later.
void Elevator::FuseBoxHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::AllenWrench)) {
        say(kBoltsLine);
        return;
    }
    Animating = true;
    sfx().PlaySFX_RemoveNail3x();
    sfx().PlaySFX_ScrewDropX4();
    // Record and flags change together with the loss of the wrench, before the 3 s delay. Were
    // they set in the callback, leaving early would cost the wrench and keep the bolts.
    write({{"FusePanelUnlocked", "Yes"}, {"FusePanel", "open"}});
    FuseBoxUnlocked = true;
    FuseBoxOpen = true;
    inventory.removeItemFromInventory(Item::AllenWrench);
    later(kUnboltSeconds, [this] {
        sfx().PlaySFX_SuccessLow();
        OpenFuseBox();
        Animating = false;
    });
}

// Taking the cover off and putting it back are not saved: every visit finds it off.
void Elevator::OpenFuseBox() {
    sfx().PlaySFX_MetalBoxTwo_Open();
    FuseBoxOpen = true;
    fuse_panel->setAlpha(0);
    floor_panel->setAlpha(1);
}

void Elevator::CloseFuseBox() {
    sfx().PlaySFX_MetalBoxTwo_Close();
    FuseBoxOpen = false;
    fuse_panel->setAlpha(1);
    floor_panel->setAlpha(0);
}

void Elevator::FloorPanelTouched() {
    // The cover's outline on the floor takes touches even while the cover is on the wall, hence
    // the test.
    if (FuseBoxOpen) CloseFuseBox();
}

// ---- the emergency speaker -------------------------------------------------------------------------

// The layer fades in silently; then the tone starts while its sound wave fades in.
void Elevator::OpenEmergency() { openEmergency.open(); }

// The tone stops at once; the layer fades out and takes the back button with it.
void Elevator::CloseEmergency() {
    openEmergency.close([this] {
        if (goback) goback->removeFromParent(false);
    });
}

void Elevator::toPanel() { walk(room::ElevatorPanel, Walk::Cross); }

} // namespace vantrel
