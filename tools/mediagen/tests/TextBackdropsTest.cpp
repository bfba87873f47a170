#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "SharedMedia.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;

// What the HUD and the text pages leave visible, as the build made the pictures: the armed-item box
// is a frame the room shows through, and a picture that text is drawn over (by the code, or as a
// page or a message laid on it) shows its field alone there, so that no name of its own crowds the
// words.
namespace {

using Rect = Box;

// The picture of that name the build made in the file, when there is one of that size (else a
// failure, and none).
std::optional<Picture> builtPicture(const char* path, const char* name, int width, int height) {
    const auto pictures = builtPicturesIn(path);
    const auto found = pictures.find(name);
    if (found == pictures.end()) {
        ADD_FAILURE() << "no picture " << name << " in " << path;
        return std::nullopt;
    }
    if (found->second.width != width || found->second.height != height) {
        ADD_FAILURE() << name << " is " << found->second.width << "x" << found->second.height << ", not " << width << "x" << height;
        return std::nullopt;
    }
    return found->second;
}

} // namespace

// The armed-item box (94 x 130 at 601, 382) lies over the lower right of every room: it is a frame
// round the place of the armed item's picture (64 x 64 at 24, 50), clear inside and all round it, so
// that the room shows through; it frames that place only, so that it lies over none of the room's
// things beside it (the hex board's lower cells reach to 644, 424 on the stage: 43, 42 here).
TEST(TextBackdrops, TheArmedItemBoxLetsTheRoomShowThrough) {
    if (realFileAt("graphics/HUD/Inventory/armedItem_bg_v002a001.png")) GTEST_SKIP() << "a real picture";
    const std::optional<Picture> built = builtPicture("graphics/HUD/Inventory/armedItem_bg_v002a001.png", "armedItem_bg_v002a001", 94, 130);
    ASSERT_TRUE(built);
    const Picture& box = *built;
    const auto opaqueIn = [&](int left, int top, int right, int bottom) {
        int opaque = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) opaque += box.at(x, y).a != 0;
        return opaque;
    };
    EXPECT_EQ(opaqueIn(24, 50, 88, 114), 0) << "pixels of the item's place the room does not show through";
    EXPECT_EQ(opaqueIn(0, 0, 94, 42), 0) << "the frame reaches above the item's place";
    EXPECT_EQ(opaqueIn(0, 0, 14, 130), 0) << "the frame reaches left of the item's place";
    EXPECT_EQ(box.at(18, 80).a, 255) << "no frame left of the item";
    EXPECT_EQ(box.at(56, 118).a, 255) << "no frame below the item";
}

