/*
 * Puts the whiteboard close-up on screen and turns its dated entries into touch areas that read
 * text aloud. The work sits in two static tables, the file list and the touch rows, which the
 * constructor hands to the room base; the methods add the saved visit, the notebook page and the
 * way back to the satellite station. The class keeps no state of its own beyond that saved visit.
 */
#include "rooms/rocketroom/RocketRoomBoard.h"

#include "rooms/play/GamePlayHandler.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"rocketRoomBoard_01", "RocketRoomBoard/rocketRoomBoard_bg.jpg"},
};
constexpr RoomSpec kSpec{room::RocketRoomBoard, kFiles};

constexpr Point kEntry01[] = {{183, 408}, {276, 319}, {413, 432}, {405, 468}, {207, 463}};
// The point (295, 266) lies inside this outline and inside kEntry04, so the order of their rows in
// kTaps decides which text is read there.
constexpr Point kEntry02[] = {{145, 408}, {168, 88}, {307, 54}, {344, 116}, {306, 169}, {328, 242}, {231, 316}};
constexpr Point kEntry03[] = {{328, 144}, {395, 49}, {573, 54}, {656, 173}, {354, 178}};
constexpr Point kEntry04[] = {{289, 306}, {294, 266}, {385, 202}, {511, 174}, {565, 189}, {588, 262}, {355, 380}};
constexpr Point kEntry05[] = {{415, 400}, {565, 292}, {634, 335}, {598, 471}, {435, 458}};

} // namespace

// Where the second and fourth entries overlap, the second is read.
const RocketRoomBoard::Tap RocketRoomBoard::kTaps[] = {
    back(&RocketRoomBoard::onBack),
    says("01", kEntry01, "5/1: The launch is successful..."),
    says("02", kEntry02, "5/2: CUPID is deployed successfully into orbit..."),
    says("03", kEntry03, "10/17: The satellite is impacted by an unidentified object..."),
    says("04", kEntry04, "11/23: The UN's Space Station capture's the satellite..."),
    says("05", kEntry05, "12/31: CUPID's descent capsule safely returns to Earth."),
};

RocketRoomBoard::RocketRoomBoard(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void RocketRoomBoard::build() {
    background();
    // Once the value is stored, later visits skip the write.
    if (!record().is("SeenIt", "Yes")) write("SeenIt", "Yes");
}

void RocketRoomBoard::enter() {
    // Without a notebook object the page is simply not added. SeenIt is not consulted, so the call
    // is made on each entry.
    if (auto& notebook = switcher().NoteBookObj) notebook->AddToNoteBookSingle("whiteboard");
}

void RocketRoomBoard::onBack() {
    leaveTo(room::RocketRoomSatStation);
}

} // namespace vantrel
