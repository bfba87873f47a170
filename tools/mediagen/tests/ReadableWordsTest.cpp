#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Contrast.h"
#include "Palette.h"
#include "SharedMedia.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;

// Every word the stand-ins draw keeps a contrast of 3:1 against what lies behind it: the picture's
// field, a box, an area's box or a band under it; an overlay's letters against their rim. Where the
// generator picks the ink, it picks one that can be read; where an entry asks for a colour that
// cannot, the build fails, naming it.

// The contrast of two colours: 1 for one colour twice, 21 for black on white, the same either way.
TEST(ReadableWords, ContrastIsTheRatioOfRelativeLuminances) {
    struct Case {
        Rgba a, b;
        double ratio;
    };
    const Case cases[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, 21.0},
        {{255, 255, 255, 255}, {0, 0, 0, 255}, 21.0},
        {{128, 128, 128, 255}, {128, 128, 128, 255}, 1.0},
        {{255, 0, 0, 255}, {255, 255, 255, 255}, 4.0},  // pure red on white
        {{0, 0, 255, 255}, {0, 0, 0, 255}, 2.44},       // pure blue on black
        {{118, 118, 118, 255}, {255, 255, 255, 255}, 4.54},
    };
    eachRow(cases, [](const Case& c) { EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01); });
}

// The ink the generator picks stands out on any field: every palette colour, and the colours
// pictures take from their names.
TEST(ReadableWords, TheInkThatStandsOutOnAFieldCanBeRead) {
    std::vector<std::pair<std::string, Rgba>> fields;
    const std::string palette = paletteWords() + ", ";
    for (size_t at = 0, comma; (comma = palette.find(", ", at)) != std::string::npos; at = comma + 2) {
        const std::string word = palette.substr(at, comma - at);
        fields.emplace_back(word, namedColour(word).value());
    }
    EXPECT_GE(fields.size(), 16u);
    for (const char* name : {"lobby_bg", "rocketRoom_door_open", "pic_entence", "slide_empty", "bio_off", "noteBook_icon",
                             "testRoomC_bg", "lamp", "poster", "door_open"})
        fields.emplace_back(name, colourForName(name));
    eachRow(fields, [](const auto& field) {
        EXPECT_GE(contrastRatio(inkOn(field.second), field.second), 4.0) << field.first;
    });
}

// A text, a label or an area's name that cannot be read against what lies behind it fails the build,
// naming the entry and the pair; one that can, builds.
TEST(ReadableWords, ALowContrastPairFailsTheBuild) {
    struct Case {
        const char* name;
        const char* entry;
        const char* problem; // "" when it builds
    };
    const Case cases[] = {
        {"red on red", R"({"path": "graphics/X/fuse_tag.png", "size": [120, 40], "fill": "red", "label": false,
            "lines": [{"text": "fuse", "colour": "red"}]})", "\"fuse\" in red (220, 30, 30) on the picture's field red"},
        {"grey on purple", R"({"path": "graphics/X/dial_face.png", "size": [120, 40], "fill": "purple", "label": false,
            "lines": [{"text": "seven", "colour": "grey"}]})", "\"seven\" in grey (128, 128, 128) on the picture's field purple"},
        {"red on a red box, on white", R"({"path": "graphics/X/note.png", "size": [120, 60], "fill": "white", "label": false,
            "lines": [{"box": [10, 10, 110, 50], "colour": "red"}, {"text": "stop", "centre": [60, 30], "colour": "red"}]})",
         "on a box red"},
        {"red on a white box, on red", R"({"path": "graphics/X/note.png", "size": [120, 60], "fill": "red", "label": false,
            "lines": [{"box": [10, 10, 110, 50], "colour": "white"}, {"text": "stop", "centre": [60, 30], "colour": "red"}]})", ""},
        {"its own ink on a dark box, on white", R"({"path": "graphics/X/note.png", "size": [120, 60], "fill": "white", "label": false,
            "lines": [{"box": [10, 10, 110, 50], "colour": "deepblue"}, {"text": "exit", "centre": [60, 30]}]})", ""},
        {"half on a white box, half on red", R"({"path": "graphics/X/note.png", "size": [120, 60], "fill": "red", "label": false,
            "lines": [{"box": [60, 0, 120, 60], "colour": "white"}, {"text": "a long word", "centre": [60, 30], "colour": "red"}]})",
         "on the picture's field red"},
        {"yellow on a wide grey band", R"({"path": "graphics/X/dial.png", "size": [200, 200], "fill": "black", "label": false,
            "lines": [{"ring": 50, "width": 60, "colour": "grey"}, {"text": "up", "centre": [100, 50], "colour": "yellow"}]})",
         "on a ring grey"},
        {"yellow beside a thin grey ring", R"({"path": "graphics/X/dial.png", "size": [200, 200], "fill": "black", "label": false,
            "lines": [{"ring": 50, "width": 2, "colour": "grey"}, {"text": "up", "centre": [100, 50], "colour": "yellow"}]})", ""},
        {"a faint number", R"({"path": "graphics/X/grid.png", "size": [80, 80], "fill": "grey", "label": false,
            "lines": [{"text": "17", "size": 26, "faint": true}]})", "(the text drawn faint over it)"},
        {"a label on a mid green", R"({"path": "graphics/X/leaf.png", "size": [120, 60], "fill": "green"})", ""},
        {"an area in green", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"area": [300, 200, 420, 260], "name": "moss", "colour": "green"}]})", ""},
        {"yellow letters on an overlay's rim", R"({"path": "graphics/X/page.png", "size": [200, 80], "overlay": true,
            "label": false, "lines": [{"text": "gold", "colour": "yellow"}]})", ""},
    };
    eachRow(cases, [](const Case& c) {
        SCOPED_TRACE(c.name);
        const std::string problems = problemsWithAnswers(std::string(R"({"pictures": [)") + c.entry + "]}");
        expectProblems(problems, c.problem, "screen.json: picture \"graphics/X/");
        if (*c.problem) {
            EXPECT_NE(problems.find("cannot be read"), std::string::npos) << problems;
        }
    });
}

// Where the generator picks a text's ink, it picks it for what lies under the text: light letters
// on a dark box over a light field.
TEST(ReadableWords, ATextsOwnInkStandsOutOnTheBoxUnderIt) {
    auto pictures = generateWithAnswers(R"({"pictures": [{"path": "graphics/X/sign.png", "size": [120, 60], "fill": "white",
        "label": false, "lines": [{"box": [10, 10, 110, 50], "colour": "deepblue"}, {"text": "exit", "centre": [60, 30], "size": 20}]}]})");
    const Picture& sign = pictures["sign"];
    ASSERT_EQ(sign.width, 120);
    int light = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 30; x < 90; ++x) light += sign.at(x, y).r > 200 && sign.at(x, y).b > 200;
    EXPECT_GT(light, 30) << "no light letters on the dark box";
}