// Every backdrop behind text, with where its text is drawn (in the picture's pixels): there it shows
// one colour, its field or (an overlay) nothing.
TEST(TextBackdrops, NoBackdropBehindTextCarriesALabel) {
    struct Case {
        const char* picture;
        const char* path; // the file, or the sheet the picture lies in
        const char* text;
        Rect where;
    };
    const char* const hud = "graphics/HUD/Hint/hint_bg_03a002.png";
    const char* const fuses = "graphics/InGame/ElevatorFuse/ElevatorFuse_Sprite_01.png";
    const Case cases[] = {
        {"readOutBar_v003a001", "graphics/HUD/ReadOut/readOutBar_v003a001.png", "the read-out's narration", {16, 16, 654, 111}},
        {"hint_bg_03a002", hud, "the hint, above the title", {80, 60, 718, 190}},
        {"hint_bg_03a002", hud, "\"See Solution?\" (the code frames it)", {230, 200, 560, 300}},
        {"hint_bg_03a002", hud, "the solution, over the title's place too", {72, 45, 710, 305}},
        {"notebook_bg", "graphics/HUD/NoteBook/NoteBook_Sprite_00.png", "the notebook's two pages", {4, 4, 796, 508}},
        {"Reset_bg", "graphics/MainMenu/MainMenu/MainMenuSprite_04.png", "the reset question", {4, 4, 796, 436}},
        {"IntroSequence_dark", "graphics/IntroSequence/IntroSequence_spriteSheet.png", "the opening's pages", {8, 338, 792, 504}},
        {"IntroSequence_lit", "graphics/IntroSequence/IntroSequence_spriteSheet.png", "the opening's pages", {8, 338, 792, 504}},
        {"outtroJupiter_bg", "graphics/InGame/OuttroJupiter/outtroJupiter_bg.jpg", "the Jupiter pages and the answers", {16, 16, 1008, 639}},
        {"window", "graphics/InGame/OuttroJupiter/OuttroJupiter_Sprite_01.png", "the Jupiter pages and the answers", {8, 8, 792, 504}},
        {"outtroCredits_bg", "graphics/InGame/OuttroCredits/outtroCredits_bg.jpg", "the credit pages", {16, 16, 784, 496}},
        {"book_bg", "graphics/InGame/RoboticsBody/VerezDialogue_Sprite.png", "VEREZ's dialogue pages", {4, 4, 196, 124}},
        {"popup", "graphics/InGame/LabHexPuzzle/LabHexPuzzle_Sprite_01.png", "the hex board's messages", {3, 3, 219, 107}},
        {"popup_outline", "graphics/InGame/ServerRoomPal/ServerRoomPal_Sprite_01.png", "the diagnostic's messages", {3, 3, 297, 197}},
        {"lg_red", fuses, "the red circuit's result", {3, 3, 127, 47}},
        {"lg_green", fuses, "the green circuit's result", {3, 3, 127, 47}},
        {"lg_blue", fuses, "the blue circuit's result", {3, 3, 127, 47}},
        {"mid_red", fuses, "a red tile's number", {3, 3, 77, 43}},
        {"mid_green", fuses, "a green tile's number", {3, 3, 77, 43}},
        {"mid_blue", fuses, "a blue tile's number", {3, 3, 77, 43}},
        {"mid_white", fuses, "a fixed tile's number", {3, 3, 77, 43}},
        {"sm_red", fuses, "a red tile's operator", {3, 3, 39, 39}},
        {"sm_green", fuses, "a green tile's operator", {3, 3, 39, 39}},
        {"sm_blue", fuses, "a blue tile's operator", {3, 3, 39, 39}},
        {"sm_white", fuses, "a fixed tile's operator", {3, 3, 39, 39}},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(std::string(c.picture) + " behind " + c.text);
        if (realFileAt(c.path)) return;
        const auto pictures = builtPicturesIn(c.path);
        const auto found = pictures.find(c.picture);
        ASSERT_NE(found, pictures.end()) << "no such picture in " << c.path;
        const Picture& p = found->second;
        ASSERT_LE(c.where.right, p.width);
        ASSERT_LE(c.where.bottom, p.height);
        EXPECT_EQ(standingOut(p, c.where), 0) << "pixels of letters where the text goes";
    });
}

// The main menu's background carries no words (its buttons and the options sheet are pictures of
// their own), but it is no plain field: it rolls 981 points up in 3 s under the first tap (from below
// the stage to the buttons, later on to the options sheet), and every stage's height of it shows
// rows of marks, so that whatever part of it is on the stage the slide is seen.
TEST(TextBackdrops, TheMenuBackgroundShowsItsSlide) {
    const char* const path = "graphics/MainMenu/MainMenu/mainMenu_bg.jpg";
    if (realFileAt(path)) GTEST_SKIP() << "a real picture";
    const std::optional<Picture> built = builtPicture(path, "mainMenu_bg", 800, 1493);
    ASSERT_TRUE(built);
    const Picture& bg = *built;
    // Each band of 100 rows (a fifth of the stage) holds marks across the width: at its left, middle
    // and right.
    for (int top = 0; top + 100 <= bg.height; top += 100)
        for (int left : {0, 300, 600}) {
            const Rect band{left, top, left + 200, top + 100};
            EXPECT_GT(standingOut(bg, band), 500) << "rows " << top << " to " << top + 100 << " from x " << left << " are plain";
        }
}

