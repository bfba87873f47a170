#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "Palette.h"
#include "SharedMedia.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;

// The words on the stand-ins: every label and clue line fits its picture (or the build fails, naming
// it), a texture's name reads as words, a background names its screen in a corner, and a touch area
// is a named box where the real picture shows the thing. And a picture named after its colour is
// drawn in that colour.
namespace {

// How many pixels of the rectangle differ from the colour.
int unlike(const Picture& p, int left, int top, int right, int bottom, Rgba colour) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) count += !(p.at(x, y) == colour);
    return count;
}

} // namespace

// Words that do not fit their picture fail the build, each named with its entry; a line that fits
// once wrapped between words is drawn.
TEST(StandInWords, ALineThatDoesNotFitFailsTheBuild) {
    struct Case {
        const char* name;
        const char* entry;
        const char* problem; // "" when it builds
    };
    const Case cases[] = {
        {"a clue line wrapped between its words", R"({"path": "graphics/X/note.png", "size": [120, 80],
            "text": ["upper left blue, top middle red, middle green"]})", ""},
        {"a word wider than its picture", R"({"path": "graphics/X/note.png", "size": [40, 40],
            "text": ["re-enforcedmetalchains"]})", "holds a word wider than"},
        {"more lines than the picture holds", R"({"path": "graphics/X/note.png", "size": [200, 30],
            "text": ["one", "two", "three", "four", "five"]})", "are taller than"},
        {"a name wider than its picture", R"({"path": "graphics/X/light_blue.png", "size": [12, 12]})", "holds a word wider"},
        {"a short title in its place", R"({"path": "graphics/X/light_blue.png", "size": [26, 26], "title": "blue"})", ""},
        {"a text off the right edge", R"({"path": "graphics/X/dial.png", "size": [100, 40],
            "lines": [{"text": "seven", "centre": [90, 20]}]})", "runs off the 100x40 picture"},
        {"an area whose name needs a larger box", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"area": [10, 10, 40, 30], "name": "stairs down to the basement"}]})", "does not fit its 30x20 box"},
        {"an area past the picture", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"area": [780, 10, 820, 30], "name": "exit"}]})", "an area reaches past the 800x512 picture"},
        {"a background's lines in a box too small", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "text": ["The painting shows six hexagons"], "textBox": [0, 0, 60, 20]})", "are taller than"},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        expectProblems(problemsWithAnswers(std::string(R"({"pictures": [)") + c.entry + "]}"), c.problem,
                       "screen.json: picture \"graphics/X/");
    });
}

// On a picture of the stage's size, no words lie where the HUD's buttons cover every room: a label
// row, a text or an area's name there fails the build, naming what covers it; an area whose name
// stands clear may reach under a button.
TEST(StandInWords, WordsOnTheStageKeepClearOfTheHud) {
    const std::string hud = R"("keepClear": [{"name": "the hint button", "box": [740, 310, 796, 366]}])";
    struct Case {
        const char* name;
        const char* entry;
        const char* words; // "" when it builds
    };
    const Case cases[] = {
        {"an area's name under the button", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"area": [700, 320, 790, 360], "name": "toaster"}]})", "\"toaster\""},
        {"an area reaching under it, its name clear", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"area": [540, 110, 765, 380], "name": "far side"}]})", ""},
        {"a text under it", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"text": "goal", "centre": [760, 330]}]})", "\"goal\""},
        {"clue lines wrapped into it", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "text": ["turn each needle onto its mark"], "textBox": [700, 300, 798, 380]})", "lies under the hint button"},
        {"a page of the stage's size", R"({"path": "graphics/X/letter.png", "size": [800, 512], "overlay": true,
            "title": "", "text": ["each wire to the contact of its leg"], "textBox": [600, 300, 798, 380]})",
         "lies under the hint button (740, 310) to (796, 366)"},
        {"a smaller picture, placed by the room", R"({"path": "graphics/X/note.png", "size": [100, 40],
            "text": ["a note"]})", ""},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        expectProblems(problemsWithAnswers("{" + hud + R"(, "pictures": [)" + c.entry + "]}"), c.words,
                       "lies under the hint button");
    });
}

// A label shows a texture's name in words, never cut inside one; a version tag says nothing.
TEST(StandInWords, NamesReadAsWords) {
    const std::pair<const char*, const char*> cases[] = {
        {"light_blue", "light blue"},
        {"inven_fuseRed_sm", "inven fuse red sm"},
        {"element_hud_goBack_v003a001", "element hud go back"},
        {"dial_pos_07", "dial pos 07"},
        {"ATM_screen", "ATM screen"},
        {"__", "__"},
    };
    eachRow(cases, [](const auto& c) { EXPECT_EQ(readableName(c.first), c.second) << c.first; });
}

