#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Palette.h"
#include "rooms/containment/CalibratorLayout.h"
#include "SharedMedia.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::calibrator::kLetterAt;
using vantrel::calibrator::kScreenAt;
using vantrel::testing::eachRow;

// Clues the rooms' own stand-ins carry, checked where the rooms show them: what the manifest says
// is drawn, and that it is drawn where the room's other pictures leave it to be seen.
namespace {

// The repository's entries under these folders, generated on their own.
struct Screens {
    Manifest manifest;
    std::map<std::string, Picture> pictures;
};

Screens generateScreens(std::initializer_list<std::string_view> folders) {
    const Manifest all = loadManifest(repoManifestDir());
    auto wanted = [&](const std::string& path) {
        for (auto folder : folders)
            if (path.rfind(folder, 0) == 0) return true;
        return false;
    };
    Screens screens;
    for (const auto& p : all.pictures)
        if (wanted(p.path)) screens.manifest.pictures.push_back(p);
    for (const auto& a : all.atlases)
        if (wanted(a.imagePath)) screens.manifest.atlases.push_back(a);
    MemorySink sink;
    generateMedia(screens.manifest, repoAnswers(), GeneratorOptions(), sink);
    screens.pictures = picturesOf(sink.files);
    return screens;
}

// The words an entry's lines draw at points, with their centres.
struct PlacedText {
    std::string text;
    double x, y;
    bool faint;
};
std::vector<PlacedText> textsOf(const std::vector<LineShape>& lines) {
    std::vector<PlacedText> out;
    for (const auto& l : lines)
        if (l.kind == LineShape::Kind::Text && l.centre) out.push_back({l.value, (*l.centre)[0], (*l.centre)[1], l.faint});
    return out;
}

int difference(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The pixels of a rectangle of a picture that stand out from `field` (letters drawn on it).
std::vector<std::array<int, 2>> inkIn(const Picture& p, int left, int top, int right, int bottom, Rgba field, int threshold) {
    std::vector<std::array<int, 2>> ink;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (difference(p.at(x, y), field) > threshold) ink.push_back({x, y});
    return ink;
}

} // namespace

// Each calibrator screen is a colour picture with a letter picture over it, where the calibrator lays
// them out (its `CalibratorLayout.h`). The clue pages name the screens' colours in words, so each
// colour picture names its colour where no letter of that screen covers it.
TEST(CluePictures, EachCalibratorScreenNamesItsColourWhereItsLetterLeavesItSeen) {
    const Screens screens = generateScreens({"graphics/InGame/ContainmentCalibrator/"});
    std::map<std::string, const SubTextureEntry*> entries;
    for (const auto& a : screens.manifest.atlases)
        for (const auto& t : a.textures) entries[t.name] = &t;
    for (size_t screen = 0; screen < kScreenAt.size(); ++screen) {
        const std::string prefix = "pos_0" + std::to_string(screen);
        std::vector<std::string> colours, letters;
        for (const auto& [name, entry] : entries) {
            if (name.rfind(prefix + "_bg_", 0) == 0) colours.push_back(name.substr(prefix.size() + 4));
            if (name.rfind(prefix + "_letter_", 0) == 0) letters.push_back(name);
        }
        EXPECT_EQ(colours.size(), 10u) << prefix;
        EXPECT_EQ(letters.size(), 20u) << prefix;
        const int dx = kLetterAt[screen].x - kScreenAt[screen].x, dy = kLetterAt[screen].y - kScreenAt[screen].y;
        eachRow(colours, [&](const auto& colour) {
            const std::string name = prefix + "_bg_" + colour;
            SCOPED_TRACE(name);
            const auto texts = textsOf(entries.at(name)->lines);
            ASSERT_EQ(texts.size(), 1u) << "the colour picture names its colour";
            EXPECT_EQ(texts[0].text, colour);
            const Picture& field = screens.pictures.at(name);
            const auto ink = inkIn(field, 2, 2, field.width - 2, field.height - 2, namedColour(colour).value(), 90);
            ASSERT_GE(ink.size(), 20u) << "no word drawn";
            for (const auto& letter : letters) {
                const Picture& over = screens.pictures.at(letter);
                size_t covered = 0;
                for (auto [x, y] : ink) {
                    const int lx = x - dx, ly = y - dy;
                    covered += lx >= 0 && ly >= 0 && lx < over.width && ly < over.height && over.at(lx, ly).a > 0;
                }
                EXPECT_LE(covered, ink.size() / 20) << letter << " hides the word";
            }
        });
    }
}

// The number grid: 69-point cells at a 70-point pitch from (100, 12), seven by seven, numbered as
// a spiral: 1 in the middle, 2 to its right, then anticlockwise. Every cell's number shows on the
// background at full strength (a faint one cannot be read), so that the spiral can be read before
// any cell is lit.
TEST(CluePictures, TheNumberGridBackgroundShowsEachCellsNumber) {
    std::array<std::array<int, 7>, 7> spiral{};
    {
        int row = 3, column = 3, number = 1;
        spiral[3][3] = number++;
        const int steps[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}}; // right, up, left, down
        for (int run = 1, turn = 0; number <= 49; ++turn) {
            for (int i = 0; i < run && number <= 49; ++i) {
                row += steps[turn % 4][0], column += steps[turn % 4][1];
                spiral[size_t(row)][size_t(column)] = number++;
            }
            if (turn % 2 == 1) ++run;
        }
    }
    const Screens screens = generateScreens({"graphics/InGame/ContainmentUlam/containmentUlam_bg"});
    ASSERT_EQ(screens.manifest.pictures.size(), 1u);
    const auto texts = textsOf(screens.manifest.pictures[0].lines);
    const Picture& bg = screens.pictures.at("containmentUlam_bg");
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            const int number = spiral[size_t(row)][size_t(column)], left = 100 + 70 * column, top = 12 + 70 * row;
            SCOPED_TRACE(number);
            int found = 0;
            for (const auto& t : texts) {
                if (t.text != std::to_string(number)) continue;
                ++found;
                EXPECT_NEAR(t.x, left + 34.5, 2);
                EXPECT_NEAR(t.y, top + 34.5, 2);
                EXPECT_FALSE(t.faint);
            }
            EXPECT_EQ(found, 1);
            // Drawn: the middle of the cell holds pixels unlike its corner (the empty box).
            EXPECT_GE(inkIn(bg, left + 12, top + 12, left + 57, top + 57, bg.at(left + 4, top + 4), 30).size(), 20u);
        }
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const PlacedText& t) { return t.text.find_first_not_of("0123456789") == std::string::npos; }),
              49);
}

