#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <string>
#include <vector>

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

namespace {

// Runs the body in a child process, which ends as the body ends it (a start killed there); true when
// it ended with status 0.
bool runs(const std::function<void()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr const char* GAME = "VantrelLabs_Save";

// A saved game in the folder whose last commits are only in its journal, beside it: the run that
// made it ended without closing the file (killed), so its journal and the journal's index stay.
void writeGameLeftInItsJournal(const fs::path& folder) {
    ASSERT_TRUE(runs([&] {
        SaveDatabase db(folder.string());
        SaveValue game = SaveValue::map();
        game.set("Last", "the first commit");
        db.write(GAME, game);
        game.set("Last", "the last commit");
        db.write(GAME, game);
        _exit(0);
    }));
    ASSERT_TRUE(fs::exists(folder / (std::string(SaveDatabase::FILE_NAME) + "-wal")));
}

// The game's "Last" as a start finds it in the folder ("" for a new game); with `writes`, then saved
// as that.
std::string playIn(const std::string& folder, const std::string& writes = {}) {
    SaveDatabase db(folder);
    SaveValue game = db.stored(GAME);
    const std::string read = game.get("Last").asString().value_or("");
    if (!writes.empty()) {
        game.set("Last", writes);
        db.write(GAME, game);
    }
    return read;
}

// Everything under a folder: each entry's path, and the bytes of each file.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::ifstream in(it->path(), std::ios::binary);
        files[it->path().string()] = fs::is_regular_file(it->symlink_status())
                                         ? std::string(std::istreambuf_iterator<char>(in), {})
                                         : "(not a file)";
    }
    return files;
}

struct SeamsCleared {
    ~SeamsCleared() {
        SaveDatabase::seams() = {};
        DataFolder::seams() = {};
    }
};

} // namespace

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

// A saved game at the old place moves over once, with the commits its journal holds (folded into
// the file, which moves alone), and the move is logged; a saved game already at the new place is
// never replaced.
TEST(DataFolder, ASavedGameAtTheOldPlaceMovesOnce) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-folder-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const DataFolder::Environment env{std::nullopt, (home / "data").string(), home.string()};
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const std::string file = SaveDatabase::FILE_NAME;
    fs::create_directories(old);
    writeGameLeftInItsJournal(old);

    LogCapture log;
    EXPECT_EQ(DataFolder::locate("", env).folder, now.string());
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Save] moved the saved game from " + (old / file).string() + " to " +
                                                  (now / file).string()});
    EXPECT_TRUE(SaveDatabase::companionsOf((now / file).string()).empty()) << "folded into the file";
    EXPECT_EQ(playIn(now.string()), "the last commit");
    EXPECT_FALSE(fs::exists(home / "data/Vantrel")) << "the emptied old folders go";

    // Once moved, nothing more happens; a game left at the old place later does not replace it.
    log.lines.clear();
    fs::create_directories(old);
    std::ofstream(old / file) << "another";
    EXPECT_EQ(DataFolder::locate("", env).folder, now.string());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(playIn(now.string()), "the last commit");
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
    writeGameLeftInItsJournal(old);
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
    EXPECT_EQ(playIn(now.string()), "the last commit");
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

