/*
 * Runs the street scene: it draws the sliding doors, the sign and the van's lid, and sends taps to
 * remarks, walks or the door sequence. build turns the saved records into fields and starting
 * pictures, and enter starts the timed steps and sounds from them. A door cycle passes from
 * LobbyHanlder through openDoors, onDoorOpened and CloseDoor to onDoorClosed, handed on by a
 * clip's end or a timer. These steps share DoorOpen and Animating, while DoorUnlocked is also kept
 * in the record.
 */
#include "rooms/exterior/Exterior.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/exterior/SignFlicker.h"
#include "rooms/kit/ClipFrames.h"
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
    {"exterior_01", "Exterior/exterior_bg.jpg"},
    {"exterior_02", "Exterior/Exterior_SpriteSheet_01.png"},
    {"exterior_03", "Exterior/Exterior_SpriteSheet_01.xml"},
};
constexpr RoomSpec kSpec{room::Exterior, kFiles};

constexpr Point kRear[] = {{655, 240}, {794, 234}, {795, 384}, {654, 419}};
constexpr Point kLobby[] = {{390, 249}, {509, 238}, {515, 324}, {505, 354}, {391, 355}};
constexpr Point kSculpture[] = {{12, 291},  {166, 209}, {250, 245}, {285, 339},
                                {257, 409}, {257, 409}, {99, 423},  {12, 385}};
constexpr Point kLogo[] = {{293, 55}, {325, 17}, {373, 40}, {373, 90}, {333, 105}, {298, 102}};
constexpr Point kSky00[] = {{0, 0}, {423, 0}, {419, 63}, {211, 117}, {160, 172}, {5, 120}};
constexpr Point kSky01[] = {{518, 0}, {800, 0}, {800, 108}, {698, 128}, {660, 120}, {660, 106}, {588, 23}};
constexpr Point kGlass[] = {{218, 198}, {220, 152}, {393, 113}, {415, 86},  {586, 48},
                            {629, 115}, {633, 192}, {612, 232}, {560, 159}, {510, 165},
                            {505, 234}, {384, 242}, {385, 309}, {342, 312}, {345, 176}};
constexpr Point kLamp00[] = {{255, 215}, {273, 195}, {318, 188}, {339, 208}, {324, 238}, {287, 241}};
constexpr Point kLamp01[] = {{519, 165}, {560, 165}, {592, 316}, {522, 314}};
constexpr Point kRoad[] = {{101, 427}, {270, 413}, {479, 421}, {610, 418}, {604, 512}, {95, 512}};
constexpr Point kSteps[] = {{270, 378}, {315, 331}, {523, 328}, {481, 410}};
constexpr Point kBuild00[] = {{664, 131}, {800, 115}, {800, 227}, {665, 228}};
constexpr Point kBuild01[] = {{0, 125}, {161, 179}, {161, 205}, {0, 285}};

constexpr LookLines kBuildLines = {"Dark factories populate the night in this area.",
                                   "The empty industrial buildings stand like sentinals in the midnight hours.",
                                   "It's quiet... almost too quiet..."};
constexpr LookLines kLampLines = {"Small insects clamor around the light.",
                                  "A faint electric hum is audiable below the street lamp.",
                                  "The thick air scatters the yellow light of the street lamp."};
constexpr LookLines kGlassLines = {"The facility seems built of metal and poured concrete.",
                                   "The night sky reflects off the polished glass.",
                                   "The large glass windows are thick, perhaps even bullet-proof."};
constexpr LookLines kSkyLines = {
    "The city twinkles under a canopy of clouds.",
    "The lights of factories and offices shine below the overcast night sky.",
    "Towers and smoke-stacks rise from the cacophony of structures like dark and silent obelisks."};
constexpr LookLines kRoadLines = {"The damp asphalt shines under the street lamps.", "The pavement is cold and damp.",
                                  "Tiny bits of broken pebbles grate against the concrete under my feet."};
