/*
 * Runs a close-up in which the armed inventory item decides what a touch does. CoverRemoved splits
 * the play in two: before it the cover's hotspot leads to CoverHandler, after it the stone's
 * hotspot leads to BallHandler. Both handlers turn away wrong tools with a spoken line and change
 * the record only with the right one. Unscrewing is spread over time: CoverHandler saves the
 * result and sets Animating, and OpenCover later hides the picture and clears it.
 */
#include "rooms/rocketroom/RocketRoomSat.h"

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoomSat_01", "RocketRoomSat/rocketRoomSat_bg.jpg"},
    {"rocketRoomSat_02", "RocketRoomSat/RocketRoomSat_Sprite_01.png"},
    {"rocketRoomSat_03", "RocketRoomSat/RocketRoomSat_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoomSat, kFiles};

// This outline lies inside kCover. The conditions in the touch table keep the two apart: at (230,
// 250) a touch works on the cover while it is on, and on the stone or its hole afterwards.
constexpr Point kBall[] = {{178, 184}, {312, 193}, {297, 316}, {161, 308}};
// Used by two rows of the touch table under the name "cover". The second has no corners of its own
// and speaks once the cover is off; it comes after the ball's row, so it gets what is left around
// the hole.
constexpr Point kCover[] = {{81, 125}, {325, 131}, {349, 147}, {333, 375}, {306, 402}, {91, 396}, {66, 339}};
constexpr Point kSideTwo[] = {{358, 327}, {662, 358}, {678, 407}, {569, 504}, {347, 453}};
constexpr Point kSideOne[] = {{435, 157}, {473, 100}, {742, 116}, {732, 293}, {438, 270}};
constexpr Point kSideMelt[] = {{526, 284}, {650, 297}, {614, 366}, {496, 340}};

constexpr Placed kOrb{"orb", 207, 210};
constexpr Placed kCoverPicture{"cover", 69, 126};
constexpr Placed kSideCover{"side_cover", 527, 286};

constexpr LookLines kCoverLines = {
    "A charred hole penetrates the exterior housing of the satellite",
    "Although damaged, this component section of housing remains firmly attached.",
    "Four screws hold the scarred metal cover in place."};
constexpr LookLines kStoneLines = {
    "The stone is still jammed inside... I'll need a way to get a better grip.",
    "I need something to grab the stone if I'm going to remove it. It's too tightly crammed into the metal",
    "Err... Whew! ... No, pulling with my bare hands won't work.."};
constexpr LookLines kMeltLines = {
    "Pieces of satellite must have melted and suddenly froze near the time of impact.",
    "A frozen stream of once liquid metal clings to the side the side satellite.",
    "All those amazing pieces of technology... liquified."};
constexpr LookLines kSideOneLines = {
    "The area is badly damaged.",
    "Various pieces of the house have fused together here. I doubt I'll be able to remove any.", "C.U.P..I...?"};
constexpr LookLines kSideTwoLines = {"The area is badly damaged.",
                                     "This piece seems to be completely melted to the main body frame.",
                                     "I don't think this part can be easily removed..."};

constexpr std::string_view kUnscrewing = "I am removing the screws from the component housing.";
constexpr std::string_view kDrillOnCover =
    "This component's screws seems relativelty intact. I should try unscrewing them first.";
constexpr std::string_view kDrillOnStone = "I don't think using the drill here is a good idea.. who knows what i might hit..";
constexpr std::string_view kDrillOnHole = "Creating more holes in this satellite would be only mindless destruction.";
constexpr std::string_view kHole = "The hole caused by the sphereical stone's impact with the satellite.";

} // namespace

// The melted metal is tested before the sides and wins where it overlaps the lower one.
const RocketRoomSat::Tap RocketRoomSat::kTaps[] = {
    back(&RocketRoomSat::onBack),
    look("side_melt", kSideMelt, kMeltLines),
    spot("side_one", kSideOne, &RocketRoomSat::SideOneHandler),
    spot("side_two", kSideTwo, &RocketRoomSat::SideTwoHandler),
    spot("cover", kCover, &RocketRoomSat::coverOn, &RocketRoomSat::CoverHandler),
    spot("ball", kBall, &RocketRoomSat::coverOff, &RocketRoomSat::BallHandler),
    says("cover", {}, "The poor satellite has really had it hard...", &RocketRoomSat::coverOff),
};

