#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/EachRow.h"
#include "support/LogCapture.h"
#include "app/DataFolder.h"
#include "services/save/DataFolderLock.h"
#include "services/save/SaveDatabase.h"
#include "services/save/SaveValue.h"

using namespace vantrel;
using vantrel::testing::eachRow;
using vantrel::testing::LogCapture;
namespace fs = std::filesystem;

TEST(DataFolder, OptionThenVariableThenTheXdgDataFolder) {
    using Env = DataFolder::Environment;
    struct Case {
        std::string option;
        Env env;
        std::string folder;
    } cases[] = {
        {"/saves", {"/env", "/xdg", "/home/u"}, "/saves"},
        {"", {"/env", "/xdg", "/home/u"}, "/env"},
        {"", {"", "/xdg", "/home/u"}, "/xdg/vantrel"},
        {"", {std::nullopt, "/xdg", "/home/u"}, "/xdg/vantrel"},
        // An empty or relative XDG_DATA_HOME is no data home.
        {"", {std::nullopt, "", "/home/u"}, "/home/u/.local/share/vantrel"},
        {"", {std::nullopt, "rel/data", "/home/u"}, "/home/u/.local/share/vantrel"},
        {"", {std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/vantrel"},
        {"", {std::nullopt, std::nullopt, std::nullopt}, ""},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(DataFolder::chosen(c.option, c.env), c.folder) << c.folder << ": the folder to lock";
        EXPECT_EQ(DataFolder::locate(c.option, c.env).folder, c.folder) << c.folder;
    }
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Save] no user data folder: neither XDG_DATA_HOME nor HOME is set"});
    EXPECT_EQ(DataFolder::previous({std::nullopt, "/xdg", "/home/u"}), "/xdg/Vantrel/Vantrel");
    EXPECT_EQ(DataFolder::previous({std::nullopt, std::nullopt, "/home/u"}), "/home/u/.local/share/Vantrel/Vantrel");
    // The earlier versions' place has the same data home: never one in the current folder.
    EXPECT_EQ(DataFolder::previous({std::nullopt, "", "/home/u"}), "/home/u/.local/share/Vantrel/Vantrel");
    EXPECT_EQ(DataFolder::previous({std::nullopt, "rel/data", "/home/u"}), "/home/u/.local/share/Vantrel/Vantrel");
    EXPECT_EQ(DataFolder::previous({std::nullopt, "rel/data", std::nullopt}), "");
}

// A saved game at the old place moves over once, with its journal, and the move is logged; a saved
// game already at the new place is never replaced.
TEST(DataFolder, ASavedGameAtTheOldPlaceMovesOnce) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-folder-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const DataFolder::Environment env{std::nullopt, (home / "data").string(), home.string()};
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const std::string file = SaveDatabase::FILE_NAME;
    fs::create_directories(old);
    std::ofstream(old / file) << "old game";
    std::ofstream(old / (file + "-journal")) << "old journal";

    LogCapture log;
    EXPECT_EQ(DataFolder::locate("", env).folder, now.string());
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Save] moved the saved game from " + (old / file).string() + " to " +
                                                  (now / file).string()});
    std::ifstream moved(now / file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), "old game");
    EXPECT_TRUE(fs::exists(now / (file + "-journal")));
    EXPECT_FALSE(fs::exists(home / "data/Vantrel")) << "the emptied old folders go";

    // Once moved, nothing more happens; a game left at the old place later does not replace it.
    log.lines.clear();
    fs::create_directories(old);
    std::ofstream(old / file) << "another";
    EXPECT_EQ(DataFolder::locate("", env).folder, now.string());
    EXPECT_TRUE(log.lines.empty());
    std::ifstream kept(now / file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old game");
    EXPECT_TRUE(fs::exists(old / file));

    // The option and the variable leave both places alone.
    fs::remove_all(now);
    EXPECT_EQ(DataFolder::locate((home / "mine").string(), env).folder, (home / "mine").string());
    EXPECT_EQ(DataFolder::locate("", {(home / "env").string(), env.xdgDataHome, env.home}).folder, (home / "env").string());
    EXPECT_TRUE(fs::exists(old / file));
    fs::remove_all(home);
}

