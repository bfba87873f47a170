/*
 * Draws the office as a background with overlays that mirror the state of the rooms around it, and
 * leads on to them. build() walks kPictures, looks up the record each row names and picks texture,
 * place and alpha from it; the programmer's drawer has more than two looks and is corrected
 * afterwards. The two door handlers work on flags read in build(): a touch opens a closed door,
 * the next one walks through. The opened state is saved to the record that the door's overlay row
 * reads, so the next build() shows it open.
 */
#include "rooms/offices/Office.h"

#include <iterator>
#include <string>

#include "engine/display/Image.h"
#include "rooms/offices/OfficeDraftsman.h"
#include "rooms/offices/RecordPicture.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"office_01", "Office/office_bg.jpg"},
    {"office_02", "Office/Office_Sprite_01.png"},
    {"office_03", "Office/Office_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::Office, kFiles};

constexpr double kHumFadeSeconds = 0.5;

// The overlays in `Office::Picture` order. The programmer's drawer is drawn by `drawerTexture`.
constexpr RecordPicture kPictures[] = {
    RecordPicture::hiddenWhen("door_server_closed", {560, 125}, room::ServerRoom, {"Door", "Open"}),
    RecordPicture::hiddenWhen("door_robots_closed", {736, 92}, room::Office, {"RocketRoomDoor", "Open"}),
    RecordPicture::hiddenWhen("door_bathroom_closed", {19, 111}, room::OfficeKitchen, {"Door", "Open"}),
    RecordPicture::swappedWhen("kitchen_microwave_closed", {213, 144}, room::OfficeKitchen, {"MicrowaveOpen", "Open"},
                               "kitchen_microwave_open", {213, 143}),
    RecordPicture::swappedWhen("kitchen_cabinet_right_closed", {163, 107}, room::OfficeKitchen,
                               {"UpperCabRightOpen", "Open"}, "kitchen_cabinet_right_open", {190, 111}),
    RecordPicture::swappedWhen("kitchen_cabinet_left_closed", {134, 103}, room::OfficeKitchen,
                               {"UpperCabLeftOpen", "Open"}, "kitchen_cabinet_left_open", {133, 103}),
    RecordPicture::shownWhen("programmer_drawer_upper", {70, 293}, room::OfficeProgrammer),
    RecordPicture::shownWhen("programmer_lid", {87, 248}, room::OfficeProgrammer, {"Lid", "Open"}),
    RecordPicture::shownWhen("desk_programmer_screen_on", {14, 236}, room::OfficeProgrammer, {"ComputerOn", "Yes"}),
    RecordPicture::hiddenWhen("desk_keys", {273, 323}, room::OfficeCircuit, {"Screwdriver", "PickedUp"}),
    RecordPicture::hiddenWhen("desk_spider", {310, 292}, room::OfficeCircuit, {"Spider", "PickedUp"}),
    RecordPicture::shownWhen("desk_drafter_screen_on", {398, 229}, OfficeDraftsman::ComputerRecord,
                             {"ComputerOn", "Yes"}),
};
// Handlers index pictures[] by Office::Picture, so a row without its enumerator, or the reverse,
// must not compile. The check compares counts only; when adding a row, put it at the same position
// as its enumerator.
static_assert(std::size(kPictures) == Office::PictureCount);

constexpr Point kDesk[] = {{220, 241}, {235, 203}, {281, 173}, {354, 168}, {455, 195}, {535, 231}, {529, 357},
                           {440, 391}, {414, 435}, {285, 448}, {275, 454}, {266, 259}, {213, 253}};
constexpr Point kProgrammer[] = {{0, 172}, {130, 176}, {133, 198}, {228, 202},
                                 {208, 247}, {163, 255}, {167, 408}, {0, 423}};
constexpr Point kRobotics[] = {{739, 106}, {788, 104}, {777, 383}, {750, 385}, {726, 362}};
// Overlaps kProgrammer along its lower edge: (125, 180) lies in both and goes to the programmer,
// whose row in kTaps comes first.
constexpr Point kKitchen[] = {{0, 65}, {91, 64}, {225, 85}, {300, 114}, {300, 165}, {230, 195}, {136, 191}, {0, 166}};
constexpr Point kServer[] = {{558, 122}, {665, 121}, {657, 307}, {557, 304}};
// Reaches under the front of the desk: (450, 380) is in both polygons and opens the desk, since
// the desk's row is tested before the floor's.
constexpr Point kFloor[] = {{282, 454}, {552, 319}, {665, 327}, {765, 395}, {583, 510}, {271, 499}};
constexpr Point kCubical[] = {{166, 257}, {261, 261}, {266, 457}, {172, 451}};
constexpr Point kGarbage[] = {{658, 356}, {677, 288}, {725, 290}, {723, 363}};
constexpr Point kWaterFountain[] = {{690, 160}, {733, 163}, {724, 290}, {675, 291}};
constexpr Point kLight[] = {{0, 0}, {680, 0}, {658, 69}, {221, 80}, {0, 21}};
constexpr Point kShelf[] = {{425, 106}, {517, 110}, {515, 177}, {423, 176}};
constexpr Point kBoard[] = {{306, 115}, {381, 114}, {380, 165}, {303, 168}};

constexpr LookLines kFloorLines = {"Crumbled and loose sheets of paper litter the floor.",
                                   "The carpet is a made from a spongey blue synthetic material.",
                                   "I wonder if it's always this messy...."};
constexpr LookLines kCubicalLines = {"A cubical wall.", "The cubical wall is a cerulean blue, like a cloudless sky.",
                                     "With some imagination, cubicals can actually be a lot of fun... hmm..."};
constexpr LookLines kWaterLines = {"A water dispenser.", "I'm not thirsty right now.",
                                   "The water dispenser is nearly empty."};
// Shown only while the server room's record has no "Door" entry.
constexpr LookLines kLockedDoorLines = {
    "The door is locked firmly in place.",
    "I can't see much through the door's window. It's dark on the other side.", "hmm... maybe there's another way in..."};

// The programmer's drawer: both open, the lower or the upper alone; none open hides it. The picture
// keeps the size of the upper drawer's texture.
std::string_view drawerTexture(const RoomRecord& programmer) {
    // Any value other than "Open", or none at all, counts as a shut drawer.
    const bool lower = programmer.is("LowerDrawer", "Open");
    const bool upper = programmer.is("UpperDrawer", "Open");
    // Both has to be tested first, as either single test would also match it.
    if (lower && upper) return "programmer_drawer_both";
    if (lower) return "programmer_drawer_lower";
    if (upper) return "programmer_drawer_upper";
    // An empty name tells build() to hide the picture.
    return {};
}

} // namespace

