#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

#include "ScreenWords.h"
#include "SharedMedia.h"
#include "TestSupport.h"
#include "support/EachRow.h"

using namespace vantrel::mediagen;
using namespace vantrel::mediagen::testing;
using vantrel::testing::eachRow;
namespace fs = std::filesystem;

// No file name and no code name stands on a stand-in: a label, a text line, a text or an area's name
// that holds a file name or an identifier fails the build, naming its entry, and so does a label
// made from a name that is not made of English words, a page's key, or a screen's corner name that
// is a room's class name in words. Plain words, the names of things and the answers' values pass.
namespace {

// The problems a manifest gives with the repository's answers and the rooms' class names.
std::string problemsWithRooms(const std::string& json) {
    GeneratorOptions options;
    // This is the repository's real header, so a room named in the cases below, such as
    // GeneticsRoomElectron, has to stay listed there.
    options.roomNames = fs::path(MEDIAGEN_SOURCE_ROOT) / "src/rooms/kit/RoomNames.h";
    try {
        MemorySink sink;
        // Parsing and generating share the try, so a ManifestError from either step ends up in the
        // returned text. An exception of another kind passes through to the test.
        generateMedia(parse(json), repoAnswers(), options, sink);
    } catch (const ManifestError& e) {
        // The problems come back as one string, so a caller can search for the one it expects even
        // when an entry gives several.
        return joined(e.problems());
    }
    // Empty text means the manifest built, which matches the empty `problem` of a case.
    return {};
}

} // namespace

TEST(CodeNames, FileNamesAndCodeNamesOnScreenFailTheBuild) {
    struct Case {
        const char* name;
        const char* entry;   // a picture, or an atlas when it starts with "atlas:"
        const char* problem; // "" when it builds
    };
    // Some rows differ from another in one point, to show where a rule stops. "hello_my_name"
    // fails while its label comes from its key and builds once its title is empty; the electron
    // room fails under its folder's name and builds with a screen name of its own. In the
    // "sparks_" row the frames add a number to the name, so the word refused is "00".
    const Case cases[] = {
        {"a file name in a text", R"({"path": "graphics/X/grid_bg.jpg", "background": true, "label": false,
            "lines": [{"text": "containmentUlam_bg.jpg", "centre": [600, 260], "size": 11}]})",
         "the text \"containmentUlam_bg.jpg\" shows \"containmentUlam_bg.jpg\", a file name"},
        {"a file name in a text line", R"({"path": "graphics/X/note.png", "size": [300, 80], "text": ["see notes.pex"]})",
         "\"notes.pex\", a file name"},
        {"an identifier in a title", R"({"path": "graphics/X/door.png", "size": [200, 80], "title": "door_frame"})",
         "\"door_frame\", an identifier (words joined by '_')"},
        {"an identifier in an area's name", R"({"path": "graphics/X/hall_bg.jpg", "background": true,
            "lines": [{"area": [300, 200, 420, 260], "name": "goBack"}]})", "\"goBack\", an identifier (a capital inside a word)"},
        {"a room's class name in a text", R"({"path": "graphics/X/note.png", "size": [300, 80], "text": ["to GeneticsRoomElectron"]})",
         "\"GeneticsRoomElectron\", a room's class name"},
        {"a version tag", R"({"path": "graphics/X/note.png", "size": [300, 80], "text": ["plate v003a001"]})",
         "\"v003a001\", a version tag"},
        {"a corner name made from a misspelt folder", R"({"path": "graphics/InGame/HallAsteriod/hallAsteriod_bg.jpg", "background": true})",
         "the screen's corner name \"hall asteriod\" is made from the name \"HallAsteriod\", and \"asteriod\" is not an English word"},
        {"a corner name that is a room's class name", R"({"path": "graphics/InGame/GeneticsRoomElectron/geneticsRoomElectron_bg.jpg",
            "background": true})", "the screen's corner name \"genetics room electron\" is the room GeneticsRoomElectron's class name in words"},
        {"the same room named as the code names it", R"({"path": "graphics/InGame/Elsewhere/elsewhere_bg.jpg", "background": true,
            "screen": "GeneticsRoomElectron"})", "\"GeneticsRoomElectron\", a room's class name"},
        {"a dialogue page's key", R"(atlas:{"name": "hello_my_name", "size": [520, 240], "overlay": true,
            "text": ["VEREZ:", "Hello. My name is VEREZ."]})",
         "the label's first line \"hello my name\" is the picture's key \"hello_my_name\", cut from its own text"},
        {"a key that is not English", R"(atlas:{"name": "theres_a_door", "size": [440, 165], "overlay": true,
            "text": ["ME:", "There's a locked lab door"]})", "\"theres\" is not an English word"},
        {"a name that is not English", R"(atlas:{"name": "inven_fuseRed_sm", "size": [64, 64]})",
         "\"inven\" is not an English word"},
        {"a frame's number", R"(atlas:{"name": "sparks_", "size": [60, 40], "frames": 2})", "\"00\" is not an English word"},
        {"the screen named in a player's words", R"({"path": "graphics/InGame/GeneticsRoomElectron/geneticsRoomElectron_bg.jpg",
            "background": true, "screen": "electron microscope"})", ""},
        {"a room of one plain word", R"({"path": "graphics/InGame/Lobby/lobby_bg.jpg", "background": true})", ""},
        {"a dialogue page with its text alone", R"(atlas:{"name": "hello_my_name", "title": "", "size": [520, 240], "overlay": true,
            "text": ["VEREZ:", "Hello. My name is VEREZ."]})", ""},
        {"a name in plain words", R"(atlas:{"name": "door_open", "size": [120, 80]})", ""},
        {"names of things and sizes", R"({"path": "graphics/X/credits.png", "size": [500, 200], "title": "",
            "text": ["SDL2, OpenGL ES 2, FreeType", "a 3x3 grid, 2-dimensional"]})", ""},
        {"an answer quoted from the header", R"({"path": "graphics/X/note.png", "size": [300, 80], "text": ["code: {'stb_image'}"]})", ""},
    };
    eachRow(cases, [](const Case& c) {
        SCOPED_TRACE(c.name);
        const std::string_view entry(c.entry);
        // The prefix is this test's own mark, not JSON. It picks both the wrapper around the entry
        // and the location expected in the message.
        const bool atlas = entry.rfind("atlas:", 0) == 0;
        // substr(6) drops the six characters of "atlas:", leaving the sub-texture's object to
        // stand inside one atlas. A picture's entry is used as it is.
        const std::string json = atlas ? R"({"atlases": [{"path": "graphics/X/X_Sprite_01.png", "textures": [)" +
                                             std::string(entry.substr(6)) + "]}]}"
                                       : R"({"pictures": [)" + std::string(entry) + "]}";
        const std::string problems = problemsWithRooms(json);
        // An empty fragment is found in any string, so without this branch a row that should build
        // would pass the search below whatever was reported.
        if (std::string_view(c.problem).empty()) {
            EXPECT_EQ(problems, "");
            return;
        }
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
        // The message must also say where the entry is: a sub-texture by the path of its atlas,
        // which the wrapper above sets, and a picture by a path under graphics/.
        EXPECT_NE(problems.find(atlas ? "screen.json: atlas \"graphics/X/X_Sprite_01.png\", sub-texture" : "screen.json: picture \"graphics/"),
                  std::string::npos) << problems;
    });
}

