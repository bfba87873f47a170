#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/geom/Rectangle.h"
#include "game/Game.h"
#include "rooms/kit/Outline.h"
#include "rooms/officeback/BuildingOfficeBack.h"
#include "rooms/officeback/BuildingOfficeBookCase.h"
#include "rooms/officeback/Lift.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Music.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;

namespace {

using Rig = vantrel::testing::RoomPlayRig;

// Stage points: the shelf positions of the bookcase, and the back office's bookcase (closed, or
// slid aside) and the opening behind it.
constexpr Point kShelf[] = {{195, 300}, {290, 300}, {394, 300}, {493, 300}, {592, 300}};
constexpr Point kBookCase = {670, 150};
constexpr Point kHidden = {600, 200};

struct BackOfficeRig : Rig {
    BuildingOfficeBack* back() const { return current<BuildingOfficeBack>(); }
    BuildingOfficeBookCase* shelf() const { return current<BuildingOfficeBookCase>(); }
    void tapShelf(int position) { tap(kShelf[position].x, kShelf[position].y); }
    SaveValue shelfRecord() const { return record("BuildingOfficeBookCase"); }
    std::string letters() const {
        std::string word;
        for (const std::string& letter : shelf()->PosArray) word += letter.empty() ? "_" : letter;
        return word;
    }
    // The shelf position whose book shows as chosen (framed round its picture, on top of the close-up),
    // or -1 for none; -2 when the frame stands elsewhere.
    int chosenShown() const {
        const auto& frame = shelf()->chosen;
        if (!frame || frame->parent() != shelf()) return -1;
        if (shelf()->getChildIndex(frame) != shelf()->numChildren() - 1) return -2;
        const Rectangle at = frame->getBounds(shelf());
        for (int i = 0; i < 5; ++i) {
            const Rectangle book = shelf()->pos[size_t(i)]->getBounds(shelf());
            const double w = OUTLINE_WIDTH;
            if (at.x == book.x - w && at.y == book.y - w && at.width == book.width + 2 * w &&
                at.height == book.height + 2 * w)
                return i;
        }
        return -2;
    }
};

} // namespace

// The back office draws what its close-ups recorded, and its look-at lines share one counter (the
// ceiling's line leaves it alone; the floor wins where the rug overlaps it). An unsolved bookcase is
// its close-up.
TEST_F(BackOfficeRig, MirrorsItsCloseUpsAndNarrates) {
    seed(R"({"CurrentRoomClass": "BuildingOfficeBack",
             "BuildingOfficeBack": {"FirstTime": "Yes"},
             "BuildingOfficePainting": {"Painting": "Open"},
             "BuildingOfficeTable": {"Case": "Open", "Stone": "PickedUp", "Book": "PickedUp", "Chisel": "PickedUp"},
             "BuildingOfficeBookCase": {"PellionStraight": "Yes", "pos_0": "o", "pos_1": "x", "pos_2": "h", "pos_3": null}})");
    startPlay();
    BuildingOfficeBack* room = back();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("BuildingOfficeBackObj"));
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->painting_on->alpha(), 0);
    EXPECT_EQ(room->painting_off->alpha(), 1);
    EXPECT_EQ(room->desk_case_on->alpha(), 0);
    EXPECT_EQ(room->desk_case_off->alpha(), 1);
    for (const auto& taken : {room->desk_stone, room->desk_chisel, room->desk_book}) EXPECT_EQ(taken->alpha(), 0);
    EXPECT_EQ(room->case_pellion->alpha(), 0);
    EXPECT_EQ(room->bookCase->alpha(), 0);
    const double placed[] = {1, 0, 1, 0, 0}; // "x" is no book's letter, null is empty
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(room->case_pos[i]->alpha(), placed[i]) << i;

    const struct {
        Point at;
        const char* line;
        int counterAfter;
    } looks[] = {
        {{300, 30}, "Dim florecent lights hang above.", 0},
        {{300, 400}, "The rug is woven is made of intricately woven fine threads.", 1},
        {{750, 280}, "A small plack reads 'Smilodon, c. 55 mya.'", 2},
        {{40, 300}, "Some of the books are written in strange languages I cannot recognize...", 0},
        {{350, 380}, "All of the books seem to be well used and well read.", 1},
        {{250, 300}, "Many of the books are very old, even ancient. Some look quite new however.", 2},
        {{300, 425}, "Large slabs of rough poured concrete form the rooms flooring.", 0},
    };
    for (const auto& look : looks) {
        tap(look.at.x, look.at.y);
        EXPECT_EQ(line(), look.line) << look.at.x << "," << look.at.y;
        EXPECT_EQ(room->RONum, look.counterAfter) << look.line;
    }
    EXPECT_EQ(record("BuildingOfficeBack").size(), 1u) << "nothing written";
    EXPECT_FALSE(game->MusicObj->currentSong);

    tap(kBookCase.x, kBookCase.y);
    arrive();
    EXPECT_NE(shelf(), nullptr);
}