// When the new folder cannot be made, the saved game is used where it is, and that is logged; the
// older folder's lock, taken for the move, is held for the run (no other copy may play there
// meanwhile).
TEST(DataFolder, ASavedGameThatCannotMoveIsUsedWhereItIs) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-stuck-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const fs::path old = home / "data/Vantrel/Vantrel";
    fs::create_directories(old);
    std::ofstream(old / SaveDatabase::FILE_NAME) << "old game";
    std::ofstream(home / "data/vantrel") << "a file where the folder would go";
    LogCapture log;
    {
        const DataFolder::Location location = DataFolder::locate("", {std::nullopt, (home / "data").string(), home.string()});
        EXPECT_EQ(location.folder, old.string());
        ASSERT_NE(location.previousLock, nullptr);
        EXPECT_EQ(location.previousLock->state(), DataFolderLock::State::Held);
        EXPECT_TRUE(DataFolderLock::heldFor(old.string()));
        EXPECT_EQ(DataFolderLock(old.string()).state(), DataFolderLock::State::InUse);
    }
    EXPECT_FALSE(DataFolderLock::heldFor(old.string())) << "let go with the location";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not be moved to " + (home / "data/vantrel").string()), std::string::npos)
        << log.lines[0];
    EXPECT_TRUE(fs::exists(old / SaveDatabase::FILE_NAME));
    fs::remove_all(home);
}

// A copy of the game playing at the old place (an earlier version, or one given that folder by
// --data-dir) holds that folder's lock: its saved game is left where it is, nothing of either place
// changes, nothing is logged, and the location says the older folder is in use. Once that copy has
// ended, the next start moves it.
TEST(DataFolder, ASavedGameAtTheOldPlaceInUseIsLeftThere) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-in-use-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const DataFolder::Environment env{std::nullopt, (home / "data").string(), home.string()};
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const std::string file = SaveDatabase::FILE_NAME;
    fs::create_directories(old);
    std::ofstream(old / file) << "old game";
    std::ofstream(old / (file + "-wal")) << "its last commits";
    auto entries = [](const fs::path& folder) {
        std::vector<std::string> names;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        const DataFolderLock playing(old.string());
        ASSERT_EQ(playing.state(), DataFolderLock::State::Held);
        const auto before = entries(old);
        LogCapture log;
        const DataFolder::Location location = DataFolder::locate("", env);
        EXPECT_EQ(location.folder, "");
        EXPECT_EQ(location.previousInUse, old.string());
        EXPECT_EQ(location.previousLock, nullptr);
        EXPECT_EQ(entries(old), before);
        EXPECT_TRUE(entries(now).empty()) << ::testing::PrintToString(entries(now));
        EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
    }
    const DataFolder::Location later = DataFolder::locate("", env);
    EXPECT_EQ(later.folder, now.string());
    EXPECT_EQ(later.previousInUse, "");
    EXPECT_TRUE(fs::exists(now / file));
    EXPECT_TRUE(fs::exists(now / (file + "-wal")));
    EXPECT_FALSE(fs::exists(home / "data/Vantrel")) << "the emptied old folders go, the lock file with them";
    fs::remove_all(home);
}

// A saved game at the old place that is a symbolic link is not followed: it stays where it is, the
// terminal says so, and the new folder is used (the save code opens no file that is a link). The old
// folder itself may be a link: the game in it moves as any other.
TEST(DataFolder, ASavedGameThatIsALinkStaysAtTheOldPlace) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-link-" + std::to_string(::getpid()));
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel", elsewhere = home / "elsewhere";
    const std::string file = SaveDatabase::FILE_NAME;
    struct Case {
        std::string name;
        bool fileIsALink; // else the old folder is a link to a folder holding the game
    };
    const Case cases[] = {{"the saved game is a link", true}, {"the old folder is a link", false}};
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home);
        fs::create_directories(elsewhere);
        std::ofstream(elsewhere / file) << "linked game";
        if (c.fileIsALink) {
            fs::create_directories(old);
            fs::create_symlink(elsewhere / file, old / file);
        } else {
            fs::create_directories(old.parent_path());
            fs::create_directory_symlink(elsewhere, old);
        }
        LogCapture log;
        EXPECT_EQ(DataFolder::locate("", {std::nullopt, (home / "data").string(), home.string()}).folder, now.string());
        if (c.fileIsALink) {
            const std::string line = "[Save] the saved game at " + (old / file).string() +
                                     " is a symbolic link, which is not followed; it is left where it is";
            EXPECT_EQ(log.lines, std::vector<std::string>{line});
            EXPECT_TRUE(fs::is_symlink(old / file));
            EXPECT_FALSE(fs::exists(fs::symlink_status(now / file)));
            EXPECT_TRUE(fs::exists(elsewhere / file));
        } else {
            EXPECT_EQ(log.lines, std::vector<std::string>{"[Save] moved the saved game from " + (old / file).string() +
                                                          " to " + (now / file).string()});
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(now / file)));
            EXPECT_FALSE(fs::exists(elsewhere / file));
        }
    });
    fs::remove_all(home);
}