// The rooms' class names come from the header that lists them; a word list or a header that cannot
// be read stops the generator, saying what is missing and where it comes from.
TEST(CodeNames, TheWordListAndTheRoomNamesAreReadOrTheGeneratorSaysWhy) {
    // One name of several words and one of a single word are looked up, which leaves the rest of
    // the list free to change.
    const std::vector<std::string> rooms = readRoomClassNames(fs::path(MEDIAGEN_SOURCE_ROOT) / "src/rooms/kit/RoomNames.h");
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), "GeneticsRoomElectron"), rooms.end());
    EXPECT_NE(std::find(rooms.begin(), rooms.end(), "Lobby"), rooms.end());

    // The process id keeps test programs running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("mediagen_words_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the empty file exists before
    // the rows run.
    std::ofstream(dir / "empty.txt") << "";
    struct Case {
        const char* name;
        fs::path wordList, roomNames;
        const char* says;
    };
    // "words" and "RoomNames.h" are not created in the directory, so those paths lead nowhere. The
    // last row names the system's word list, which must be installed for the run to fail on the
    // room names instead.
    const Case cases[] = {
        {"no word list", dir / "words", {}, "install Debian's wamerican"},
        {"an empty word list", dir / "empty.txt", {}, "install Debian's wamerican"},
        {"no room names", "/usr/share/dict/words", dir / "RoomNames.h", "cannot read the rooms' class names"},
    };
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        GeneratorOptions options;
        options.wordList = c.wordList;
        options.roomNames = c.roomNames;
        MemorySink sink;
        try {
            // The entry holds no reference to an answer, so empty constants are enough and the
            // options are what the row tests.
            generateMedia(parse(R"({"pictures": [{"path": "graphics/X/lamp.png", "size": [40, 40]}]})"), Constants(), options, sink);
            // Without this line a run that throws nothing would skip the check of the message.
            ADD_FAILURE() << "the generator ran";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        // Standing after the try, this holds for every row: the generator has to stop before it
        // hands over its first file.
        EXPECT_TRUE(sink.files.empty());
    });
    // The rows use paths inside this directory, so it is removed after they have run.
    fs::remove_all(dir);
}