// In the order the touches are tested; where polygons overlap, the earlier row answers.
const Office::Tap Office::kTaps[] = {
    back(&Office::onBack),
    spot("desk", kDesk, &Office::toDesk),
    spot("programmer", kProgrammer, &Office::toProgrammer),
    spot("robotics", kRobotics, &Office::RocketRoomDoorHandler),
    spot("kitchen", kKitchen, &Office::toKitchen),
    spot("server", kServer, &Office::ServerRoomDoorHandler),
    look("floor", kFloor, kFloorLines),
    look("cubical", kCubical, kCubicalLines),
    says("garbage", kGarbage, "A a waste-paper recycling bin."),
    says("light", kLight, "The lights hum quietly overhead."),
    look("waterFountain", kWaterFountain, kWaterLines),
    says("shelf", kShelf, "A small bookshelf with various texts and items."),
    says("board", kBoard, "Nothing of interest is on the push-board."),
};

Office::Office(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void Office::build() {
    background();
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        const RecordPicture& row = kPictures[i];
        // Each row names its own record, so the overlays follow several rooms' records, the
        // office's own among them.
        const bool held = row.holds(recordOf(row.record), RecordPicture::Compare::Exact);
        // Rows that merely show or hide carry no swap texture, so a condition that holds changes
        // just their alpha.
        const bool swapped = held && !row.swapTexture.empty();
        // Swapped textures bring their own position. With the microwave open its picture moves
        // from (213, 144) to (213, 143); the right cabinet's goes from (163, 107) to (190, 111).
        const Point at = swapped ? row.swapAt : row.at;
        pictures[i] = picture(std::string(swapped ? row.swapTexture : row.texture), at.x, at.y, row.alpha(held));
    }
    // The loop has given the drawer its upper texture and no condition, so this must come after
    // it. With only "LowerDrawer" open, the picture gets alpha 1 and "programmer_drawer_lower";
    // with both shut it gets alpha 0 and keeps its texture.
    const std::string_view drawer = drawerTexture(recordOf(room::OfficeProgrammer));
    pictures[ProgrammerDrawer]->setAlpha(drawer.empty() ? 0 : 1);
    if (!drawer.empty()) show(*pictures[ProgrammerDrawer], std::string(drawer));

    RocketRoomDoorOpen = record().is("RocketRoomDoor", "Open");
    const RoomRecord serverRoom = recordOf(room::ServerRoom);
    // The mere presence of "Door" means unlocked, whatever its value. That gives three states: no
    // entry is locked, an entry other than "Open" is unlocked but shut, and "Open" is open.
    ServerRoomDoorUnlocked = serverRoom.has("Door");
    ServerRoomDoorOpen = serverRoom.is("Door", "Open");
}

