#include <gtest/gtest.h>

#include "OfficeRig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/office/BuildingOffice.h"
#include "rooms/office/BuildingOfficeCopier.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;

namespace {

struct CopierRig : vantrel::testing::OfficeRig {
    BuildingOfficeCopier* copier() const { return room<BuildingOfficeCopier>(); }
    SaveValue copierKey(const char* key) const { return record(room::BuildingOfficeCopier).get(key); }
};

constexpr double LID_X = 400, LID_Y = 150;       // inside the closed lid's outline
constexpr double RAISED_X = 400, RAISED_Y = 60;  // inside the raised lid's outline
constexpr double COPY_X = 690, COPY_Y = 320;
constexpr double SCREEN_X = 500, SCREEN_Y = 370;
constexpr double STRIP_X = 200, STRIP_Y = 285;   // glass below the closed lid's outline
constexpr double GLASS_X = 600, GLASS_Y = 200;   // glass beside the paper
constexpr double PAPER_X = 380, PAPER_Y = 200;
constexpr double PAGE_X = 400, PAGE_Y = 300;

} // namespace

// With the lid down the copier only sounds (never over itself) and the glass does not answer; the
// screen's lines repeat; raised, the copy light takes 2 s with touches ignored, the glass narrates and
// the book opens (its note once), turns its three pages round and closes to the copier; a book left
// open comes back at once on its page. The back office's open door is not drawn.
TEST_F(CopierRig, LidLightScreenAndBook) {
    seed(R"({"BuildingOffice": {"BackOfficeDoor": "Open"}})");
    resumeIn(room::BuildingOfficeCopier);
    ASSERT_NE(copier(), nullptr);
    EXPECT_EQ(copier()->door_closed->alpha(), 0);
    EXPECT_EQ(copier()->lid_closed->alpha(), 1);
    EXPECT_EQ(copier()->lid_open->alpha(), 0);

    SoundManager& effects = *game->SoundFXObj->soundManager;
    tap(COPY_X, COPY_Y);
    ASSERT_TRUE(sfxPlaying("Copier"));
    const auto copying = effects.getSoundChannel("Copier");
    tap(COPY_X, COPY_Y);
    EXPECT_EQ(effects.getSoundChannel("Copier"), copying) << "not started over itself";
    EXPECT_FALSE(copier()->Animating);
    const std::string before = line();
    tap(STRIP_X, STRIP_Y);
    EXPECT_EQ(line(), before);

    for (const char* expected : {"The screen indiates the copier is out of paper and toner.", "One shouldn't waste paper.",
                                 "The copier doesn't appear to be working at the moment.",
                                 "The screen indiates the copier is out of paper and toner."}) {
        tap(SCREEN_X, SCREEN_Y);
        EXPECT_EQ(line(), expected);
    }

    tap(LID_X, LID_Y);
    EXPECT_TRUE(sfxPlaying("FridgeOpen"));
    EXPECT_EQ(copierKey("Lid"), SaveValue("Open"));
    EXPECT_EQ(copier()->lid_closed->alpha(), 0);
    EXPECT_EQ(copier()->lid_open->alpha(), 1);

    effects.stopSound("Copier");
    tap(COPY_X, COPY_Y);
    EXPECT_TRUE(sfxPlaying("Copier"));
    EXPECT_TRUE(copier()->Animating);
    run(1);
    EXPECT_GT(copier()->lid_lit->alpha(), 0.9);
    tap(BACK_X, BACK_Y); // ignored while the light runs
    run(0.85);
    EXPECT_TRUE(copier()->Animating);
    run(0.15);
    EXPECT_FALSE(copier()->Animating);
    EXPECT_EQ(copier()->lid_lit->alpha(), 0);
    EXPECT_EQ(saved(), "BuildingOfficeCopier");

    tap(GLASS_X, GLASS_Y);
    EXPECT_EQ(line(), "The glass of copy is bed is smudged and dusty.");
    tap(PAPER_X, PAPER_Y);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(copier()->book.isOpen());
    EXPECT_EQ(copierKey("Book"), SaveValue("open"));
    EXPECT_EQ(notes("drobelt"), 1);
    run(0.6);
    for (int page : {1, 2, 0}) {
        tap(PAGE_X, PAGE_Y);
        EXPECT_EQ(copierKey("BookCurrentPage"), SaveValue(page));
        EXPECT_TRUE(shows(*copier()->book.pagePicture(), "Drobelt_page_0" + std::to_string(page)));
    }
    tap(BACK_X, BACK_Y);
    EXPECT_EQ(copierKey("Book"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(copier()->book.isOpen());
    EXPECT_EQ(saved(), "BuildingOfficeCopier");
    hideLine();
    tap(RAISED_X, RAISED_Y);
    EXPECT_TRUE(sfxPlaying("FridgeClose"));
    EXPECT_EQ(copierKey("Lid"), SaveValue("Closed"));
    tap(PAPER_X, PAPER_Y); // with the lid down the touch raises it; the book stays shut
    EXPECT_FALSE(copier()->book.isOpen());
    EXPECT_EQ(copierKey("Lid"), SaveValue("Open"));

    savedWithBookOpen(room::BuildingOfficeCopier, 2);
    tap(BACK_X, BACK_Y);
    ASSERT_NE(arrived<BuildingOffice>(), nullptr);
    EXPECT_EQ(room<BuildingOffice>()->copier_lid->alpha(), 1);
    run(1.6);
    tap(90, 250);
    ASSERT_NE(arrived<BuildingOfficeCopier>(), nullptr);
    EXPECT_TRUE(copier()->book.isOpen());
    EXPECT_EQ(copier()->book.layer()->alpha(), 1);
    EXPECT_TRUE(shows(*copier()->book.pagePicture(), "Drobelt_page_02"));
    EXPECT_EQ(notes("drobelt"), 0);
    run(1.6);
    tap(PAGE_X, PAGE_Y);
    EXPECT_EQ(copierKey("BookCurrentPage"), SaveValue(0));
}
