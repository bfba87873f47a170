#include "rooms/deeplab/DeepLab.h"

#include <string>
#include <string_view>

#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"deepLab_01", "DeepLab/deepLab_bg.jpg"},
    {"deepLab_02", "DeepLab/DeepLab_Sprite_01.png"},
    {"deepLab_03", "DeepLab/DeepLab_Sprite_01.xml"},
    {"deepLab_04", "DeepLab/ChemistryBook_Sprite.png"},
    {"deepLab_05", "DeepLab/ChemistryBook_Sprite.xml"},
};
constexpr RoomSpec kSpec{room::DeepLab, kFiles};

constexpr Point kDesk[] = {{438, 257}, {453, 177}, {649, 112}, {796, 128}, {795, 335}, {438, 304}};
constexpr Point kFridge[] = {{3, 34}, {150, 62}, {230, 65}, {443, 46}, {413, 390}, {163, 353}, {3, 387}};
constexpr Point kBook[] = {{152, 403}, {318, 395}, {404, 430}, {413, 463}, {288, 468}, {155, 433}};
constexpr Point kStool[] = {{422, 324}, {489, 329}, {495, 459}, {412, 450}};
constexpr Point kVent[] = {{505, 0}, {635, 0}, {679, 80}, {506, 93}, {494, 68}};
constexpr Point kBookPage[] = {{211, 0}, {585, 0}, {585, 512}, {211, 512}};

constexpr std::string_view kBookPages[] = {"ChemistryBook_page_00", "ChemistryBook_page_01", "ChemistryBook_page_02"};
constexpr OverlaySpec kBookSpec{
    .pages = kBookPages,
    .openKey = "Book",
    .pageKey = "BookCurrentPage",
    .noteLeft = "elements_page_00",
    .noteRight = "elements_page_01",
    .nextHotspot = "OpenBook",
    .nextCorners = kBookPage,
    .sound = &SoundFX::PlaySFX_PageTurn,
};

// The fridge's four items, bottom to top, each hidden once its key in the fridge's record is
// "PickedUp".
struct FridgeItem {
    Placed picture;
    std::string_view key;
};
constexpr FridgeItem kFridgeItems[] = {
    {{"fridge_injector", 59, 142}, "Injector"},
    {{"fridge_book", 166, 233}, "Book"},
    {{"fridge_dna", 322, 152}, "DNA"},
    {{"fridge_stone", 389, 242}, "Stone"},
};

// Doors 0 to 5 (top row left to right, then the bottom row), each closed below open; the fridge's
// record keeps "Door_N".
struct DoorPictures {
    Placed closed, open;
};
constexpr DoorPictures kDoors[DeepLab::DOORS] = {
    {{"fridge_door_0_closed", 239, 115}, {"fridge_door_0_open", 181, 117}},
    {{"fridge_door_1_closed", 300, 112}, {"fridge_door_1_open", 239, 113}},
    {{"fridge_door_2_closed", 359, 106}, {"fridge_door_2_open", 306, 105}},
    {{"fridge_door_3_closed", 240, 211}, {"fridge_door_3_open", 187, 211}},
    {{"fridge_door_4_closed", 298, 213}, {"fridge_door_4_open", 247, 212}},
    {{"fridge_door_5_closed", 361, 213}, {"fridge_door_5_open", 297, 213}},
};

// The desk, bottom to top.
constexpr Placed kLidOff{"desk_lid_off", 590, 265};
constexpr Placed kCell{"desk_cell", 540, 272};
constexpr Placed kJar{"desk_jar", 565, 193};
constexpr Placed kLidOn{"desk_lid_on", 567, 169};
constexpr Placed kLeftOver{"desk_leftover", 679, 265};
constexpr Placed kSlime{"desk_purple_slime", 716, 228};
// The bowl's pot: orange once the reaction has run, red with DNA in it too.
constexpr Placed kPot{"desk_pot_orange", 720, 265};
constexpr std::string_view kPotWithDna = "desk_pot_red";