constexpr LookLines kLogoLines = {"The glowing marquee of the compay logo is attached to facility.",
                                  "The bright light flickers intermittently.", "The light casts out crimson red rays"};
constexpr LookLines kLockedLines = {
    "The doors are electronically sealed.",
    "There is a vertical slot to the left of the door. I believe it is for a key card.",
    "The sliding doors won't open. I need the key to get inside."};

// The door frames run from closed (0) to open (3); both door clips end when they reach frame 3.
constexpr int kDoorLastFrame = 3;
// Counted from onDoorOpened, so the opening frames use up none of the four seconds.
constexpr double kDoorsStayOpenSeconds = 4;
constexpr double kArrivalCloseSeconds = 2;
constexpr double kMusicDelaySeconds = 1.5;

} // namespace

const Exterior::Tap Exterior::kTaps[] = {
    spot("rear", kRear, &Exterior::toRear),
    spot("lobby", kLobby, &Exterior::LobbyHanlder),
    look("logo", kLogo, kLogoLines),
    look("lamp_00", kLamp00, kLampLines),
    look("lamp_01", kLamp01, kLampLines),
    look("glass", kGlass, kGlassLines),
    look("sky_00", kSky00, kSkyLines),
    look("sky_01", kSky01, kSkyLines),
    look("road", kRoad, kRoadLines),
    look("build_00", kBuild00, kBuildLines),
    look("build_01", kBuild01, kBuildLines),
    says("steps", kSteps, "The steps are wet and slick. I should be careful."),
    spot("sculpture", kSculpture, &Exterior::toSculpture),
};

Exterior::Exterior(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void Exterior::build() {
    background();
    // The doors opening, and the same frames backwards (frame 0 the open doors) closing them; both
    // wait at frame 0 until the doors move.
    door_mc = clip("door_frame_", 12, 393, 257);
    door_close_mc = clip("door_frame_", 12, 393, 257, 0);
    // A clip that came back null is skipped, and the later door code tests both pointers before
    // use, so the door state works even without its pictures.
    for (const auto& doors : {door_mc, door_close_mc}) {
        if (!doors) continue;
        doors->setLoop(false);
        if (doors == door_close_mc) doors->setReverse(true);
        doors->stop();
    }
    const RoomRecord van = recordOf(room::ExteriorRear);
    // The lid picture shows only when the rear yard's record has both flags: unlocked "Yes" with
    // open "No" gives alpha 0.
    rear_car_lid = picture("rear_car_lid", 698, 344, van.is("TrunkUnlocked", "Yes") && van.is("TrunkOpen", "Yes") ? 1 : 0);
    marquee_mc = clip("marquee_00", 12, 182, 30);
    if (marquee_mc) {
        sign_flicker::addFrames(*marquee_mc, assets(), "marquee_00", "marquee_01");
        sign_flicker::onBursts(*marquee_mc, [this] { sfx().PlaySFX_SparksThree(); });
    }

    // The flags are taken into fields before the writes below, because enter still needs what the
    // record said on arrival.
    const RoomRecord saved = record();
    DoorUnlocked = saved.is("DoorUnlocked", "Yes");
    mArriving = saved.is("ComingFromLobby", "Yes");
    // Back from the lobby the doors are seen standing open, and a tap walks straight back in.
    DoorOpen = mArriving;
    // One of the two door clips is visible at the start: after the lobby the closing clip, resting
    // on its open frame, otherwise the opening clip, resting on the shut doors.
    if (door_mc) door_mc->setAlpha(mArriving ? 0 : 1);
    if (door_close_mc) door_close_mc->setAlpha(mArriving ? 1 : 0);
    // Without this reset a later arrival from the rear yard would also find the doors open.
    if (mArriving) write("ComingFromLobby", "No");
    // "Yes" means the first visit is already over; any other value counts as a first visit.
    mFirstVisit = !saved.is("FirstTime", "Yes");
    if (mFirstVisit) write("FirstTime", "Yes");
}

void Exterior::enter() {
    if (mArriving) later(kArrivalCloseSeconds, [this] { CloseDoor(); });
    // Leaving the street within the delay drops the music with the rest of the room's animation.
    if (mFirstVisit) later(kMusicDelaySeconds, [this] { music().LoadCharmsSoft(true, 4); });
    ambient().LoadCityHum(true, 999);
    ambient().soundManager->tweenVolumeComplex("BuildingHum", 0, 0.5, "stop");
    ambient().soundManager->tweenVolumeComplex("WindOne", 0, 1, "stop");
}

// The timed close after an arrival is not held in delayedCall, so letting go of that handle would
// not reach it. The purge covers it too, which matters because its callback uses this room.
void Exterior::onLeave() {
    // The sign, the doors and the pending door steps stop with the street.
    delayedCall.reset();
    animations().purge();
}

void Exterior::toRear() { walk(room::ExteriorRear, Walk::Cross); }

void Exterior::toSculpture() { walk(room::ExteriorCube, Walk::Cross); }

// Tries three answers in order: open doors let the player through, unlocked ones open without a
// card, and locked ones need the key card as the armed item. Opening the doors and walking in
// therefore take two taps.
void Exterior::LobbyHanlder() {
    if (DoorOpen) {
        walk(room::Lobby, Walk::Cross);
        return;
    }
    if (DoorUnlocked) {
        openDoors();
        sfx().PlaySFX_SlidingDoor();
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::KeyCard)) {
        sfx().PlaySFX_DoorBeepsAccessDenied();
        lookAt(kLockedLines);
        return;
    }
    sfx().PlaySFX_DoorBeepsAccessGranted();
    sfx().PlaySFX_SlidingDoor();
    // The card is used up, so the unlocked state is recorded in the same step; otherwise the
    // player would come back to locked doors with no card.
    inventory.removeItemFromInventory(Item::KeyCard);
    write("DoorUnlocked", "Yes");
    DoorUnlocked = true;
    openDoors();
}

