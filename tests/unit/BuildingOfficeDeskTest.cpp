#include <gtest/gtest.h>

#include "OfficeRig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/office/BuildingOfficeDesk.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;

namespace {

struct DeskRig : vantrel::testing::OfficeRig {
    BuildingOfficeDesk* desk() const { return room<BuildingOfficeDesk>(); }
    SaveValue deskKey(const char* key) const { return record(room::BuildingOfficeDesk).get(key); }
};

// Points of the desk.
constexpr double UPPER_X = 230, UPPER_Y = 352;   // the closed upper drawer
constexpr double KNOB_X = 240, KNOB_Y = 380;     // the knob, inside the open upper drawer
constexpr double MIDDLE_X = 250, MIDDLE_Y = 420; // the closed middle drawer, inside the open upper one
constexpr double WRENCH_X = 300, WRENCH_Y = 410; // the wrench, inside the open upper drawer too
constexpr double LOWER_X = 250, LOWER_Y = 480;   // the closed lower drawer, inside the open middle one
constexpr double BOX_X = 600, BOX_Y = 150;
constexpr double CONTROLLER_X = 560, CONTROLLER_Y = 110;
constexpr double CONTROLLER_EDGE_X = 562, CONTROLLER_EDGE_Y = 88; // the controller's place outside the open box
constexpr double SCREEN_X = 150, SCREEN_Y = 150;
constexpr double BLUEPRINTS_X = 700, BLUEPRINTS_Y = 150;
constexpr double BOOK_X = 400, BOOK_Y = 212;
constexpr double PAGE_X = 400, PAGE_Y = 250;       // on both pages
constexpr double PAGE_ONE_X = 120, PAGE_ONE_Y = 250; // on the second page only

} // namespace

