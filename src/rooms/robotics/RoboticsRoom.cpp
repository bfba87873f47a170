/*
 * Draws the lab as a summary of four records: its own, the robot's, the android's and the desk's.
 * Changes made in the close-ups therefore show here when build runs again, while this room itself
 * changes only its door and its cutters. build sets the two flags that the handlers later test and
 * update, and enter sets the music and the background sounds. Touches go through kTaps to a walk,
 * a line of text or one of the two handlers.
 */
#include "rooms/robotics/RoboticsRoom.h"

#include <string>

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"roboticsRoom_01", "RoboticsRoom/roboticsRoom_bg.jpg"},
    {"roboticsRoom_02", "RoboticsRoom/RoboticsRoom_Sprite_01.png"},
    {"roboticsRoom_03", "RoboticsRoom/RoboticsRoom_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RoboticsRoom, kFiles};

constexpr Point kDesk[] = {{58, 123},  {115, 115}, {167, 119}, {181, 102}, {324, 107}, {328, 121},
                           {373, 182}, {373, 217}, {340, 238}, {301, 247}, {285, 252}, {271, 304},
                           {235, 321}, {143, 323}, {134, 279}, {113, 247}, {73, 247}};
// Lies partly over the legs' outline: (454, 300) is inside both. There the robot's close-up opens
// instead of the legs' lines, because "hercules" stands before "koma" in kTaps.
constexpr Point kHercules[] = {{368, 273}, {370, 240}, {407, 193}, {448, 186}, {494, 202},
                               {538, 250}, {517, 314}, {454, 334}, {400, 327}};
constexpr Point kDoor[] = {{583, 117}, {681, 116}, {673, 297}, {645, 295}, {626, 264}, {578, 250}};
// The lower end reaches onto the floor, as at (185, 390), which is inside both outlines.
constexpr Point kCutter[] = {{91, 270}, {119, 265}, {189, 373}, {192, 400}, {144, 422}};
// The corner at (396, 336) cuts a notch between the legs, so a touch at (396, 360) misses them and
// reaches the floor.
constexpr Point kKoma[] = {{279, 297}, {294, 251}, {355, 237}, {566, 247}, {622, 267},
                           {642, 323}, {608, 388}, {540, 415}, {396, 336}, {323, 398}};
constexpr Point kArm00[] = {{321, 33}, {375, 40}, {380, 108}, {415, 180}, {387, 188}, {332, 112}};
constexpr Point kArm01[] = {{558, 33}, {592, 24}, {614, 30}, {590, 112}, {521, 181}, {510, 149}, {558, 102}};
constexpr Point kSideTable[] = {{688, 227}, {697, 129}, {731, 112}, {795, 136}, {793, 261}, {716, 250}};
constexpr Point kLathe[] = {{0, 261}, {32, 184}, {56, 186}, {106, 334}, {71, 401}, {0, 389}};
constexpr Point kPullie[] = {{0, 0}, {116, 0}, {258, 40}, {236, 97}, {58, 115}, {0, 72}};
constexpr Point kFloor[] = {{105, 424}, {247, 328}, {681, 349}, {695, 416}, {598, 506}, {80, 501}};

constexpr LookLines kLegsLines = {"Six giant legs lift the body of the robot off the ground.",
                                  "Mutiple series of hydralics and servos make of the legs of the hulking bot",
                                  "The legs of the machine are covered in strong polyurethane housing."};
constexpr LookLines kFloorLines = {"The floor is covered by tiles made of a spongy foam material.",
                                   "Colored tape has been used to create colored lines and words on the floor.",
                                   "The spongy flooring give me the slightest sensation of floating."};
constexpr LookLines kArmLines = {
    "A robotic arm with a strange instrument hangs from the cieling.",
    "There are three robotic arms revolve around a think support attached to the ceiling.",
    "The instrument at the tip of the arm looks designed for fine use."};

// The pictures over the background, bottom to top.
constexpr Placed kCutters{"cutters", 103, 273};
// The picture is the closed door, so hiding it is what shows the door open.
constexpr Placed kDoorClosed{"door", 575, 117};
constexpr Placed kHoodDown{"koma_hood_down", 421, 201};
constexpr Placed kHoodUp{"koma_hood_up", 423, 161};
constexpr Placed kHolder{"koma_holder_power", 438, 190};
// A bare name without a position: it replaces the texture of the picture placed by kHolder, which
// stays where it is. The two chest names below work the same way on kChest.
constexpr std::string_view kHolderEmpty = "koma_holder_empty";
constexpr Placed kChest{"body_ribs_open", 192, 166};
constexpr std::string_view kChestHolePower = "body_ribs_open_hole_power";
constexpr std::string_view kChestHoleOpen = "body_ribs_open_hole_open";
constexpr Placed kLid{"body_head_open", 188, 175};
constexpr Placed kCabLeft{"desk_cab_left_open", 293, 124};
constexpr Placed kCabRight{"desk_cab_right_open", 346, 125};
constexpr Placed kClaw{"desk_claw", 295, 210};

constexpr double CITY_HUM_FADE_SECONDS = 0.5;

} // namespace

