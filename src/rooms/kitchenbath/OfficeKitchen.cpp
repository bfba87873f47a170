/*
 * Runs the kitchen, where six containers swing open, a chart can be read, an eggplant waits in the
 * fridge and a slimed door bars the way to the bathroom. The containers share one table and one
 * method, and an index ties each row to its flag and its two pictures. build() turns the record
 * into flags and the flags into pictures, and enter() then fits the touch areas to the doors found
 * open. The door is a small state machine in DoorHandler, moved on by the spray can, the paper
 * towels and two plain touches.
 */
#include "rooms/kitchenbath/OfficeKitchen.h"

#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"officeKitchen_01", "OfficeKitchen/officeKitchen_bg.jpg"},
    {"officeKitchen_02", "OfficeKitchen/OfficeKitchen_Sprite_01.png"},
    {"officeKitchen_03", "OfficeKitchen/OfficeKitchen_Sprite_01.xml"},
    {"officeKitchen_04", "OfficeKitchen/FactorChart_Sprite_01.png"},
    {"officeKitchen_05", "OfficeKitchen/FactorChart_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::OfficeKitchen, kFiles};

constexpr Point kUpperInterior[] = {{354, 31}, {499, 22}, {503, 122}, {352, 124}};
constexpr Point kLowerInterior[] = {{343, 277}, {508, 287}, {505, 393}, {345, 378}};
constexpr Point kFloor[] = {{221, 385}, {611, 421}, {600, 508}, {226, 505}};
constexpr Point kDishes[] = {{608, 176}, {716, 184}, {706, 264}, {600, 260}};
constexpr Point kBoard[] = {{29, 24}, {145, 23}, {148, 121}, {33, 124}};
constexpr Point kSink[] = {{330, 243}, {360, 162}, {556, 163}, {599, 204}, {597, 259}, {563, 266}, {329, 257}};
constexpr Point kBathroom[] = {{183, 61}, {320, 55}, {318, 358}, {252, 352}, {270, 324}, {273, 300}, {191, 290}};
constexpr Point kBook[] = {{18, 304},  {85, 282},  {187, 288}, {255, 304},
                           {258, 329}, {159, 353}, {76, 359},  {36, 350}};
constexpr Point kEggplant[] = {{561, 346}, {575, 325}, {614, 327}, {626, 349}, {611, 407}, {563, 403}};
constexpr Point kBookPage[] = {{211, 0}, {585, 0}, {585, 512}, {211, 512}};

// Each container has one polygon for its closed front and one for the swung-out door. The tap
// table starts with the closed ones, so a container found open needs its area replaced on arrival.
constexpr Point kMicrowaveClosed[] = {{579, 67}, {669, 65}, {667, 136}, {575, 136}};
constexpr Point kMicrowaveOpen[] = {{548, 54}, {561, 56}, {585, 71}, {581, 135}, {567, 136}, {546, 131}};
constexpr Point kFridgeClosed[] = {{540, 280}, {684, 286}, {676, 422}, {538, 408}};
constexpr Point kFridgeOpen[] = {{648, 377}, {665, 286}, {692, 286}, {734, 312}, {729, 395}, {665, 424}};
constexpr Point kUpperLeftClosed[] = {{341, 23}, {421, 19}, {421, 133}, {343, 132}};
constexpr Point kUpperLeftOpen[] = {{300, 6}, {308, 6}, {350, 26}, {348, 133}, {302, 126}};
constexpr Point kUpperRightClosed[] = {{426, 16}, {516, 12}, {514, 133}, {426, 133}};
constexpr Point kUpperRightOpen[] = {{506, 13}, {529, 0}, {549, 0}, {545, 122}, {513, 129}, {508, 128}};
constexpr Point kLowerLeftClosed[] = {{333, 267}, {425, 270}, {423, 396}, {333, 391}};
constexpr Point kLowerLeftOpen[] = {{291, 279}, {335, 264}, {341, 266}, {340, 387}, {301, 417}, {291, 416}};
constexpr Point kLowerRightClosed[] = {{428, 270}, {525, 275}, {521, 404}, {428, 397}};
constexpr Point kLowerRightOpen[] = {{512, 274}, {523, 273}, {538, 291}, {536, 433}, {528, 434}, {510, 400}};

// The six containers, in the order of their pictures: each a hinge and its closed and open picture.
struct ContainerRow {
    Hinge hinge;
    Placed closed, open;
};
// The corners come in closed first, while the Hinge is filled open first. Both are spans of the
// same type, so a swapped pair would compile and give each door the wrong touch area.
constexpr Hinge box(std::string_view key, std::string_view hotspot, std::span<const Point> closed,
                    std::span<const Point> open, void (SoundFX::*opens)(), void (SoundFX::*closes)()) {
    return {.key = key, .hotspot = hotspot, .openCorners = open, .closedCorners = closed, .opens = opens,
            .closes = closes};
}
// The row number is also the index into isOpen, closed and open, and it is compared with Microwave
// and Fridge elsewhere. Reordering the rows means reordering those constants, or a touch on one
// container would swing another.
constexpr ContainerRow kContainers[OfficeKitchen::CONTAINERS] = {
    {box("FridgeOpen", "fridge", kFridgeClosed, kFridgeOpen, &SoundFX::PlaySFX_FridgeOpen, &SoundFX::PlaySFX_FridgeClose),
     {"fridge_door_closed", 540, 283}, {"fridge_door_open", 651, 288}},
    {box("MicrowaveOpen", "microwave", kMicrowaveClosed, kMicrowaveOpen, &SoundFX::PlaySFX_FridgeOpen,
         &SoundFX::PlaySFX_FridgeClose),
     {"microwave_closed", 580, 68}, {"microwave_open", 550, 60}},
    {box("LowerCabLeftOpen", "lowerCabLeft", kLowerLeftClosed, kLowerLeftOpen, &SoundFX::PlaySFX_BoxOpen,
         &SoundFX::PlaySFX_BoxClose),
     {"lower_cab_left_closed", 334, 268}, {"lower_cab_left_open", 294, 268}},
    {box("LowerCabRightOpen", "lowerCabRight", kLowerRightClosed, kLowerRightOpen, &SoundFX::PlaySFX_BoxOpen,
         &SoundFX::PlaySFX_BoxClose),
     {"lower_cab_right_closed", 428, 273}, {"lower_cab_right_open", 514, 276}},
    {box("UpperCabLeftOpen", "upperCabLeft", kUpperLeftClosed, kUpperLeftOpen, &SoundFX::PlaySFX_BoxOpen,
         &SoundFX::PlaySFX_BoxClose),
     {"upper_cab_left_closed", 342, 20}, {"upper_cab_left_open", 304, 9}},
    {box("UpperCabRightOpen", "upperCabRight", kUpperRightClosed, kUpperRightOpen, &SoundFX::PlaySFX_BoxOpen,
         &SoundFX::PlaySFX_BoxClose),
     {"upper_cab_right_closed", 428, 13}, {"upper_cab_right_open", 509, 0}},
};

constexpr std::string_view kBookPages[] = {"FactorChart_page_0", "FactorChart_page_1", "FactorChart_page_2"};
// The hotspot named here is the "OpenBook" entry in kTaps, which is listed there with no corners
// of its own; the page's polygon is given here.
constexpr OverlaySpec kBookSpec{
    .pages = kBookPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "numbers_page_00",
    .noteRight = "numbers_page_01",
    .nextHotspot = "OpenBook",
    .nextCorners = kBookPage,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

constexpr LookLines kDoorLines = {
    "The door handle is covered in the sticky green slime.",
    "I must remove the green slime before turning the handle. I don't want to touch it directly...",
    "The green slime on the handle is preventing me from opening the door...",
};

} // namespace

// The entries are tried from the top, so the chart's block has to come first and close with
// stopIf, or touches on an open chart would reach the kitchen under it. The containers' names must
// equal the hotspot names in kContainers, by which they are reshaped. A touch at (590, 360) shows
// the effect: the closed fridge covers it, but the open door's polygon begins at x 648, which
// leaves the point to the eggplant.
const OfficeKitchen::Tap OfficeKitchen::kTaps[] = {
    // The factor chart, while it is open: the back button closes it and only its page answers.
    back(&OfficeKitchen::closeBook, &OfficeKitchen::BookIsOpen),
    spot("OpenBook", {}, &OfficeKitchen::BookIsOpen, &OfficeKitchen::turnPage),
    stopIf(&OfficeKitchen::BookIsOpen),
    // The room; a door's polygon is tested before the interior behind it.
    back(&OfficeKitchen::onBack),
    spot("sink", kSink, &OfficeKitchen::toSink),
    spot("microwave", kMicrowaveClosed, &OfficeKitchen::toggle<Microwave>),
    spot("fridge", kFridgeClosed, &OfficeKitchen::toggle<Fridge>),
    spot("upperCabLeft", kUpperLeftClosed, &OfficeKitchen::toggle<UpperLeft>),
    spot("upperCabRight", kUpperRightClosed, &OfficeKitchen::toggle<UpperRight>),
    spot("lowerCabRight", kLowerRightClosed, &OfficeKitchen::toggle<LowerRight>),
    spot("lowerCabLeft", kLowerLeftClosed, &OfficeKitchen::toggle<LowerLeft>),
    spot("bathroom", kBathroom, &OfficeKitchen::DoorHandler),
    says("upp_cab_int", kUpperInterior, "The cabinet is empty."),
    says("low_cab_int", kLowerInterior, "The cabinet under the sink is empty except for the pipes."),
    says("floor", kFloor, "The carpet around the kitchen is well besmirched."),
    says("dishes", kDishes, "Recently washed dishes."),
    says("board", kBoard, "A push-board with notes and reminders pinned to it."),
    spot("book", kBook, &OfficeKitchen::openBook),
    spot("eggplant", kEggplant, &OfficeKitchen::FridgeOpen, &OfficeKitchen::EggplantHandler),
};

OfficeKitchen::OfficeKitchen(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

// The flags are all read before the first picture is made, since the pictures take their
// visibility from them. The order of creation is the order of the layers, so moving a picture
// changes what it covers.
void OfficeKitchen::build() {
    background();
    const RoomRecord kitchen = record();
    DoorOpen = kitchen.is("Door", "Open");
    EggplantPickedUp = kitchen.is("Eggplant", "PickedUp");
    SlimeSoaped = kitchen.is("SlimeSoaped", "Yes");
    SlimeCleaned = kitchen.is("SlimeCleaned", "Yes");
    // A container counts as open only when its key reads "Open"; a missing key or another value
    // leaves it closed.
    for (int c = 0; c < CONTAINERS; ++c) isOpen[size_t(c)] = kitchen.is(std::string(kContainers[c].hinge.key), "Open");

    door = picture("door", 189, 63, DoorOpen ? 0 : 1);
    // Made ahead of the fridge's door pictures, so it lies behind them; it also needs the fridge
    // open and the eggplant not yet taken.
    eggplant = picture("eggplant", 576, 343, FridgeOpen() && !EggplantPickedUp ? 1 : 0);
    icebox_closed = picture("ice_box_door_closed", 537, 290);
    for (int c = 0; c < CONTAINERS; ++c) {
        const bool opened = isOpen[size_t(c)];
        closed[size_t(c)] = picture(kContainers[c].closed, opened ? 0 : 1);
        open[size_t(c)] = picture(kContainers[c].open, opened ? 1 : 0);
        // The slime on the door handle lies between the microwave and the cabinets.
        if (c == Microwave) {
            slime = picture("slime", 284, 206, SlimeCleaned ? 0 : 1);
            // Shows the soaped picture again for a slime that was sprayed on an earlier visit but
            // may still have to be wiped.
            if (SlimeSoaped) show(*slime, "slime_soap");
        }
    }
    tongs = picture("sink_tongs", 367, 241, 0);
    coffee_pot = picture("sink_coffee_pot", 501, 213, 0);
    // The lid belongs to the sink close-up's record; this room only reads it and shows one of the
    // two lid pictures.
    const bool lidOff = recordOf(room::OfficeKitchenSink).is("Lid", "Open");
    sink_lid_on = picture("sink_lid_on", 504, 173, lidOff ? 0 : 1);
    sink_lid_off = picture("sink_lid_off", 524, 144, lidOff ? 1 : 0);
    book.restore();
}

void OfficeKitchen::enter() {
    // kTaps gives every container its closed polygon, so those recorded as open get the polygon of
    // the open door here. Without this the door would be drawn open but answer where it used to be
    // closed.
    for (int c = 0; c < CONTAINERS; ++c)
        if (isOpen[size_t(c)]) hotspots().reshape(kContainers[c].hinge.hotspot, kContainers[c].hinge.openCorners);
    // The kitchen's music, once in a game, on the first arrival that finds no song current.
    firstVisitMusic([](Music& music) { music.LoadRansomRetreat(true, 3); });
    ambient().LoadDread(true, 999);
    // The fade time is 0, so the drip is cut at once, where the duct junction takes half a second
    // over it.
    ambient().soundManager->tweenVolumeComplex("BathroomDrip", 0, 0, std::string("stop"));
}

void OfficeKitchen::onBack() {
    leaveTo(room::Office);
}

void OfficeKitchen::toSink() { walk(room::OfficeKitchenSink, Walk::Cross); }

// swing() updates the flag it is given, so the lines after it read the new state. Opening the
// fridge sets its closed picture to 0 and its open one to 1, and shows the eggplant unless it was
// picked up.
void OfficeKitchen::toggleContainer(int container) {
    const size_t c = size_t(container);
    swing(isOpen[c], kContainers[c].hinge);
    closed[c]->setAlpha(isOpen[c] ? 0 : 1);
    open[c]->setAlpha(isOpen[c] ? 1 : 0);
    if (container == Fridge) eggplant->setAlpha(isOpen[c] && !EggplantPickedUp ? 1 : 0);
}

// Tests the latest stage first and works back. From the start it takes four touches: one with the
// spray can armed, one with the paper towels, one that opens the door and one that walks through.
// Each of the first three saves its own key, so the player can leave in between and carry on
// later.
void OfficeKitchen::DoorHandler() {
    if (SlimeCleaned) {
        if (DoorOpen) {
            walk(room::Bathroom, Walk::Black);
            return;
        }
        // The door opens; the player stays.
        sfx().PlaySFX_SuccessLow();
        sfx().PlaySFX_CreakyDoorTwo();
        DoorOpen = true;
        door->setAlpha(0);
        write("Door", "Open");
        return;
    }
    Inventory& inventory = *switcher().InventoryObj;
    if (!SlimeSoaped) {
        // At this stage the towels get a hint of their own, and anything else, empty hands
        // included, finds the door locked.
        if (inventory.isArmed(Item::SprayCan)) {
            sfx().PlaySFX_Spray();
            say("I've sprayed the liquid cleaning solution on to the slime.");
            // The flag, the picture and the record change together; build() relies on the saved
            // key to show the same soaped slime next time.
            SlimeSoaped = true;
            show(*slime, "slime_soap");
            write("SlimeSoaped", "Yes");
            inventory.removeItemFromInventory(Item::SprayCan);
        } else if (inventory.isArmed(Item::PaperTowels)) {
            say("The slime is too sticky for the paper towels alone. I need to apply some sort of cleaner first");
        } else {
            sfx().PlaySFX_LockedTwo();
            lookAt(kDoorLines);
        }
        return;
    }
    // The slime is soaped by now, so the towels are the one item that helps; any other, or none,
    // gets the same hint.
    if (!inventory.isArmed(Item::PaperTowels)) {
        say("I need something to wipe away the slime...");
        return;
    }
    sfx().PlaySFX_Wipe();
    say("I've cleaned the green slime off the door handle.");
    // Only the slime goes at this touch. The door stays shut until the next one, which takes the
    // first branch above.
    SlimeCleaned = true;
    slime->setAlpha(0);
    write("SlimeCleaned", "Yes");
    inventory.removeItemFromInventory(Item::PaperTowels);
}

void OfficeKitchen::EggplantHandler() {
    if (EggplantPickedUp) return;
    // The flag takes the result of takeItem, so when that is false the eggplant still counts as
    // not taken and can be tried again.
    EggplantPickedUp = takeItem(Item::Eggplant, *eggplant, "Eggplant");
}

} // namespace vantrel
