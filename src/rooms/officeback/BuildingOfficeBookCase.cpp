#include "rooms/officeback/BuildingOfficeBookCase.h"

#include <iterator>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kit/Outline.h"
#include "rooms/officeback/ShelfLetter.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeBookCase_01", "BuildingOfficeBookCase/buildingOfficeBookCase_bg.jpg"},
    {"buildingOfficeBookCase_02", "BuildingOfficeBookCase/BuildingOfficeBookCase_Sprite_01.png"},
    {"buildingOfficeBookCase_03", "BuildingOfficeBookCase/BuildingOfficeBookCase_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeBookCase, kFiles};

constexpr Point kPos0[] = {{145, 33}, {241, 34}, {245, 476}, {148, 476}};
constexpr Point kPos1[] = {{241, 32}, {342, 32}, {343, 478}, {246, 478}};
constexpr Point kPos2[] = {{344, 30}, {443, 31}, {443, 479}, {345, 478}};
constexpr Point kPos3[] = {{445, 31}, {543, 30}, {542, 478}, {444, 478}};
constexpr Point kPos4[] = {{543, 28}, {641, 30}, {643, 478}, {545, 478}};

// Where each position's book stands.
constexpr Point kPosAt[] = {{146, 32}, {246, 33}, {346, 33}, {437, 33}, {516, 33}};
// The order the standing books are layered in, bottom first: the middle one over its neighbours.
constexpr int kLayers[] = {0, 1, 4, 3, 2};

// The Pellion book is on the shelf from the start.
constexpr char kPellion = 'o';

constexpr std::string_view kOccupied = "The space on the shelf is already occupied by a book.";

std::string posKey(int position) { return "pos_" + std::to_string(position); }

// A book that is placed from the inventory: its item, its letter and the key that records it placed.
struct Book {
    Item item;
    char letter;
    std::string_view attachedKey;
};

// The books that come from the inventory, in the order the armed item is compared with them.
constexpr Book kBooks[] = {
    {Item::BookVarnoth, 'a', "VarnothAttached"},
    {Item::BookTessily, 'c', "TessilyAttached"},
    {Item::BookQuorin, 's', "QuorinAttached"},
    {Item::BookMaldreth, 'h', "MaldrethAttached"},
};
static_assert(answers::BookcaseWord.size() == 5, "one letter per shelf position");
static_assert([] {
    for (const auto& book : kBooks)
        if (answers::BookcaseWord.find(book.letter) == std::string_view::npos) return false;
    return answers::BookcaseWord.find(kPellion) != std::string_view::npos;
}(), "every book's letter is one of the word's");

} // namespace

const BuildingOfficeBookCase::Tap BuildingOfficeBookCase::kTaps[] = {
    back(&BuildingOfficeBookCase::onBack),
    spot("pos_0", kPos0, &BuildingOfficeBookCase::pos0),
    spot("pos_1", kPos1, &BuildingOfficeBookCase::pos1),
    spot("pos_2", kPos2, &BuildingOfficeBookCase::pos2),
    spot("pos_3", kPos3, &BuildingOfficeBookCase::pos3),
    spot("pos_4", kPos4, &BuildingOfficeBookCase::pos4),
};