// The whole puzzle: straightening, placing (an occupied place refused), selecting, moving and
// swapping, until the word stands; then back to the back office, which on a first visit waits 2.0 s,
// slides the bookcase aside for good and starts its music; the player slides it shut and open again,
// and the opening leads to the lift.
TEST_F(BackOfficeRig, TheWordOnTheShelfOpensTheWayToTheLift) {
    seed(R"({"CurrentRoomClass": "BuildingOfficeBookCase"})");
    carry({Item::BookTessily, Item::BookMaldreth, Item::BookVarnoth, Item::BookQuorin});
    startPlay();
    ASSERT_NE(shelf(), nullptr);
    EXPECT_EQ(shelf()->pellion->alpha(), 1);
    for (const auto& book : shelf()->pos) EXPECT_EQ(book->alpha(), 0);

    tapShelf(4); // nothing armed, nothing there: nothing happens
    EXPECT_EQ(shelf()->ArmedPos, BuildingOfficeBookCase::NOTHING_SELECTED);
    EXPECT_TRUE(record("BuildingOfficeBookCase").isNull());
    arm(Item::BookTessily);
    tapShelf(2); // the crooked book first, whatever is armed
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(shelf()->pellion->alpha(), 0);
    EXPECT_EQ(shelf()->pos[0]->alpha(), 1);
    EXPECT_TRUE(shows(*shelf()->pos[0], "pos_0_o"));
    EXPECT_EQ(shelfRecord().get("PellionStraight"), SaveValue("Yes"));
    EXPECT_EQ(shelfRecord().get("pos_0"), SaveValue("o"));
    EXPECT_EQ(letters(), "o____");

    tapShelf(0); // taken: the book stays armed and carried
    EXPECT_EQ(line(), "The space on the shelf is already occupied by a book.");
    EXPECT_TRUE(inventory().isArmed(Item::BookTessily));
    EXPECT_FALSE(shelfRecord().has("TessilyAttached"));
    tapShelf(1);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(inventory().item(Item::BookTessily), nullptr);
    EXPECT_FALSE(inventory().armed());
    EXPECT_EQ(shelfRecord().get("TessilyAttached"), SaveValue("Yes"));
    EXPECT_TRUE(shows(*shelf()->pos[1], "pos_1_c"));
    arm(Item::BookMaldreth);
    tapShelf(2);
    EXPECT_EQ(letters(), "och__");

    EXPECT_EQ(chosenShown(), -1);
    tapShelf(2); // select h, move it to the empty end and back: the emptied place is saved as null
    EXPECT_EQ(chosenShown(), 2);
    tapShelf(4);
    EXPECT_EQ(chosenShown(), -1);
    EXPECT_EQ(letters(), "oc__h");
    EXPECT_TRUE(shelfRecord().has("pos_2"));
    EXPECT_TRUE(shelfRecord().get("pos_2").isNull());
    EXPECT_EQ(shelf()->pos[2]->alpha(), 0);
    tapShelf(4);
    EXPECT_EQ(chosenShown(), 4);
    tapShelf(4); // the same book again: still selected
    EXPECT_EQ(chosenShown(), 4);
    tapShelf(2);
    EXPECT_EQ(chosenShown(), -1);
    EXPECT_EQ(letters(), "och__");

    tapShelf(0); // a selection survives placing a book elsewhere
    arm(Item::BookVarnoth);
    tapShelf(3);
    EXPECT_EQ(shelf()->ArmedPos, 0);
    EXPECT_EQ(chosenShown(), 0);
    tapShelf(1); // with nothing armed again: o and c swap
    EXPECT_EQ(letters(), "coha_");
    EXPECT_EQ(shelf()->ArmedPos, BuildingOfficeBookCase::NOTHING_SELECTED);
    EXPECT_EQ(chosenShown(), -1);
    EXPECT_EQ(shelfRecord().get("pos_1"), SaveValue("o"));
    arm(Item::BookQuorin);
    tapShelf(4);
    tapShelf(1);
    tapShelf(2);
    EXPECT_EQ(letters(), "choas");
    EXPECT_FALSE(shelf()->Animating);
    tapShelf(2);
    tapShelf(3);
    EXPECT_EQ(letters(), "chaos");
    for (const char* key : {"TessilyAttached", "MaldrethAttached", "VarnothAttached", "QuorinAttached"})
        EXPECT_EQ(shelfRecord().get(key), SaveValue("Yes")) << key;

    // Solved: every touch waits, the back button's too, then the unlock sound and back.
    EXPECT_TRUE(shelf()->Animating);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(shelfRecord().get("Solved"), SaveValue("Yes"));
    readOut().HideReadOut();
    run(1);
    tap(740, 40);
    EXPECT_NE(shelf(), nullptr);
    run(1.05);
    EXPECT_TRUE(sfxPlaying("UnlockTwo"));
    untilBuilt();
    BuildingOfficeBack* room = back();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(room->bookCase->alpha(), 0);
    EXPECT_EQ(record("BuildingOfficeBack").get("bookcase"), SaveValue("open"));
    EXPECT_EQ(record("BuildingOfficeBack").get("FirstTime"), SaveValue("Yes"));
    run(BuildingOfficeBack::FIRST_OPENING_SECONDS - 0.1);
    EXPECT_TRUE(room->Animating);
    run(0.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(sfxPlaying("HeavyStoneDrag"));
    EXPECT_EQ(room->bookCase->alpha(), 1);
    for (const auto& book : room->case_pos) EXPECT_EQ(book->alpha(), 0);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("CharmsSoft"));

    arrive();
    tap(kBookCase.x, kBookCase.y); // slid shut: the books show, the opening is gone
    EXPECT_FALSE(room->BookCaseOpen);
    EXPECT_EQ(room->bookCase->alpha(), 0);
    for (const auto& book : room->case_pos) EXPECT_EQ(book->alpha(), 1);
    tap(kHidden.x, kHidden.y); // that is the shut bookcase now: it slides open again
    EXPECT_TRUE(room->BookCaseOpen);
    EXPECT_EQ(back(), room);
    EXPECT_EQ(record("BuildingOfficeBack").get("bookcase"), SaveValue("open"));
    tap(kHidden.x, kHidden.y);
    arrive();
    EXPECT_NE(current<Lift>(), nullptr);
}

