/*
 * Lets the player take three objects from a desk, open and shut a case on it, read about the rest
 * and walk on to two further close-ups. build reads the saved flags and draws the objects from
 * them; the handlers then update the flags, and the record keeps the changes for the next visit.
 * CaseOpen ties several parts together: it picks the lid picture, the case's touch outline and
 * whether the slide inside can be reached. Touches are resolved by the order of kTaps, since many
 * outlines overlap.
 */
#include "rooms/officeback/BuildingOfficeTable.h"

#include "engine/display/Image.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeTable_01", "BuildingOfficeTable/buildingOfficeTable_bg.jpg"},
    {"buildingOfficeTable_02", "BuildingOfficeTable/BuildingOfficeTable_Sprite_01.png"},
    {"buildingOfficeTable_03", "BuildingOfficeTable/BuildingOfficeTable_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeTable, kFiles};

// Lies almost wholly within the map's outline (kMap), so the chisel has to be tested before the
// map.
constexpr Point kChisel[] = {{501, 322}, {523, 314}, {694, 350}, {631, 431}, {585, 415}, {505, 332}};
constexpr Point kBook[] = {{391, 164}, {398, 148}, {460, 144}, {503, 215}, {500, 238}, {431, 245}};
// Closed, the case's outline lies over the slide's place (kStone); open, only the raised lid
// answers, so touches on the foam get through to the later "stone" entry.
constexpr Point kCaseClosed[] = {{67, 318}, {64, 294}, {178, 215}, {338, 241},
                                 {339, 275}, {332, 305}, {308, 330}, {250, 354}};
constexpr Point kCaseOpen[] = {{10, 90}, {156, 58}, {181, 225}, {63, 304}, {43, 295}};
constexpr Point kChalkboard[] = {{33, 0}, {426, 0}, {428, 65}, {126, 128}, {40, 33}};
constexpr Point kPaper[] = {{336, 291}, {483, 287}, {500, 344}, {331, 347}};
constexpr Point kFrog[] = {{543, 288}, {549, 245}, {616, 246}, {648, 272}, {636, 305}, {573, 307}};
constexpr Point kLamp[] = {{651, 174}, {684, 113}, {796, 157}, {790, 232}, {729, 336}, {648, 312}, {693, 221}};
constexpr Point kMap[] = {{403, 354}, {521, 295}, {723, 339}, {722, 387}, {606, 440}, {545, 430}};
constexpr Point kChair[] = {{345, 245}, {355, 179}, {477, 150}, {500, 46},
                            {602, 32},  {689, 95},  {642, 203}, {525, 268}};
constexpr Point kStack[] = {{0, 37}, {39, 35}, {125, 131}, {114, 248}, {0, 344}};
constexpr Point kStone[] = {{117, 291}, {190, 242}, {320, 259}, {251, 324}};
// Runs under the paper, the closed case and the slide's place, which is why it must stay the last
// entry: placed earlier, it would answer for them.
constexpr Point kTable[] = {{19, 392},  {14, 344},  {60, 315},  {345, 252}, {543, 277},
                            {530, 451}, {339, 418}, {279, 512}, {83, 512}};

// The frog has two lines; the third turn of the counter shows its first again.
constexpr LookLines kFrogLines = {"The skeleton of a frog rests perched upon a book.",
                                  "The amphibian's bones are tiny and delicate.",
                                  "The skeleton of a frog rests perched upon a book."};
constexpr LookLines kMapLines = {"An old map lays spread across the table.",
                                 "The map depicts an area full of montains and forest in exterme detail.",
                                 "Funny... I can't seem to figure what region of the world the map shows..."};
constexpr LookLines kChairLines = {"A large leather chair sits behind the desk.",
                                   "The chair looks like a quite comfortable reading place.",
                                   "A slight depression in the middle of the seat suggests many hours of use."};

} // namespace

