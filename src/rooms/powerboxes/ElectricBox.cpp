/*
 * Describes the large power box as constants (files, board, look, tap areas) that the constructor
 * hands to PowerBox, and sends tile taps on to GridHandler. Its own addition is a lever, whose
 * state is SwitchOn mirrored in the picture's alpha.
 */
#include "rooms/powerboxes/ElectricBox.h"

#include "rooms/powerboxes/PowerBoxBoards.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"electricBox_01", "ElectricBox/electricBox_bg.jpg"},
    {"electricBox_02", "ElectricBox/ElectricBox_Sprite_01.png"},
    {"electricBox_03", "ElectricBox/ElectricBox_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ElectricBox, kFiles};

// The pitch equals that of kTiles, which keeps the tap areas in step with the tiles. Tile 31
// (column 3, row 4) is centred at (138 + 255, 63 + 340) = (393, 403).
constexpr PowerBoxLook kLook{.board = &circuit::kLargeBoard,
                             .firstCentre = {138, 63},
                             .pitch = 85,
                             .pivot = ElectricBoxSquare::LARGE_PIVOT,
                             .finish = "bottom",
                             .finishAt = {385, 446},
                             .click = true,
                             .sparks = 2};

// Tile n's hotspot spans (93 + 85c, 16 + 85r) to (176 + 85c, 100 + 85r).
constexpr HotspotGrid kTiles{.origin = {93, 16}, .pitch = {85, 85}, .size = {83, 84}, .columns = 7, .rows = 5};
// Ends at x = 84, short of the grid's left edge at 93, so the two tap areas do not overlap.
constexpr Point kSwitch[] = {{15, 164}, {84, 164}, {84, 294}, {15, 294}};

} // namespace

const ElectricBox::Tap ElectricBox::kTaps[] = {
    back(&ElectricBox::onBack),
    spot("switch", kSwitch, &ElectricBox::SwitchHandler),
    cells("", kTiles, &ElectricBox::onTile),
};

ElectricBox::ElectricBox(std::shared_ptr<AssetManager> assets, Services& services)
    : PowerBox(kSpec, kTaps, kLook, std::move(assets), services) {}

void ElectricBox::build() {
    background();
    switch_on = picture("switchOn", 30, 177, 0);
    buildBox();
}

void ElectricBox::SwitchHandler() {
    sfx().PlaySFX_ThakOne();
    SwitchOn = !SwitchOn;
    switch_on->setAlpha(SwitchOn ? 1 : 0);
    // SwitchOn is already flipped here, so the line comes with each switching on and not with
    // switching off.
    if (SwitchOn) say("Hmm... nothing happens when I hit the switch...");
}

} // namespace vantrel
