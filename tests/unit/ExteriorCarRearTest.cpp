#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorCarRear.h"
#include "rooms/kit/RoomNames.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Music.h"
#include "support/EachRow.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using HoldRig = vantrel::testing::ExteriorRig;

// Points of the cargo hold.
constexpr double MASK_X = 150, MASK_Y = 300;
constexpr double CRATE_X = 560, CRATE_Y = 280;
constexpr double OPEN_LID_X = 600, OPEN_LID_Y = 380;
constexpr double STONE_X = 570, STONE_Y = 260;
constexpr double CONSOLE_X = 100, CONSOLE_Y = 200;
constexpr double BOOK_X = 290, BOOK_Y = 220;
constexpr double NEXT_PAGE_X = 550, NEXT_PAGE_Y = 250;
constexpr double PREVIOUS_PAGE_X = 200, PREVIOUS_PAGE_Y = 250;
constexpr double BACK_X = 740, BACK_Y = 40;
// The rear yard's way into the hold, its rear doors open.
constexpr double HOLD_X = 150, HOLD_Y = 300;
constexpr const char* kYard = R"({"ExteriorRear": {"FirstTime": "Yes", "TrunkUnlocked": "Yes", "TrunkOpen": "Yes"}})";

} // namespace

// The crate answers the wrong tools with their lines and the crowbar (used up) by prying it open in
// 3 s without touches, the music starting if none plays; its lid then opens and closes. The gas mask
// is taken once. The book opens over the hold, turns its pages both ways round and is shown again,
// at its page, on a visit that finds it kept open.
TEST_F(HoldRig, TheCrateTheMaskAndTheBook) {
    resumeIn(room::ExteriorCarRear, kYard);
    auto* hold = current<ExteriorCarRear>();
    ASSERT_NE(hold, nullptr);
    tap(CRATE_X, CRATE_Y);
    EXPECT_EQ(line(), "The wooden crate is nailed tightly shut...");
    EXPECT_TRUE(sfxPlaying("LockedDoorTwo"));
    tap(CONSOLE_X, CONSOLE_Y);
    EXPECT_EQ(line(), "The van must be outfitted with some sort of equipemt for picking up ambient signals.");
    give(Item::Drill);
    tap(CRATE_X, CRATE_Y);
    EXPECT_EQ(line(), "Their are too many nails to try and drill the case open. I need something to pry the lid off.");
    EXPECT_FALSE(record(room::ExteriorCarRear).has("CaseUnlocked"));

    give(Item::Crowbar);
    tap(CRATE_X, CRATE_Y);
    EXPECT_TRUE(sfxPlaying("WoodPry"));
    EXPECT_EQ(record(room::ExteriorCarRear).get("CaseUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ExteriorCarRear).get("Case"), SaveValue("Open"));
    EXPECT_EQ(inventory().item(Item::Crowbar), nullptr);
    EXPECT_TRUE(hold->Animating);
    run(2.9);
    EXPECT_TRUE(hold->Animating);
    EXPECT_EQ(hold->case_closed->alpha(), 1);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("MarsLanding"));
    run(0.15);
    EXPECT_FALSE(hold->Animating);
    EXPECT_EQ(hold->case_open->alpha(), 1);
    EXPECT_TRUE(sfxPlaying("ChestOpen"));
    run(0.35);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    tap(OPEN_LID_X, OPEN_LID_Y); // the open lid closes the crate again
    EXPECT_EQ(record(room::ExteriorCarRear).get("Case"), SaveValue("Closed"));
    EXPECT_EQ(hold->case_closed->alpha(), 1);
    tap(CRATE_X, CRATE_Y);
    EXPECT_EQ(record(room::ExteriorCarRear).get("Case"), SaveValue("Open"));

    tap(MASK_X, MASK_Y);
    EXPECT_EQ(record(room::ExteriorCarRear).get("GasMask"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::GasMask), nullptr);
    EXPECT_EQ(hold->gas_mask->alpha(), 0);
    closeItemCloseUp();
    const std::string before = line();
    tap(MASK_X, MASK_Y); // taken: nothing, not even the console behind it
    EXPECT_EQ(line(), before);

    tap(BOOK_X, BOOK_Y);
    EXPECT_EQ(record(room::ExteriorCarRear).get("Book"), SaveValue("open"));
    run(0.55);
    EXPECT_TRUE(shows(*hold->openBook.pagePicture(), "ChaosBook_page_00"));
    tap(NEXT_PAGE_X, NEXT_PAGE_Y);
    EXPECT_EQ(record(room::ExteriorCarRear).get("BookCurrentPage"), SaveValue(1));
    tap(PREVIOUS_PAGE_X, PREVIOUS_PAGE_Y);
    tap(PREVIOUS_PAGE_X, PREVIOUS_PAGE_Y); // round to the last page
    EXPECT_EQ(record(room::ExteriorCarRear).get("BookCurrentPage"), SaveValue(2));
    EXPECT_TRUE(shows(*hold->openBook.pagePicture(), "ChaosBook_page_02"));
    tap(CRATE_X, CRATE_Y); // the open book takes every touch
    EXPECT_EQ(record(room::ExteriorCarRear).get("Case"), SaveValue("Open"));
    tap(BACK_X, BACK_Y); // closes the book, not the hold
    run(0.55);
    EXPECT_FALSE(hold->openBook.isOpen());
    EXPECT_EQ(record(room::ExteriorCarRear).get("Book"), SaveValue("closed"));

    // Out, and back in with the book kept open at its middle page.
    tap(BACK_X, BACK_Y);
    ASSERT_EQ(arrive(), "ExteriorRear");
    record(room::ExteriorCarRear).set("Book", "open");
    record(room::ExteriorCarRear).set("BookCurrentPage", 1);
    run(0.3);
    tap(HOLD_X, HOLD_Y);
    ASSERT_EQ(arrive(), "ExteriorCarRear");
    hold = current<ExteriorCarRear>();
    ASSERT_TRUE(hold->openBook.isOpen());
    EXPECT_EQ(hold->openBook.layer()->alpha(), 1);
    EXPECT_TRUE(shows(*hold->openBook.pagePicture(), "ChaosBook_page_01"));
    EXPECT_EQ(hold->case_open->alpha(), 1);
    EXPECT_EQ(hold->gas_mask->alpha(), 0);
}

// The stone takes the drill and the chisel in either order, before or after the sculpture's rock was
// taken: the first uncovers it, the second frees it. The drill always goes at its use; the chisel
// goes at its second use, here or at the sculpture. A drill right after the chisel leaves the freed
// stone's hollow as it is when the chisel's late step comes. Freed, the stone answers no tool.
TEST_F(HoldRig, TheStoneTakesTheDrillAndTheChiselInEitherOrder) {
    resumeIn(room::ExteriorRear, kYard);
    struct Order {
        Item first, second;
        bool rockTaken;
        bool chiselAfterFirst, chiselAfterSecond;
    };
    const Order orders[] = {
        {Item::Drill, Item::Chisel, false, true, true},
        {Item::Drill, Item::Chisel, true, true, false},
        {Item::Chisel, Item::Drill, false, true, true},
        {Item::Chisel, Item::Drill, true, false, false},
    };
    eachRow(orders, [&](const Order& order) {
        SCOPED_TRACE(std::string(order.first == Item::Drill ? "drill first" : "chisel first") +
                     (order.rockTaken ? ", rock taken" : ""));
        store().set(std::string(room::ExteriorCarRear),
                    vantrel::testing::saveValueFromJson(R"({"CaseUnlocked": "Yes", "Case": "Open"})"));
        if (order.rockTaken)
            store().set(std::string(room::ExteriorCube), vantrel::testing::saveValueFromJson(R"({"RedRock": "PickedUp"})"));
        else store().remove(std::string(room::ExteriorCube));
        for (Item item : {Item::StoneOne, Item::Drill, Item::Chisel}) inventory().removeItemFromInventory(item);
        give(Item::Drill);
        give(Item::Chisel);
        tap(HOLD_X, HOLD_Y);
        ASSERT_EQ(arrive(), "ExteriorCarRear");
        auto* hold = current<ExteriorCarRear>();

        arm(order.first);
        tap(STONE_X, STONE_Y);
        EXPECT_EQ(record(room::ExteriorCarRear).get("StoneUnlocked"), SaveValue("Yes"));
        EXPECT_EQ(inventory().item(Item::Drill) != nullptr, order.first != Item::Drill);
        EXPECT_EQ(inventory().item(Item::Chisel) != nullptr, order.chiselAfterFirst);
        EXPECT_TRUE(shows(*hold->stone, "stone_covered")) << "uncovered 1.5 s later";
        if (order.first == Item::Chisel) {
            EXPECT_EQ(line(), "I was able to remove the most of the surrounding stone!");
        }
        if (order.first == Item::Drill) {
            EXPECT_TRUE(hold->Animating);
            run(1.6);
            EXPECT_TRUE(shows(*hold->stone, "stone_uncovered"));
        }
        EXPECT_FALSE(hold->Animating);
        if (inventory().item(order.first)) {
            tap(STONE_X, STONE_Y); // the same tool again
            EXPECT_EQ(line(), "I don't think I can remove anymore of the surrounding stone with the chisel and hammer.");
        }
        arm(order.second);
        tap(STONE_X, STONE_Y);
        EXPECT_EQ(record(room::ExteriorCarRear).get("Stone"), SaveValue("PickedUp"));
        EXPECT_EQ(record(room::ExteriorCarRear).get("DrillUsed"), SaveValue("Yes"));
        EXPECT_EQ(record(room::ExteriorCarRear).get("ChiselUsed"), SaveValue("Yes"));
        EXPECT_NE(inventory().item(Item::StoneOne), nullptr);
        EXPECT_EQ(inventory().item(Item::Drill), nullptr);
        EXPECT_EQ(inventory().item(Item::Chisel) != nullptr, order.chiselAfterSecond);
        EXPECT_TRUE(shows(*hold->stone, "stone_empty"));
        run(1.6);
        EXPECT_TRUE(shows(*hold->stone, "stone_empty")) << "the late step keeps the hollow";
        closeItemCloseUp();
        tap(BACK_X, BACK_Y);
        ASSERT_EQ(arrive(), "ExteriorRear");
        run(0.3);
    });

    // Back in: the hollow, and no tool does anything more.
    give(Item::Chisel);
    tap(HOLD_X, HOLD_Y);
    ASSERT_EQ(arrive(), "ExteriorCarRear");
    auto* hold = current<ExteriorCarRear>();
    EXPECT_TRUE(shows(*hold->stone, "stone_empty"));
    const std::string before = line();
    tap(STONE_X, STONE_Y);
    EXPECT_EQ(line(), before);
    EXPECT_NE(inventory().item(Item::Chisel), nullptr);
}
