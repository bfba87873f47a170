/*
 * Runs the upper landing, which combines a piece of metal of its own with a door whose state
 * belongs to the genetics room. build() copies both states into flags and pictures, and enter()
 * moves the door's touch outline when the door is open. The flags then steer the touch table: they
 * decide whether the door gives a remark or the locked reply, and whether the doorway leads
 * inside. Taking the metal is the one change this landing stores.
 */
#include "rooms/exterior/ExteriorFireEscapeUpper.h"

#include "engine/display/Image.h"
#include "rooms/exterior/ExteriorFireEscape.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorFireEscapeUpper_01", "ExteriorFireEscapeUpper/exteriorFireEscapeUpper_bg.jpg"},
    {"exteriorFireEscapeUpper_02", "ExteriorFireEscapeUpper/ExteriorFireEscapeUpper_Sprite_01.png"},
    {"exteriorFireEscapeUpper_03", "ExteriorFireEscapeUpper/ExteriorFireEscapeUpper_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorFireEscapeUpper, kFiles};

constexpr Point kFloor[] = {{0, 372}, {119, 333}, {739, 388}, {599, 502}, {88, 506}};
constexpr Point kWall[] = {{67, 0}, {571, 0}, {665, 270}, {450, 360}, {178, 332}};
// The shut door is the doorway itself; the open door is its leaf swung back to the left.
constexpr Point kDoorShut[] = {{260, 38}, {426, 28}, {424, 357}, {261, 342}};
// The open leaf lies left of the doorway, which frees the doorway for "room". The point (340, 200)
// is in kDoorShut and kRoom: with the door shut it gives the locked reply, while with the door
// open the "door" outline ends at x = 258 and the touch leads into the genetics room.
constexpr Point kDoorOpen[] = {{53, 20}, {255, 40}, {258, 345}, {70, 368}};
constexpr Point kRoom[] = {{260, 38}, {426, 28}, {424, 357}, {261, 342}};
constexpr Point kMetal[] = {{90, 323}, {167, 297}, {176, 361}, {263, 398}, {205, 440}, {131, 413}, {98, 344}};
constexpr Point kStairs[] = {{460, 422}, {458, 382}, {524, 271}, {684, 281}, {704, 320}, {678, 447}};

constexpr LookLines kShutDoorLines = {
    "The door is locked from the inside; there's no way I can open it from here.",
    "The escape door is shut tight and there is no handle", "I can't open the door."};

} // namespace

// Row order matters where outlines overlap. At (150, 330) the metal and the open door leaf cover
// each other: the metal is taken first, after that the same touch gets the door's remark, and with
// the door shut it reaches the row that does nothing.
const ExteriorFireEscapeUpper::Tap ExteriorFireEscapeUpper::kTaps[] = {
    spot("metal", kMetal, &ExteriorFireEscapeUpper::metalThere, &ExteriorFireEscapeUpper::MetalHandler),
    says("door", kDoorShut, "Probably should leave the door open. I don't want to get locked out...",
         &ExteriorFireEscapeUpper::doorOpen),
    spot("door", {}, &ExteriorFireEscapeUpper::doorLocked),
    // Where the metal lay, a touch that is not on the door gives nothing.
    spot("metal", {}, &ExteriorFireEscapeUpper::nothing),
    spot("stairs", kStairs, &ExteriorFireEscapeUpper::downStairs),
    spot("room", kRoom, &ExteriorFireEscapeUpper::doorOpen, &ExteriorFireEscapeUpper::toGenetics),
    says("wall", kWall, "Large concrete slabs form the rear exterior wall of the building..."),
    says("floor", kFloor, "The metal of the fire-escape groans under my step..."),
};

ExteriorFireEscapeUpper::ExteriorFireEscapeUpper(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ExteriorFireEscapeUpper::build() {
    background();
    MetalPickedUp = record().is("Metal", "PickedUp");
    // Read from the other room's record and not written here, so the door cannot be changed from
    // this side.
    DoorOpen = recordOf(room::GeneticsRoom).is("Door", "Open");
    door_closed = picture("geneticsDoor_closed", 251, 25, DoorOpen ? 0 : 1);
    door_open = picture("geneticsDoor_open", 55, 18, DoorOpen ? 1 : 0);
    metal = picture("metal", 104, 306, MetalPickedUp ? 0 : 1);
}

void ExteriorFireEscapeUpper::enter() {
    // Without this the "door" hotspot would keep covering the doorway and its remark would block
    // the way in.
    if (DoorOpen) hotspots().reshape("door", kDoorOpen);
    ambient().soundManager->tweenVolumeComplex("SpaceHumPower", 0, 0.5, "stop");
    ambient().soundManager->tweenVolumeComplex("Drone", 0, 0.5, "stop");
    ambient().LoadCityHum(true, 999);
    // The same delays and steps as on the lower landing, so the outdoor sound builds up alike on
    // both.
    gameAfter(ExteriorFireEscape::kWindSeconds, &ExteriorFireEscape::windStep);
    gameAfter(ExteriorFireEscape::kGroansSeconds, &ExteriorFireEscape::groansStep);
}

void ExteriorFireEscapeUpper::toGenetics() { walk(room::GeneticsRoom, Walk::Cross); }

void ExteriorFireEscapeUpper::downStairs() {
    if (walk(room::ExteriorFireEscape, Walk::Cross)) {
        sfx().PlaySFX_DoorMetalRustyOpenTwo();
        sfx().PlaySFX_MetalSteps();
    }
}

void ExteriorFireEscapeUpper::MetalHandler() {
    // A refused item returns before the sound, flag, picture and record, so the metal stays here
    // and can be tried again.
    if (!switcher().InventoryObj->AddItemToInventory(Item::Metal)) return;
    sfx().PlaySFX_PipeRingOne();
    MetalPickedUp = true;
    metal->setAlpha(0);
    write("Metal", "PickedUp");
}

void ExteriorFireEscapeUpper::doorLocked() {
    sfx().PlaySFX_LockedDoorTwo();
    // The sound accompanies one of three remarks, which all tell the player that this side offers
    // no way to open the door.
    lookAt(kShutDoorLines);
}

} // namespace vantrel
