/*
 * Runs the generator on a small manifest and checks the record of words it reports against the
 * pictures it produced. The manifest goes through generateMedia into a MemorySink. picturesOf then
 * turns the written files into pixels, looked up by picture name, while report.words holds the
 * rows under test. A table gives the expected rows per picture, and inkIn confirms on the pixels
 * that something is drawn where words are recorded. Later checks compare positions and attributes
 * with the manifest's numbers, then send the record through json and parse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "TestSupport.h"
#include "WordsRecord.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;

// The record of where the generator writes words, which the game's tests use to find them on the
// screen: every row of words, touch area and filled box of each picture, in its pixels, in the order
// drawn, where the picture really shows them.
namespace {

// How many pixels of the rectangle stand out from its most common colour (letters drawn there).
int inkIn(const Picture& p, const Box& b) {
    std::map<uint32_t, int> counts;
    auto key = [](Rgba c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; };
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) ++counts[key(p.at(x, y))];
    uint32_t common = 0;
    // Starting below zero lets the first colour win at once. Since the comparison is strict and
    // the map is ordered by key, a tie goes to the smallest packed colour, so the result doesn't
    // depend on pixel order.
    int most = -1;
    for (const auto& [colour, n] : counts)
        if (n > most) most = n, common = colour;
    int ink = 0;
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) {
            const Rgba c = p.at(x, y);
            const int d = std::abs(int(c.r) - int(common >> 16)) + std::abs(int(c.g) - int(common >> 8 & 0xFF)) +
                          std::abs(int(c.b) - int(common & 0xFF));
            // The distance is the sum of the three channel differences, 0 to 765, and alpha plays
            // no part. On white, a grey of 215 differs by 3 * 40 = 120 and is not counted, while
            // 214 gives 123 and is, so slight shading doesn't pass for letters.
            ink += d > 120;
        }
    return ink;
}

// Shared edges count as inside, so a box lies inside itself.
bool inside(const Box& in, const Box& out) {
    return in.left >= out.left && in.top >= out.top && in.right <= out.right && in.bottom <= out.bottom;
}

} // namespace

TEST(WordsRecord, EveryWordAreaAndBoxIsRecordedWhereItIsDrawn) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path real = fs::temp_directory_path() / ("mediagen_words_" + std::to_string(::getpid()));
    fs::create_directories(real / "graphics/R");
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the generator runs.
    std::ofstream(real / "graphics/R/photo.png", std::ios::binary) << "real picture bytes";
    GeneratorOptions options;
    options.overrideDir = real;
    Manifest m = parse(R"({"pictures": [
        {"path": "graphics/R/room_bg.jpg", "background": true, "screen": "Store Room", "text": ["pull the lever"],
         "textBox": [300, 40, 700, 80], "lines": [
            {"box": [500, 300, 560, 340]},
            {"box": [600, 300, 660, 340], "faint": true},
            {"area": [100, 200, 260, 260], "name": "stairs down", "beneath": "door_open", "answers": ["stairs", "down"]},
            {"text": "42", "centre": [400, 150], "size": 20, "beneath": ["lid_*"]}]},
        {"path": "graphics/R/note.png", "size": [160, 60], "title": "note", "text": ["code 1234"], "overlay": true},
        {"path": "graphics/R/photo.png", "size": [40, 40]}],
      "atlases": [{"path": "graphics/R/R_Sprite.png", "textures": [
        {"name": "door_open", "size": [240, 120], "beneath": "lid", "answers": "door"},
        {"name": "knob", "size": [20, 20], "label": false, "lines": [{"ring": 6}]}]}]})");
    MemorySink sink;
    const Report report = generateMedia(m, Constants(), options, sink);
    // Removed before the first assertion, so a failed check leaves no directory behind. The checks
    // below work from memory.
    fs::remove_all(real);
    const std::map<std::string, Picture> pictures = picturesOf(sink.files);
    const auto& files = report.words.files();
    // Three pictures and one atlas make four: door_open and knob share the atlas's file.
    ASSERT_EQ(files.size(), 4u);

    // A real file is listed, with nothing of the generator's in it.
    ASSERT_TRUE(files.count("graphics/R/photo.png"));
    EXPECT_TRUE(files.at("graphics/R/photo.png").real);
    EXPECT_TRUE(files.at("graphics/R/photo.png").pictures.empty());

    using Kind = WordsAt::Kind;
    struct Mark {
        Kind kind;
        const char* text;
    };
    struct Case {
        const char* file;
        const char* picture;
        std::vector<Mark> marks; // in the order drawn
    };
    // The manifest has two boxes on room_bg but one Box row is expected, as the faint one is not
    // recorded. The area gives two rows, its rectangle and then its name. knob has its label off
    // and only a ring, so its list is empty.
    const Case cases[] = {
        {"graphics/R/room_bg.jpg", "room_bg",
         {{Kind::Words, "store room"}, {Kind::Words, "pull the lever"}, {Kind::Box, ""}, {Kind::Area, "stairs down"},
          {Kind::Words, "stairs down"}, {Kind::Words, "42"}}},
        {"graphics/R/note.png", "note", {{Kind::Words, "note"}, {Kind::Words, "code 1234"}}},
        {"graphics/R/R_Sprite.png", "door_open", {{Kind::Words, "door open"}}},
        {"graphics/R/R_Sprite.png", "knob", {}},
    };
    // A failed ASSERT in here leaves only this lambda, not the whole test.
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.picture);
        ASSERT_TRUE(files.count(c.file));
        const WordsRecord::File& file = files.at(c.file);
        EXPECT_FALSE(file.real);
        const WordsRecord::Picture* found = nullptr;
        for (const auto& p : file.pictures)
            if (p.name == c.picture) found = &p;
        ASSERT_NE(found, nullptr) << c.picture << " is not recorded";
        ASSERT_TRUE(pictures.count(c.picture));
        const Picture& drawn = pictures.at(c.picture);
        EXPECT_EQ(found->size, (Size{drawn.width, drawn.height}));
        ASSERT_EQ(found->marks.size(), c.marks.size());
        const Box whole{0, 0, drawn.width, drawn.height};
        for (size_t i = 0; i < c.marks.size(); ++i) {
            const WordsAt& mark = found->marks[i];
            EXPECT_EQ(mark.kind, c.marks[i].kind) << i;
            EXPECT_EQ(mark.text, c.marks[i].text) << i;
            EXPECT_TRUE(inside(mark.box, whole)) << mark.text << " lies outside its picture";
            // Areas and boxes are held only to the picture's bounds, since ink is expected just
            // where words are.
            if (mark.kind == Kind::Words) {
                EXPECT_GE(inkIn(drawn, mark.box), 10) << "no letters where \"" << mark.text << "\" is recorded";
            }
        }
    });
    // The places the manifest gives: the area's and the box's corners, an area's name inside its box,
    // the lines in their text box, a text on its centre.
    const auto& bg = files.at("graphics/R/room_bg.jpg").pictures.at(0).marks;
    // Indexes follow the drawing order in the table above: 0 the screen's title, 1 its text, 2 the
    // box, 3 the area, 4 the area's name, 5 the text 42.
    EXPECT_EQ(bg[2].box.left, 500);
    EXPECT_EQ(bg[2].box.bottom, 340);
    EXPECT_EQ(bg[3].box.left, 100);
    EXPECT_EQ(bg[3].box.top, 200);
    EXPECT_EQ(bg[3].box.right, 260);
    EXPECT_EQ(bg[3].box.bottom, 260);
    EXPECT_TRUE(inside(bg[4].box, bg[3].box));
    EXPECT_TRUE(inside(bg[1].box, Box{300, 40, 700, 80}));
    // One pixel of slack covers integer halving: edges 389 and 410 give 799 / 2 = 399, one off
    // 400.
    EXPECT_LE(std::abs((bg[5].box.left + bg[5].box.right) / 2 - 400), 1);
    EXPECT_LE(std::abs((bg[5].box.top + bg[5].box.bottom) / 2 - 150), 1);

    // What each row belongs to and what lies over it on purpose, the touch areas the boxes name, and
    // what each picture is.
    using Part = WordsAt::Part;
    using Names = std::vector<std::string>;
    EXPECT_EQ(bg[0].part, Part::Label);
    EXPECT_EQ(bg[1].part, Part::Label);
    EXPECT_EQ(bg[3].answers, (Names{"stairs", "down"}));
    EXPECT_EQ(bg[4].part, Part::Area);
    EXPECT_EQ(bg[4].beneath, Names{"door_open"});
    EXPECT_EQ(bg[5].part, Part::Text);
    // The pattern is recorded as written, not expanded into names.
    EXPECT_EQ(bg[5].beneath, Names{"lid_*"});
    EXPECT_TRUE(bg[0].beneath.empty());
    // Returns a copy, or a default Picture when the name is not found, so the marks.at(0) below
    // would throw rather than read a missing row.
    const auto pictureIn = [&](const char* file, const char* name) {
        for (const auto& p : files.at(file).pictures)
            if (p.name == name) return p;
        return WordsRecord::Picture{};
    };
    const WordsRecord::Picture door = pictureIn("graphics/R/R_Sprite.png", "door_open");
    EXPECT_EQ(door.marks.at(0).beneath, Names{"lid"});
    // The manifest gives a single string here and a list for the area; both end up as a list of
    // names.
    EXPECT_EQ(door.answers, Names{"door"});
    EXPECT_FALSE(door.stage || door.overlay || door.drawing);
    EXPECT_TRUE(pictureIn("graphics/R/R_Sprite.png", "knob").drawing);
    EXPECT_TRUE(pictureIn("graphics/R/note.png", "note").overlay);
    EXPECT_TRUE(files.at("graphics/R/room_bg.jpg").pictures.at(0).stage);

    // What the tests read is what was written.
    const std::optional<WordsRecord> read = WordsRecord::parse(report.words.json());
    ASSERT_TRUE(read);
    // Comparing the text covers whatever json() writes, so a value that parse dropped would show
    // up here.
    EXPECT_EQ(read->json(), report.words.json());
    EXPECT_NE(read->find("graphics/R/R_Sprite.png", files.at("graphics/R/R_Sprite.png").key), nullptr);
    // The path alone is not enough: the same file with a key one higher must find nothing.
    EXPECT_EQ(read->find("graphics/R/R_Sprite.png", files.at("graphics/R/R_Sprite.png").key + 1), nullptr);
    // An entry with a key and nothing else makes the whole parse fail.
    EXPECT_FALSE(WordsRecord::parse("{\"files\": {\"a.png\": {\"key\": 3}}}"));
}
