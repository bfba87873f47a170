/*
 * Shows the work desk as the saved records leave it and lets the player take the claw and the
 * cable and swing two cabinets. build turns the desk's own record into four flags and draws the
 * android's parts from the RoboticsBody record. State shows through alpha, so a handler can change
 * a picture without making a new one. enter reads the flags set by build, so it has to run after
 * it. Touches reach the handlers through kTaps, where order matters as some outlines overlap.
 */
#include "rooms/robotics/RoboticsDesk.h"

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"roboticsDesk_01", "RoboticsDesk/roboticsDesk_bg.jpg"},
    {"roboticsDesk_02", "RoboticsDesk/RoboticsDesk_Sprite_01.png"},
    {"roboticsDesk_03", "RoboticsDesk/RoboticsDesk_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RoboticsDesk, kFiles};

constexpr Point kBody[] = {{348, 144}, {369, 141}, {407, 123}, {452, 117}, {511, 126}, {554, 161},
                           {570, 238}, {544, 250}, {476, 245}, {405, 247}, {365, 209}, {346, 170}};
constexpr Point kClaw[] = {{552, 427}, {580, 229}, {590, 218}, {644, 225}, {645, 248}, {606, 444}};
// The outline's lower tip dips into the legs: (57, 272) lies below their top edge at y 265. That
// strip belongs to the cable because "cord" stands before "legs" in kTaps.
constexpr Point kCord[] = {{11, 188},  {31, 137},  {99, 174},  {134, 144}, {153, 146}, {170, 199},
                           {143, 260}, {125, 262}, {95, 221},  {74, 271},  {57, 272},  {25, 235}};
constexpr Point kCabLeftClosed[] = {{643, 40}, {675, 40}, {707, 103}, {707, 139}, {640, 140}};
// The open door covers x 583 to 671, the closed one x 640 to 707, so the touch outline has to move
// with the door. Opened, it also reaches over the shelf's right side, for example its corner (638,
// 85).
constexpr Point kCabLeftOpen[] = {{588, 37}, {671, 42}, {670, 143}, {583, 141}};
constexpr Point kCabRightClosed[] = {{710, 108}, {790, 109}, {789, 142}, {712, 142}};
constexpr Point kCabRightOpen[] = {{747, 111}, {796, 110}, {793, 147}, {728, 144}};
constexpr Point kFaces[] = {{220, 55}, {363, 72}, {357, 136}, {340, 142}, {224, 138}};
constexpr Point kLegs[] = {{31, 265}, {155, 265}, {179, 428}, {158, 455}, {91, 471}, {31, 390}};
constexpr Point kStraps[] = {{35, 0}, {128, 0}, {134, 124}, {91, 160}, {33, 128}};
constexpr Point kTorso[] = {{213, 430}, {229, 371}, {380, 369}, {410, 435}, {292, 510}, {252, 510}};
constexpr Point kStool[] = {{436, 400}, {448, 271}, {523, 277}, {523, 418}};
constexpr Point kShelf[] = {{530, 117}, {561, 77}, {638, 85}, {633, 135}};
constexpr Point kHead[] = {{238, 201}, {330, 176}, {373, 245}, {243, 260}};

// Ties together what one swing has to keep in step: the record key that build reads back, the
// hotspot name, both outlines and both sounds. The hotspot name must match the one in kTaps, since
// enter looks the outline up by it.
constexpr Hinge kCabLeft{.key = "CabLeft", .hotspot = "cab_left", .openCorners = kCabLeftOpen,
                         .closedCorners = kCabLeftClosed, .opens = &SoundFX::PlaySFX_Thump,
                         .closes = &SoundFX::PlaySFX_Thump};
constexpr Hinge kCabRight{.key = "CabRight", .hotspot = "cab_right", .openCorners = kCabRightOpen,
                          .closedCorners = kCabRightClosed, .opens = &SoundFX::PlaySFX_Thump,
                          .closes = &SoundFX::PlaySFX_Thump};

constexpr LookLines kFacesLines = {"Three errie mask are hang above the work desk.",
                                   "The expressions are blank and unnerving.",
                                   "Are these masks are possible personalities for the androids..."};
constexpr LookLines kPieceLines = {"Various parts and pieces of a humanoid robot...",
                                   "It's hard to tell what some of the pieces are or do...",
                                   "The piece of sophisticated machinery somewhat resembles a face.."};
// Handed out by CordHandler once the cable is gone, so unlike the two sets above it is not bound
// to a spot in kTaps.
constexpr LookLines kCordLines = {
    "Thick cabling doubles as a muscle system",
    "The machine is designed to mimic the human body, and perhaps surpass it in some ways...",
    "The legs are made up of a combination of hydrolic pumples and thick electric cable."};

constexpr Placed kClawPicture{"claw", 566, 229};
constexpr Placed kCordPicture{"leg_cord", 51, 155};
constexpr Placed kCabRightPicture{"cab_right", 709, 28};
constexpr Placed kCabLeftPicture{"cab_left", 587, 38};
constexpr Placed kBodyChest{"body_chest_open", 381, 137};
constexpr Placed kBodyHole{"body_hole", 448, 147};
constexpr Placed kBodyPowerSupply{"body_power_supply", 452, 172};
constexpr Placed kBodyCube{"body_cube", 394, 172};
constexpr Placed kBodyLid{"body_lid", 371, 151};
constexpr Placed kBodyCord{"body_cord", 445, 217};
constexpr Placed kBodyController{"body_controller", 508, 211};

} // namespace