RocketRoomSat::RocketRoomSat(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RocketRoomSat::build() {
    background();
    const RoomRecord own = record();
    CoverRemoved = own.is("CoverRemoved", "Yes");
    OrbPickedUp = own.is("OrbPickedUp", "Yes");
    SideMeltRemoved = own.is("SideMeltRemoved", "Yes");
    ball = picture(kOrb, OrbPickedUp ? 0 : 1);
    cover = picture(kCoverPicture, CoverRemoved ? 0 : 1);
    // Shown when its flag is set, the reverse of the two pictures above, which are hidden by
    // theirs.
    sideMelt = picture(kSideCover, SideMeltRemoved ? 1 : 0);
}

void RocketRoomSat::onBack() {
    leaveTo(room::RocketRoomSatStation);
}

void RocketRoomSat::CoverHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    // The drill is tested first because it has its own refusal; anything else but the screwdriver,
    // an empty hand included, gets the look-at lines. The row's coverOn condition keeps this
    // method from running again once CoverRemoved is set.
    if (inventory.isArmed(Item::Drill)) {
        say(kDrillOnCover);
        return;
    }
    if (!inventory.isArmed(Item::Screwdriver)) {
        lookAt(kCoverLines);
        return;
    }
    // Stays set until OpenCover runs, so each way out of this method below this line has to lead
    // there.
    Animating = true;
    sfx().PlaySFX_RemoveNail3x();
    sfx().PlaySFX_ScrewDropX4();
    sfx().PlaySFX_DuctBangFour();
    say(kUnscrewing);
    // Saved as the unscrewing starts: leaving meanwhile still finds the cover off.
    CoverRemoved = true;
    write("CoverRemoved", "Yes");
    // The screwdriver is given up here only if both bathroom jobs are done. With the vent unlocked
    // and the mirror not, it stays in the inventory, since the player still needs it there.
    const RoomRecord bathroom = recordOf(room::Bathroom);
    if (bathroom.is("VentUnlocked", "Yes") && bathroom.is("MirrorUnlocked", "Yes"))
        inventory.removeItemFromInventory(Item::Screwdriver);
    // The flag and the record already say the cover is off, but its picture stays visible for
    // these 3 s and goes with the sound in OpenCover.
    later(UNSCREW_SECONDS, [this] { OpenCover(); });
}

void RocketRoomSat::OpenCover() {
    // The one place in this room that releases the hold set by CoverHandler.
    Animating = false;
    sfx().PlaySFX_MetalBoxTwo_Open();
    cover->setAlpha(0);
}

void RocketRoomSat::BallHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    const bool drill = inventory.isArmed(Item::Drill);
    // Tested before the tools, because with the stone gone the drill has a different line and the
    // tongs have nothing left to grip.
    if (OrbPickedUp) {
        say(drill ? kDrillOnHole : kHole);
        return;
    }
    if (drill) {
        say(kDrillOnStone);
        return;
    }
    if (!inventory.isArmed(Item::LabTongs)) {
        // RONum picks the sound before lookAt is called: 0, 1 and 2 give bangs One, Four and
        // Three, and another value gives none.
        if (RONum == 0) sfx().PlaySFX_DuctBangOne();
        else if (RONum == 1) sfx().PlaySFX_DuctBangFour();
        else if (RONum == 2) sfx().PlaySFX_DuctBangThree();
        lookAt(kStoneLines);
        return;
    }
    // A full inventory leaves the stone where it is and the tongs armed.
    if (!takeItem(Item::Orb, *ball, "OrbPickedUp", "Yes")) return;
    sfx().PlaySFX_PipeRingOne();
    OrbPickedUp = true;
    // The tongs go after the orb has been taken, so they still occupy their place while takeItem
    // looks for room. Removing them first would lose them whenever the take is refused.
    inventory.removeItemFromInventory(Item::LabTongs);
}

void RocketRoomSat::SideOneHandler() {
    // The two sides have handlers instead of plain look rows because the thump has to sound along
    // with the line.
    sfx().PlaySFX_Thump();
    lookAt(kSideOneLines);
}

void RocketRoomSat::SideTwoHandler() {
    sfx().PlaySFX_Thump();
    lookAt(kSideTwoLines);
}

} // namespace vantrel
