/*
 * Runs a close-up where doors swing, items are taken and jars are filled at the water. Building
 * copies the room's record into flags and makes each picture visible or hidden to match; entering
 * then moves the hotspots of doors already open. From there the tap table sends a touch to a
 * handler, which updates a flag and sets the picture alphas from it. The right door's and the
 * cooler's flags also decide whether the book and the vial can be touched.
 */
#include "rooms/greenhouse/GreenHouseDeepShelf.h"

#include <string>
#include <utility>

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"greenHouseDeepShelf_01", "GreenHouseDeepShelf/greenHouseDeepShelf_bg.jpg"},
    {"greenHouseDeepShelf_02", "GreenHouseDeepShelf/GreenHouseDeepShelf_Sprite_01.png"},
    {"greenHouseDeepShelf_03", "GreenHouseDeepShelf/GreenHouseDeepShelf_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GreenHouseDeepShelf, kFiles};

constexpr Point kRoot[] = {{182, 412}, {265, 366}, {334, 369}, {373, 400}, {437, 506}, {329, 507}, {290, 433}, {197, 440}};
constexpr Point kVines[] = {{17, 162}, {587, 176}, {605, 394}, {380, 426}, {321, 378}, {0, 400}};
constexpr Point kVial[] = {{610, 169}, {700, 174}, {695, 368}, {610, 367}};
constexpr Point kBook[] = {{373, 123}, {395, 30}, {455, 4}, {476, 21}, {440, 135}};
constexpr Point kStone[] = {{344, 300}, {378, 210}, {418, 214}, {478, 304}, {493, 362}, {396, 400}};
// A door's hotspot moves with its leaf. Closed, the cooler door reaches from x 594 to 718 and lies
// over the vial's 610 to 700; open, it starts at x 706, which leaves the vial free.
constexpr Point kFridgeClosed[] = {{594, 144}, {718, 160}, {718, 373}, {601, 385}};
constexpr Point kFridgeOpen[] = {{706, 161}, {793, 151}, {797, 387}, {706, 369}};
constexpr Point kRightClosed[] = {{382, 0}, {486, 0}, {483, 139}, {380, 128}};
constexpr Point kRightOpen[] = {{481, 0}, {588, 0}, {590, 120}, {480, 133}};
constexpr Point kLeftClosed[] = {{251, 0}, {378, 0}, {378, 128}, {253, 115}};
constexpr Point kLeftOpen[] = {{196, 0}, {261, 0}, {263, 115}, {192, 83}};
constexpr Point kWater[] = {{154, 391}, {183, 270}, {225, 277}, {223, 399}, {198, 415}};

constexpr Hinge kFridge{.key = "Fridge", .hotspot = "fridge", .openCorners = kFridgeOpen,
                        .closedCorners = kFridgeClosed, .opens = &SoundFX::PlaySFX_FridgeOpen,
                        .closes = &SoundFX::PlaySFX_FridgeClose};
// The cupboard doors close with "ThumpTwo", whose player takes a count: the room plays it.
constexpr Hinge kLeft{.key = "Left", .hotspot = "left", .openCorners = kLeftOpen, .closedCorners = kLeftClosed,
                      .opens = &SoundFX::PlaySFX_Thump};
constexpr Hinge kRight{.key = "Right", .hotspot = "right", .openCorners = kRightOpen, .closedCorners = kRightClosed,
                       .opens = &SoundFX::PlaySFX_Thump};

// The empty jars the water fills, each into its full kind.
struct JarFill {
    Item empty, full;
};
// Searched from the top, and the first armed jar wins. Rock and iodine carry over into the full
// kind, so a jar keeps its contents.
constexpr JarFill kJars[] = {
    {Item::Jar, Item::JarFull},
    {Item::JarRock, Item::JarFullRock},
    {Item::JarRockIodine, Item::JarFullRockIodine},
    {Item::JarIodine, Item::JarFullIodine},
};

constexpr LookLines kVinesLines = {"The organism is covering near all of the room's surface..",
                                   "The mutant plant skin is sticky to the touch...", "All the growths appear very fresh."};

constexpr double AMBIENT_DELAY_SECONDS = 0.5;

} // namespace

// A closed door covers what lies behind it (the right door the book, the cooler the vial), so the
// doors come first and the book and the vial last, each only behind its open door.
const GreenHouseDeepShelf::Tap GreenHouseDeepShelf::kTaps[] = {
    back(&GreenHouseDeepShelf::onBack),
    spot("fridge", kFridgeClosed, &GreenHouseDeepShelf::FridgeHandler),
    spot("left", kLeftClosed, &GreenHouseDeepShelf::LeftHandler),
    spot("right", kRightClosed, &GreenHouseDeepShelf::RightHandler),
    spot("stone", kStone, &GreenHouseDeepShelf::StoneHandler),
    spot("water", kWater, &GreenHouseDeepShelf::WaterHandler),
    says("root", kRoot, "I large root draws water from the sink..."),
    look("vines", kVines, kVinesLines),
    spot("book", kBook, &GreenHouseDeepShelf::rightOpen, &GreenHouseDeepShelf::BookHandler),
    spot("vial", kVial, &GreenHouseDeepShelf::fridgeOpen, &GreenHouseDeepShelf::VialHandler),
};