// A page a player reads over a room (a book's, a card's, a letter's, a dialogue's, the ending's story)
// is a page of its own: opaque all over, so that none of the room's names shows through its words.
TEST(TextBackdrops, APageReadOverARoomHidesTheRoomBehindIt) {
    struct Case {
        const char* picture;
        const char* path; // the sheet the page lies in
    };
    const char* const morse = "graphics/InGame/BuildingOfficeDesk/BuildingOfficeDesk_Sprite_02.png";
    const char* const blots = "graphics/InGame/BuildingOfficeCopier/Drobelt_Book_Sprite.png";
    const char* const card = "graphics/InGame/OfficeKitchenSink/BizCar_Sprite.png";
    const char* const chart = "graphics/InGame/OfficeKitchen/FactorChart_Sprite_01.png";
    const char* const verez = "graphics/InGame/RoboticsBody/VerezDialogue_Sprite.png";
    const char* const story = "graphics/InGame/OuttroJupiter/OuttroJupiter_Sprite_02.png";
    const Case cases[] = {
        {"ChaosBook_page_00", "graphics/InGame/ExteriorCarRear/ChaosBook_SpriteSheet_01.png"},
        {"greek_sheet_page_00", "graphics/InGame/OfficeProgrammer/GreekSheet_Sprite_01.png"},
        {"morse_page_00", morse}, {"morse_page_01", morse},
        {"Drobelt_page_00", blots}, {"Drobelt_page_01", blots}, {"Drobelt_page_02", blots},
        {"BizCard_page_00", card}, {"BizCard_page_01", card},
        {"FactorChart_page_0", chart}, {"FactorChart_page_1", chart}, {"FactorChart_page_2", chart},
        {"hello_my_name", verez}, {"how_may_i", verez}, {"please_connect_me", verez}, {"i_will_try", verez},
        {"now_attempting_to", verez}, {"the_door_is", verez}, {"theres_a_door", verez},
        {"text_s00p00", story}, {"text_s01p00", story}, {"text_s02p00", story}, {"text_s03p00", story},
        {"text_s04p00", story}, {"text_s05p00", story}, {"text_s06p00", story}, {"text_s00p01", story},
        {"text_s01p01", story}, {"text_s02p01", story}, {"text_s05p01", story},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.picture);
        if (realFileAt(c.path)) return;
        const auto pictures = builtPicturesIn(c.path);
        const auto found = pictures.find(c.picture);
        ASSERT_NE(found, pictures.end()) << "no such picture in " << c.path;
        const Picture& p = found->second;
        int seeThrough = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) seeThrough += p.at(x, y).a != 255;
        EXPECT_EQ(seeThrough, 0) << "pixels the room shows through";
    });
}

// The ending grows the wormhole's light (285 points square) eightfold about its middle, so the stage
// (800 x 512) then shows only its middle 100 x 64 pixels: its words stand there, and round them (inside
// its edge) it shows its field alone.
TEST(TextBackdrops, TheWormholesLightGrownEightfoldStillShowsItsWordsWhole) {
    const char* const path = "graphics/InGame/OuttroWormhole/OuttroWormhole_Sprite_02.png";
    if (realFileAt(path)) GTEST_SKIP() << "a real picture";
    const std::optional<Picture> built = builtPicture(path, "light", 285, 285);
    ASSERT_TRUE(built);
    const Picture& light = *built;
    const Rect shown = {93, 111, 192, 174};
    EXPECT_GT(standingOut(light, shown), 0) << "no words where they stay on the stage";
    const int edge = 4;
    const Rect round[] = {{edge, edge, 285 - edge, shown.top},
                          {edge, shown.bottom, 285 - edge, 285 - edge},
                          {edge, shown.top, shown.left, shown.bottom},
                          {shown.right, shown.top, 285 - edge, shown.bottom}};
    for (const Rect& r : round) {
        SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top));
        EXPECT_EQ(standingOut(light, r), 0) << "pixels of words the grown light cuts off";
    }
}
