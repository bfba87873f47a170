#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "OfficesRig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/offices/OfficeComputer.h"
#include "rooms/offices/OfficeDraftsman.h"
#include "screens/hud/ReadOut.h"
#include "screens/notebook/NoteBook.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;

namespace {

// Points of the draftsman's desk.
constexpr double COMPUTER_X = 500, COMPUTER_Y = 150;
constexpr double BOOK_X = 468, BOOK_Y = 320;
constexpr double VEREZ_X = 150, VEREZ_Y = 300;
constexpr double NEXT_X = 550, NEXT_Y = 250;     // the open book's right page
constexpr double PREVIOUS_X = 200, PREVIOUS_Y = 250; // its left page
constexpr double SCREEN_EDGE_X = 760, SCREEN_EDGE_Y = 200; // the computer, beside the open book
constexpr double PHOTO_X = 750, PHOTO_Y = 285;

// Points of the office computer.
constexpr double VEREZ_TAB_X = 145, VEREZ_TAB_Y = 120;
constexpr double HERC_TAB_X = 145, HERC_TAB_Y = 200;
constexpr double KORPUS_TAB_X = 145, KORPUS_TAB_Y = 278;
constexpr double PAL_TAB_X = 145, PAL_TAB_Y = 355;
constexpr double CONTROL_X = 620, CONTROL_Y = 90;
constexpr double PAGE_X = 450, PAGE_Y = 300;

struct DraftsmanRig : vantrel::testing::OfficesRig {
    OfficeDraftsman& draftsman() const { return room<OfficeDraftsman>(); }
    OfficeComputer& computer() const { return room<OfficeComputer>(); }
    SaveValue bookPage() const { return record(room::OfficeDraftsman).get("BookCurrentPage"); }
    bool bookShows(const char* page) const {
        return draftsman().book.pagePicture() && shows(*draftsman().book.pagePicture(), page);
    }
    // Which tab's knub and highlight are lit (-1: not exactly one).
    int lit() const {
        int found = -1;
        for (int i = 0; i < OfficeComputer::TabCount; ++i) {
            const bool on = computer().pages.knubs[size_t(i)]->alpha() == 1;
            if (on != (computer().pages.highlights[size_t(i)]->alpha() == 1) || (on && found >= 0)) return -1;
            if (on) found = i;
        }
        return found;
    }
};

} // namespace

// The computer: the boot sound, saved as on into its own record before a 2 s fade during which every
// touch is ignored, then lit; the next touch walks to the computer and coming back finds it lit. The
// book: opened (its note once over two openings), turned both ways round its three pages, each saved,
// closed by the back button (which then leaves); while it is open the room's hotspots are deaf. Each
// record keeps only its own keys, in either order on a fresh game.
TEST_F(DraftsmanRig, ComputerBootsOnceAndTheBookTurnsAndCloses) {
    resumeIn(room::OfficeDraftsman);
    EXPECT_EQ(draftsman().screen->alpha(), 0);
    EXPECT_EQ(saved(), "OfficeDraftsman");

    tap(COMPUTER_X, COMPUTER_Y);
    EXPECT_TRUE(sfxPlaying("BootUp"));
    EXPECT_TRUE(recordIs(OfficeDraftsman::ComputerRecord, R"({"ComputerOn": "Yes"})"));
    EXPECT_TRUE(record(room::OfficeDraftsman).isNull());
    run(1);
    EXPECT_GT(draftsman().screen->alpha(), 0.5) << "easing out";
    tap(BACK_X, BACK_Y);
    tap(BOOK_X, BOOK_Y);
    run(0.85);
    EXPECT_EQ(saved(), "OfficeDraftsman") << "deaf while it starts";
    EXPECT_FALSE(draftsman().book.isOpen());
    EXPECT_TRUE(shows(*draftsman().screen, "screen_start"));
    run(0.2);
    EXPECT_TRUE(shows(*draftsman().screen, "screen_on"));
    EXPECT_EQ(draftsman().screen->alpha(), 1);

    EXPECT_EQ(sayAt(PHOTO_X, PHOTO_Y), "A photo of kitty cat.");
    tap(BOOK_X, BOOK_Y);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(recordIs(room::OfficeDraftsman, R"({"Book": "open"})"));
    EXPECT_TRUE(recordIs(OfficeDraftsman::ComputerRecord, R"({"ComputerOn": "Yes"})"));
    EXPECT_EQ(notebookHolds("computer_book"), 1);
    run(0.6);
    tap(SCREEN_EDGE_X, SCREEN_EDGE_Y); // the room's hotspots are deaf under the book
    tap(PHOTO_X, PHOTO_Y);
    run(1.7);
    EXPECT_EQ(saved(), "OfficeDraftsman");
    EXPECT_EQ(line(), "A photo of kitty cat.");
    for (auto [x, y, page, texture] : {std::tuple{NEXT_X, NEXT_Y, 1, "computer_book_page_01"},
                                       std::tuple{NEXT_X, NEXT_Y, 2, "computer_book_page_02"},
                                       std::tuple{NEXT_X, NEXT_Y, 0, "computer_book_page_00"},
                                       std::tuple{PREVIOUS_X, PREVIOUS_Y, 2, "computer_book_page_02"},
                                       std::tuple{PREVIOUS_X, PREVIOUS_Y, 1, "computer_book_page_01"}}) {
        tap(x, y);
        EXPECT_EQ(bookPage(), SaveValue(page));
        EXPECT_TRUE(bookShows(texture)) << texture;
    }
    tap(BACK_X, BACK_Y);
    EXPECT_TRUE(recordIs(room::OfficeDraftsman, R"({"Book": "closed", "BookCurrentPage": 1})"));
    run(0.6);
    EXPECT_FALSE(draftsman().book.isOpen());
    EXPECT_EQ(saved(), "OfficeDraftsman") << "the back button closed the book and stayed";
    run(0.5); // 3.7 s after the photo's line: closing the book stopped only the book's fade
    EXPECT_FALSE(readOut().Toggle) << "the line went on time";
    tap(BOOK_X, BOOK_Y);
    run(0.6);
    EXPECT_TRUE(bookShows("computer_book_page_01")) << "at the page it was closed on";
    EXPECT_EQ(notebookHolds("computer_book"), 1);
    tap(BACK_X, BACK_Y);
    run(0.6);

    walkBy(COMPUTER_X, COMPUTER_Y);
    EXPECT_EQ(saved(), "OfficeComputer");
    walkBy(BACK_X, BACK_Y);
    EXPECT_EQ(draftsman().screen->alpha(), 1);
    EXPECT_TRUE(shows(*draftsman().screen, "screen_on"));
    walkBy(BACK_X, BACK_Y);
    EXPECT_EQ(saved(), "OfficeDesk");

    // A fresh game, the book first (the computer came first above): each record keeps its own key.
    store().remove(std::string(room::OfficeDraftsman));
    store().remove(std::string(OfficeDraftsman::ComputerRecord));
    enter(room::OfficeDraftsman);
    untilBuilt();
    tap(BOOK_X, BOOK_Y);
    EXPECT_TRUE(recordIs(room::OfficeDraftsman, R"({"Book": "open"})"));
    EXPECT_TRUE(record(OfficeDraftsman::ComputerRecord).isNull());
    run(0.6);
    tap(BACK_X, BACK_Y);
    run(0.6);
    tap(COMPUTER_X, COMPUTER_Y);
    EXPECT_TRUE(recordIs(OfficeDraftsman::ComputerRecord, R"({"ComputerOn": "Yes"})"));
    EXPECT_TRUE(recordIs(room::OfficeDraftsman, R"({"Book": "closed"})"));
}

