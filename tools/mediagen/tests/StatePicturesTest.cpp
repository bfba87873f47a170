#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "SharedMedia.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;

// Stand-ins that draw a state, or what a page describes, as the build made them: what the words say
// is what the picture shows.
namespace {

// The rows of words the build's record holds for a picture of the file.
std::vector<WordsAt> wordsOf(const std::string& file, const std::string& picture) {
    std::vector<WordsAt> words;
    const auto& files = builtWords().files();
    const auto found = files.find(file);
    if (found == files.end()) return words;
    for (const auto& p : found->second.pictures)
        if (p.name == picture)
            for (const auto& mark : p.marks)
                if (mark.kind == WordsAt::Kind::Words) words.push_back(mark);
    return words;
}

bool near(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 24 && a.a == 255; }

} // namespace

// The storage door's burnt bar: "bar burnt through" lies over a bar that is cut. The burn (at 175, 0
// on the stage) lies over the closed door (at 164, 0), whose locking bar fills its rows 300 to 385
// from its left edge to 341, 11 points further left in the burn's pixels: across those rows some
// columns of the burn show the door's own face, not the bar.
TEST(StatePictures, TheBurntBarIsDrawnCut) {
    const std::string sheet = "graphics/InGame/LabDoor/LabDoor_Sprite_01.png";
    if (realFileAt(sheet)) GTEST_SKIP() << "a real picture";
    const auto pictures = builtPicturesIn(sheet);
    ASSERT_EQ(pictures.count("burn"), 1u);
    ASSERT_EQ(pictures.count("door_closed"), 1u);
    const Picture& burn = pictures.at("burn");
    const Picture& door = pictures.at("door_closed");
    const Rgba face = door.at(250, 260);
    EXPECT_FALSE(near(door.at(200, 340), face)) << "the closed door shows no bar";
    int cut = 0;
    for (int x = 0; x < 330; ++x) {
        bool faceAll = true;
        for (int y = 305; y < 380 && faceAll; ++y) faceAll = near(burn.at(x, y), face);
        cut += faceAll;
    }
    EXPECT_GE(cut, 20) << "columns where the bar is burnt away";
}

// The office computer's diagram pages draw what their texts describe, below their titles: the
// chamber its dome round the core, with its hatch; the accelerator its ring of magnets, its injector
// and its target.
TEST(StatePictures, TheComputerDiagramsDrawWhatTheyDescribe) {
    const std::string sheet = "graphics/InGame/BuildingOfficeComputer/BuildingOfficeComputer_Sprite_01.png";
    if (realFileAt(sheet)) GTEST_SKIP() << "a real picture";
    struct Row {
        const char* page;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"page_containment", {"Containment chamber diagram", "dome", "inner field", "quantum core", "hatch", "power lines"}},
        {"page_accelerator", {"Accelerator diagram", "beam ring", "magnets", "injector", "target chamber"}},
    };
    const auto pictures = builtPicturesIn(sheet);
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.page);
        ASSERT_EQ(pictures.count(row.page), 1u);
        const Picture& page = pictures.at(row.page);
        std::set<std::string> found;
        for (const auto& w : wordsOf(sheet, row.page)) found.insert(w.text);
        for (const auto& words : row.words) EXPECT_TRUE(found.count(words)) << "\"" << words << "\" is not on the page";
        EXPECT_GT(standingOut(page, Box{0, 40, page.width, page.height}), 10000) << "nothing drawn below the title";
    });
}

// The genetics lab shows the DNA machine small, from across the room: every word on its pictures
// there is at least 11 pixels high (its bottles' letters stand under them on the background, the
// bottles in their liquids' colours), and no word on them says "empty" of the jar beside the tube.
TEST(StatePictures, TheGeneticsLabsMachineCanBeReadFromAfar) {
    const std::vector<std::string> files = {"graphics/InGame/GeneticsRoom/GeneticsRoom_Sprite_01.png",
                                            "graphics/InGame/GeneticsRoom/geneticsRoom_bg.jpg"};
    bool letters = false;
    eachRow(files, [&](const std::string& file) {
        SCOPED_TRACE(file);
        if (realFileAt(file)) return;
        const auto found = builtWords().files().find(file);
        ASSERT_NE(found, builtWords().files().end());
        for (const auto& picture : found->second.pictures)
            for (const auto& w : wordsOf(file, picture.name)) {
                EXPECT_GE(w.box.bottom - w.box.top, 11) << picture.name << ": \"" << w.text << "\" is too small to read";
                EXPECT_NE(w.text, "empty") << picture.name;
                letters = letters || w.text == "g a c t";
            }
    });
    EXPECT_TRUE(letters) << "the bottles' letters g a c t are not on the background";
}

// The chemistry desk's reaction turns its fluid pink, on the desk's light green: the jar, the lid's
// inside and the glass spout are filled pink (with the overlay's dark rim round the spout's), not
// only outlined in pink, which is pale there.
TEST(StatePictures, TheReactionsPinkIsFilledIn) {
    const std::string sheet = "graphics/InGame/DeepLabDesk/DeepLabDesk_Sprite_01.png";
    if (realFileAt(sheet)) GTEST_SKIP() << "a real picture";
    struct Row {
        const char* picture;
        int x, y; // a point inside the fluid
    };
    const Row rows[] = {{"jar_pink", 31, 56}, {"lid_pink", 41, 37}, {"glass_twist_pink", 55, 48}};
    const auto pictures = builtPicturesIn(sheet);
    ASSERT_EQ(pictures.count("jar_pink"), 1u);
    const Rgba pink = pictures.at("jar_pink").at(4, 60);
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.picture);
        ASSERT_EQ(pictures.count(row.picture), 1u);
        EXPECT_TRUE(near(pictures.at(row.picture).at(row.x, row.y), pink)) << "no pink fluid at " << row.x << ", " << row.y;
    });
    EXPECT_GT(pink.r, pink.g + 60) << "the jar is not pink";
}