GreenHouseDeepShelf::GreenHouseDeepShelf(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void GreenHouseDeepShelf::build() {
    background();
    // The flags are read before the pictures are made, because every picture but the water takes
    // its starting alpha from one of them.
    const RoomRecord own = record();
    WaterPickedUp = own.is("Water", "PickedUp");
    VialPickedUp = own.is("Vial", "PickedUp");
    BookPickedUp = own.is("Book", "PickedUp");
    StonePickedUp = own.is("Stone", "PickedUp");
    LeftOpen = own.is("Left", "Open");
    RightOpen = own.is("Right", "Open");
    FridgeOpen = own.is("Fridge", "Open");

    // Taken items and the unseen side of each door are made too, at alpha 0, so the handlers need
    // only change alphas.
    vial = picture("vial", 624, 235, VialPickedUp ? 0 : 1);
    fridge_off = picture("fridge_open", 702, 153, FridgeOpen ? 1 : 0);
    fridge_on = picture("fridge_closed", 600, 157, FridgeOpen ? 0 : 1);
    stone = picture("stone", 356, 224, StonePickedUp ? 0 : 1);
    right_off = picture("right_open", 463, 0, RightOpen ? 1 : 0);
    // Made between the open and the closed picture of the right door, so that the closed door can
    // cover the book.
    book = picture("book", 383, 13, BookPickedUp ? 0 : 1);
    right_on = picture("right_closed", 378, 0, RightOpen ? 0 : 1);
    left_on = picture("left_closed", 249, 0, LeftOpen ? 0 : 1);
    left_off = picture("left_open", 165, 0, LeftOpen ? 1 : 0);
    water_flow = picture("waterflow", 205, 352, 0);
}

void GreenHouseDeepShelf::enter() {
    // The tap table gives each door its closed outline, so a door recorded as open needs its
    // hotspot moved here. Otherwise the closed cooler outline would still lie over the vial and,
    // being earlier in the table, take its touches.
    const std::pair<const Hinge*, bool> doors[] = {{&kFridge, FridgeOpen}, {&kRight, RightOpen}, {&kLeft, LeftOpen}};
    for (const auto& [hinge, open] : doors)
        if (open) hotspots().reshape(hinge->hotspot, hinge->openCorners);
    ambient().LoadDread(true, 999);
    // The callback uses only the services handed to it and captures nothing of the room, so it
    // doesn't depend on the room outliving the delay.
    gameAfter(AMBIENT_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadSlipperyPlants(true, 999); });
}

void GreenHouseDeepShelf::onBack() {
    leaveTo(room::GreenHouseDeep);
}

// ---- the doors -------------------------------------------------------------------------------------

void GreenHouseDeepShelf::FridgeHandler() {
    // The lines below read the flag as swing leaves it, so swing comes first. From closed,
    // FridgeOpen turns true, the closed picture goes to 0 and the open one to 1.
    swing(FridgeOpen, kFridge);
    fridge_on->setAlpha(FridgeOpen ? 0 : 1);
    fridge_off->setAlpha(FridgeOpen ? 1 : 0);
}

void GreenHouseDeepShelf::LeftHandler() {
    swing(LeftOpen, kLeft);
    if (!LeftOpen) sfx().PlaySFX_ThumpTwo();
    left_on->setAlpha(LeftOpen ? 0 : 1);
    left_off->setAlpha(LeftOpen ? 1 : 0);
}

void GreenHouseDeepShelf::RightHandler() {
    swing(RightOpen, kRight);
    if (!RightOpen) sfx().PlaySFX_ThumpTwo();
    right_on->setAlpha(RightOpen ? 0 : 1);
    right_off->setAlpha(RightOpen ? 1 : 0);
}

// ---- the items -------------------------------------------------------------------------------------

void GreenHouseDeepShelf::StoneHandler() {
    // The flag takes takeItem's result: on false the stone still counts as present, and the next
    // touch tries again.
    if (!StonePickedUp) StonePickedUp = takeItem(Item::StoneThree, *stone, "Stone");
}

void GreenHouseDeepShelf::BookHandler() {
    if (!BookPickedUp) BookPickedUp = takeItem(Item::BookVarnoth, *book, "Book");
}

void GreenHouseDeepShelf::VialHandler() {
    if (VialPickedUp) say("The small cooler is empty.");
    else VialPickedUp = takeItem(Item::BottleC, *vial, "Vial");
}

// ---- the water -------------------------------------------------------------------------------------

// Every empty jar is filled, in its slot, as often as one is brought.
void GreenHouseDeepShelf::WaterHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    for (const JarFill& jar : kJars) {
        if (!inventory.isArmed(jar.empty)) continue;
        // The full kind is passed first, the empty one it replaces second. The return below ends
        // the search, so one touch fills one jar.
        inventory.ChangeInventoryItem(jar.full, jar.empty);
        WaterPickedUp = true;
        write("Water", "PickedUp");
        WaterFlowHandler();
        return;
    }
    // Asked only after the jars, and it returns before the flow: declining shows no water and
    // writes nothing.
    if (inventory.isArmed(Item::CoffeePot)) {
        say("I don't need any water at this time.");
        return;
    }
    WaterFlowHandler();
}

void GreenHouseDeepShelf::WaterFlowHandler() {
    sfx().PlaySFX_WaterFlow();
    // Held through both tweens, 1.5 seconds in and 1.5 out. The ebb starts from the flow's
    // completion because both drive the same alpha and would pull against each other if run
    // together.
    Animating = true;
    auto flow = tween(water_flow, WATER_SECONDS, "easeOut");
    flow->fadeTo(1);
    flow->setOnComplete([this] {
        auto ebb = tween(water_flow, WATER_SECONDS, "easeIn");
        ebb->fadeTo(0);
        ebb->setOnComplete([this] { Animating = false; });
    });
}

} // namespace vantrel
