/*
 * Plays the office table and its paper through one long session, checking lines, sounds, picture
 * alphas, inventory and saved records as it goes. Each stage builds on the one before: the look
 * counter, the case left open, the armed item and the pieces already taken carry over into later
 * checks. The path runs from the table to the paper and back twice, then by the chalkboard to the
 * back office. Moving or dropping a tap therefore changes what later steps must expect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "rooms/officeback/BuildingOfficeBack.h"
#include "rooms/officeback/BuildingOfficeTable.h"
#include "rooms/officeback/BuildingOfficeTablePaper.h"
#include "rooms/kit/SinglePictureCloseUp.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;

namespace {

// Stage points of the table and of the paper.
constexpr Point kFrog = {590, 275}, kMap = {700, 380}, kChair = {560, 200}, kMapOnTable = {450, 360};
constexpr Point kLamp = {740, 200}, kStack = {20, 320}, kTable = {100, 450};
// Some points answer differently as the state changes. kFoam opens the shut case, then takes the
// slide, then only gives a line; kChisel falls through to the map once the chisel is gone.
constexpr Point kFoam = {220, 285}, kLid = {60, 150}, kChisel = {600, 380}, kBook = {450, 200};
constexpr Point kPaper = {400, 320}, kChalkboard = {300, 50};
constexpr Point kNails = {600, 215}, kDriver = {200, 230};
constexpr Point kBack = {740, 40};

// The map's line at counter 0; the kMap tap in the table of looks meets the counter at 1 and so
// gets another line.
constexpr const char* kMapLine0 = "An old map lays spread across the table.";

struct TableRig : vantrel::testing::RoomPlayRig {
    // Looked up at each use rather than kept, because a walk changes the current room; the test
    // checks for null after arriving.
    BuildingOfficeTable* table() const { return current<BuildingOfficeTable>(); }
    BuildingOfficeTablePaper* paper() const { return current<BuildingOfficeTablePaper>(); }
    SaveValue tableRecord() const { return record("BuildingOfficeTable"); }
    SaveValue paperRecord() const { return record("BuildingOfficeTablePaper"); }
    void walkBack() {
        hideLine();
        tap(kBack);
        arrive();
    }
};

} // namespace

// The table: one counter for the frog, map and chair (a map touch over the table says only the
// map's line); the case opens and shuts, and only open gives the slide; the chisel's place is the
// map's once it is taken, the book's does nothing. The paper: the screwdriver, the clippings with
// the tweezers only, the chemistry spread once. Leaving and coming back keeps all of it; the
// chalkboard goes back to the back office.
TEST_F(TableRig, TakeWhatLiesOnTheTableAndThePaper) {
    // The saved room and the carried items have to be in place before startPlay. The tweezers are
    // for the clippings, and the metal serves later as a wrong item.
    seed(R"({"CurrentRoomClass": "BuildingOfficeTable"})");
    carry({Item::SampleTweezers, Item::Metal});
    startPlay();
    ASSERT_NE(table(), nullptr);
    // The stone has alpha 1 although the case is shut: its alpha tells whether it was taken, not
    // whether the case is open.
    for (const auto& shown : {table()->chisel, table()->book, table()->lid_on, table()->stone})
        EXPECT_EQ(shown->alpha(), 1);
    EXPECT_EQ(table()->lid_off->alpha(), 0);

    // The counter before a tap picks the line, then steps round 0, 1, 2. Three frog taps from 0
    // give the perched line, the bones line and the perched line again, ending at 0. The lamp,
    // stack and table rows leave it at 1.
    const struct {
        Point at;
        const char* line;
        int counterAfter;
    } looks[] = {
        {kFrog, "The skeleton of a frog rests perched upon a book.", 1},
        {kMap, "The map depicts an area full of montains and forest in exterme detail.", 2},
        {kChair, "A slight depression in the middle of the seat suggests many hours of use.", 0},
        {kFrog, "The skeleton of a frog rests perched upon a book.", 1},
        {kFrog, "The amphibian's bones are tiny and delicate.", 2},
        {kFrog, "The skeleton of a frog rests perched upon a book.", 0},
        {kMapOnTable, kMapLine0, 1},
        {kLamp, "A green bankers stands on the table edge.", 1},
        {kStack, "Books are stacked high beside the desk.", 1},
        {kTable, "The surface of the table is scratched and well worn.", 1},
    };
    for (const auto& look : looks) {
        tap(look.at);
        EXPECT_EQ(line(), look.line) << look.at.x << "," << look.at.y;
        EXPECT_EQ(table()->RONum, look.counterAfter) << look.line;
    }
    EXPECT_TRUE(sfxPlaying("SparksThree"));
    EXPECT_TRUE(tableRecord().isNull()) << "nothing written before the first change";

    tap(kFoam); // the shut case answers there: it opens
    EXPECT_TRUE(sfxPlaying("BoxOpen"));
    EXPECT_EQ(tableRecord().get("Case"), SaveValue("Open"));
    EXPECT_EQ(table()->lid_off->alpha(), 1);
    EXPECT_EQ(table()->lid_on->alpha(), 0);
    // Opening must not also take the slide; that needs a second tap on the same point.
    EXPECT_EQ(inventory().item(Item::Slide), nullptr);
    tap(kFoam);
    EXPECT_NE(inventory().item(Item::Slide), nullptr);
    EXPECT_EQ(tableRecord().get("Stone"), SaveValue("PickedUp"));
    EXPECT_EQ(table()->stone->alpha(), 0);
    closeItemCloseUp();
    tap(kFoam);
    EXPECT_EQ(line(), "The interior of the strong metal case is lined with cut foam.");
    tap(kLid);
    EXPECT_TRUE(sfxPlaying("BoxClose"));
    EXPECT_EQ(tableRecord().get("Case"), SaveValue("Closed"));
    // Reopened so that the case is saved open, which the return from the paper checks.
    tap(kFoam);
    EXPECT_EQ(tableRecord().get("Case"), SaveValue("Open"));

    tap(kChisel);
    EXPECT_NE(inventory().item(Item::Chisel), nullptr);
    EXPECT_EQ(tableRecord().get("Chisel"), SaveValue("PickedUp"));
    closeItemCloseUp();
    // The counter still stands at 1 from the looks, so the map gives its second line and moves on
    // to 2.
    tap(kChisel);
    EXPECT_EQ(line(), "The map depicts an area full of montains and forest in exterme detail.");
    tap(kBook);
    EXPECT_NE(inventory().item(Item::BookQuorin), nullptr);
    EXPECT_EQ(tableRecord().get("Book"), SaveValue("PickedUp"));
    EXPECT_EQ(table()->book->alpha(), 0);
    closeItemCloseUp();
    // Both line and counter are compared: had the chair answered at 2, it would have spoken and
    // wrapped the counter to 0.
    const std::string before = line();
    tap(kBook); // over the chair too, but the book's place does nothing
    EXPECT_EQ(line(), before);
    EXPECT_EQ(table()->RONum, 2);

    // The paper, with the book from the table still armed.
    tap(kPaper);
    arrive();
    ASSERT_NE(paper(), nullptr);
    EXPECT_EQ(notebookHolds("chemistry_page_00"), 1);
    EXPECT_EQ(notebookHolds("chemistry_page_01"), 1);
    // The notebook pages came from arriving alone, and the paper's own record is still empty.
    EXPECT_TRUE(paperRecord().isNull());
    tap(kNails);
    EXPECT_EQ(line(), "I can't use that item to pick up the nail clippings...");
    disarm();
    const char* nailLines[] = {
        "Ewww... finger-nail clippings...",
        "I should use some type of storage container if I'm going to those up..",
        "Ewww... it pays to be careful with other people's DNA.. I should put these into a container.",
        "Ewww... finger-nail clippings..."};
    // Three lines in rotation, so the fourth tap repeats the first.
    for (const char* expected : nailLines) {
        tap(kNails);
        EXPECT_EQ(line(), expected);
    }
    // Read before use, since the tweezers leave the inventory and the clippings must take over
    // their place.
    const double tweezersAt = inventory().item(Item::SampleTweezers)->x();
    arm(Item::SampleTweezers);
    tap(kNails);
    EXPECT_EQ(inventory().item(Item::SampleTweezers), nullptr);
    ASSERT_NE(inventory().item(Item::SampleNails), nullptr);
    EXPECT_EQ(inventory().item(Item::SampleNails)->x(), tweezersAt);
    EXPECT_EQ(paperRecord().get("Nails"), SaveValue("PickedUp"));
    EXPECT_EQ(paper()->finger_nails->alpha(), 0);
    closeItemCloseUp();
    arm(Item::Metal);
    // Read after arming, so that only the tap could change it; a live spot would refuse the metal.
    const std::string shown = line();
    tap(kNails);
    EXPECT_EQ(line(), shown) << "taken: the spot does nothing";
    tap(kDriver); // whatever is armed
    EXPECT_NE(inventory().item(Item::TinyDriver), nullptr);
    EXPECT_EQ(paperRecord().get("Driver"), SaveValue("PickedUp"));
    EXPECT_EQ(paper()->tiny_driver->alpha(), 0);
    closeItemCloseUp();

    walkBack();
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->lid_off->alpha(), 1);
    // The pictures follow the saved record on return, so what was taken stays hidden.
    for (const auto& taken : {table()->chisel, table()->book, table()->stone}) EXPECT_EQ(taken->alpha(), 0);
    tap(kFoam);
    EXPECT_EQ(line(), "The interior of the strong metal case is lined with cut foam.");
    tap(kPaper);
    arrive();
    EXPECT_EQ(notebookHolds("chemistry_page_00"), 1) << "the spread is added once";
    EXPECT_EQ(paper()->tiny_driver->alpha(), 0);
    walkBack();

    hideLine();
    tap(kChalkboard);
    arrive();
    EXPECT_NE(current<SinglePictureCloseUp>(), nullptr);
    // The close-up's type does not say which picture it shows; the saved room name does.
    EXPECT_EQ(store().get("CurrentRoomClass"), SaveValue("BuildingOfficeChalkboard"));
    EXPECT_EQ(notebookHolds("chalkboard"), 1);
    walkBack();
    EXPECT_NE(current<BuildingOfficeBack>(), nullptr);
}