// An older saved game whose last commits are still only in its journal (a run that ended without
// folding them into the file) loses none of them when its move is cut short after any step: the
// next start finishes the move and plays them.
TEST(DataFolder, AMoveCutShortLosesNoCommit) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-cut-" + std::to_string(::getpid()));
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const DataFolder::Environment env{std::nullopt, (home / "data").string(), home.string()};
    const std::string file = SaveDatabase::FILE_NAME;
    auto runs = [](const std::function<void()>& body) {
        const pid_t child = fork();
        if (child == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // The move puts three files in place: the journal, its index and the file.
    eachRow(std::vector<int>{1, 2, 3}, [&](int steps) {
        SCOPED_TRACE("cut after " + std::to_string(steps) + " of the move's steps");
        fs::remove_all(home);
        fs::create_directories(old);
        ASSERT_TRUE(runs([&] {
            SaveDatabase db(old.string());
            SaveValue game = SaveValue::map();
            game.set("Last", "the first commit");
            db.write("VantrelLabs_Save", game);
            game.set("Last", "the last commit");
            db.write("VantrelLabs_Save", game);
            _exit(0); // ended without closing: the commits stay in the journal
        }));
        ASSERT_TRUE(fs::exists(old / (file + "-wal")));
        ASSERT_TRUE(runs([&] {
            int moved = 0;
            SaveDatabase::seams().afterMove = [&](const std::string&) {
                if (++moved == steps) _exit(0);
            };
            DataFolder::locate("", env);
        }));
        EXPECT_EQ(DataFolder::locate("", env).folder, now.string());
        EXPECT_FALSE(fs::exists(old / file));
        EXPECT_FALSE(fs::exists(old / (file + "-wal")));
        SaveDatabase next(now.string());
        EXPECT_EQ(next.stored("VantrelLabs_Save").get("Last"), "the last commit");
    });
    fs::remove_all(home);
}

// A move that fails once the older saved game's journal has moved, and whose put-back finds the
// journal's old name taken meanwhile, leaves the journal at the new place and the file at the old
// one: the saved game is used at neither (opened without its journal, it would lose the commits in
// it), the terminal says so, and the run is not saved. Nothing of either place is replaced.
TEST(DataFolder, AMoveSplitByAFailedPutBackUsesNeitherPlace) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-split-" + std::to_string(::getpid()));
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const std::string file = SaveDatabase::FILE_NAME;
    fs::remove_all(home);
    fs::create_directories(old);
    std::ofstream(old / file) << "old game";
    std::ofstream(old / (file + "-wal")) << "its last commits";
    struct Cleared {
        ~Cleared() { SaveDatabase::seams() = {}; }
    } cleared;
    // The file's new name is taken once the journal has moved; the journal's old name before it
    // goes back.
    SaveDatabase::seams().afterMove = [&](const std::string& moved) {
        if (moved == (now / (file + "-wal")).string()) std::ofstream(now / file) << "another game";
    };
    SaveDatabase::seams().beforePutBack = [&](const std::string& back) { std::ofstream(back) << "a new journal"; };
    LogCapture log;
    EXPECT_EQ(DataFolder::locate("", {std::nullopt, (home / "data").string(), home.string()}).folder, "");
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.lines[0], "[Save] the saved game in " + old.string() + " could not be moved to " + now.string() +
                                " (cannot move " + (old / file).string() +
                                ": File exists; what had moved could not all be put back, and stays at " +
                                (now / (file + "-wal")).string() +
                                " (File exists)), so it is used at neither place and this run is not saved");
    auto bytes = [](const fs::path& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes(old / file), "old game");
    EXPECT_EQ(bytes(old / (file + "-wal")), "a new journal");
    EXPECT_EQ(bytes(now / (file + "-wal")), "its last commits");
    EXPECT_EQ(bytes(now / file), "another game");
    fs::remove_all(home);
}