// With no clip there is no end of play to wait for, so onDoorOpened is called directly. Without
// that call Animating would stay true and the timed close would not be set.
void Exterior::openDoors() {
    DoorOpen = true;
    Animating = true;
    if (door_mc) playToFrame(*door_mc, kDoorLastFrame, [this] { onDoorOpened(); });
    else onDoorOpened();
}

// Hides the opening clip once it has reached frame 3. The closing clip is hidden at this point
// too, so neither door picture covers the background while the doors stand open.
void Exterior::onDoorOpened() {
    if (door_mc) {
        door_mc->setAlpha(0);
        door_mc->stop();
    }
    Animating = false;
    delayedCall = later(kDoorsStayOpenSeconds, [this] { CloseDoor(); });
}

// Runs from two timers: four seconds after an opening, or two seconds after an arrival from the
// lobby. In the second case delayedCall is already empty and the reset does nothing.
void Exterior::CloseDoor() {
    delayedCall.reset();
    DoorOpen = false;
    Animating = true;
    sfx().PlaySFX_SlidingDoor();
    if (!door_close_mc) {
        onDoorClosed();
        return;
    }
    // On both ways here the opening clip is already at alpha 0, so only the closing clip is seen
    // until onDoorClosed swaps them back.
    door_close_mc->setAlpha(1);
    playToFrame(*door_close_mc, kDoorLastFrame, [this] { onDoorClosed(); });
}

// Brings back the look of shut doors, opening clip visible and closing clip hidden. DoorUnlocked
// is untouched, so doors unlocked earlier need no card at the next tap.
void Exterior::onDoorClosed() {
    if (door_mc) door_mc->setAlpha(1);
    if (door_close_mc) {
        door_close_mc->setAlpha(0);
        door_close_mc->stop();
    }
    Animating = false;
}

} // namespace vantrel
