/*
 * Runs the robot close-up from a few flags read out of the room's record. build turns those flags
 * and two other rooms' records into pictures shown or hidden by alpha, enter fits the touch
 * outlines to the same flags, and the hood and container handlers then keep flag, record and
 * picture in step. A freshly solved lock takes a detour: build records the raised hood while its
 * picture is still hidden, and a timeline shows it later. The flags have to be set before the
 * pictures and outlines that depend on them.
 */
#include "rooms/robotics/RoboticsRoomKoma.h"

#include <string>

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"roboticsRoomKoma_01", "RoboticsRoomKoma/roboticsRoomKoma_bg.jpg"},
    {"roboticsRoomKoma_02", "RoboticsRoomKoma/RoboticsRoomKoma_Sprite_01.png"},
    {"roboticsRoomKoma_03", "RoboticsRoomKoma/RoboticsRoomKoma_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RoboticsRoomKoma, kFiles};

// Lies inside kBody, so its row must stay above the body's in the tap table.
constexpr Point kPuzzle[] = {{293, 207}, {366, 216}, {465, 236}, {416, 320}, {275, 291}};
constexpr Point kHoodClosed[] = {{269, 183}, {273, 160}, {331, 72},  {375, 52},  {517, 70}, {550, 101},
                                 {553, 136}, {503, 232}, {470, 238}, {438, 222}, {293, 203}};
constexpr Point kHoodOpen[] = {{293, 0},   {538, 0},  {548, 58}, {546, 110}, {512, 144},
                               {504, 92},  {373, 74}, {343, 119}, {313, 89}, {305, 54}};
// Spans y 96 to 179, while the raised outline spans 0 to 176. With the wrong one in place, touches
// on the upper part of a raised container would miss it.
constexpr Point kContainerLowered[] = {{347, 136}, {368, 107}, {403, 96},  {449, 99},  {471, 119},
                                       {471, 144}, {455, 167}, {419, 179}, {377, 174}, {351, 161}};
constexpr Point kContainerRaised[] = {{351, 139}, {349, 16},  {356, 0},   {408, 0},   {458, 0},
                                      {472, 16},  {464, 145}, {449, 163}, {405, 176}, {370, 171}};
// Overlaps the raised container and the raised hood: a touch at (410, 60) lies in all three
// outlines, and the order of the tap table gives it to the supply.
constexpr Point kPowerSupply[] = {{351, 86}, {366, 44}, {407, 31}, {458, 50}, {470, 97}, {453, 139}, {403, 160}, {367, 142}};
constexpr Point kDesk[] = {{0, 0}, {276, 0}, {203, 163}, {112, 137}, {0, 143}};
constexpr Point kBody[] = {{195, 295}, {426, 21}, {565, 51}, {620, 173}, {623, 366}, {543, 505}, {199, 505}};
constexpr Point kLegs[] = {{0, 152}, {193, 224}, {170, 503}, {80, 502}, {0, 382}};
// Lies wholly inside kBody. Below the body's row in the table, the eye would not get its own
// lines.
constexpr Point kEye[] = {{244, 397}, {273, 342}, {336, 333}, {387, 380}, {380, 448}, {332, 482}, {293, 472}};

// The hood and the power container: the key each keeps, the outline of each state, the sounds.
// Raising the container also lets the air out (AirRelease, after the machine sound).
constexpr Hinge kHood{.key = "Hood", .hotspot = "hood", .openCorners = kHoodOpen, .closedCorners = kHoodClosed,
                      .opens = &SoundFX::PlaySFX_CosmicDoor, .closes = &SoundFX::PlaySFX_CosmicDoor};
// The key must match the one build reads back, and the hotspot name must match the container's row
// in kTaps, because enter reshapes that hotspot by name.
constexpr Hinge kContainer{.key = "Container", .hotspot = "container", .openCorners = kContainerRaised,
                           .closedCorners = kContainerLowered, .opens = &SoundFX::PlaySFX_Machine,
                           .closes = &SoundFX::PlaySFX_Machine};

constexpr LookLines kLockedHoodLines = {"This piece looks like a hatch or hood...",
                                        "There appears to be separate piece of casing on the top of the robot.",
                                        "Hmm... Doesn't seem to want to open."};
constexpr LookLines kEyeLines = {"A portion of a hard sphere protrudes from the front of the machine.",
                                 "There are three dots at the center of the sphere - I think they're cameras.",
                                 "Hmm... this must be one of the machine's eyes..."};
constexpr LookLines kBodyLines = {"The body is covered in a strong polyurethane shell.",
                                  "A medical cross is painted on the front end of the casing.",
                                  "The robot looks made to handle a variety of enviroments..."};
constexpr LookLines kLegLines = {"Three hulking legs emerge from either side of the robot.",
                                 "Series of hydralics make of the legs of the hulking bot",
                                 "The energy requirements to power this thing must be huge..."};

constexpr Placed kDeskClaw{"desk_desk_claw", 160, 0};
constexpr Placed kHoodPicture{"koma_hood", 277, 0};
constexpr Placed kContainerPicture{"container", 353, 2};
constexpr Placed kPowerSupplyPicture{"power_supply", 365, 52};
constexpr Placed kDisk{"puzzle_disk", 341, 221};

} // namespace

