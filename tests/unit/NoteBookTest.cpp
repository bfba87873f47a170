#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "screens/notebook/NoteBookDetails.h"
#include "support/LogCapture.h"
#include "support/PlayRig.h"

using namespace vantrel;
using vantrel::testing::sameTexture;

namespace {

constexpr double BUTTON_X = 30, BUTTON_Y = 445, RAISED_BUTTON_Y = 360;
constexpr double TAB_X = 30, TAB_Y = 420;
constexpr double LEFT_X = 20, RIGHT_X = 777, ARROW_Y = 235;
constexpr double BACK_X = 740, BACK_Y = 40;

struct NoteBookFixture : vantrel::testing::PlayRig {
    // Stores the notebook record, then opens play on it.
    void startWith(const SaveValue& record) {
        game->SavedGame->SaveNoteBookData(record);
        startPlay();
    }
    static SaveValue keys(std::initializer_list<const char*> list) {
        SaveValue keys = SaveValue::list();
        for (const char* key : list) keys.push(key);
        return keys;
    }
    std::vector<std::string> pages() {
        std::vector<std::string> out;
        for (const SaveValue& key : notebook().NotesArray.elements()) out.push_back(key.asString().value_or("?"));
        return out;
    }
    NoteBookDetails& view() { return *notebook().NoteBookDetailsObj; }
    // Whether the page image shows that key's picture of that sheet.
    bool showsPage(const Image& page, const char* sheet, const char* key) {
        auto atlas = game->assets->getTextureAtlas(sheet);
        return page.alpha() == 1 && atlas && sameTexture(page.texture().get(), atlas->getTexture(key).get());
    }
};

} // namespace

// The rooms' calls: a spread after an odd number of pages leaves a placeholder that the next single
// page takes; keys already there add nothing; every call stores the record.
TEST_F(NoteBookFixture, PagesKeepSpreadsTogether) {
    startPlay();
    NoteBook& book = notebook();
    // The single a, the spread (b, c), the singles d and e.
    book.AddToNoteBookSingle("vantreldyne");
    book.AddToNoteBookDouble("hori_page_00", "hori_page_01");
    EXPECT_EQ(pages(), (std::vector<std::string>{"vantreldyne", "empty", "hori_page_00", "hori_page_01"}));
    EXPECT_EQ(book.SingleFlag, 1);
    book.AddToNoteBookSingle("drobelt");
    EXPECT_EQ(book.SingleFlag, 0);
    book.AddToNoteBookSingle("gatc");
    EXPECT_EQ(pages(), (std::vector<std::string>{"vantreldyne", "drobelt", "hori_page_00", "hori_page_01", "gatc"}));
    EXPECT_EQ(book.SingleFlag, 0);

    // A second spread before the next single page adds no second placeholder.
    book.AddToNoteBookDouble("numbers_page_00", "numbers_page_01");
    EXPECT_EQ(book.SingleFlag, 5);
    book.AddToNoteBookDouble("elements_page_00", "elements_page_01");
    EXPECT_EQ(book.SingleFlag, 5);
    book.AddToNoteBookSingle("astry");
    EXPECT_EQ(pages(), (std::vector<std::string>{"vantreldyne", "drobelt", "hori_page_00", "hori_page_01", "gatc",
                                                 "astry", "numbers_page_00", "numbers_page_01", "elements_page_00",
                                                 "elements_page_01"}));
    EXPECT_EQ(book.SingleFlag, 0);

    SaveValue stored = store().get("NoteBook");
    EXPECT_TRUE(stored.get("NotesArray").sameObject(book.NotesArray));
    EXPECT_TRUE(stored.get("SingleFlag").isInt());
    EXPECT_TRUE(stored.get("SingleFlag") == 0);

    // Known keys add nothing; a spread whose left key is known adds nothing even with a new right key;
    // a new left key takes its right key along even when that one is known.
    stored.remove("SingleFlag");
    book.AddToNoteBookSingle("gatc");
    EXPECT_TRUE(store().get("NoteBook").get("SingleFlag") == 0) << "rewritten although nothing was added";
    book.AddToNoteBookDouble("drobelt", "whiteboard");
    book.AddToNoteBookDouble("dna", "gatc");
    EXPECT_EQ(pages().size(), 12u);
    EXPECT_EQ(pages()[10], "dna");
    EXPECT_EQ(pages()[11], "gatc");
}