// The move cut short after each of its steps (a start killed there), against what starts next: a
// default start; a start on the older folder (by --data-dir) that saves, then two default starts; an
// earlier version of the game playing on the older folder (it knows no lock nor move), then two
// default starts; a start on the new folder by name. Nothing saved is ever lost: every start that
// plays finds the newest state the player saved (a start on a folder it names finds a new game there
// where the file is not), or it is refused and changes nothing. Once the saved game has moved, the
// next default start removes what the move left of the older folders. The moves an earlier version
// of the game cut short (it moved the journal first, then its index, then the file) are rows too:
// whether their journal still belongs to the file cannot be told, so the starts are refused.
TEST(DataFolder, AMoveCutShortAfterAnyStepLosesNothing) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-cut-" + std::to_string(::getpid()));
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const DataFolder::Environment env{std::nullopt, (home / "data").string(), home.string()};
    const std::string file = SaveDatabase::FILE_NAME;
    const auto fresh = [&] {
        fs::remove_all(home);
        fs::create_directories(old);
        writeGameLeftInItsJournal(old);
    };
    SeamsCleared cleared;
    // The move's steps, as a start takes them.
    std::vector<std::string> steps;
    fresh();
    {
        LogCapture log;
        DataFolder::seams().afterStep = [&](const std::string& step) { steps.push_back(step); };
        SaveDatabase::seams().afterMove = [&](const std::string& moved) { steps.push_back("moved " + moved); };
        DataFolder::locate("", env);
        DataFolder::seams() = {};
        SaveDatabase::seams() = {};
    }
    ASSERT_GE(steps.size(), 2u) << ::testing::PrintToString(steps);
    struct Cut {
        std::string name;
        std::function<void()> cut;
        bool earlierVersion = false; // a move of an earlier version's, cut short
    };
    std::vector<Cut> cuts;
    for (size_t step = 0; step < steps.size(); ++step) {
        std::string shown = steps[step];
        for (size_t at; (at = shown.find(home.string() + "/")) != std::string::npos;)
            shown.erase(at, home.string().size() + 1);
        cuts.push_back({"a start ended once it had " + shown, [&, step] {
                            ASSERT_TRUE(runs([&] {
                                size_t taken = 0;
                                const auto count = [&](const std::string&) {
                                    if (taken++ == step) _exit(0);
                                };
                                DataFolder::seams().afterStep = count;
                                SaveDatabase::seams().afterMove = count;
                                DataFolder::locate("", env);
                                _exit(1); // not cut
                            }));
                        }});
    }
    for (const std::vector<std::string>& moved : {std::vector<std::string>{"-wal"}, {"-wal", "-shm"}})
        cuts.push_back({"an earlier version's move ended once it had moved " + ::testing::PrintToString(moved),
                        [&, moved] {
                            fs::create_directories(now);
                            for (const std::string& suffix : moved) fs::rename(old / (file + suffix), now / (file + suffix));
                        },
                        true});

    // What a start comes to: refused, or played on what it read.
    struct Start {
        std::string name;
        std::string folder; // named by --data-dir; "" for a default start
        bool earlierVersion = false;
    };
    const Start byDefault{"a default start", ""}, onTheOlder{"a start on the older folder", old.string()},
        byAnEarlierVersion{"an earlier version on the older folder", old.string(), true},
        onTheNew{"a start on the new folder", now.string()};
    const std::vector<std::vector<Start>> nexts = {{byDefault},
                                                   {onTheOlder, byDefault, byDefault},
                                                   {byAnEarlierVersion, byDefault, byDefault},
                                                   {onTheNew}};
    eachRow(cuts, [&](const Cut& cut) {
        eachRow(nexts, [&](const std::vector<Start>& next) {
            SCOPED_TRACE(cut.name + ", then " + next.front().name);
            fresh();
            cut.cut();
            // The newest state saved; each start that plays saves a state of its own.
            std::string newest = "the last commit";
            LogCapture log;
            for (size_t i = 0; i < next.size(); ++i) {
                const Start& start = next[i];
                SCOPED_TRACE("start " + std::to_string(i + 1) + ", " + start.name);
                const std::string saves = "saved by start " + std::to_string(i + 1);
                if (start.earlierVersion) {
                    // What it reads is its own doing; what it saves on the saved game is the newest
                    // state (where the file is no longer, it plays a new game of its own).
                    const bool there = fs::exists(fs::path(start.folder) / file);
                    playIn(start.folder, saves);
                    if (there) newest = saves;
                    continue;
                }
                const auto before = filesUnder(home);
                const DataFolder::Location location = DataFolder::locate(start.folder, env);
                if (location.folder.empty()) {
                    EXPECT_TRUE(location.cutShort || !location.previousInUse.empty()) << "neither played nor refused";
                    EXPECT_TRUE(cut.earlierVersion) << "refused";
                    EXPECT_EQ(filesUnder(home), before) << "a refused start changed something";
                    continue;
                }
                const std::string read = playIn(location.folder, saves);
                // A named folder is used as it is: one without the saved game (not yet or no longer
                // moved there) holds a new game.
                const bool without = !start.folder.empty() && !before.contains((fs::path(start.folder) / file).string());
                if (read.empty() && without) continue;
                EXPECT_EQ(read, newest) << "played in " << location.folder;
                newest = saves;
            }
            if (next.size() == 1 && next.front().folder.empty() && !cut.earlierVersion) {
                EXPECT_FALSE(fs::exists(home / "data/Vantrel")) << "what the move left of the older folders stays";
            }
        });
    });
    fs::remove_all(home);
}

// A move whose new name is taken meanwhile (by another program: a copy of the game holds the new
// folder's lock) replaces nothing: the older saved game is used where it is, with what it holds, and
// the terminal says why; the older folder's lock is held for the run.
TEST(DataFolder, AMoveToANameTakenMeanwhileReplacesNothing) {
    const fs::path home = fs::path(::testing::TempDir()) / ("vantrel-data-taken-" + std::to_string(::getpid()));
    const fs::path old = home / "data/Vantrel/Vantrel", now = home / "data/vantrel";
    const std::string file = SaveDatabase::FILE_NAME;
    struct Row {
        std::string name, taken, why;
    };
    const Row rows[] = {{"the file's name", file, ": File exists"},
                        {"its journal's name", file + "-wal", ": " + (now / (file + "-wal")).string() + " is there"}};
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        fs::remove_all(home);
        fs::create_directories(old);
        writeGameLeftInItsJournal(old);
        SeamsCleared cleared;
        DataFolder::seams().afterStep = [&](const std::string& step) {
            if (step.starts_with("folded")) std::ofstream(now / row.taken) << "theirs";
        };
        LogCapture log;
        {
            const DataFolder::Location location =
                DataFolder::locate("", {std::nullopt, (home / "data").string(), home.string()});
            EXPECT_EQ(location.folder, old.string());
            ASSERT_NE(location.previousLock, nullptr);
            EXPECT_EQ(location.previousLock->state(), DataFolderLock::State::Held);
        }
        EXPECT_EQ(log.lines, std::vector<std::string>{"[Save] the saved game in " + old.string() +
                                                      " could not be moved to " + now.string() + " (cannot move " +
                                                      (old / file).string() + row.why + "); it is used where it is"});
        std::ifstream theirs(now / row.taken);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(theirs), {}), "theirs");
        EXPECT_EQ(playIn(old.string()), "the last commit");
    });
    fs::remove_all(home);
}