// A touch area: a pale box with a dark edge and its name inside, over the room's field; nothing
// around it changes.
TEST(StandInWords, AnAreaIsANamedBoxWhereTheThingLies) {
    auto pictures = generateWithAnswers(R"({"pictures": [{"path": "graphics/X/hall_bg.jpg", "background": true, "fill": "deepblue",
        "lines": [{"area": [300, 200, 420, 260], "name": "stairs down"}, {"area": [500, 300, 560, 340], "name": "water",
                   "colour": "blue"}]}]})");
    const Picture& hall = pictures["hall_bg"];
    ASSERT_EQ(hall.width, 800);
    const Rgba field = namedColour("deepblue").value();
    // JPEG: colours within a few steps.
    auto near = [](Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40; };
    EXPECT_TRUE(near(hall.at(290, 230), field));
    EXPECT_TRUE(near(hall.at(301, 230), Rgba{40, 36, 30, 255})) << "the edge";
    EXPECT_TRUE(near(hall.at(305, 205), Rgba{238, 232, 214, 255})) << "the pale field";
    EXPECT_TRUE(near(hall.at(505, 305), namedColour("blue").value())) << "an area in its colour";
    // The name: dark letters across the middle of the box.
    int dark = 0;
    for (int x = 310; x < 410; ++x)
        for (int y = 222; y < 238; ++y) dark += hall.at(x, y).r < 120;
    EXPECT_GT(dark, 40);
}

// A background names its screen in the top left corner, leaving the middle to what lies there; its
// text lines stand in their box when it has one.
TEST(StandInWords, ABackgroundNamesItsScreenInItsCorner) {
    auto pictures = generateWithAnswers(R"({"pictures": [
        {"path": "graphics/Hall/hall_bg.png", "background": true, "fill": "grey"},
        {"path": "graphics/Hall/wall_bg.png", "background": true, "fill": "grey", "title": "", "text": ["a clue"],
         "textBox": [500, 400, 780, 500]}]})");
    const Rgba grey = namedColour("grey").value();
    const Picture& hall = pictures["hall_bg"];
    EXPECT_GT(unlike(hall, 4, 4, 160, 24, grey), 20) << "the screen's name in the corner";
    EXPECT_EQ(unlike(hall, 100, 60, 700, 480, grey), 0) << "the middle is the room's plain field";
    const Picture& wall = pictures["wall_bg"];
    EXPECT_EQ(unlike(wall, 4, 4, 160, 24, grey), 0) << "no title";
    EXPECT_GT(unlike(wall, 500, 400, 780, 500, grey), 20) << "the clue in its box";
    EXPECT_EQ(unlike(wall, 100, 60, 480, 390, grey), 0);
}

// A picture whose name ends on a colour of the palette is drawn in it, unless its "fill" names
// another; a background's name is its screen's, not a colour.
TEST(StandInWords, APictureNamedAfterItsColourIsDrawnInIt) {
    auto pictures = generateWithAnswers(R"({"atlases": [{"path": "graphics/X/X_Sprite_01.png", "textures": [
            {"name": "light_blue", "size": [30, 30]},
            {"name": "inven_fuseGreen_sm", "title": "fuse", "size": [64, 64]},
            {"name": "cube_red", "size": [40, 40], "overlay": true},
            {"name": "door_red", "size": [40, 40], "fill": "deepblue"},
            {"name": "lamp", "size": [30, 30]}]}],
        "pictures": [{"path": "graphics/X/greenHouse_bg.jpg", "background": true}]})");
    EXPECT_EQ(pictures["light_blue"].at(3, 3), namedColour("blue").value());
    EXPECT_EQ(pictures["inven_fuseGreen_sm"].at(3, 3), namedColour("green").value());
    EXPECT_EQ(pictures["cube_red"].at(1, 20), namedColour("red").value()) << "an overlay's outline";
    EXPECT_EQ(pictures["door_red"].at(3, 3), namedColour("deepblue").value());
    EXPECT_EQ(pictures["lamp"].at(3, 3), colourForName("lamp"));
    EXPECT_EQ(colourWordIn("greenHouse_bg"), "green");
    const Rgba hashed = colourForName("greenHouse_bg"), seen = pictures["greenHouse_bg"].at(400, 300);
    EXPECT_LT(std::abs(hashed.r - seen.r) + std::abs(hashed.g - seen.g) + std::abs(hashed.b - seen.b), 40);
}

// Every picture of the game's stand-ins whose name names its colour is drawn in that colour (or in
// the colour its entry gives instead).
TEST(BuiltMedia, EveryPictureNamedAfterItsColourIsDrawnInIt) {
    const Manifest m = loadManifest(repoManifestDir());
    const Files& built = builtRepoMedia();
    int checked = 0;
    eachRow(m.atlases, [&](const AtlasEntry& a) {
        SCOPED_TRACE(a.imagePath);
        std::map<std::string, Picture> pictures;
        for (const auto& t : a.textures) {
            if (colourWordIn(t.name).empty() || !t.lines.empty() || (t.overlay && !t.outline)) continue;
            if (pictures.empty()) pictures = picturesOf(Files{{a.imagePath, file(built, a.imagePath)}, {a.xmlPath, file(built, a.xmlPath)}});
            const Picture& p = pictures[t.name];
            ASSERT_GT(p.width, 0) << t.name;
            if (t.overlay && std::min(p.width, p.height) < 12) continue; // an outline of one dark line
            const Rgba want = namedColour(t.fill.empty() ? colourWordIn(t.name) : t.fill).value();
            const int border = std::min(p.width, p.height) >= 24 ? 2 : 1;
            const Rgba seen = t.overlay ? p.at(1, p.height / 2) : p.at(border, border);
            // A sheet stored as JPEG keeps colours within a few steps.
            EXPECT_LT(std::abs(want.r - seen.r) + std::abs(want.g - seen.g) + std::abs(want.b - seen.b), 40)
                << t.name << " is drawn in " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
            ++checked;
        }
    });
    EXPECT_GT(checked, 100);
}
