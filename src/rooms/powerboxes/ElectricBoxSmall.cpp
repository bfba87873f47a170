#include "rooms/powerboxes/ElectricBoxSmall.h"

#include "rooms/powerboxes/PowerBoxBoards.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"electricBoxSmall_01", "ElectricBoxSmall/electricBoxSmall_bg.jpg"},
    {"electricBoxSmall_02", "ElectricBoxSmall/ElectricBoxSmall_Sprite_01.png"},
    {"electricBoxSmall_03", "ElectricBoxSmall/ElectricBoxSmall_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ElectricBoxSmall, kFiles};

constexpr PowerBoxLook kLook{.board = &circuit::kSmallBoard,
                             .firstCentre = {58, 83},
                             .pitch = 112,
                             .pivot = ElectricBoxSquare::SMALL_PIVOT,
                             .finish = "finish_lit",
                             .finishAt = {388, 0}};

// The tile in column c of row r answers over (112c + 3, 112r + 25) to (112c + 116, 112r + 135):
// neighbours in a row share one point (the lower number wins), rows leave 2 points between them.
constexpr HotspotGrid kTiles{.origin = {3, 25},
                             .pitch = {112, 112},
                             .size = {113, 110},
                             .columns = 7,
                             .rows = 4,
                             .numbers = circuit::kSmallPlaces};
static_assert(kTiles.valid());

} // namespace

const ElectricBoxSmall::Tap ElectricBoxSmall::kTaps[] = {
    back(&ElectricBoxSmall::onBack),
    cells("", kTiles, &ElectricBoxSmall::onTile),
};

ElectricBoxSmall::ElectricBoxSmall(std::shared_ptr<AssetManager> assets, Services& services)
    : PowerBox(kSpec, kTaps, kLook, std::move(assets), services) {}

void ElectricBoxSmall::build() {
    background();
    buildBox();
}

} // namespace vantrel