// Kept open, a later visit shows the book at once at its page, without a note, and the back button
// then closes it; a stored page out of range opens page 0.
TEST_F(DraftsmanRig, AKeptBookComesBackOpenAtItsPage) {
    seed(R"({"OfficeDraftsman": {"Book": "open", "BookCurrentPage": 2}})");
    resumeIn(room::OfficeDraftsman);
    EXPECT_TRUE(draftsman().book.isOpen());
    EXPECT_EQ(draftsman().book.layer()->alpha(), 1);
    EXPECT_FALSE(draftsman().Animating);
    EXPECT_TRUE(bookShows("computer_book_page_02"));
    EXPECT_EQ(notebookHolds("computer_book"), 0);
    tap(BACK_X, BACK_Y);
    run(0.6);
    EXPECT_FALSE(draftsman().book.isOpen());
    EXPECT_TRUE(recordIs(room::OfficeDraftsman, R"({"Book": "closed", "BookCurrentPage": 2})"));

    for (const char* page : {"7", "-1", "\"1\"", "1.5"}) {
        SCOPED_TRACE(page);
        seed(std::string(R"({"OfficeDraftsman": {"Book": "open", "BookCurrentPage": )") + page + "}}");
        enter(room::OfficeDraftsman);
        EXPECT_TRUE(draftsman().book.isOpen());
        EXPECT_TRUE(bookShows(std::string(page) == "\"1\"" ? "computer_book_page_01" : "computer_book_page_00"));
    }
}