// Leafing wraps: the right arrow from the last spread goes to the first, the left arrow from the
// first to the last; with one page or none it stays.
TEST_F(NoteBookFixture, LeafingWrapsAroundTheSpreads) {
    struct Case {
        int keys, afterPrev, afterNext;
    };
    const Case cases[] = {{0, 0, 0}, {1, 0, 0}, {3, 2, 2}, {4, 2, 2}, {6, 4, 2}};
    const char* all[] = {"vantreldyne", "morse_one", "morse_two", "morse_three", "astry", "dna"};
    startPlay();
    NoteBook& book = notebook();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        book.NotesArray.clear();
        for (int i = 0; i < c.keys; ++i) book.NotesArray.push(all[i]);
        book.currentPage = 0;
        book.ShowPrev();
        EXPECT_EQ(book.currentPage, c.afterPrev);
        book.currentPage = 0;
        book.ShowNext();
        EXPECT_EQ(book.currentPage, c.afterNext);
        book.ShowNext();
        if (c.keys == 3) {
            EXPECT_EQ(book.currentPage, 0);
        }
    }
    // Three keys, second spread: its left page and no right page.
    book.NotesArray.clear();
    for (int i = 0; i < 3; ++i) book.NotesArray.push(all[i]);
    book.currentPage = 0;
    book.ShowPrev();
    EXPECT_TRUE(showsPage(*view().sideLeft, "NoteBook_Sprite_01", "morse_two"));
    EXPECT_EQ(view().sideRight->alpha(), 0);
}

// The notebook acts when a touch ends: the button opens it (0.25 s fade), the arrows leaf, the back
// arrow closes it; nothing acts while it fades or its button slides. The tab copy works the bar,
// and closing the bar closes the notebook.
TEST_F(NoteBookFixture, ButtonArrowsBackAndTab) {
    startWith(SaveValue::map());
    NoteBook& book = notebook();
    book.AddToNoteBookSingle("vantreldyne");
    book.AddToNoteBookSingle("gatc");
    book.AddToNoteBookSingle("chalkboard");
    EXPECT_EQ(view().sideLeft->alpha(), 0) << "nothing shown before the first opening";

    down(BUTTON_X, BUTTON_Y);
    EXPECT_FALSE(book.Toggle) << "a touch acts when it ends";
    up(BUTTON_X, BUTTON_Y);
    EXPECT_TRUE(book.Toggle);
    EXPECT_TRUE(book.animating);
    EXPECT_TRUE(showsPage(*view().sideLeft, "NoteBook_Sprite_01", "vantreldyne"));
    EXPECT_TRUE(showsPage(*view().sideRight, "NoteBook_Sprite_02", "gatc"));
    tap(RIGHT_X, ARROW_Y); // still fading in: ignored
    EXPECT_EQ(book.currentPage, 0);
    run(0.25);
    EXPECT_EQ(book.notebook_sprite->alpha(), 1);
    EXPECT_TRUE(book.notebook_sprite->touchable());

    tap(RIGHT_X, ARROW_Y);
    EXPECT_EQ(book.currentPage, 2);
    EXPECT_TRUE(showsPage(*view().sideLeft, "NoteBook_Sprite_01", "chalkboard"));
    EXPECT_EQ(view().sideRight->alpha(), 0);
    tap(LEFT_X, ARROW_Y);
    EXPECT_EQ(book.currentPage, 0);
    tap(400, 300); // elsewhere on the open notebook
    EXPECT_TRUE(book.Toggle);

    tap(BACK_X, BACK_Y);
    EXPECT_FALSE(book.Toggle);
    run(0.3);
    EXPECT_EQ(book.notebook_sprite->alpha(), 0);
    EXPECT_FALSE(book.notebook_sprite->touchable());

    // Reopened, then the tab: the bar opens under it and the button rides up with it.
    tap(BUTTON_X, BUTTON_Y);
    run(0.3);
    tap(TAB_X, TAB_Y);
    EXPECT_TRUE(inventory().ToggleBar);
    EXPECT_TRUE(book.animating);
    EXPECT_TRUE(book.Toggle);
    run(0.3);
    EXPECT_EQ(book.noteBookButton->y(), NoteBook::BUTTON_RAISED_Y);
    EXPECT_TRUE(shows(*book.inven_toggle, "invenToggleOpen_v003a001"));
    tap(TAB_X, TAB_Y);
    EXPECT_FALSE(inventory().ToggleBar);
    EXPECT_FALSE(book.Toggle);
    run(0.3);
    EXPECT_EQ(book.notebook_sprite->alpha(), 0);
    EXPECT_EQ(book.noteBookButton->y(), NoteBook::BUTTON_Y);
    EXPECT_TRUE(shows(*book.inven_toggle, "invenToggleClosed_v003a001"));
    // With the bar open the button is up there.
    tap(TAB_X, TAB_Y);
    run(0.3);
    tap(BUTTON_X, RAISED_BUTTON_Y);
    EXPECT_TRUE(book.Toggle);
}

