/*
 * Shows a table with six positions and lets the player trade the objects on them by touching two
 * positions in turn, or put down the eggplant from the inventory. The arrangement comes from the
 * room's record when the room is built, and each position's picture is picked by the name of the
 * object it holds. Touches on the table run through one handler, which places the eggplant, arms a
 * position or swaps with the armed one. Swaps and the placing are written to the record at once;
 * the computer's video page reads that same record.
 */
#include "rooms/serverroom/ServerRoomTable.h"

#include <string>
#include <utility>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"serverRoomTable_01", "ServerRoomTable/serverRoomTable_bg.jpg"},
    {"serverRoomTable_02", "ServerRoomTable/ServerRoomTable_Sprite_01.png"},
    {"serverRoomTable_03", "ServerRoomTable/ServerRoomTable_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ServerRoomTable, kFiles};

// Each position's picture ("<position>_<object>") and its hotspot.
constexpr Point kPictureAt[TableArrangement::POSITIONS] = {{289, 0},   {154, 94},  {387, 104},
                                                           {37, 225},  {268, 245}, {509, 244}};
constexpr Point kPos0[] = {{268, 46}, {290, 0}, {421, 0}, {449, 77}, {396, 136}, {315, 136}};
constexpr Point kPos1[] = {{163, 146}, {191, 90}, {274, 92}, {330, 174}, {315, 249}, {236, 273}, {164, 245}};
constexpr Point kPos2[] = {{383, 159}, {425, 105}, {513, 108}, {555, 178}, {551, 253}, {489, 285}, {426, 280}};
constexpr Point kPos3[] = {{42, 284}, {74, 227}, {165, 231}, {243, 295}, {231, 396}, {162, 452}, {70, 440}};
constexpr Point kPos4[] = {{263, 318}, {290, 264}, {389, 235}, {459, 298}, {476, 403}, {420, 456}, {317, 460}};
constexpr Point kPos5[] = {{516, 296}, {558, 239}, {670, 243}, {717, 304}, {716, 389}, {649, 462}, {558, 467}};

} // namespace

// Higher positions first: where two outlines overlap, the higher position takes the touch.
const ServerRoomTable::Tap ServerRoomTable::kTaps[] = {
    back(&ServerRoomTable::onBack),
    spot("5", kPos5, &ServerRoomTable::touched<5>),
    spot("4", kPos4, &ServerRoomTable::touched<4>),
    spot("3", kPos3, &ServerRoomTable::touched<3>),
    spot("2", kPos2, &ServerRoomTable::touched<2>),
    spot("1", kPos1, &ServerRoomTable::touched<1>),
    spot("0", kPos0, &ServerRoomTable::touched<0>),
};

ServerRoomTable::ServerRoomTable(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ServerRoomTable::build() {
    background();
    // The arrangement must be loaded before the loop, since each picture's name is built from it.
    table = TableArrangement::of(record());
    for (int n = 0; n < TableArrangement::POSITIONS; ++n)
        pos[size_t(n)] = picture(pictureName(n), kPictureAt[n].x, kPictureAt[n].y);
    showEmptySpot();
}

// An object moved to another position needs a different picture: object X gives "1_X" at position
// 1 and "4_X" at position 4.
std::string ServerRoomTable::pictureName(int position) const {
    return std::to_string(position) + "_" + table.objects[size_t(position)];
}

void ServerRoomTable::showObject(int position) { show(*pos[size_t(position)], pictureName(position)); }

// Before the eggplant is placed, its spot (the lowest position holding it) shows empty.
void ServerRoomTable::showEmptySpot() {
    // -1 matches no position, so once the eggplant is placed every picture shows.
    const int empty = table.eggplantAttached ? -1 : table.eggplantAt();
    for (int n = 0; n < TableArrangement::POSITIONS; ++n) pos[size_t(n)]->setAlpha(n == empty ? 0 : 1);
}

// The eggplant is tested first, so with it armed in the inventory a touch places it even while a
// position waits for its swap. Otherwise touching 1 and then 4 arms 1, then calls SwapPos(4).
void ServerRoomTable::PositionHandler(int position) {
    if (!table.eggplantAttached && switcher().InventoryObj->isArmed(Item::Eggplant)) EggplantHandler();
    else if (ArmedPos == NONE) ArmedPos = position;
    else SwapPos(position);
}

// The armed position and the target trade objects, both saved at once; the same position twice only
// sounds and disarms.
void ServerRoomTable::SwapPos(int target) {
    const int armed = ArmedPos;
    sfx().PlaySFX_ThakThree();
    // The swap comes first because the pictures and the saved values below are read from the
    // table.
    std::swap(table.objects[size_t(target)], table.objects[size_t(armed)]);
    showObject(target);
    showObject(armed);
    write({{TableArrangement::key(target), table.objects[size_t(target)]},
           {TableArrangement::key(armed), table.objects[size_t(armed)]}});
    // An unplaced eggplant can be swapped too, and the gap moves with it: trading 3 (empty) with 0
    // hides 0 and shows 3.
    showEmptySpot();
    ArmedPos = NONE;
}

// The eggplant goes to the empty spot, whichever position was touched; an armed position stays armed.
void ServerRoomTable::EggplantHandler() {
    sfx().PlaySFX_ThakThree();
    sfx().PlaySFX_ItemPlace();
    // From here on showEmptySpot hides nothing, and further touches can only arm or swap.
    table.eggplantAttached = true;
    const int spot = table.eggplantAt();
    // A negative spot means that no position holds the eggplant; then only the flag is saved.
    if (spot >= 0) {
        pos[size_t(spot)]->setAlpha(1);
        write({{TableArrangement::key(spot), std::string(TableArrangement::EGGPLANT)}, {"EggplantAttached", "Yes"}});
    } else {
        write("EggplantAttached", "Yes");
    }
    switcher().InventoryObj->removeItemFromInventory(Item::Eggplant);
}

void ServerRoomTable::onBack() {
    leaveTo(room::ServerRoom);
}

} // namespace vantrel