// The objects first (the taken book's place stays its own and does nothing); then the look-at
// lines, each ending the touch; then the foam of the open case; then the table itself.
const BuildingOfficeTable::Tap BuildingOfficeTable::kTaps[] = {
    back(&BuildingOfficeTable::onBack),
    spot("chisel", kChisel, &BuildingOfficeTable::ChiselHandler),
    spot("book", kBook, &BuildingOfficeTable::BookHandler),
    spot("case", kCaseClosed, &BuildingOfficeTable::CaseHandler),
    spot("chalkboard", kChalkboard, &BuildingOfficeTable::toChalkboard),
    spot("paper", kPaper, &BuildingOfficeTable::toPaper),
    look("frog", kFrog, kFrogLines),
    spot("lamp", kLamp, &BuildingOfficeTable::LampHandler),
    look("map", kMap, kMapLines),
    look("chair", kChair, kChairLines),
    says("stack", kStack, "Books are stacked high beside the desk."),
    spot("stone", kStone, &BuildingOfficeTable::caseOpen, &BuildingOfficeTable::StoneHandler),
    says("table", kTable, "The surface of the table is scratched and well worn."),
};

BuildingOfficeTable::BuildingOfficeTable(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void BuildingOfficeTable::build() {
    background();
    const RoomRecord table = record();
    StonePickedUp = table.is("Stone", "PickedUp");
    CaseOpen = table.is("Case", "Open");
    BookPickedUp = table.is("Book", "PickedUp");
    ChiselPickedUp = table.is("Chisel", "PickedUp");
    // The slide lies in the case, one layer under the closed lid.
    stone = picture("slide", 182, 265, StonePickedUp ? 0 : 1);
    lid_on = picture("lid_on", 70, 226);
    lid_off = picture("lid_off", 13, 59);
    chisel = picture("chisel", 504, 322, ChiselPickedUp ? 0 : 1);
    book = picture("book", 401, 156, BookPickedUp ? 0 : 1);
    showCase();
}

void BuildingOfficeTable::enter() {
    // kTaps is built with the closed outline, so a case saved open needs its outline changed on
    // entry; build has changed only the pictures.
    if (CaseOpen) hotspots().reshape("case", kCaseOpen);
}

void BuildingOfficeTable::showCase() {
    lid_on->setAlpha(CaseOpen ? 0 : 1);
    lid_off->setAlpha(CaseOpen ? 1 : 0);
}

void BuildingOfficeTable::onBack() {
    leaveTo(room::BuildingOfficeBack);
}

// The chalkboard leads back to the back office, not to this desk.
void BuildingOfficeTable::toChalkboard() { walk(room::BuildingOfficeChalkboard, Walk::Cross); }
void BuildingOfficeTable::toPaper() { walk(room::BuildingOfficeTablePaper, Walk::Cross); }

// The chisel lies on the map: once it is taken, its place is the map's.
void BuildingOfficeTable::ChiselHandler() {
    if (ChiselPickedUp) {
        lookAt(kMapLines);
        return;
    }
    // takeItem's result becomes the flag: if it returns false, the chisel still counts as on the
    // desk and the next touch tries again.
    ChiselPickedUp = takeItem(Item::Chisel, *chisel, "Chisel");
}

void BuildingOfficeTable::BookHandler() {
    // The entry stays in the tap table, so without this check a touch on the empty place would try
    // to take the book a second time.
    if (BookPickedUp) return;
    BookPickedUp = takeItem(Item::BookQuorin, *book, "Book");
}

void BuildingOfficeTable::CaseHandler() {
    // Flipped first, because the sound, lid, outline and record below all read the new value: from
    // closed, CaseOpen becomes true and "Open" is saved.
    CaseOpen = !CaseOpen;
    CaseOpen ? sfx().PlaySFX_BoxOpen() : sfx().PlaySFX_BoxClose();
    showCase();
    hotspots().reshape("case", CaseOpen ? std::span<const Point>(kCaseOpen) : kCaseClosed);
    write("Case", CaseOpen ? "Open" : "Closed");
}

void BuildingOfficeTable::StoneHandler() {
    if (StonePickedUp) {
        say("The interior of the strong metal case is lined with cut foam.");
        return;
    }
    // The item and its picture are called slide, but the record key is "Stone", which build reads;
    // renaming one side alone would bring a taken slide back.
    StonePickedUp = takeItem(Item::Slide, *stone, "Stone");
}

// The lamp keeps no state: each touch gives the same sound and line, and nothing is saved.
void BuildingOfficeTable::LampHandler() {
    sfx().PlaySFX_SparksThree();
    say("A green bankers stands on the table edge.");
}

} // namespace vantrel