// The microscope's three set squares, as the microscope lays them out, carry the numbers the clue
// pages give the sets ("set 0: ..."): the background's text and a name below each square.
TEST(CluePictures, TheMicroscopeNumbersItsSetsAsTheCluePagesDo) {
    constexpr int kSquareX[] = {125, 351, 460}, kSquareWidth = 53, kSquareBottom = 62;
    const std::regex pageSet(R"(set (\d+): \{MicroscopeSets)"), squares(R"(set squares ([\d ]+))"), label(R"(set (\d+))");
    std::set<int> onPages;
    const Manifest all = loadManifest(repoManifestDir());
    auto read = [&](const std::vector<std::string>& text) {
        for (const auto& line : text)
            for (std::sregex_iterator it(line.begin(), line.end(), pageSet), end; it != end; ++it) onPages.insert(std::stoi((*it)[1]));
    };
    for (const auto& p : all.pictures) read(p.text);
    for (const auto& a : all.atlases)
        for (const auto& t : a.textures) read(t.text);
    ASSERT_EQ(onPages, (std::set<int>{0, 1, 2}));

    const Screens screens = generateScreens({"graphics/InGame/GeneticsRoomMicroscope/geneticsRoomMicroscope_bg"});
    ASSERT_EQ(screens.manifest.pictures.size(), 1u);
    const PictureEntry& entry = screens.manifest.pictures[0];
    std::set<int> inText;
    for (const auto& line : entry.text) {
        std::smatch m;
        if (!std::regex_search(line, m, squares)) continue;
        for (char c : m[1].str())
            if (c != ' ') inText.insert(c - '0');
    }
    EXPECT_EQ(inText, onPages) << "the background's text numbers the squares";
    std::set<int> below;
    eachRow(textsOf(entry.lines), [&](const auto& t) {
        std::smatch m;
        if (!std::regex_match(t.text, m, label)) return;
        const int set = std::stoi(m[1]);
        below.insert(set);
        ASSERT_TRUE(set >= 0 && set < 3) << t.text;
        EXPECT_GE(t.x, kSquareX[set]) << t.text;
        EXPECT_LE(t.x, kSquareX[set] + kSquareWidth) << t.text;
        EXPECT_GT(t.y, kSquareBottom) << t.text << " stands below its square";
    });
    EXPECT_EQ(below, onPages) << "each square is named below it";
    const Picture& bg = screens.pictures.at("geneticsRoomMicroscope_bg");
    for (int x : kSquareX)
        EXPECT_GE(inkIn(bg, x, kSquareBottom + 4, x + kSquareWidth, kSquareBottom + 30, bg.at(x - 4, kSquareBottom + 2), 60).size(), 20u)
            << "the name below the square at " << x;
}