// A game resumed on the solved shelf: the first touch repeats the success; the back office, whose
// record exists already, waits 2.5 s and starts no music a second time.
TEST_F(BackOfficeRig, AResumedSolvedShelfOpensAfterTheLongerWait) {
    seed(R"({"CurrentRoomClass": "BuildingOfficeBookCase", "BuildingOfficeBack": {"FirstTime": "Yes"},
             "BuildingOfficeBookCase": {"PellionStraight": "Yes", "pos_0": "c", "pos_1": "h", "pos_2": "a",
                                        "pos_3": "o", "pos_4": "s"}})");
    startPlay();
    ASSERT_NE(shelf(), nullptr);
    EXPECT_FALSE(shelfRecord().has("Solved"));
    tapShelf(4);
    EXPECT_TRUE(shelf()->Animating);
    EXPECT_EQ(shelfRecord().get("Solved"), SaveValue("Yes"));
    run(BuildingOfficeBookCase::RETURN_SECONDS + 0.05);
    untilBuilt();
    BuildingOfficeBack* room = back();
    ASSERT_NE(room, nullptr);
    run(BuildingOfficeBack::OPENING_SECONDS - 0.1);
    EXPECT_TRUE(room->Animating);
    run(0.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->bookCase->alpha(), 1);
    EXPECT_FALSE(game->MusicObj->currentSong);
}
