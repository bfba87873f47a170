/*
 * Runs the sculpture close-up. build() takes two flags from the saved records, and the touch table
 * then picks between a chisel strike, a remark and a walk to the plate. A successful strike in
 * CubeHandler() moves the red rock into the inventory and stores that, while the flag read from
 * the van's record settles whether the chisel goes too. Beside this runs the marquee clip, whose
 * bursts trigger spark sounds until onLeave() takes it out of the animations.
 */
#include "rooms/exterior/ExteriorCube.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/display/MovieClip.h"
#include "rooms/exterior/SignFlicker.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"exteriorCube_01", "ExteriorCube/exteriorCube_bg.jpg"},
    {"exteriorCube_02", "ExteriorCube/ExteriorCube_Sprite_01.png"},
    {"exteriorCube_03", "ExteriorCube/ExteriorCube_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ExteriorCube, kFiles};

constexpr Point kGround[] = {{0, 340}, {196, 340}, {336, 329}, {343, 400}, {200, 429}, {206, 465}};
constexpr Point kStand[] = {{329, 452}, {493, 424}, {633, 465}, {442, 499}};
constexpr Point kInfo[] = {{51, 249}, {211, 255}, {238, 332}, {56, 330}};
constexpr Point kBuilding[] = {{0, 0}, {169, 0}, {402, 58}, {332, 327}, {0, 327}};
constexpr Point kCube[] = {{296, 216}, {330, 155}, {435, 42},  {475, 21},  {509, 33},  {623, 118},
                           {635, 152}, {628, 199}, {732, 259}, {741, 297}, {723, 328}, {558, 440},
                           {517, 442}, {473, 369}, {433, 410}, {386, 423}, {345, 387}, {340, 307}};

constexpr LookLines kCubeLines = {"The sculpture is made out of a polished red metal.",
                                  "The shape resemebles the sign on top of the building.",
                                  "The material the sculpture is made of is unlike anything I've ever seen before."};
constexpr LookLines kGroundLines = {"Some of the grass is green, some yellow.",
                                    "This lawn is a small patch of nature in a industrial wasteland.",
                                    "The leaves of grass are withered and aged."};
constexpr LookLines kBuildingLines = {"The dark nearby buildings loom over this small enclave of light",
                                      "I wonder what they make around here...?",
                                      "The buildings have tall windows set in concrete and lined with rust."};

} // namespace

// The two "cube" rows share one hotspot. The first needs the chisel armed; the second, with an
// empty outline, answers the other touches with a remark. The conditional row has to come first,
// or the remark would hide the strike.
const ExteriorCube::Tap ExteriorCube::kTaps[] = {
    back(&ExteriorCube::onBack),
    spot("cube", kCube, &ExteriorCube::chiselArmed, &ExteriorCube::CubeHandler),
    look("cube", {}, kCubeLines),
    spot("info", kInfo, &ExteriorCube::toPlate),
    look("ground", kGround, kGroundLines),
    says("stand", kStand, "The sculpture rests on a square metal stand."),
    look("building", kBuilding, kBuildingLines),
};

ExteriorCube::ExteriorCube(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ExteriorCube::build() {
    background();
    // "ChiselUsed" is the van's half of the chisel count: when it is "Yes", a strike here is the
    // second use.
    StoneUnlocked = recordOf(room::ExteriorCarRear).is("ChiselUsed", "Yes");
    RedRockPickedUp = record().is("RedRock", "PickedUp");
    marquee_mc = clip("marq_00", 12, 0, 0, 0);
    if (marquee_mc) {
        sign_flicker::addFrames(*marquee_mc, assets(), "marq_00", "marq_00");
        // The callback captures this room, so the clip must not go on playing once the room is
        // gone; onLeave() sees to that.
        sign_flicker::onBursts(*marquee_mc, [this] { sfx().PlaySFX_SparksThree(); });
    }
}

void ExteriorCube::enter() { ambient().LoadCityHum(true, 999); }

void ExteriorCube::onLeave() {
    if (marquee_mc) animations().remove(marquee_mc);
}

bool ExteriorCube::chiselArmed() const { return switcher().InventoryObj->isArmed(Item::Chisel); }

void ExteriorCube::onBack() {
    leaveTo(room::Exterior);
}

void ExteriorCube::toPlate() { walk(room::ExteriorCubeInfo, Walk::Cross); }

void ExteriorCube::CubeHandler() {
    if (RedRockPickedUp) return; // the rock has gone: the chisel finds nothing more
    Inventory& inventory = *switcher().InventoryObj;
    // When the inventory refuses the rock, nothing has changed yet: no sound, no flag, no record,
    // so a later strike can try again.
    if (!inventory.AddItemToInventory(Item::RedRock)) return;
    sfx().PlaySFX_HammerTap();
    sfx().PlaySFX_ClinkOne();
    RedRockPickedUp = true;
    write("RedRock", "PickedUp");
    // With StoneUnlocked false this is the first use and the chisel stays for the van; with it
    // true the chisel has done both jobs and leaves.
    if (StoneUnlocked) inventory.removeItemFromInventory(Item::Chisel);
}

} // namespace vantrel
