/*
 * Runs a hub close-up: two hotspots lead on to other rooms, one item can be taken, and the rest
 * give spoken lines. build() draws the drill from this room's own record and the satellite's cover
 * from the record of the satellite's room, so progress made there shows here. Much of the
 * behaviour lies in the order of the touch table, since several outlines overlap and the first
 * matching row wins.
 */
#include "rooms/rocketroom/RocketRoomSatStation.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoomSatStation_01", "RocketRoomSatStation/rocketRoomSatStation_bg.jpg"},
    {"rocketRoomSatStation_02", "RocketRoomSatStation/RocketRoomSatStation_Sprite_01.png"},
    {"rocketRoomSatStation_03", "RocketRoomSatStation/RocketRoomSatStation_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::RocketRoomSatStation, kFiles};

constexpr Point kSat[] = {{101, 242}, {138, 176}, {257, 191}, {249, 270}, {249, 297}, {116, 292}};
constexpr Point kDrill[] = {{397, 339}, {407, 320}, {540, 321}, {556, 357}, {538, 435}, {472, 429}};
constexpr Point kBoard[] = {{545, 152}, {790, 142}, {775, 387}, {601, 368}, {530, 307}};
constexpr Point kPullie[] = {{90, 65}, {313, 53}, {303, 134}, {97, 125}};
// Overlaps the gurney's outline: a touch at (180, 450) lies in both and names the stool, whose row
// comes first.
constexpr Point kStool[] = {{139, 420}, {185, 410}, {230, 426}, {231, 508}, {137, 505}};
constexpr Point kGurney[] = {{91, 439}, {130, 350}, {170, 348}, {231, 411},
                             {354, 430}, {353, 470}, {307, 504}, {100, 462}};
constexpr Point kDish[] = {{274, 188}, {306, 148}, {356, 146}, {370, 210},
                           {364, 290}, {342, 352}, {305, 350}, {270, 287}};
constexpr Point kScreens[] = {{0, 0}, {363, 0}, {365, 31}, {0, 62}};
// Contains the satellite's outline and the screens' outline, among others. A touch at (180, 240)
// is inside both this and kSat and walks to the satellite; with this row placed earlier, that way
// on would be cut off.
constexpr Point kBox[] = {{0, 0}, {472, 0}, {468, 371}, {351, 401}, {351, 512}, {0, 512}};

constexpr Placed kDrillPicture{"drill", 408, 334};
constexpr Placed kCoverPicture{"sat_cover", 149, 217};
constexpr double SCREENS_FPS = 1;

constexpr LookLines kDishLines = {
    "The satellite dish is damaged beyond use...",
    "The dish is badly cracked and various burn, impact and blast marks scarring it.",
    "I wonder what could have happened to have caused this much damage?."};
constexpr LookLines kBoxLines = {"The steel-beam enclosure houses the wrecked body of the satellite.",
                                 "Sterializing florecent lights shine brightly inside the small enclosure.",
                                 "The beams form a large re-enforced box."};
constexpr LookLines kScreenLines = {
    "A stream of data pour over the two flat-panel screens.",
    "I assume this information has something to do with the satellite or its' mission.",
    "I really have no idea how to interpret the data on these screens."};

} // namespace

// The enclosure covers the whole left of the picture and answers last.
const RocketRoomSatStation::Tap RocketRoomSatStation::kTaps[] = {
    back(&RocketRoomSatStation::onBack),
    spot("sat", kSat, &RocketRoomSatStation::toSatellite),
    spot("drill", kDrill, &RocketRoomSatStation::DrillHandler),
    spot("board", kBoard, &RocketRoomSatStation::toBoard),
    says("pullie", kPullie, "A pullie and cable system holds the hulking satellite floating about the ground."),
    says("stool", kStool, "A work stool is placed beside the satellite."),
    says("gurney", kGurney, "On the floor is the gurney the satellite was rolled into place with."),
    look("dish", kDish, kDishLines),
    look("screens", kScreens, kScreenLines),
    look("box", kBox, kBoxLines),
};

RocketRoomSatStation::RocketRoomSatStation(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RocketRoomSatStation::build() {
    background();
    DrillPickedUp = record().is("DrillPickedUp", "Yes");
    drill = picture(kDrillPicture, DrillPickedUp ? 0 : 1);
    // Read from the other room's record, so this room keeps no copy that could disagree. The cover
    // is drawn until "CoverRemoved" is "Yes" there. The test is made once, while the room is
    // built.
    sat_cover = picture(kCoverPicture, recordOf(room::RocketRoomSat).is("CoverRemoved", "Yes") ? 0 : 1);
    screens_mc = clip("screen_0", SCREENS_FPS, 0, 0);
    // clip can yield no clip; the room then goes on without moving screens, so later uses of
    // screens_mc need the same check.
    if (screens_mc) screens_mc->setLoop(true);
}

void RocketRoomSatStation::onBack() {
    leaveTo(room::RocketRoom);
}
// Neither walk sets Animating or changes the record beforehand, so there is nothing to undo if it
// does not take place.
void RocketRoomSatStation::toSatellite() { walk(room::RocketRoomSat, Walk::Cross); }
void RocketRoomSatStation::toBoard() { walk(room::RocketRoomBoard, Walk::Cross); }

// Its own key, "DrillPickedUp" = "Yes"; a full inventory leaves the drill on the floor.
void RocketRoomSatStation::DrillHandler() {
    // The flag is tested first, so a touch on the empty spot never reaches takeItem and cannot
    // yield a second drill. The word "Yes" is passed explicitly because build() looks for exactly
    // that under this key.
    if (DrillPickedUp || !takeItem(Item::Drill, *drill, "DrillPickedUp", "Yes")) return;
    // Set only after a successful take, in step with the value that build() will read on the next
    // visit.
    DrillPickedUp = true;
    sfx().PlaySFX_DrillQuick();
}

} // namespace vantrel