// Ten keys come from the second sheet, by exact name; everything else, the placeholder too, from
// the first; none hides a page, and so does a key with no picture (logged).
TEST_F(NoteBookFixture, PagesComeFromTheirSheet) {
    startPlay();
    NoteBookDetails& pages = view();
    pages.ChangePage("gatc", "empty");
    EXPECT_TRUE(showsPage(*pages.sideLeft, "NoteBook_Sprite_02", "gatc"));
    EXPECT_TRUE(showsPage(*pages.sideRight, "NoteBook_Sprite_01", "empty"));
    pages.ChangePage("morse_book_page_01", "periodic_page_01");
    EXPECT_TRUE(showsPage(*pages.sideLeft, "NoteBook_Sprite_01", "morse_book_page_01"));
    EXPECT_TRUE(showsPage(*pages.sideRight, "NoteBook_Sprite_02", "periodic_page_01"));
    // Every page keeps the frame of the first picture on its side.
    EXPECT_EQ(pages.sideLeft->x(), 27);
    EXPECT_EQ(pages.sideRight->x(), 400);
    EXPECT_EQ(pages.sideRight->y(), 7);

    vantrel::testing::LogCapture log;
    pages.ChangePage("GATC", std::nullopt);
    EXPECT_EQ(pages.sideLeft->alpha(), 0);
    EXPECT_EQ(pages.sideRight->alpha(), 0);
    EXPECT_TRUE(log.mentions("GATC"));
    EXPECT_EQ(pages.bg->alpha(), 0.5);
    EXPECT_TRUE(pages.bg->touchable());
}

// Restoring: the stored list itself and the waiting placeholder come back; a list with anything
// but keys gives an empty notebook, a placeholder index that points at no placeholder counts as
// none, and the store stays as it was until a page is added.
TEST_F(NoteBookFixture, RestoreTakesTheStoredRecordOrStartsEmpty) {
    SaveValue record = SaveValue::map();
    record.set("NotesArray", keys({"vantreldyne", "empty", "hori_page_00", "hori_page_01"}));
    record.set("SingleFlag", 1);
    startWith(record);
    EXPECT_TRUE(notebook().NotesArray.sameObject(record.get("NotesArray")));
    EXPECT_EQ(notebook().SingleFlag, 1);
    notebook().AddToNoteBookSingle("drobelt");
    EXPECT_EQ(pages()[1], "drobelt");
    game->unLoadGamePlay();

    struct Case {
        SaveValue notes, flag;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {keys({"vantreldyne", "gatc"}), SaveValue(1), {"vantreldyne", "gatc"}}, // no placeholder there
        {keys({"vantreldyne", "empty"}), SaveValue(7), {"vantreldyne", "empty"}},
        {keys({"vantreldyne", "empty"}), SaveValue("1"), {"vantreldyne", "empty"}},
        {SaveValue::list({"vantreldyne", 3}), SaveValue(0), {}},
        {SaveValue("vantreldyne"), SaveValue(0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        SaveValue damaged = SaveValue::map();
        damaged.set("NotesArray", c.notes);
        damaged.set("SingleFlag", c.flag);
        game->SavedGame->SaveNoteBookData(damaged);
        startPlay();
        EXPECT_EQ(pages(), c.expected);
        EXPECT_EQ(notebook().SingleFlag, 0);
        EXPECT_TRUE(store().get("NoteBook").get("NotesArray").deepEquals(c.notes));
        EXPECT_TRUE(store().get("NoteBook").get("SingleFlag").deepEquals(c.flag));
        notebook().AddToNoteBookSingle("astry");
        EXPECT_EQ(pages().back(), "astry");
        game->unLoadGamePlay();
    }
    game->SavedGame->SaveRoomData("NoteBook", "not a record");
    startPlay();
    EXPECT_TRUE(pages().empty());
}
