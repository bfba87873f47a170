/*
 * Checks how pictures look when a manifest gives them a fill colour and a list of shapes: arms,
 * boxes, hexagons, marks, rings and texts. Manifests are put together as JSON strings, generated
 * in one call, and the pictures are then looked up by texture name or file stem and sampled at
 * chosen pixels. Values reach a test by two routes, through placeholders that the generator
 * resolves and through the same constants compiled in from the answers header, so the two must
 * agree. PNG pictures are compared with exact palette colours, while JPEG backgrounds get
 * tolerances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <string>

#include <unistd.h>

#include "Palette.h"
#include "SharedMedia.h"
#include "TestSupport.h"
#include "services/PuzzleAnswers.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace answers = vantrel::answers;
namespace fs = std::filesystem;

namespace {

// value() throws for a word that is not in the palette, so a misspelt colour in a test fails
// instead of comparing against some default.
Rgba palette(const char* word) { return namedColour(word).value(); }

} // namespace

TEST(MediaLines, AColourWordFillsThePictureFromThePalette) {
    // One manifest covers the ways to a colour: a plain word, a placeholder, no fill at all, and
    // an overlay. A texture with frames gives one picture per frame, numbered from 00.
    auto pictures = generateWithAnswers(R"({"atlases": [{"path": "graphics/X/X_Sprite_01.png", "textures": [
            {"name": "fuse_green", "size": [40, 90], "fill": "green"},
            {"name": "light_", "title": "light", "size": [30, 30], "frames": 2, "fill": "{ChainLockColours[1]}"},
            {"name": "lamp", "size": [30, 30]},
            {"name": "hood", "size": [60, 60], "overlay": true, "fill": "purple"}]}],
        "pictures": [{"path": "graphics/X/dial_deepblue.png", "size": [50, 50], "title": "dial", "fill": "deepblue"}]})");
    // Just inside the border, where no label reaches.
    EXPECT_EQ(pictures["fuse_green"].at(3, 3), palette("green"));
    // The constant is a string_view, which need not end in a null character, so it goes through
    // std::string before it is passed as a C string.
    EXPECT_EQ(pictures["light_00"].at(3, 3), palette(std::string(answers::ChainLockColours[1]).c_str()));
    // Both frames share the fill. This one is compared with a literal, so the test has to follow
    // if the second colour of ChainLockColours changes.
    EXPECT_EQ(pictures["light_01"].at(3, 3), palette("red"));
    EXPECT_EQ(pictures["dial_deepblue"].at(3, 3), palette("deepblue"));
    // Without a fill the colour is derived from the texture's name.
    EXPECT_EQ(pictures["lamp"].at(3, 3), colourForName("lamp"));
    // An overlay takes the colour for its outline and stays clear inside.
    EXPECT_EQ(pictures["hood"].at(2, 30), palette("purple"));
    // The point lies 10 pixels in from both sides, past the outline sampled above at x = 2.
    EXPECT_EQ(pictures["hood"].at(10, 10).a, 0);

    // Every colour the puzzles name is in the palette, each told apart from the others.
    std::vector<std::string> words;
    // Spans give the three arrays one type, whatever their lengths, so a single loop can read
    // them.
    for (auto list : {std::span<const std::string_view>(answers::ChainLockColours), std::span<const std::string_view>(answers::SporeColours),
                      std::span<const std::string_view>(answers::CalibratorColours)})
        for (auto word : list) words.emplace_back(word);
    for (const char* more : {"lightblue", "puke", "orange", "black", "pink", "grey", "brown"}) words.emplace_back(more);
    eachRow(words, [&](const auto& a) {
        ASSERT_TRUE(namedColour(a)) << a;
        for (const auto& b : words) {
            // The lists may share a word, and a colour is not compared with itself.
            if (a == b) continue;
            const Rgba p = *namedColour(a), q = *namedColour(b);
            // Adds up the differences of the three channels. Two colours that are 30 apart in each
            // reach just 90 and fail; 31 apart gives 93 and passes.
            EXPECT_GT(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 90) << a << " and " << b;
        }
    });
}

TEST(MediaLines, ALookChangedInTheManifestIsMadeAgain) {
    const fs::path dir = fs::temp_directory_path() / ("mediagen_look_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    GeneratorOptions options;
    // A key has to be set, since without one the up-to-date check is off, every build makes the
    // picture again, and the test would prove nothing.
    options.generatorKey = "one generator";
    // Builds into the same folder with the same record and path, so the file of the build before
    // is there to be kept. If part of the look were missing from what is compared with the record,
    // the old bytes would be read back.
    auto build = [&](const std::string& look) {
        FolderSink sink(dir / "media", dir / "record.txt");
        // The look is spliced in as further JSON members after "size", so it must be a list of
        // members without braces.
        generateMedia(parse(R"({"pictures": [{"path": "graphics/X/tile.png", "size": [40, 40], )" + look + "}]}"),
                      repoAnswers(), options, sink);
        sink.removeStale();
        return readFile(dir / "media/graphics/X/tile.png");
    };
    const auto red = build(R"("fill": "red")");
    EXPECT_NE(build(R"("fill": "blue")"), red);
    // From here the fill stays blue, so what differs is the shape alone.
    const auto arms = build(R"("fill": "blue", "lines": [{"arms": "T"}])");
    EXPECT_NE(build(R"("fill": "blue", "lines": [{"arms": "B"}])"), arms);
    // The reference for the three builds below, which change the text, add a size and drop the
    // label, one at a time.
    const auto one = build(R"("fill": "blue", "lines": [{"text": "1"}])");
    EXPECT_NE(build(R"("fill": "blue", "lines": [{"text": "7"}])"), one);
    EXPECT_NE(build(R"("fill": "blue", "lines": [{"text": "1", "size": 30}])"), one);
    EXPECT_NE(build(R"("fill": "blue", "label": false, "lines": [{"text": "1"}])"), one);
    fs::remove_all(dir);
}

TEST(MediaLines, BadColoursAndShapesFailNamingTheirEntry) {
    // The look is a piece of JSON put into a picture entry; expected is a part of the message, so
    // the rest of the wording may change without breaking the test.
    struct Case { const char* look; const char* expected; };
    // Shapes are counted from 0 in messages: in the row with a ring and then a bare width, the
    // second shape is lines[1]. Where a placeholder resolves to something unusable, the message
    // quotes the value, so "{PushBoxCode}" as marks is reported as "helix7". Ranges have to run
    // upwards: from 9 to 4 is refused, and so is the box [30, 2, 10, 8], whose left side 30 lies
    // beyond its right side 10.
    const Case cases[] = {
        {R"("fill": "chartreuse")", "\"fill\" \"chartreuse\" is not one of the palette's colours: red, green"},
        {R"("fill": "{NoSuchColour}")", "declares no constant NoSuchColour"},
        {R"("lines": [{"arms": "TX"}])", "lines[0]: arms reach the sides T, R, B and L, not 'X'"},
        {R"("lines": [{"arms": ""}])", "arms name at least one side"},
        {R"("lines": [{"arms": "T", "marks": 3}])", "not both \"arms\" and \"marks\""},
        {R"("lines": [{"ring": 4}, {"width": 3}])", "lines[1]: give one of"},
        {R"("lines": [{"arms": "T", "turn": 1}])", "\"turn\" belongs to a hexagon"},
        {R"("lines": [{"hexagon": [true, false]}])", "six true/false values, not 2"},
        {R"("lines": [{"hexagon": 6}])", "numbers 0 to 5"},
        {R"("lines": [{"hexagon": [3], "turn": "half"}])", "whole number of 60-degree steps"},
        {R"("lines": [{"marks": "north"}])", "marks take angles in degrees, not \"north\""},
        {R"("lines": [{"marks": "{PushBoxCode}"}])", "not \"helix7\""},
        {R"("lines": [{"marks": 0, "from": 9, "to": 4}])", "\"from\" must be less than \"to\""},
        {R"("lines": [{"marks": 0, "twist": 400}])", "\"twist\" must be between -360 and 360 degrees"},
        {R"("lines": [{"ring": 4, "twist": 10}])", "\"twist\" belongs to marks"},
        {R"("lines": [{"ring": 0}])", "a ring's radius must be more than 0"},
        {R"("lines": [{"ring": 5, "colour": "gold"}])", "colour \"gold\" is not one of the palette's"},
        {R"("lines": {"arms": "T"})", "\"lines\" must be a list of shapes"},
        {R"("lines": [{"box": [30, 2, 10, 8]}])", "left < right and top < bottom"},
        {R"("lines": [{"box": [1, 2, 3]}])", "a box is [left, top, right, bottom]"},
        {R"("lines": [{"box": [1, 2, 3, 4], "width": 2}])", "\"width\" belongs to lines (a box or an area is filled)"},
        {R"("lines": [{"box": [1, 2, 3, 4], "centre": [5, 5]}])", "a box or an area lies between its corners"},
        {R"("lines": [{"text": ""}])", "lines[0]: a text has at least one character"},
        {R"("lines": [{"text": "{NoSuchWord}"}])", "declares no constant NoSuchWord"},
        {R"("lines": [{"text": "7", "size": 3}])", "a text's \"size\" is from 6 to 400 pixels"},
        {R"("lines": [{"text": "7", "width": 3}])", "a text has a \"size\""},
        {R"("lines": [{"ring": 4, "size": 12}])", "\"size\" belongs to a text"},
        {R"("lines": [{"text": "7", "box": [1, 2, 3, 4]}])", "not both \"box\" and \"text\""},
        {R"("label": false, "text": ["a line"])", "without a label (\"label\": false) takes no \"text\""},
        {R"("outline": false)", "\"outline\" belongs to an overlay"},
        {R"("lines": [{"box": [1, 2, 3, 4], "beneath": "door"}])", "\"beneath\" belongs to a text or an area"},
        {R"("lines": [{"text": "7", "answers": "seven"}])", "\"answers\" belongs to an area"},
        {R"("lines": [{"area": [1, 2, 30, 20], "name": "door", "beneath": ["lid", ""]}])", "\"beneath\" holds an empty name"},
        {R"("lines": [{"area": [1, 2, 30, 20], "name": "door", "answers": 3}])", "\"answers\" must be a string or a list of strings"},
        {R"("label": false, "beneath": "lid")", "without a label (\"label\": false) takes no \"beneath\""},
    };
    // Each row gets a manifest of its own, so the message found can come from no other row.
    for (const auto& c : cases) {
        const std::string problems =
            problemsWithAnswers(std::string(R"({"pictures": [{"path": "graphics/X/tile.png", "size": [40, 40], )") + c.look + "}]}");
        EXPECT_NE(problems.find(c.expected), std::string::npos) << c.look << "\n gave: " << problems;
        // The message must also lead back to the entry, which in a large manifest is what lets
        // someone find it.
        EXPECT_NE(problems.find("graphics/X/tile.png"), std::string::npos) << problems;
    }
    // Stands outside the table because it needs a particle entry with another path, size and flag.
    EXPECT_NE(problemsWithAnswers(R"({"pictures": [{"path": "particles/a/dot.png", "size": [8, 8], "particle": true, "fill": "red"}]})")
                  .find("a particle picture is white"),
              std::string::npos);
}

// The power boxes' tiles in orientation 0: a conductor from the middle to each side it connects.
TEST(MediaLines, TileArmsReachTheSidesTheyConnect) {
    struct Case { const char* name; const char* arms; std::array<bool, 4> sides; };  // top, right, bottom, left
    // The last row shows that arms may be written in lower case and with spaces between them.
    const Case cases[] = {{"end", "B", {false, false, true, false}},
                          {"straight", "TB", {true, false, true, false}},
                          {"bend", "RB", {false, true, true, false}},
                          {"three", "TRB", {true, true, true, false}},
                          {"cross", "t r b l", {true, true, true, true}}};
    // Collects the textures as a JSON list, with a comma before each one but the first.
    std::string textures;
    for (const auto& c : cases)
        textures += std::string(textures.empty() ? "" : ", ") + R"({"name": "on_)" + c.name + R"(", "size": [87, 87], "fill": "grey",
            "lines": [{"arms": ")" + c.arms + R"(", "colour": "yellow"}]})";
    auto pictures = generateWithAnswers(R"({"atlases": [{"path": "graphics/B/B_Sprite_01.png", "textures": [)" + textures + "]}]}");
    eachRow(cases, [&](const auto& c) {
        const Picture& tile = pictures[std::string("on_") + c.name];
        ASSERT_EQ(tile.width, 87) << c.name;
        // In the order of Case::sides, so that one index serves both. Pixels run from 0 to 86 with
        // the middle at 43, and the points lie 6 in from a side: 6 and 86 - 6 = 80.
        const std::array<std::array<int, 2>, 4> nearSides{{{43, 6}, {80, 43}, {43, 80}, {6, 43}}};
        for (size_t side = 0; side < 4; ++side) {
            const Rgba p = tile.at(nearSides[side][0], nearSides[side][1]);
            // Compares two truth values, so an arm on a side that should have none fails just as a
            // missing arm does.
            EXPECT_EQ(p == palette("yellow"), c.sides[side]) << c.name << ", side " << side;
        }
        EXPECT_EQ(tile.at(43, 43), palette("yellow")) << c.name << ": the hub";
        // A point on the diagonal, clear of the arms, shows that the drawing does not flood the
        // tile.
        EXPECT_EQ(tile.at(12, 12), palette("grey")) << c.name << ": the field between the arms";
    });
}

// A box fills the rectangle between its corners (a lighter field behind a title) and nothing else.
TEST(MediaLines, ABoxFillsBetweenItsCorners) {
    auto pictures = generateWithAnswers(R"({"pictures": [{"path": "graphics/H/panel.png", "size": [80, 40], "fill": "black",
        "lines": [{"box": [20, 10, 60, 30], "colour": "grey"}]}]})");
    const Picture& panel = pictures["panel"];
    ASSERT_EQ(panel.width, 80);
    // Samples lie one or two pixels inside opposite corners and two pixels outside the four sides;
    // the boundary pixels themselves are left open.
    EXPECT_EQ(panel.at(21, 11), palette("grey"));
    EXPECT_EQ(panel.at(58, 28), palette("grey"));
    for (auto [x, y] : {std::array<int, 2>{18, 20}, {62, 20}, {40, 8}, {40, 32}})
        EXPECT_EQ(panel.at(x, y), palette("black")) << x << "," << y;
}

// The hex board's pieces and its faint target: lines from the centre to the edges the answers
// header lists for each piece (edges clockwise from the top, a step turning 60 degrees clockwise).
TEST(MediaLines, HexagonsDrawTheEdgesOfTheAnswersHeader) {
    std::string textures;
    // The piece's name serves twice, as the texture's name and as the key in its placeholder,
    // where [1] picks the edges out of the entry.
    for (const auto& piece : answers::HexPieceEdges) {
        const std::string name(piece.piece);
        textures += std::string(textures.empty() ? "" : ", ") + R"({"name": ")" + name +
                    R"(", "size": [80, 80], "overlay": true, "lines": [{"hexagon": "{HexPieceEdges[')" + name +
                    R"('][1]}", "colour": "red"}]})";
    }
    // The board: the first cell's target piece at its step, faint, on an 800x512 background.
    auto pictures = generateWithAnswers(R"({"atlases": [{"path": "graphics/H/H_Sprite_01.png", "textures": [)" + textures + R"(]}],
        "pictures": [{"path": "graphics/H/board_bg.jpg", "background": true, "fill": "black", "lines": [
            {"hexagon": "{HexPieceEdges[HexBoardTarget[0][0]][1]}", "turn": "{HexBoardTarget[0][1]}",
             "centre": [700, 100], "radius": 40, "width": 6, "colour": "white", "faint": true}]}]})");
    // The middle of an edge lies 40 * sqrt(3) / 2 = 34.64 pixels from the centre of a hexagon of
    // radius 40. Six tenths of that, about 20.8, falls on the line to the edge, away from both the
    // centre and the outline. The board's hexagon has the same radius, so the distance serves
    // there too.
    const double spoke = 40 * std::sqrt(3.0) / 2 * 0.6;
    eachRow(answers::HexPieceEdges, [&](const auto& piece) {
        const Picture& p = pictures[std::string(piece.piece)];
        ASSERT_EQ(p.width, 80) << piece.piece;
        // Edge 0 points straight up and each next one is 60 degrees further clockwise. All six are
        // tested, so a line to an edge that the header does not list fails as well.
        for (int edge = 0; edge < 6; ++edge)
            EXPECT_EQ(p.along(40, 40, 60.0 * edge, spoke) == palette("red"), piece.edges[static_cast<size_t>(edge)])
                << piece.piece << ", edge " << edge;
        // The outline, flat at the top and the bottom; clear outside it.
        EXPECT_NE(p.at(30, 6).a, 0) << piece.piece;
        // With radius 40 about (40, 40), the flat sides lie near y = 5.4 and y = 74.6 and run from
        // x = 20 to x = 60, so (30, 6) and (30, 73) fall on the outline.
        EXPECT_NE(p.at(30, 73).a, 0) << piece.piece;
        // At y = 8 the hexagon starts at about x = 21.5 - 3 = 18.5, so x = 8 is outside it.
        EXPECT_EQ(p.at(8, 8).a, 0) << piece.piece;
    });

    const Picture& board = pictures["board_bg"];
    const auto& cell = answers::HexBoardTarget[0];
    // The result is dereferenced without a check against end(), so the piece of the first target
    // cell must be listed in HexPieceEdges.
    const auto& lines = *std::find_if(answers::HexPieceEdges.begin(), answers::HexPieceEdges.end(),
                                      [&](const auto& piece) { return piece.piece == cell.piece; });
    for (int edge = 0; edge < 6; ++edge) {
        // Turning the piece moves its edge on by the step, wrapping after 5: edge 5 at step 2 is
        // looked for at (5 + 2) % 6 = 1, which is 60 degrees.
        const Rgba p = board.along(700, 100, 60.0 * ((edge + cell.step) % 6), spoke);
        const bool drawn = lines.edges[static_cast<size_t>(edge)];
        // Faint: well above the black field, well below white (a JPEG: allow some noise).
        EXPECT_EQ(p.r > 50, drawn) << "board edge " << edge << ": " << int(p.r);
        // The upper limit applies to drawn lines alone; it is what tells a faint line from one in
        // full white.
        if (drawn) {
            EXPECT_LT(p.r, 150) << "board edge " << edge;
        }
    }
}

// The asteroid rings: each ring's mark, turned by the middle of its window, points straight up,
// where the bathroom wall draws the same line; and marks about a centre on a background.
TEST(MediaLines, MarksAndRingsStandAtTheAnglesOfTheAnswersHeader) {
    // Widths of the four ring pictures in pixels, in the order of AsteroidWindows; the index ties
    // a ring to its window.
    const int sizes[] = {116, 240, 376, 472};
    std::string textures;
    for (size_t i = 0; i < 4; ++i) {
        // Radii follow from half the width. For the 116-pixel ring, half is 58: the circle has
        // radius 48 and the mark runs from 18 to 54, crossing it.
        const int half = sizes[i] / 2;
        // "mid" takes the middle of the window and "neg" turns its sign, so the mark stands at
        // minus the middle and comes to 0, straight up, once the ring is turned by that middle.
        textures += std::string(textures.empty() ? "" : ", ") + R"({"name": "ring_0)" + std::to_string(i + 1) + R"(", "size": [)" +
                    std::to_string(sizes[i]) + ", " + std::to_string(sizes[i]) + R"(], "title": "ring", "overlay": true, "lines": [
            {"ring": )" + std::to_string(half - 10) + R"(, "colour": "white"},
            {"marks": "{AsteroidWindows[)" + std::to_string(i) + R"(]|mid|neg}", "from": )" + std::to_string(half - 40) +
                    R"(, "to": )" + std::to_string(half - 4) + R"(, "colour": "red"}]})";
    }
    // Without an index, "mid" applies to the whole list of windows and gives one mark for each on
    // the dial.
    auto pictures = generateWithAnswers(R"({"atlases": [{"path": "graphics/A/A_Sprite_01.png", "textures": [)" + textures + R"(]}],
        "pictures": [{"path": "graphics/R/dial_bg.jpg", "background": true, "fill": "white", "lines": [
            {"marks": "{AsteroidWindows|mid}", "centre": [200, 250], "from": 40, "to": 120, "width": 8, "colour": "blue"}]}]})");
    for (size_t i = 0; i < 4; ++i) {
        const Picture& ring = pictures["ring_0" + std::to_string(i + 1)];
        // The centre is half the width, as in the manifest, and the middle is worked out here
        // independently of the generator's filter.
        const double c = sizes[i] / 2.0, middle = (answers::AsteroidWindows[i].low + answers::AsteroidWindows[i].high) / 2;
        SCOPED_TRACE(i);
        // A distance of c - 20 lies on the mark, which runs from c - 40 to c - 4, and inside the
        // circle at c - 10.
        EXPECT_EQ(ring.along(c, c, -middle, c - 20), palette("red"));
        EXPECT_NE(ring.along(c, c, -middle + 90, c - 20), palette("red"));
        // The unturned mark must not already point up, so this relies on a window's middle being
        // well away from 0.
        EXPECT_NE(ring.along(c, c, 0, c - 20), palette("red"));
        // The circle is sampled a quarter turn from the mark, because the red mark is drawn across
        // it at its own angle.
        EXPECT_EQ(ring.along(c, c, -middle + 90, c - 10), palette("white"));
        // The point is about 25.5 pixels from the centre, well within even the smallest circle's
        // radius of 48.
        EXPECT_EQ(ring.at(static_cast<int>(c) + 5, static_cast<int>(c) + 25).a, 0) << "clear inside";
    }
    const Picture& dial = pictures["dial_bg"];
    for (const auto& window : answers::AsteroidWindows) {
        // The middle is not negated here, unlike on the rings; 100 lies on the marks, which run
        // from 40 to 120.
        const Rgba p = dial.along(200, 250, (window.low + window.high) / 2, 100);
        EXPECT_LT(p.r, 100) << window.low;  // blue, give or take the JPEG
        EXPECT_GT(p.b, 150) << window.low;
    }
    // Red tells white from blue: high on the bare field, low on a mark.
    EXPECT_GT(dial.along(200, 250, 90, 100).r, 200) << "no mark where no window is";
}

// A twisted mark is a piece of a spiral: a straight stroke from its inner end at its angle to its outer
// end that many degrees further clockwise, as the asteroid rings' arms join into one line.
TEST(MediaLines, ATwistedMarkEndsFurtherClockwise) {
    // Two marks half a turn apart show that the twist is applied to each from its own angle: 0
    // runs out to 90 and 180 to 270.
    auto pictures = generateWithAnswers(R"({"pictures": [{"path": "graphics/T/spiral.png", "size": [200, 200], "fill": "white",
        "label": false, "lines": [{"marks": [0, 180], "twist": 90, "from": 20, "to": 80, "width": 6, "colour": "blue"}]}]})");
    const Picture& p = pictures["spiral"];
    EXPECT_EQ(p.along(100, 100, 0, 20), palette("blue")) << "the inner end at its angle";
    EXPECT_EQ(p.along(100, 100, 90, 80), palette("blue")) << "the outer end turned on by the twist";
    EXPECT_EQ(p.along(100, 100, 180, 20), palette("blue"));
    EXPECT_EQ(p.along(100, 100, 270, 80), palette("blue"));
    // An untwisted mark would run from 20 to 80 along this angle and cover the point.
    EXPECT_EQ(p.along(100, 100, 0, 78), palette("white")) << "not a straight radial stroke";
    // The straight stroke from 20 up to 80 right crosses the 45-degree line only about 22.6 pixels
    // from the centre, so a point at 78 is bare.
    EXPECT_EQ(p.along(100, 100, 45, 78), palette("white"));
}

// A text stands centred on its point in its colour (a third as strong when faint); a picture without
// a label shows its field and its lines only, and an overlay without an outline is clear but for its
// lines, each letter with a dark rim.
TEST(MediaLines, TextsStandCentredOnTheirPoint) {
    // The plate puts a full and a faint text side by side, its first text joined from the first
    // two entries of SafeCombination. The two glyphs differ in colour alone.
    auto pictures = generateWithAnswers(R"({"pictures": [
        {"path": "graphics/T/plate.png", "size": [160, 60], "fill": "black", "label": false, "lines": [
            {"text": "{SafeCombination[0:2]|join()}", "centre": [40, 30], "size": 24, "colour": "yellow"},
            {"text": "88", "centre": [120, 30], "size": 24, "colour": "white", "faint": true}]},
        {"path": "graphics/T/glyph.png", "size": [80, 60], "overlay": true, "outline": false, "label": false, "lines": [
            {"text": "Mg", "centre": [40, 30], "size": 30, "colour": "white"}]},
        {"path": "graphics/T/glyph_dark.png", "size": [80, 60], "overlay": true, "outline": false, "label": false, "lines": [
            {"text": "Mg", "centre": [40, 30], "size": 30, "colour": "black"}]}]})");
    const Picture& plate = pictures["plate"];
    ASSERT_EQ(plate.width, 160);
    // The yellow letters: centred on (40, 30) within a few pixels, and nowhere else.
    double sumX = 0, sumY = 0;
    int yellow = 0, faint = 0, strayed = 0;
    for (int y = 0; y < plate.height; ++y)
        for (int x = 0; x < plate.width; ++x) {
            const Rgba p = plate.at(x, y);
            // Counts exact palette yellow, so pixels blended with the field take no part in the
            // average position.
            if (p == palette("yellow")) {
                ++yellow, sumX += x, sumY += y;
                // A yellow pixel has strayed when it lies outside x 20 to 60 or y 18 to 42, the
                // area around the text's centre.
                strayed += std::abs(x - 40) > 20 || std::abs(y - 30) > 12;
            }
            // The faint number: at most a third of the way from the field to white.
            if (x >= 100 && x < 150 && y >= 3 && y < plate.height - 3 && p != palette("black")) {
                ++faint;
                // The limit is 20 + 230 * 0.4 = 112, a little above the 96.7 that an exact third
                // would give.
                EXPECT_LE(p.r, 20 + (250 - 20) * 0.4) << x << "," << y;
            }
        }
    // Also keeps the divisions below from dividing by zero when nothing was drawn.
    ASSERT_GT(yellow, 40);
    EXPECT_EQ(strayed, 0);
    EXPECT_NEAR(sumX / yellow, 40, 3);
    EXPECT_NEAR(sumY / yellow, 30, 3);
    // The limit on brightness above would pass on an empty field, so the number's presence has to
    // be checked separately.
    EXPECT_GT(faint, 40) << "the faint number is drawn";
    // No label: between the two numbers lies the bare field.
    for (int y = 3; y < plate.height - 3; ++y) EXPECT_EQ(plate.at(80, y), palette("black")) << y;

    // A glyph alone: clear to the edges, its letters in the middle with a rim that stands out from
    // them (dark round light letters, light round dark ones).
    for (const char* name : {"glyph", "glyph_dark"}) {
        SCOPED_TRACE(name);
        const Picture& glyph = pictures[name];
        // The two glyphs swap roles: what counts as letters in one counts as rim in the other.
        const bool darkLetters = std::string(name) == "glyph_dark";
        int light = 0, dark = 0, clear = 0;
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                // Light and dark count fully opaque pixels and judge them by red alone, which is
                // enough for black and white; half-transparent edge pixels fall into none of the
                // three counts.
                const Rgba p = glyph.at(x, y);
                clear += p.a == 0;
                light += p.a == 255 && p.r > 200;
                dark += p.a == 255 && p.r < 60;
            }
        // Corners and points on the sides, where an outline would show if "outline": false were
        // ignored.
        for (auto [x, y] : {std::pair{0, 0}, {79, 0}, {0, 30}, {79, 59}, {40, 0}, {40, 59}}) EXPECT_EQ(glyph.at(x, y).a, 0) << x << "," << y;
        EXPECT_GT(darkLetters ? dark : light, 60) << "the letters";
        EXPECT_GT(darkLetters ? light : dark, 30) << "their rim";
        // More than half of the 80 x 60 = 4800 pixels must be clear, so the rim stays close to the
        // letters and does not become a filled plate.
        EXPECT_GT(clear, glyph.width * glyph.height / 2);
    }
}