// The jar on the stand by its contents, [water][metal][iodine]: without water the iodine does not
// show.
constexpr std::string_view kDeskJar[2][2][2] = {
    {{"desk_jar", "desk_jar"}, {"desk_jar_rock", "desk_jar_rock"}},
    {{"desk_jar_water", "desk_jar_water_iodine"}, {"desk_jar_rock_water", "desk_jar_rock_water_iodine"}},
};

constexpr double HUM_FADE_SECONDS = 0.5;

} // namespace

const DeepLab::Tap DeepLab::kTaps[] = {
    // The book, while it is open: the back button closes it and only its page answers.
    back(&DeepLab::closeBook, &DeepLab::BookIsOpen),
    spot("OpenBook", {}, &DeepLab::BookIsOpen, &DeepLab::turnPage),
    stopIf(&DeepLab::BookIsOpen),
    // The room.
    back(&DeepLab::onBack),
    spot("fridge", kFridge, &DeepLab::toFridge),
    spot("desk", kDesk, &DeepLab::toDesk),
    spot("book", kBook, &DeepLab::openBook),
    says("vent", kVent, "A fume ventilation hood."),
    says("stool", kStool, "A stool"),
};

DeepLab::DeepLab(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), book(*this, kBookSpec) {}

void DeepLab::build() {
    background();

    const RoomRecord fridge = recordOf(room::DeepLabFridge);
    std::shared_ptr<Image>* items[] = {&fridge_injector, &fridge_book, &fridge_dna, &fridge_stone};
    for (size_t i = 0; i < std::size(kFridgeItems); ++i)
        *items[i] = picture(kFridgeItems[i].picture, fridge.is(std::string(kFridgeItems[i].key), "PickedUp") ? 0 : 1);
    for (size_t door = 0; door < DOORS; ++door) {
        const bool open = fridge.is("Door_" + std::to_string(door), "Open");
        fridge_door_closed[door] = picture(kDoors[door].closed, open ? 0 : 1);
        fridge_door_open[door] = picture(kDoors[door].open, open ? 1 : 0);
    }

    // A missing desk record reads as one without keys: the lid lying off, the cell on its plate.
    const RoomRecord desk = recordOf(room::DeepLabDesk);
    const bool melted = desk.is("RockMelted", "Yes");
    const bool jarOn = desk.is("JarAttached", "Yes");
    const bool lidOn = desk.is("Lid", "On");
    desk_lid_off = picture(kLidOff, lidOn ? 0 : 1);
    desk_cell = picture(kCell, desk.is("Cell", "PickedUp") ? 0 : 1);
    // Once the reaction has run the jar stands boiled empty, whatever the contents keys say.
    desk_jar = picture(kJar, melted || jarOn ? 1 : 0);
    if (!melted && jarOn)
        show(*desk_jar, std::string(kDeskJar[desk.is("WaterAttached", "Yes")][desk.is("RockAttached", "Yes")]
                                            [desk.is("IodineAttached", "Yes")]));
    desk_lid_on = picture(kLidOn, lidOn ? 1 : 0);
    desk_left_over = picture(kLeftOver, melted ? 1 : 0);
    desk_purple_slime = picture(kSlime, desk.is("DNARockFried", "Yes") ? 1 : 0);
    desk_pot = picture(kPot, melted ? 1 : 0);
    if (melted && desk.is("DNAAttached", "Yes")) show(*desk_pot, std::string(kPotWithDna));
}

void DeepLab::enter() {
    // The room's music, once in a game, on the first arrival that finds no track current.
    firstVisitMusic([](Music& music) { music.LoadSoulSearch(true, 3); });
    book.restore();
    ambient().LoadDread(true, 999);
    ambient().soundManager->tweenVolumeComplex("SpaceHumPower", 0, HUM_FADE_SECONDS, std::string("stop"));
}

void DeepLab::onBack() { walk(room::Lab, Walk::Black); }
void DeepLab::toFridge() { walk(room::DeepLabFridge, Walk::Cross); }
void DeepLab::toDesk() { walk(room::DeepLabDesk, Walk::Cross); }

} // namespace vantrel
