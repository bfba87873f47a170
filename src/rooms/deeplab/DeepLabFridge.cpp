/*
 * Runs the close view of a refrigerator with six swinging doors, two items on its shelves and two
 * more behind doors. build() turns the saved record into flags and the flags into picture alphas,
 * and enter() relies on those flags to move the touch outlines of doors left open. After that a
 * touch is matched against kTaps in order. Door touches end in swingDoor(), which keeps flag,
 * outline and pictures in step, while item touches go through takeItem(), whose result becomes the
 * item's flag. The door number is the one index shared by the flags, hinges and pictures.
 */
#include "rooms/deeplab/DeepLabFridge.h"

#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"deepLabFridge_01", "DeepLabFridge/deepLabFridge_bg.jpg"},
    {"deepLabFridge_02", "DeepLabFridge/DeepLabFridge_Sprite_01.png"},
    {"deepLabFridge_03", "DeepLabFridge/DeepLabFridge_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::DeepLabFridge, kFiles};

constexpr Point kShelf01[] = {{40, 175}, {88, 58}, {205, 74}, {206, 355}, {102, 374}, {33, 273}};
constexpr Point kShelf02[] = {{233, 339}, {229, 167}, {281, 62}, {325, 69}, {325, 270}, {249, 352}};
constexpr Point kFridge00[] = {{384, 81}, {477, 79}, {474, 234}, {383, 232}};
// Serves two kTaps entries of the same name: the DNA entry answers while the can is there, and the
// look entry after it, given no corners of its own, answers once it is gone. kFridge05 does the
// same for the stone.
constexpr Point kFridge01[] = {{503, 74}, {606, 67}, {603, 234}, {500, 233}};
constexpr Point kFridge02[] = {{640, 64}, {677, 62}, {758, 126}, {758, 241}, {633, 235}};
constexpr Point kFridge03[] = {{382, 236}, {476, 239}, {474, 393}, {381, 384}};
constexpr Point kFridge04[] = {{497, 241}, {606, 245}, {605, 412}, {496, 396}};
constexpr Point kFridge05[] = {{631, 247}, {753, 250}, {753, 386}, {628, 410}};
constexpr Point kBook[] = {{235, 264}, {260, 256}, {305, 269}, {326, 347}, {272, 364}, {248, 355}};
constexpr Point kInjector[] = {{62, 118}, {132, 88}, {194, 106}, {201, 142}, {68, 158}};

// Each door's outline closed (the door and the compartment behind it) and open (the panel only).
constexpr Point kDoor0Closed[] = {{382, 80}, {477, 76}, {476, 237}, {381, 234}};
constexpr Point kDoor0Open[] = {{298, 74}, {373, 86}, {373, 234}, {298, 232}};
constexpr Point kDoor1Closed[] = {{496, 71}, {611, 64}, {608, 240}, {491, 238}};
// Spans x 426 to 490 and so overlaps compartment 0, which reaches x 477. A touch at (450, 150)
// with door 1 open must swing door 1, which is why "door_1" is tested before "door_0".
constexpr Point kDoor1Open[] = {{426, 63}, {490, 76}, {487, 233}, {428, 237}};
constexpr Point kDoor2Closed[] = {{636, 62}, {665, 58}, {761, 130}, {756, 245}, {631, 239}};
constexpr Point kDoor2Open[] = {{588, 51}, {626, 69}, {621, 237}, {581, 240}};
constexpr Point kDoor3Closed[] = {{379, 235}, {478, 237}, {475, 396}, {381, 384}};
constexpr Point kDoor3Open[] = {{341, 244}, {378, 239}, {378, 382}, {341, 398}};
constexpr Point kDoor4Closed[] = {{491, 240}, {613, 241}, {608, 416}, {487, 399}};
constexpr Point kDoor4Open[] = {{442, 247}, {490, 241}, {493, 392}, {441, 418}};
constexpr Point kDoor5Closed[] = {{621, 244}, {766, 246}, {758, 387}, {621, 416}};
constexpr Point kDoor5Open[] = {{543, 245}, {620, 243}, {615, 408}, {540, 426}};

// Leaves openValue and closedValue at Hinge's defaults. build() compares the record with the same
// openValue, so the two can't drift apart.
constexpr Hinge fridgeDoor(std::string_view key, std::string_view hotspot, std::span<const Point> open,
                           std::span<const Point> closed) {
    return {.key = key, .hotspot = hotspot, .openCorners = open, .closedCorners = closed,
            .opens = &SoundFX::PlaySFX_FridgeOpen, .closes = &SoundFX::PlaySFX_FridgeClose};
}
// The position in this table is the door number used by DoorHandler<N>, DoorOpen and
// kDoorPictures, so reordering one means reordering all. Each hotspot name must match its entry in
// kTaps, because enter() reshapes by that name.
constexpr Hinge kDoors[DeepLabFridge::DOORS] = {
    fridgeDoor("Door_0", "door_0", kDoor0Open, kDoor0Closed), fridgeDoor("Door_1", "door_1", kDoor1Open, kDoor1Closed),
    fridgeDoor("Door_2", "door_2", kDoor2Open, kDoor2Closed), fridgeDoor("Door_3", "door_3", kDoor3Open, kDoor3Closed),
    fridgeDoor("Door_4", "door_4", kDoor4Open, kDoor4Closed), fridgeDoor("Door_5", "door_5", kDoor5Open, kDoor5Closed),
};

// The two pictures have their own positions because the open panel swings out to the left: door 0
// is drawn at x 378 closed and at x 293 open.
struct DoorPictures {
    Placed closed, open;
};
constexpr DoorPictures kDoorPictures[DeepLabFridge::DOORS] = {
    {{"door_00_close", 378, 76}, {"door_00_open", 293, 73}},
    {{"door_01_close", 495, 67}, {"door_01_open", 418, 61}},
    {{"door_02_close", 626, 57}, {"door_02_open", 571, 45}},
    {{"door_03_close", 377, 236}, {"door_03_open", 330, 236}},
    {{"door_04_close", 488, 238}, {"door_04_open", 440, 239}},
    {{"door_05_close", 623, 244}, {"door_05_open", 537, 242}},
};

constexpr LookLines kEmptyLines = {"The refrigerator compartment is empty.",
                                   "The air inside the refrigerator is cool and icey.", "The temperator is below zero."};
constexpr LookLines kShelfLines = {"Brains... lizard... pickels.... some strange organic... thing... hmmm.",
                                   "I'm not sure what a few of things in these jars are...",
                                   "The jars smell of formaldehyde and other preserving chemicals."};

} // namespace