// The robot's body comes before its legs, the legs and the cutters before the floor.
const RoboticsRoom::Tap RoboticsRoom::kTaps[] = {
    back(&RoboticsRoom::onBack),
    spot("desk", kDesk, &RoboticsRoom::toDesk),
    spot("hercules", kHercules, &RoboticsRoom::toRobot),
    spot("door", kDoor, &RoboticsRoom::DoorHandler),
    spot("cutter", kCutter, &RoboticsRoom::CutterHandler),
    look("koma", kKoma, kLegsLines),
    look("arm00", kArm00, kArmLines),
    look("arm01", kArm01, kArmLines),
    says("sideTable", kSideTable, "A mechanical arm sits on the workbench, ready for testing."),
    says("lathe", kLathe, "A type of machine used for working and shaping metal, I presume."),
    says("pullie", kPullie, kFloorLines[0]),
    look("floor", kFloor, kFloorLines),
};

RoboticsRoom::RoboticsRoom(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RoboticsRoom::build() {
    background();
    const RoomRecord own = record();
    DoorOpen = own.is("Door", "Open");
    CuttersPickedUp = own.is("Cutters", "PickedUp");
    cutters = picture(kCutters, CuttersPickedUp ? 0 : 1);
    door = picture(kDoorClosed, DoorOpen ? 0 : 1);

    // The robot: the holder shows under the raised hood only, empty once the supply is taken.
    const RoomRecord robot = recordOf(room::RoboticsRoomKoma);
    // Exactly one of the two hood pictures is visible, as both alphas come from this one value.
    const bool hoodUp = robot.is("Hood", "Open");
    hood_on = picture(kHoodDown, hoodUp ? 0 : 1);
    hood_up = picture(kHoodUp, hoodUp ? 1 : 0);
    // The holder needs the hood and the container both open. It starts with the texture that has
    // the supply, and the step below swaps it: with "PowerSupply" at "PickedUp" too, the picture
    // stays at alpha 1 but shows koma_holder_empty.
    hood_holder = picture(kHolder, hoodUp && robot.is("Container", "Open") ? 1 : 0);
    if (hoodUp && robot.is("Container", "Open") && robot.is("PowerSupply", "PickedUp"))
        show(*hood_holder, std::string(kHolderEmpty));

    // The android on the desk: its opened chest (with the opened hole, and the supply in it) and head.
    const RoomRecord body = recordOf(room::RoboticsBody);
    const bool chestOpen = body.is("Chest", "Open");
    chest = picture(kChest, chestOpen ? 1 : 0);
    // One picture covers three states of the open chest. With the hole closed it keeps
    // body_ribs_open, even if the supply is inside; with the hole open, "PowerSupply" at
    // "Attached" picks body_ribs_open_hole_power, and anything else body_ribs_open_hole_open.
    if (chestOpen && body.is("ChestHole", "Open"))
        show(*chest, std::string(body.is("PowerSupply", "Attached") ? kChestHolePower : kChestHoleOpen));
    // The head does not depend on the chest, so either can show open without the other.
    lid = picture(kLid, body.is("Lid", "Open") ? 1 : 0);

    // Only read here; the desk's own handlers change these entries. The claw's test is the reverse
    // of the cabinets', since its picture shows until it is taken.
    const RoomRecord desk = recordOf(room::RoboticsDesk);
    cab_left = picture(kCabLeft, desk.is("CabLeft", "Open") ? 1 : 0);
    cab_right = picture(kCabRight, desk.is("CabRight", "Open") ? 1 : 0);
    claw = picture(kClaw, desk.is("Claw", "PickedUp") ? 0 : 1);
}

void RoboticsRoom::enter() {
    // The room's music, once in a game, on the first arrival that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadSoYoung(true, 3); });
    // Unlike the music above, this is asked for on every arrival.
    ambient().LoadDread(true, 999);
    // Takes the hum down to volume 0 over half a second instead of cutting it off at once.
    ambient().soundManager->tweenVolumeComplex("CityHum", 0, CITY_HUM_FADE_SECONDS, std::string("stop"));
}

void RoboticsRoom::onBack() {
    // Names its own transition, where the other ways out of this room use Walk::Cross.
    leaveTo(room::BuildingOffice, Walk::Black);
}

void RoboticsRoom::toDesk() { walk(room::RoboticsDesk, Walk::Cross); }
void RoboticsRoom::toRobot() { walk(room::RoboticsRoomKoma, Walk::Cross); }

// The first touch opens the door and the player stays; once open, the door leads to the rear yard.
void RoboticsRoom::DoorHandler() {
    // The return keeps a touch on the open door from playing the sound and writing the record
    // again.
    if (DoorOpen) {
        walk(room::ExteriorRear, Walk::Cross);
        return;
    }
    sfx().PlaySFX_HeavyMetalDoorOpen();
    // The flag makes the next touch walk through, the alpha changes the view at once, and the
    // record lets build restore both on a later visit. No handler here closes the door again. The
    // hotspot keeps its outline, so the same area serves both touches.
    DoorOpen = true;
    door->setAlpha(0);
    write("Door", "Open");
}

// The cutters stay in place while the inventory has no room for them; once taken their place is quiet.
void RoboticsRoom::CutterHandler() {
    // The test keeps taken cutters from being taken a second time. If the take fails the flag
    // stays false, so a later touch tries again.
    if (!CuttersPickedUp) CuttersPickedUp = takeItem(Item::BoltCutters, *cutters, "Cutters");
}

} // namespace vantrel