BuildingOfficeBookCase::BuildingOfficeBookCase(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficeBookCase::build() {
    background();
    const RoomRecord shelf = record();
    PellionStraight = shelf.is("PellionStraight", "Yes");
    for (int i = 0; i < 5; ++i) PosArray[size_t(i)] = shelfLetter(shelf, i);
    for (int i : kLayers) {
        // Until a book stands there, position 0 shows the straightened Pellion book and the others a
        // stand-in letter.
        const std::string letter = PosArray[size_t(i)].empty() ? std::string(1, i == 0 ? kPellion : 'a')
                                                                : PosArray[size_t(i)];
        pos[size_t(i)] = picture(posKey(i) + "_" + letter, kPosAt[i].x, kPosAt[i].y, PosArray[size_t(i)].empty() ? 0 : 1);
    }
    pellion = picture("pellion", 148, 46, PellionStraight ? 0 : 1);
}

void BuildingOfficeBookCase::onBack() {
    leaveTo(room::BuildingOfficeBack);
}

// Positions 0 to 3 straighten the crooked book first; position 4 is a shelf place from the start.
void BuildingOfficeBookCase::touchPosition(int position) {
    if (position < 4 && !PellionStraight) PellionHandler();
    else PosHandler(position);
}

void BuildingOfficeBookCase::PellionHandler() {
    sfx().PlaySFX_Thump();
    PosArray[0] = std::string(1, kPellion);
    PellionStraight = true;
    pellion->setAlpha(0);
    pos[0]->setAlpha(1);
    write({{"PellionStraight", "Yes"}, {posKey(0), PosArray[0]}});
}

void BuildingOfficeBookCase::PosHandler(int tapPos) {
    Inventory& inventory = *switcher().InventoryObj;
    size_t armed = std::size(kBooks);
    for (size_t i = 0; i < std::size(kBooks) && armed == std::size(kBooks); ++i)
        if (inventory.isArmed(kBooks[i].item)) armed = i;
    if (armed < std::size(kBooks)) placeBook(armed, tapPos);
    else rearrange(tapPos);
    Solve();
}

// An armed book goes onto an empty position and leaves the inventory; a selection made before stays.
void BuildingOfficeBookCase::placeBook(size_t armed, int tapPos) {
    const Book& book = kBooks[armed];
    if (!PosArray[size_t(tapPos)].empty()) {
        say(kOccupied);
        return;
    }
    const std::string letter(1, book.letter);
    standBook(tapPos, letter);
    write({{std::string(book.attachedKey), "Yes"}, {posKey(tapPos), letter}});
    switcher().InventoryObj->removeItemFromInventory(book.item);
    sfx().PlaySFX_ItemPlace();
    sfx().PlaySFX_Thump();
}

// With no book armed: the first touch on a book selects it; the next moves it to an empty position,
// swaps it with another book, or (on itself) keeps it selected.
void BuildingOfficeBookCase::rearrange(int tapPos) {
    const std::string touched = PosArray[size_t(tapPos)];
    if (ArmedPos == NOTHING_SELECTED || PosArray[size_t(ArmedPos)].empty()) {
        ArmedPos = touched.empty() ? NOTHING_SELECTED : tapPos;
        showChosen();
        return;
    }
    const std::string selected = PosArray[size_t(ArmedPos)];
    if (touched == selected) return;
    sfx().PlaySFX_Thump();
    standBook(tapPos, selected);
    if (touched.empty()) {
        pos[size_t(ArmedPos)]->setAlpha(0);
        PosArray[size_t(ArmedPos)].clear();
        write({{posKey(tapPos), selected}, {posKey(ArmedPos), nullptr}});
    } else {
        standBook(ArmedPos, touched);
        write({{posKey(tapPos), selected}, {posKey(ArmedPos), touched}});
    }
    ArmedPos = NOTHING_SELECTED;
    showChosen();
}

// The chosen book is framed, on top of everything the close-up shows.
void BuildingOfficeBookCase::showChosen() {
    if (chosen) chosen->removeFromParent(true);
    chosen = nullptr;
    if (ArmedPos == NOTHING_SELECTED) return;
    chosen = chosenOutline(pos[size_t(ArmedPos)]->getBounds(this));
    addChild(chosen);
}

void BuildingOfficeBookCase::standBook(int position, const std::string& letter) {
    PosArray[size_t(position)] = letter;
    show(*pos[size_t(position)], posKey(position) + "_" + letter);
    pos[size_t(position)]->setAlpha(1);
}

void BuildingOfficeBookCase::Solve() {
    for (size_t i = 0; i < PosArray.size(); ++i)
        if (PosArray[i] != answers::BookcaseWord.substr(i, 1)) return;
    Animating = true;
    sfx().PlaySFX_SuccessLow();
    write("Solved", "Yes");
    later(RETURN_SECONDS, [this] { RunSolve(); });
}

void BuildingOfficeBookCase::RunSolve() {
    if (walk(room::BuildingOfficeBack, Walk::Cross)) sfx().PlaySFX_UnlockTwo();
    else Animating = false;
}

} // namespace vantrel