// The office computer: a first visit writes nothing (its own tab and the page only click or say);
// each other tab opens its first page, saved, KORPUS adding "korpy"; the control turns Hercules' and
// PAL's pages ("hercy", "pal" on the way to the second) and elsewhere is part of the page; one
// counter runs across pages; a stored page reopens there, where its tab only clicks.
TEST_F(DraftsmanRig, OfficeComputerBrowsesAndKeepsItsPage) {
    resumeIn(room::OfficeComputer);
    EXPECT_EQ(lit(), OfficeComputer::Verez);
    EXPECT_TRUE(shows(*computer().pages.picture, "verez"));
    tap(VEREZ_TAB_X, VEREZ_TAB_Y);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_EQ(sayAt(PAGE_X, PAGE_Y), "The diagram appears to describe a sort of artifical brain.");
    EXPECT_EQ(sayAt(CONTROL_X, CONTROL_Y),
              "Hmm... so this structure has as many, or nearly as many, connections as there are within the human brain?")
        << "on verez the control's place is the page's";
    EXPECT_TRUE(record(room::OfficeComputer).isNull());

    struct Step {
        double x, y;
        const char* sound;
        int tab;
        const char* page;
        const char* line; // the next look, on the counter the steps before left
    };
    const Step steps[] = {
        {KORPUS_TAB_X, KORPUS_TAB_Y, "Click", OfficeComputer::Korpus, "korpus",
         "The 'Manti-Core' power supply is placed in the chest cavity of the robot."},
        {HERC_TAB_X, HERC_TAB_Y, "Click", OfficeComputer::Herc, "herc_00", "Design specifications for a six-legged robot."},
        {CONTROL_X, CONTROL_Y, "ClickTiny", OfficeComputer::Herc, "herc_01",
         "I think this robot was designed for search and rescue, maybe construction."},
        {CONTROL_X, CONTROL_Y, "ClickTiny", OfficeComputer::Herc, "herc_00", "'Hercules.'"},
        {PAL_TAB_X, PAL_TAB_Y, "Click", OfficeComputer::Pal, "pal_00",
         "A engineering document about PAL, or Patterning Algorithm."},
        {CONTROL_X, CONTROL_Y, "ClickTiny", OfficeComputer::Pal, "pal_01",
         "PAL seems to be able to identify at least three distinct solid forms."},
        {VEREZ_TAB_X, VEREZ_TAB_Y, "Click", OfficeComputer::Verez, "verez", "I wonder what the cube's personality is like."},
        {KORPUS_TAB_X, KORPUS_TAB_Y, "Click", OfficeComputer::Korpus, "korpus",
         "KORPUS: Kinetic Operation Process Utility System..."},
        {PAL_TAB_X, PAL_TAB_Y, "Click", OfficeComputer::Pal, "pal_00", "PAL appears to be both a set a hardware and software."},
        {CONTROL_X, CONTROL_Y, "ClickTiny", OfficeComputer::Pal, "pal_01", "Sphere, Cylinders and Cubes... Oh my!"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        game->SoundFXObj->soundManager->stopSound(s.sound);
        tap(s.x, s.y);
        EXPECT_TRUE(sfxPlaying(s.sound));
        EXPECT_EQ(lit(), s.tab);
        EXPECT_TRUE(shows(*computer().pages.picture, s.page));
        EXPECT_TRUE(recordIs(room::OfficeComputer, std::string(R"({"currentPage": ")") + s.page + "\"}"));
        EXPECT_EQ(sayAt(PAGE_X, PAGE_Y), s.line);
    }
    EXPECT_EQ(notebookHolds("korpy"), 1);
    EXPECT_EQ(notebookHolds("hercy"), 1);
    EXPECT_EQ(notebookHolds("pal"), 1);

    walkBy(BACK_X, BACK_Y);
    EXPECT_EQ(saved(), "OfficeDraftsman");
    enter(room::OfficeComputer);
    EXPECT_EQ(lit(), OfficeComputer::Pal);
    EXPECT_TRUE(shows(*computer().pages.picture, "pal_01"));
    game->SoundFXObj->soundManager->stopSound("Click");
    tap(PAL_TAB_X, PAL_TAB_Y);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_FALSE(sfxPlaying("Click"));
    EXPECT_TRUE(shows(*computer().pages.picture, "pal_01"));
    // The picture keeps the size of "verez".
    const auto verez = game->assets->getTexture("verez");
    ASSERT_NE(verez, nullptr);
    EXPECT_EQ(computer().pages.picture->width(), verez->width());

    seed(R"({"OfficeComputer": {"currentPage": "Pal_01"}})");
    enter(room::OfficeComputer);
    EXPECT_EQ(lit(), OfficeComputer::Verez);
}

// The Verez rendering: its four lines (the head over the cube where they meet), "adimmzzz" once over
// two visits, "Dread"; back to the draftsman's desk.
TEST_F(DraftsmanRig, VerezLinesAndItsPage) {
    resumeIn(room::OfficeVerez);
    EXPECT_EQ(notebookHolds("adimmzzz"), 1);
    const std::tuple<double, double, const char*> looks[] = {
        {200, 60, "'Advanced Digital Intellect & Memory Module.'"},
        {560, 200, "The rendering referes to the head as a 'Brain Case'"},
        {380, 200, "I believe the cube is the VEREZ unit, a sort of artificial brain."},
        {455, 230, "The rendering referes to the head as a 'Brain Case'"},
        {250, 400, "Magnetic Pulse Programmer... I think this device is used to install programs onto the artificial brain..."},
    };
    for (const auto& [x, y, said] : looks) EXPECT_EQ(sayAt(x, y), said) << x << "," << y;
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));
    EXPECT_TRUE(record(room::OfficeVerez).isNull());
    walkBy(BACK_X, BACK_Y);
    EXPECT_EQ(saved(), "OfficeDraftsman");
    walkBy(VEREZ_X, VEREZ_Y);
    EXPECT_EQ(saved(), "OfficeVerez");
    EXPECT_EQ(notebookHolds("adimmzzz"), 1);
}