// The supply and the container lie under the raised hood, so they come first while it is raised.
const RoboticsRoomKoma::Tap RoboticsRoomKoma::kTaps[] = {
    spot("power_supply", kPowerSupply, &RoboticsRoomKoma::supplyReachable, &RoboticsRoomKoma::PowerSupplyHandler),
    spot("container", kContainerLowered, &RoboticsRoomKoma::hoodOpen, &RoboticsRoomKoma::ContainerHandler),
    back(&RoboticsRoomKoma::onBack),
    spot("puzzle", kPuzzle, &RoboticsRoomKoma::PuzzleHandler),
    spot("hood", kHoodClosed, &RoboticsRoomKoma::HoodTouched),
    spot("desk", kDesk, &RoboticsRoomKoma::toDesk),
    look("eye00", kEye, kEyeLines),
    look("body", kBody, kBodyLines),
    look("legs00", kLegs, kLegLines),
};

// The unlock, from the entry that finds the lock solved: no touch until the hood shows.
const RoboticsRoomKoma::Cue RoboticsRoomKoma::kUnlock[] = {
    {2.0, &RoboticsRoomKoma::OpenHood},
    {2.5, &RoboticsRoomKoma::PlaySuccess},
};

RoboticsRoomKoma::RoboticsRoomKoma(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RoboticsRoomKoma::build() {
    background();
    const RoomRecord own = record();
    HoodUnlocked = own.is("HoodUnlocked", "Yes");
    PowerSupplyPickedUp = own.is("PowerSupply", "PickedUp");
    ContainerOpen = own.is("Container", "Open");
    HoodOpen = own.is("Hood", "Open");

    desk_claw = picture(kDeskClaw, recordOf(room::RoboticsDesk).is("Claw", "PickedUp") ? 0 : 1);
    // Uses the hood as recorded, so it must stay above the unlock block, which sets HoodOpen.
    // Created after that block, the picture would show at once instead of waiting for OpenHood.
    hood = picture(kHoodPicture, HoodOpen ? 1 : 0);
    container = picture(kContainerPicture, ContainerOpen ? 1 : 0);
    // The supply shows only in a raised container that still holds it: "Container" at "Open"
    // without "PickedUp" gives alpha 1, while a lowered container gives 0 even if the supply is
    // still there.
    power_supply = picture(kPowerSupplyPicture, ContainerOpen && !PowerSupplyPickedUp ? 1 : 0);

    const RoomRecord puzzle = recordOf(room::RoboticsRoomKomaPuzzle);
    disk = picture(kDisk, puzzle.is("Dial", "Attached") ? 1 : 0);
    // The lock solved and not yet turned into the unlock: the record holds it before anything shows.
    if (puzzle.is("Solved", "Yes") && !HoodUnlocked) {
        // Set only on the entry that turns the solved lock into the unlock. HoodUnlocked goes into
        // the record below, so later entries skip this block and enter starts no timeline.
        Unlocking = true;
        Animating = true;
        HoodOpen = true;
        HoodUnlocked = true;
        // The container stays as recorded (lowered on a first unlock); the hood shows at 2 s.
        write({{"HoodUnlocked", "Yes"}, {"Hood", "Open"}});
    }
}

void RoboticsRoomKoma::enter() {
    // The table lists the closed hood and the lowered container, so a room entered with either one
    // open needs its outline replaced. During the unlock HoodOpen is already true, and the hood
    // gets its raised outline before its picture appears.
    hotspots().reshape(kHood.hotspot, kHood.corners(HoodOpen));
    hotspots().reshape(kContainer.hotspot, kContainer.corners(ContainerOpen));
    if (Unlocking) runTimeline(kUnlock);
}

void RoboticsRoomKoma::OpenHood() {
    hood->setAlpha(1);
    // Gives touch back when the hood shows; the success cue half a second later plays while the
    // player can already act.
    Animating = false;
    sfx().PlaySFX_CosmicDoor();
    sfx().PlaySFX_AirRelease();
}

void RoboticsRoomKoma::PlaySuccess() { sfx().PlaySFX_SuccessLow(); }

void RoboticsRoomKoma::onBack() {
    leaveTo(room::RoboticsRoom);
}

void RoboticsRoomKoma::toDesk() { walk(room::RoboticsDesk, Walk::Cross); }

void RoboticsRoomKoma::PuzzleHandler() {
    // Tests the flag that build sets as soon as it finds the lock solved, so the dials cannot be
    // reached again after the unlock.
    if (HoodUnlocked) say("I think I'm done with dials for now...");
    else walk(room::RoboticsRoomKomaPuzzle, Walk::Cross);
}

void RoboticsRoomKoma::HoodTouched() {
    if (HoodUnlocked) HoodHandler();
    else LockedHoodHandler();
}

void RoboticsRoomKoma::LockedHoodHandler() {
    sfx().PlaySFX_ThakOne();
    lookAt(kLockedHoodLines);
}

// The hood never closes over the raised container.
void RoboticsRoomKoma::HoodHandler() {
    // Neither flag changes on this path, so the picture and the outlines stay as they are; the
    // container has to be lowered first.
    if (HoodOpen && ContainerOpen) {
        write("Hood", "Open");
        say("I should lower the power container before trying to close the hood.");
        return;
    }
    // swing changes HoodOpen itself, and the alpha below is taken from the new value, so the two
    // lines must keep this order.
    swing(HoodOpen, kHood);
    hood->setAlpha(HoodOpen ? 1 : 0);
}

void RoboticsRoomKoma::ContainerHandler() {
    swing(ContainerOpen, kContainer);
    // Reads the flag after the swing: true here means the container has just gone up, so lowering
    // it makes no air sound.
    if (ContainerOpen) sfx().PlaySFX_AirRelease();
    container->setAlpha(ContainerOpen ? 1 : 0);
    // The supply moves with its container: it is hidden on lowering and shown again on raising,
    // unless it has been taken.
    power_supply->setAlpha(ContainerOpen && !PowerSupplyPickedUp ? 1 : 0);
}

// Once the supply is taken, its place lowers the container like the container itself.
void RoboticsRoomKoma::PowerSupplyHandler() {
    // The flag takes whatever takeItem answers. After false the supply still counts as present,
    // and the next touch tries again.
    if (PowerSupplyPickedUp) ContainerHandler();
    else PowerSupplyPickedUp = takeItem(Item::PowerSupply, *power_supply, "PowerSupply");
}

} // namespace vantrel