// The claw and the cable come before the legs and the straps they lie on.
const RoboticsDesk::Tap RoboticsDesk::kTaps[] = {
    back(&RoboticsDesk::onBack),
    spot("body", kBody, &RoboticsDesk::toBody),
    spot("claw", kClaw, &RoboticsDesk::ClawHandler),
    spot("cord", kCord, &RoboticsDesk::CordHandler),
    spot("cab_left", kCabLeftClosed, &RoboticsDesk::CabLeftHandler),
    spot("cab_right", kCabRightClosed, &RoboticsDesk::CabRightHandler),
    look("faces", kFaces, kFacesLines),
    says("legs", kLegs, "Two titanium legs dangle inches above the ground."),
    says("straps", kStraps, "Two thick straps suspend the artifical carriage at the hips."),
    says("torso", kTorso, "What looks like a torso, but heavy and made of metal.."),
    says("stool", kStool, "A standard stool."),
    says("shelf", kShelf, "Different attempts and prototypes I presume..."),
    look("head", kHead, kPieceLines),
};

RoboticsDesk::RoboticsDesk(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RoboticsDesk::build() {
    background();
    const RoomRecord own = record();
    // A taken item hides its picture, while an open cabinet shows one: "Claw" at "PickedUp" gives
    // alpha 0, "CabLeft" at "Open" gives alpha 1. The cabinet pictures show the open doors, so a
    // closed one needs no picture.
    ClawPickedUp = own.is("Claw", "PickedUp");
    CordPickedUp = own.is("Cord", "PickedUp");
    CabLeftOpen = own.is("CabLeft", "Open");
    CabRightOpen = own.is("CabRight", "Open");
    claw = picture(kClawPicture, ClawPickedUp ? 0 : 1);
    cord = picture(kCordPicture, CordPickedUp ? 0 : 1);
    cab_right = picture(kCabRightPicture, CabRightOpen ? 1 : 0);
    cab_left = picture(kCabLeftPicture, CabLeftOpen ? 1 : 0);

    // The android as assembled so far; what the closed chest and the closed head hold does not show.
    const RoomRecord body = recordOf(room::RoboticsBody);
    const bool holeOpen = body.is("ChestHole", "Open");
    const bool lidOpen = body.is("Lid", "Open");
    body_chest = picture(kBodyChest, body.is("Chest", "Open") ? 1 : 0);
    body_hole = picture(kBodyHole, holeOpen ? 1 : 0);
    // Needs both entries: a supply that is "Attached" behind a closed hole gets alpha 0.
    body_power_supply = picture(kBodyPowerSupply, holeOpen && body.is("PowerSupply", "Attached") ? 1 : 0);
    // Either cube entry shows the same picture, and only under an open lid. "CubeDamage" at
    // "Attached" with "Lid" at "Closed" gives alpha 0.
    body_cube = picture(kBodyCube,
                        lidOpen && (body.is("Cube", "Attached") || body.is("CubeDamage", "Attached")) ? 1 : 0);
    body_lid = picture(kBodyLid, lidOpen ? 1 : 0);
    body_cord = picture(kBodyCord, body.is("Cord", "Attached") ? 1 : 0);
    // Reversed against the parts above: the controller lies on the body from the start and
    // vanishes when picked up.
    body_controller = picture(kBodyController, body.is("Controller", "PickedUp") ? 0 : 1);
}

void RoboticsDesk::enter() {
    // kTaps lists both cabinets with their closed outlines. A cabinet saved as open would
    // otherwise take touches where its closed door was, until the next swing.
    hotspots().reshape(kCabLeft.hotspot, kCabLeft.corners(CabLeftOpen));
    hotspots().reshape(kCabRight.hotspot, kCabRight.corners(CabRightOpen));
}

void RoboticsDesk::onBack() {
    leaveTo(room::RoboticsRoom);
}

void RoboticsDesk::toBody() { walk(room::RoboticsBody, Walk::Cross); }

// Once taken, the claw's place is quiet; it stays on the desk while the inventory has no room.
void RoboticsDesk::ClawHandler() {
    if (ClawPickedUp) return;
    // The result goes straight into the flag: a refused take leaves it false, so the next touch
    // tries again. The picture and the record key are passed along, and nothing else here touches
    // either.
    ClawPickedUp = takeItem(Item::Claw, *claw, "Claw");
    if (ClawPickedUp) sfx().PlaySFX_GearsTwo(2);
}

void RoboticsDesk::CordHandler() {
    // The flag turns true only when the take succeeds, so with a full inventory each touch tries
    // the cable again instead of showing the lines.
    if (CordPickedUp) lookAt(kCordLines);
    else CordPickedUp = takeItem(Item::Cord, *cord, "Cord");
}

void RoboticsDesk::CabLeftHandler() {
    // swing has to come first, because the alpha is read from the flag it changes: a closed
    // cabinet turns open, and the picture then goes to alpha 1.
    swing(CabLeftOpen, kCabLeft);
    cab_left->setAlpha(CabLeftOpen ? 1 : 0);
}

void RoboticsDesk::CabRightHandler() {
    // Same order as for the left cabinet, with its own flag and hinge; the two swing
    // independently.
    swing(CabRightOpen, kCabRight);
    cab_right->setAlpha(CabRightOpen ? 1 : 0);
}

} // namespace vantrel