// Every door comes before the compartments, so a closed door takes the touches on its compartment;
// each row of doors is tested right to left, so an open panel takes the touches over its left
// neighbour. The injector and the book come before the shelf that holds them (and keep it quiet once
// taken); a compartment whose item is taken answers like an empty one.
const DeepLabFridge::Tap DeepLabFridge::kTaps[] = {
    back(&DeepLabFridge::onBack),
    spot("door_2", kDoor2Closed, &DeepLabFridge::DoorHandler<2>),
    spot("door_1", kDoor1Closed, &DeepLabFridge::DoorHandler<1>),
    spot("door_0", kDoor0Closed, &DeepLabFridge::DoorHandler<0>),
    spot("door_5", kDoor5Closed, &DeepLabFridge::DoorHandler<5>),
    spot("door_4", kDoor4Closed, &DeepLabFridge::DoorHandler<4>),
    spot("door_3", kDoor3Closed, &DeepLabFridge::DoorHandler<3>),
    spot("injector", kInjector, &DeepLabFridge::InjectorHandler),
    spot("book", kBook, &DeepLabFridge::BookHandler),
    look("fridge_00", kFridge00, kEmptyLines),
    spot("fridge_01", kFridge01, &DeepLabFridge::dnaThere, &DeepLabFridge::DNAHandler),
    look("fridge_01", {}, kEmptyLines),
    look("fridge_02", kFridge02, kEmptyLines),
    look("fridge_03", kFridge03, kEmptyLines),
    look("fridge_04", kFridge04, kEmptyLines),
    spot("fridge_05", kFridge05, &DeepLabFridge::stoneThere, &DeepLabFridge::StoneHandler),
    look("fridge_05", {}, kEmptyLines),
    look("shelf_01", kShelf01, kShelfLines),
    look("shelf_02", kShelf02, kShelfLines),
};