void Office::enter() {
    // The music starts once per saved game, on the first visit that finds none playing.
    firstVisitMusic([](Music& music) { music.LoadSubBop(true, 3); });
    ambient().LoadDread(true, 999);
    // Fades out the hum over kHumFadeSeconds and then stops it.
    ambient().soundManager->tweenVolumeComplex("BuildingHum", 0, kHumFadeSeconds, std::string("stop"));
}

void Office::onBack() {
    leaveTo(room::SecondFloorHall);
}

void Office::toDesk() { walk(room::OfficeDesk, Walk::Cross); }

void Office::toProgrammer() { walk(room::OfficeProgrammer, Walk::Cross); }

void Office::toKitchen() { walk(room::OfficeKitchen, Walk::Cross); }

void Office::RocketRoomDoorHandler() {
    // This door has no locked state: the first touch opens it and stays in the office, and a later
    // one, or the first after a restored "Open", walks through.
    if (RocketRoomDoorOpen) {
        walk(room::RocketRoom, Walk::Black);
        return;
    }
    RocketRoomDoorOpen = true;
    pictures[DoorRocket]->setAlpha(0);
    sfx().PlaySFX_CreakyDoorTwo();
    // Kept in the office's own record, where the "door_robots_closed" row looks for it.
    write("RocketRoomDoor", "Open");
}

void Office::ServerRoomDoorHandler() {
    // The lock is tested first, because ServerRoomDoorOpen is also false for a locked door and
    // would otherwise let the last branch open it.
    if (!ServerRoomDoorUnlocked) {
        sfx().PlaySFX_LockedTwo();
        lookAt(kLockedDoorLines);
    } else if (ServerRoomDoorOpen) {
        walk(room::ServerRoom, Walk::Black);
    } else {
        sfx().PlaySFX_DoorThreeOpen();
        // The overlay is the closed door, so hiding it reveals the open one.
        pictures[DoorServer]->setAlpha(0);
        ServerRoomDoorOpen = true;
        // Goes to the server room's record, the one build() reads this door from; written to the
        // office's own, the door would be shut again on the next visit.
        writeTo(room::ServerRoom, {{"Door", "Open"}});
    }
}

} // namespace vantrel