// Drawers and the box open and close and hold their items, which are taken once; an open drawer's
// outline answers before the one beneath it; the taken controller's place outside the box answers
// nothing; the screen boots once (2 s, touches ignored) and then leads to the computer, and coming back
// finds it lit; arriving while the electric hum plays fades it out.
TEST_F(DeskRig, DrawersBoxItemsAndTheScreen) {
    resumeIn(room::BuildingOfficeDesk);
    ASSERT_NE(desk(), nullptr);
    for (const auto& picture : {desk()->drawer_lower, desk()->drawer_middle, desk()->allen_wrench, desk()->drawer_upper,
                                desk()->box, desk()->fuse, desk()->knob, desk()->screen})
        EXPECT_EQ(picture->alpha(), 0);
    EXPECT_EQ(desk()->door->alpha(), 1);

    tap(UPPER_X, UPPER_Y);
    EXPECT_TRUE(sfxPlaying("DrawerOpen"));
    EXPECT_EQ(deskKey("DrawerUpper"), SaveValue("open"));
    EXPECT_EQ(desk()->drawer_upper->alpha(), 1);
    EXPECT_EQ(desk()->knob->alpha(), 1);
    tap(KNOB_X, KNOB_Y);
    EXPECT_EQ(deskKey("Knob"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Knob), nullptr);
    EXPECT_EQ(desk()->knob->alpha(), 0);
    closeItemCloseUp();
    tap(KNOB_X, KNOB_Y); // the knob has gone: the drawer closes
    EXPECT_TRUE(sfxPlaying("DrawerClose"));
    EXPECT_EQ(deskKey("DrawerUpper"), SaveValue("closed"));
    EXPECT_EQ(desk()->drawer_upper->alpha(), 0);

    tap(MIDDLE_X, MIDDLE_Y);
    EXPECT_EQ(deskKey("DrawerMiddle"), SaveValue("open"));
    EXPECT_EQ(desk()->allen_wrench->alpha(), 1);
    tap(UPPER_X, UPPER_Y);
    EXPECT_EQ(desk()->drawer_upper->alpha(), 1);
    EXPECT_EQ(desk()->knob->alpha(), 0) << "taken before";
    tap(WRENCH_X, WRENCH_Y); // the open upper drawer lies over the wrench: it closes
    EXPECT_EQ(deskKey("DrawerUpper"), SaveValue("closed"));
    EXPECT_FALSE(desk()->AllenWrenchPickedUp);
    tap(WRENCH_X, WRENCH_Y);
    EXPECT_EQ(deskKey("AllenWrench"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::AllenWrench), nullptr);
    closeItemCloseUp();
    tap(LOWER_X, LOWER_Y); // the open middle drawer lies over the lower one
    EXPECT_EQ(deskKey("DrawerMiddle"), SaveValue("closed"));
    EXPECT_FALSE(deskKey("DrawerLower").isString());
    tap(LOWER_X, LOWER_Y);
    EXPECT_EQ(deskKey("DrawerLower"), SaveValue("open"));
    EXPECT_EQ(desk()->drawer_lower->alpha(), 1);

    tap(BOX_X, BOX_Y);
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(deskKey("Box"), SaveValue("open"));
    EXPECT_EQ(desk()->fuse->alpha(), 1);
    tap(CONTROLLER_X, CONTROLLER_Y);
    EXPECT_EQ(deskKey("Fuse"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::Controller), nullptr);
    closeItemCloseUp();
    hideLine();
    const std::string said = line();
    tap(CONTROLLER_EDGE_X, CONTROLLER_EDGE_Y); // outside the open box, over the blueprints: nothing answers
    EXPECT_EQ(line(), said);
    EXPECT_EQ(deskKey("Box"), SaveValue("open"));
    tap(BOX_X, BOX_Y);
    EXPECT_EQ(deskKey("Box"), SaveValue("closed"));
    EXPECT_EQ(desk()->box->alpha(), 0);

    tap(SCREEN_X, SCREEN_Y);
    EXPECT_TRUE(sfxPlaying("BootUp"));
    EXPECT_EQ(deskKey("Computer"), SaveValue("On"));
    EXPECT_TRUE(desk()->Animating);
    run(1);
    tap(BACK_X, BACK_Y); // ignored while the screen comes on
    run(0.9);
    EXPECT_EQ(saved(), "BuildingOfficeDesk");
    EXPECT_TRUE(shows(*desk()->screen, "screen_turn_on"));
    run(0.2);
    EXPECT_TRUE(shows(*desk()->screen, "screen_on"));
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    EXPECT_FALSE(desk()->Animating);
    tap(SCREEN_X, SCREEN_Y);
    run(1.6);
    EXPECT_EQ(saved(), "BuildingOfficeComputer");

    game->AmbientObj->LoadElectricHum(true, 999);
    for (int i = 0; i < 200 && !game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"); ++i) run(0.016);
    ASSERT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"));
    tap(BACK_X, BACK_Y);
    ASSERT_NE(arrived<BuildingOfficeDesk>(), nullptr);
    EXPECT_EQ(desk()->screen->alpha(), 1);
    EXPECT_TRUE(shows(*desk()->screen, "screen_on"));
    run(0.6);
    EXPECT_FALSE(game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"));
    run(1);
    tap(SCREEN_X, SCREEN_Y); // lit: straight on to the computer
    run(1.6);
    EXPECT_EQ(saved(), "BuildingOfficeComputer");
}

// The booklet: opened by touch it adds its spread once, turns between its two pages (each with its own
// outline) and closes with the back button, which leaves the player at the desk; a line shown before
// it closed still goes on time. Left open, a later visit shows it at once on its page.
TEST_F(DeskRig, TheBookletOpensTurnsClosesAndIsKeptOpen) {
    resumeIn(room::BuildingOfficeDesk);
    tap(BLUEPRINTS_X, BLUEPRINTS_Y);
    EXPECT_EQ(line(), "Stacks of blue prints for what looks like some incredibly complicated machine");
    tap(BOOK_X, BOOK_Y);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(desk()->book.isOpen());
    EXPECT_EQ(deskKey("Book"), SaveValue("open"));
    EXPECT_EQ(notes("morse_book_page_00"), 1);
    EXPECT_EQ(notes("morse_book_page_01"), 1);
    run(0.6);
    tap(PAGE_X, PAGE_Y);
    EXPECT_EQ(deskKey("BookCurrentPage"), SaveValue(1));
    EXPECT_TRUE(shows(*desk()->book.pagePicture(), "morse_page_01"));
    tap(PAGE_ONE_X, PAGE_ONE_Y); // the second page is wider
    EXPECT_EQ(deskKey("BookCurrentPage"), SaveValue(0));
    EXPECT_TRUE(shows(*desk()->book.pagePicture(), "morse_page_00"));
    tap(PAGE_ONE_X, PAGE_ONE_Y); // the first page is not
    EXPECT_EQ(deskKey("BookCurrentPage"), SaveValue(0));
    tap(PAGE_X, PAGE_Y);
    tap(BACK_X, BACK_Y);
    EXPECT_EQ(deskKey("Book"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(desk()->book.isOpen());
    EXPECT_EQ(saved(), "BuildingOfficeDesk");
    run(2.2); // 3.6 s after the blueprints' line came: the bar is on its way up
    EXPECT_FALSE(readOut().Toggle) << "the line went on time";

    tap(BOOK_X, BOOK_Y); // opened again: the spread is in the notebook once
    run(0.6);
    EXPECT_EQ(notes("morse_book_page_00"), 1);
    EXPECT_TRUE(shows(*desk()->book.pagePicture(), "morse_page_01")) << "at the page it was closed on";

    tap(BACK_X, BACK_Y);
    run(0.6);
    savedWithBookOpen(room::BuildingOfficeDesk, 1);
    tap(BACK_X, BACK_Y); // to the office
    run(1.6);
    ASSERT_EQ(saved(), "BuildingOffice");
    tap(520, 280); // the desk
    ASSERT_NE(arrived<BuildingOfficeDesk>(), nullptr);
    EXPECT_TRUE(desk()->book.isOpen());
    EXPECT_EQ(desk()->book.layer()->alpha(), 1);
    EXPECT_TRUE(shows(*desk()->book.pagePicture(), "morse_page_01"));
    EXPECT_EQ(notes("morse_book_page_00"), 0) << "a kept book adds no note";
    run(1.5);
    tap(PAGE_ONE_X, PAGE_ONE_Y); // the kept page's outline
    EXPECT_EQ(deskKey("BookCurrentPage"), SaveValue(0));
}