DeepLabFridge::DeepLabFridge(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void DeepLabFridge::build() {
    background();
    const RoomRecord own = record();
    InjectorPickedUp = own.is("Injector", "PickedUp");
    BookPickedUp = own.is("Book", "PickedUp");
    DNAPickedUp = own.is("DNA", "PickedUp");
    StonePickedUp = own.is("Stone", "PickedUp");
    // Only openValue counts as open; a missing key or another value leaves the door closed.
    for (size_t i = 0; i < DOORS; ++i) DoorOpen[i] = own.is(std::string(kDoors[i].key), kDoors[i].openValue);

    // Every door lies above the items, so a closed door hides what is behind it.
    injector = picture("injector", 71, 113, InjectorPickedUp ? 0 : 1);
    book = picture("book", 241, 267, BookPickedUp ? 0 : 1);
    // At (529, 136) the can lies in compartment 1, behind door 1; the stone at (666, 290) lies in
    // compartment 5, behind door 5.
    dna = picture("dnaCan", 529, 136, DNAPickedUp ? 0 : 1);
    stone = picture("stone", 666, 290, StonePickedUp ? 0 : 1);
    // Both pictures of a door are made whatever its state, exactly one of them with alpha 1, so
    // swingDoor() only has to swap alphas.
    for (size_t i = 0; i < DOORS; ++i) {
        const DoorPictures& p = kDoorPictures[i];
        door_close[i] = picture(p.closed, DoorOpen[i] ? 0 : 1);
        door_open[i] = picture(p.open, DoorOpen[i] ? 1 : 0);
    }
}

// kTaps gives each door its closed outline, so doors recorded as open need theirs moved here.
// Without this, a touch at (700, 150) with door 2 open would still hit the door instead of
// compartment 2.
void DeepLabFridge::enter() {
    for (size_t i = 0; i < DOORS; ++i)
        if (DoorOpen[i]) hotspots().reshape(kDoors[i].hotspot, kDoors[i].openCorners);
}

void DeepLabFridge::onBack() {
    leaveTo(room::DeepLab);
}

// Handlers in kTaps take no arguments, so the door number travels as a template argument and all
// six share swingDoor().
template <int N>
void DeepLabFridge::DoorHandler() {
    swingDoor(N);
}

void DeepLabFridge::swingDoor(int door) {
    const size_t i = size_t(door);
    // swing() changes DoorOpen[i] itself, so the alphas must be set after it: a closed door comes
    // back as true, giving the closed picture 0 and the open one 1.
    swing(DoorOpen[i], kDoors[i]);
    door_close[i]->setAlpha(DoorOpen[i] ? 0 : 1);
    door_open[i]->setAlpha(DoorOpen[i] ? 1 : 0);
}

// Each item stays in place while the inventory has no room for it.
void DeepLabFridge::DNAHandler() { DNAPickedUp = takeItem(Item::DNAJar, *dna, "DNA"); }

// The key is "Stone", the picture "stone", and the item the G bottle.
void DeepLabFridge::StoneHandler() { StonePickedUp = takeItem(Item::BottleG, *stone, "Stone"); }

// The book's entry in kTaps has no condition, so touches still arrive after it is taken and the
// flag must stop a second take. The DNA and the stone are guarded in kTaps instead.
void DeepLabFridge::BookHandler() {
    if (!BookPickedUp) BookPickedUp = takeItem(Item::BookMaldreth, *book, "Book");
}

// The flag, not the inventory, decides whether the injector is still here: the desk later
// exchanges Item::Injector for Item::InjectorFull, and that must not bring it back to the shelf.
void DeepLabFridge::InjectorHandler() {
    if (!InjectorPickedUp) InjectorPickedUp = takeItem(Item::Injector, *injector, "Injector");
}

} // namespace vantrel
