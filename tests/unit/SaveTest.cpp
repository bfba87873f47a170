#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/EachRow.h"
#include "support/EndedProcess.h"
#include "support/LogCapture.h"
#include "services/save/DataFolderLock.h"
#include "services/save/FilePlacement.h"
#include "services/save/Save.h"
#include "services/save/LocalStore.h"
#include "services/save/SaveDatabase.h"
#include "services/save/SaveJson.h"
#include "platform/Log.h"
#include "platform/FileSizeSignal.h"

using vantrel::testing::eachRow;
using vantrel::testing::anEndedProcess;
using vantrel::testing::LogCapture;

using namespace vantrel;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempFolder {
    std::string path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-save-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file() const { return (fs::path(path) / SaveDatabase::FILE_NAME).string(); }
    // The files moved aside or copied next to the database: those whose names go on with the
    // suffix (SaveDatabase::UNREADABLE_SUFFIX or DAMAGED_SUFFIX), or with either.
    std::vector<std::string> asideFiles(const std::string& suffix = ".") const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(path))
            if (e.path().filename().string().rfind(SaveDatabase::FILE_NAME + suffix, 0) == 0)
                out.push_back(e.path().string());
        return out;
    }
};

// What is on disk for a store right now, read through a connection of its own.
SaveValue onDisk(const TempFolder& folder, const char* store) {
    SaveDatabase db(folder.path);
    return db.stored(store);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A declared game with a room record, a music volume of 0.9 and hints on, every store on disk.
void writeSavedGame(const TempFolder& folder) {
    Save save(folder.path);
    save.DeclareSavedGame();
    save.SaveRoomData("Exterior", SaveValue::map());
    save.SaveMusicVol(0.9);
    save.SaveHintsToggle(true);
}

void runSql(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The saved game of writeSavedGame changed by the SQL; the bytes of the file then.
std::string spoiltSavedGame(const TempFolder& folder, const char* sql) {
    writeSavedGame(folder);
    runSql(folder.file(), sql);
    return readFile(folder.file());
}

// The text of a store's row in the file, and a new text for it, bytes as given (UTF-8 or not).
std::string rowText(const std::string& file, const char* store) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM stores WHERE name = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, store, -1, SQLITE_STATIC);
    std::string text;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        text.assign(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), size_t(sqlite3_column_bytes(stmt, 0)));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

void setRowText(const std::string& file, const char* store, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "UPDATE stores SET value = ?2 WHERE name = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, store, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, text.data(), int(text.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// The saved game's "DeclareSave" set to the JSON text given.
void declareAs(const std::string& file, const std::string& json) {
    std::string text = rowText(file, Save::GAME_STORE);
    text.replace(text.find(R"("DeclareSave":true)"), 18, R"("DeclareSave":)" + json);
    setRowText(file, Save::GAME_STORE, text);
}

// A declared game in progress: a room to resume, a room's record, the inventory, a music volume
// of 0.9 and hints on; with `atticBytes`, a record ("Attic") that large besides.
void writeGameInProgress(const TempFolder& folder, size_t atticBytes = 0) {
    Save save(folder.path);
    save.DeclareSavedGame();
    save.SaveCurrentRoom("Exterior", "ExteriorObj");
    SaveValue record = SaveValue::map();
    record.set("Grate", "Open");
    save.SaveRoomData("Exterior", record);
    if (atticBytes > 0) {
        SaveValue attic = SaveValue::map();
        attic.set("Notes", std::string(atticBytes, 'n'));
        save.SaveRoomData("Attic", attic);
    }
    save.SaveInventoryData(SaveValue::list({SaveValue::list({"item_KeyCard", "inven_keyCard_sm", 0, 0})}));
    save.SaveMusicVol(0.9);
    save.SaveHintsToggle(true);
}

// Every row of the database file at `file` (store name -> text), read through a connection of its
// own: the stored game as a start of the game would find it, the journal's part included.
std::map<std::string, std::string> rowsOf(const std::string& file) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, value FROM stores", -1, &stmt, nullptr);
        auto column = [&](int i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, i))) : std::string("(null)");
        };
        while (sqlite3_step(stmt) == SQLITE_ROW) rows[column(0)] = column(1);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Runs `body` in a child process that is stopped after `seconds`: true when it ended by itself
// with status 0 (a start that hangs fails the test instead of hanging it).
bool endsWithin(unsigned seconds, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        alarm(seconds);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The current folder changed for the life of the object.
struct InFolder {
    fs::path before = fs::current_path();
    explicit InFolder(const std::string& folder) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
};

} // namespace

TEST(Save, EveryWriterReachesItsStoreOnDiskAtOnce) {
    TempFolder folder;
    Save save(folder.path);
    save.DeclareSavedGame();
    SaveValue record = SaveValue::map();
    record.set("Door", "Open");
    SaveValue inventory = SaveValue::list({SaveValue::list({"item_KeyCard", "inven_keyCard_sm", 0, 0})});
    SaveValue notes = SaveValue::map();
    notes.set("NotesArray", SaveValue::list({"note_01"}));

    struct Case {
        std::function<void()> write;
        const char* store;
        const char* key;
        SaveValue expected;
    } cases[] = {
        {[&] { save.SaveRoomData("RoboticsRoom", record); }, Save::GAME_STORE, "RoboticsRoom", record},
        {[&] { save.SaveCurrentRoom("Lobby", "LobbyObj"); }, Save::GAME_STORE, "CurrentRoomClass", "Lobby"},
        {[&] { save.SaveCurrentRoom("Lobby", "LobbyObj"); }, Save::GAME_STORE, "CurrentRoomName", "LobbyObj"},
        {[&] { save.SaveInventoryData(inventory); }, Save::GAME_STORE, "Inventory", inventory},
        {[&] { save.SaveNoteBookData(notes); }, Save::GAME_STORE, "NoteBook", notes},
        {[&] { save.DeclareSavedGame(); }, Save::GAME_STORE, "DeclareSave", true},
        {[&] { save.SaveMusicVol(0.25); }, Save::SOUND_STORE, "MusicVol", 0.25},
        {[&] { save.SaveSoundFXVol(1.0); }, Save::SOUND_STORE, "SoundFXVol", 1.0},
        {[&] { save.SaveAmbientVol(0.0); }, Save::SOUND_STORE, "AmbientVol", 0.0},
        {[&] { save.SaveHintsToggle(true); }, Save::HINT_STORE, "Enabled", true},
        {[&] { save.SaveHintsToggle(false); }, Save::HINT_STORE, "Enabled", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.write();
        SaveValue stored = onDisk(folder, c.store).get(c.key);
        EXPECT_TRUE(stored.deepEquals(c.expected));
        EXPECT_EQ(stored.kind(), c.expected.kind());
    }
    // The writers' stores are apart: nothing leaked into another store.
    EXPECT_EQ(onDisk(folder, Save::SOUND_STORE).size(), 3u);
    EXPECT_EQ(onDisk(folder, Save::HINT_STORE).size(), 1u);
    EXPECT_FALSE(onDisk(folder, Save::GAME_STORE).has("MusicVol"));
    EXPECT_TRUE(save.getRoomData("RoboticsRoom").sameObject(record));
}

TEST(Save, ClearingRuleAcrossARestart) {
    struct Case {
        const char* name;
        std::function<void(Save&)> before;
        bool kept;
    } cases[] = {
        {"declared", [](Save& s) { s.DeclareSavedGame(); }, true},
        {"declared as a string", [](Save& s) { s.SavedGameObj.data().set("DeclareSave", "true"); }, false},
        {"declared as 1", [](Save& s) { s.SavedGameObj.data().set("DeclareSave", 1); }, false},
        {"never declared", [](Save& s) { s.SavedGameObj.data().remove("DeclareSave"); }, false},
        {"cleared after declaring", [](Save& s) { s.DeclareSavedGame(); s.ClearSavedGame(); }, false},
    };
    eachRow(cases, [&](const auto& c) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        {
            Save first(folder.path);
            // The first start of all: the store holds only "DeclareSave" false.
            ASSERT_EQ(first.SavedGameObj.data().size(), 1u);
            EXPECT_TRUE(first.SavedGameObj.data().get("DeclareSave") == false);
            first.SaveMusicVol(0.75);
            first.SaveHintsToggle(true);
            first.SaveCurrentRoom("Lobby", "LobbyObj");
            c.before(first);
            first.SaveRoomData("Exterior", SaveValue::map());
        }
        Save again(folder.path);
        SaveValue game = again.SavedGameObj.data();
        if (c.kept) {
            EXPECT_TRUE(game.get("DeclareSave").isTrue());
            EXPECT_EQ(game.get("CurrentRoomClass"), "Lobby");
            EXPECT_TRUE(game.get("Exterior").isMap());
        } else {
            EXPECT_EQ(game.size(), 1u);
            EXPECT_TRUE(game.get("DeclareSave") == false);
            EXPECT_TRUE(onDisk(folder, Save::GAME_STORE).get("DeclareSave") == false);
        }
        EXPECT_EQ(again.SavedSoundObj.data().get("MusicVol"), 0.75);
        EXPECT_TRUE(again.SavedHintObj.data().get("Enabled").isTrue());
    });
}

TEST(Save, ClearSavedGameEmptiesOnlyTheGameStore) {
    TempFolder folder;
    Save save(folder.path);
    save.DeclareSavedGame();
    save.SaveRoomData("Exterior", SaveValue::map());
    save.SaveAmbientVol(0.5);
    save.SaveHintsToggle(false);

    save.ClearSavedGame();
    EXPECT_EQ(save.SavedGameObj.data().size(), 0u);
    EXPECT_EQ(onDisk(folder, Save::GAME_STORE).size(), 0u);
    EXPECT_EQ(onDisk(folder, Save::SOUND_STORE).get("AmbientVol"), 0.5);
    EXPECT_TRUE(onDisk(folder, Save::HINT_STORE).get("Enabled") == false);

    // The next writer starts the store again from nothing.
    save.SaveCurrentRoom("Exterior", "ExteriorObj");
    EXPECT_EQ(onDisk(folder, Save::GAME_STORE).size(), 2u);
}

TEST(Save, AChangedRecordReachesDiskAtTheNextFlushOfItsStore) {
    TempFolder folder;
    Save save(folder.path);
    save.DeclareSavedGame();
    SaveValue record = SaveValue::map();
    record.set("FirstTime", "Yes");
    save.SaveRoomData("Exterior", record);

    // A room keeps the stored record and changes it in place.
    SaveValue saveArray = save.SavedGameObj.data().get("Exterior");
    saveArray.set("DoorUnlocked", "Yes");
    EXPECT_FALSE(onDisk(folder, Save::GAME_STORE).get("Exterior").has("DoorUnlocked"));

    // Another store's writer does not write it...
    save.SaveMusicVol(0.3);
    EXPECT_FALSE(onDisk(folder, Save::GAME_STORE).get("Exterior").has("DoorUnlocked"));
    // ...any writer of the game store does.
    save.SaveCurrentRoom("Lobby", "LobbyObj");
    EXPECT_EQ(onDisk(folder, Save::GAME_STORE).get("Exterior").get("DoorUnlocked"), "Yes");
}

TEST(Save, ValuesComeBackWithTheirKinds) {
    TempFolder folder;
    SaveValue record = SaveValue::map();
    record.set("Solved", true);
    record.set("SolvedText", "true");
    record.set("Page", 3);
    record.set("Angle", 3.0);
    record.set("Half", 0.5);
    record.set("Nothing", SaveValue());
    record.set("Rings", SaveValue::list({0, 90.0, SaveValue::list({"a", SaveValue::map()})}));
    const std::string quoted = "it's a \"key\"'); DROP TABLE stores; --";
    record.set(quoted, "O'Brien said \"hi\"");
    {
        Save save(folder.path);
        save.DeclareSavedGame();
        save.SaveRoomData("LabAsteroid", record);
        save.SaveRoomData(quoted, record);
    }
    Save again(folder.path);
    for (const char* key : {"LabAsteroid", quoted.c_str()}) {
        SaveValue back = again.getRoomData(key);
        EXPECT_TRUE(back.deepEquals(record)) << key;
        EXPECT_TRUE(back.get("Solved").isBoolean());
        EXPECT_TRUE(back.get("SolvedText").isString());
        EXPECT_TRUE(back.get("Page").isInt());
        EXPECT_TRUE(back.get("Angle").isNumber());
    }
}

TEST(Save, AStoreNameWithQuotesIsStoredSafely) {
    TempFolder folder;
    const std::string name = "it's \"odd\"'); DROP TABLE stores; --";
    {
        Save save(folder.path);
        save.SaveHintsToggle(true);
        LocalStore odd(std::make_shared<SaveDatabase>(folder.path), name);
        odd.data().set("Door", "Open");
        EXPECT_TRUE(odd.flush());
    }
    EXPECT_EQ(onDisk(folder, name.c_str()).get("Door"), "Open");
    EXPECT_TRUE(onDisk(folder, Save::HINT_STORE).get("Enabled").isTrue());
}

TEST(Save, GetRoomDataGivesOnlyMaps) {
    TempFolder folder;
    Save save(folder.path);
    save.SaveRoomData("Exterior", "Open");
    save.SaveRoomData("Inventoryish", SaveValue::list());
    EXPECT_TRUE(save.getRoomData("Exterior").isNull());
    EXPECT_TRUE(save.getRoomData("Inventoryish").isNull());
    EXPECT_TRUE(save.getRoomData("Lobby").isNull());
    save.SaveRoomData("Lobby", SaveValue::map());
    EXPECT_TRUE(save.getRoomData("Lobby").isMap());
}

TEST(Save, AnUnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::string& file)> spoil;
    } cases[] = {
        {"garbage", [](const std::string& f) { writeFile(f, std::string(5000, 'x') + "not a database"); }},
        {"another program's database",
         [](const std::string& f) {
             fs::remove(f);
             runSql(f, "CREATE TABLE stores (name TEXT, value TEXT)");
         }},
        {"a damaged page", [](const std::string& f) {
             std::string bytes = readFile(f);
             for (size_t i = 4096; i < bytes.size() && i < 8192; ++i) bytes[i] = char(0xA5);
             writeFile(f, bytes);
         }},
        // The table's page loses its rows while the name index keeps them: a quick check passes
        // such a file, and every write to it would vanish.
        {"a table and its index that disagree", [](const std::string& f) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             sqlite3_stmt* stmt = nullptr;
             sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                                    "WHERE name = 'stores'", -1, &stmt, nullptr);
             ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
             const int root = sqlite3_column_int(stmt, 0), pageSize = sqlite3_column_int(stmt, 1);
             sqlite3_finalize(stmt);
             sqlite3_close(db);
             std::string bytes = readFile(f);
             const size_t page = size_t(root - 1) * size_t(pageSize);
             ASSERT_EQ(bytes[page], 13) << "a leaf page of a table";
             // No free block, no cells, the content area empty, no fragments.
             const char header[] = {0, 0, 0, 0, char(pageSize >> 8), char(pageSize & 0xFF), 0};
             bytes.replace(page + 1, sizeof header, header, sizeof header);
             writeFile(f, bytes);
         }},
    };
    eachRow(cases, [&](const auto& c) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeSavedGame(folder);
        c.spoil(folder.file());
        const std::string spoilt = readFile(folder.file());

        LogCapture log;
        {
            Save save(folder.path);
            EXPECT_EQ(save.SavedGameObj.data().size(), 1u);  // "DeclareSave" false only
            EXPECT_EQ(save.SavedSoundObj.data().size(), 0u);
            EXPECT_EQ(save.SavedHintObj.data().size(), 0u);
            save.SaveHintsToggle(true);
        }
        auto aside = folder.asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(folder.asideFiles(SaveDatabase::UNREADABLE_SUFFIX), aside);
        EXPECT_EQ(readFile(aside[0]), spoilt);
        EXPECT_TRUE(log.mentions("moved aside to " + aside[0]));
        // The new file works.
        EXPECT_TRUE(onDisk(folder, Save::HINT_STORE).get("Enabled").isTrue());
    });
}

// A row that cannot be read costs its own store only: the other stores come back, the file stays in
// use (its bad row is replaced at that store's next write) and a copy of it is kept for a look.
TEST(Save, AnUnreadableRowEmptiesOnlyItsStoreAndACopyIsKept) {
    struct Case {
        const char* name;
        const char* sql;
        const char* store;
    } cases[] = {
        {"not JSON", "UPDATE stores SET value = '{oops' WHERE name = 'VantrelLabs_Save'", Save::GAME_STORE},
        {"not a map", "UPDATE stores SET value = '[1]' WHERE name = 'VantrelLabs_Sounds_Save'", Save::SOUND_STORE},
        {"not text", "UPDATE stores SET value = x'00ff' WHERE name = 'VantrelLabs_Hint_Save'", Save::HINT_STORE},
    };
    eachRow(cases, [&](const auto& c) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        spoiltSavedGame(folder, c.sql);
        const auto spoilt = rowsOf(folder.file());

        LogCapture log;
        {
            Save save(folder.path);
            const std::string bad = c.store;
            EXPECT_EQ(save.SavedGameObj.data().get("DeclareSave").isTrue(), bad != Save::GAME_STORE);
            EXPECT_EQ(save.SavedSoundObj.data().get("MusicVol") == 0.9, bad != Save::SOUND_STORE);
            EXPECT_EQ(save.SavedHintObj.data().get("Enabled").isTrue(), bad != Save::HINT_STORE);
            save.SaveAmbientVol(0.2);
            save.SaveHintsToggle(false);
        }
        auto aside = folder.asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX), aside);
        EXPECT_EQ(rowsOf(aside[0]), spoilt);
        EXPECT_TRUE(log.mentions(std::string("store \"") + c.store + "\" could not be read"));
        EXPECT_TRUE(log.mentions("a copy of the file is kept at " + aside[0]));
        // The same file goes on: the bad row has been replaced, the good ones are still there.
        Save again(folder.path);
        EXPECT_EQ(folder.asideFiles().size(), 1u);
        EXPECT_EQ(again.SavedSoundObj.data().get("AmbientVol"), 0.2);
        EXPECT_TRUE(again.SavedHintObj.data().get("Enabled") == false);
    });
}

// A value the game never writes is damage: it is logged once, with where a copy of the file is kept,
// and the copy is taken before anything changes. A damaged "DeclareSave" leaves the game store to
// be emptied as any undeclared one is; any other damaged value costs its own key only, and the rest
// of the store is still there after the next save. The damage then leaves the file: the start
// after that logs and copies nothing.
TEST(Save, ADamagedValueIsLoggedOnceCopiedAndCostsOnlyItself) {
    std::string deep = R"({"map":{"Door":)";
    for (int i = 0; i <= SaveJson::MAX_DEPTH; ++i) deep += "[";
    for (int i = 0; i <= SaveJson::MAX_DEPTH; ++i) deep += "]";
    deep += "}}";
    struct Case {
        const char* name;
        const char* key;
        std::string value;
    } cases[] = {
        {"\"DeclareSave\" as a string", "DeclareSave", R"("true")"},
        {"\"DeclareSave\" as 1", "DeclareSave", "1"},
        {"an int past int64", "Lobby", R"({"map":{"Count":9223372036854775808}})"},
        {"a number past double", "LabAsteroid", R"({"map":{"Angle":1e400}})"},
        {"a string that is not UTF-8", "NoteBook", "{\"map\":{\"Note\":\"caf\xE9\"}}"},
        {"a record nested too deep", "Attic", deep},
    };
    eachRow(cases, [&](const auto& c) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeGameInProgress(folder);
        const bool declare = std::string(c.key) == "DeclareSave";
        if (declare) {
            declareAs(folder.file(), c.value);
        } else {
            std::string text = rowText(folder.file(), Save::GAME_STORE);
            text.insert(text.find('{', 1) + 1, "\"" + std::string(c.key) + "\":" + c.value + ",");
            setRowText(folder.file(), Save::GAME_STORE, text);
        }
        const auto spoilt = rowsOf(folder.file());
        const std::string line = "\"" + std::string(c.key) + "\" in store \"" + Save::GAME_STORE + "\"";

        LogCapture log;
        {
            Save save(folder.path);
            const auto copies = folder.asideFiles();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX), copies);
            EXPECT_EQ(rowsOf(copies[0]), spoilt);
            EXPECT_EQ(log.count(line), 1) << ::testing::PrintToString(log.lines);
            EXPECT_TRUE(log.mentions("a copy of the file is kept at " + copies[0]));
            SaveValue game = save.SavedGameObj.data();
            EXPECT_FALSE(game.has(c.key) && !declare);
            if (declare) {
                EXPECT_EQ(game.size(), 1u);
                EXPECT_TRUE(game.get("DeclareSave") == false);
            } else {
                EXPECT_TRUE(game.get("DeclareSave").isTrue());
                save.SaveCurrentRoom("Lobby", "LobbyObj");
            }
        }
        log.lines.clear();
        Save again(folder.path);
        EXPECT_EQ(folder.asideFiles().size(), 1u);
        EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
        SaveValue game = again.SavedGameObj.data();
        if (!declare) {
            EXPECT_FALSE(game.has(c.key));
            EXPECT_EQ(game.size(), 5u);
            EXPECT_EQ(game.get("CurrentRoomClass"), "Lobby");
            EXPECT_EQ(game.get("Exterior").get("Grate"), "Open");
            EXPECT_EQ(game.get("Inventory").size(), 1u);
        }
        EXPECT_EQ(again.SavedSoundObj.data().get("MusicVol"), 0.9);
        EXPECT_TRUE(again.SavedHintObj.data().get("Enabled").isTrue());
    });
}

// SQL planted in the file never runs: a view over an endless query in place of the table does not
// hang the start, and a trigger on the table does not fire when the game saves. Either file is moved
// aside untouched, and the game goes on in a new one.
TEST(Save, SqlPlantedInTheFileNeverRuns) {
    struct Case {
        const char* name;
        const char* sql;
    } cases[] = {
        {"a view over an endless query",
         "DROP TABLE stores; CREATE VIEW stores(name, value) AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
         "SELECT i + 1 FROM n) SELECT 'VantrelLabs_Save' || i, '{\"map\":{}}' FROM n"},
        {"a trigger on the table",
         "CREATE TRIGGER planted AFTER UPDATE ON stores BEGIN "
         "UPDATE stores SET value = '{\"map\":{}}' WHERE name <> NEW.name; "
         "INSERT OR REPLACE INTO stores VALUES ('planted', '{\"map\":{}}'); END"},
    };
    eachRow(cases, [&](const auto& c) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string spoilt = spoiltSavedGame(folder, c.sql);
        ASSERT_TRUE(endsWithin(30, [&] {
            Save save(folder.path);
            save.SaveCurrentRoom("Lobby", "LobbyObj");
            save.SaveHintsToggle(false);
        }));
        const auto aside = folder.asideFiles(SaveDatabase::UNREADABLE_SUFFIX);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), spoilt);
        EXPECT_EQ(onDisk(folder, Save::GAME_STORE).get("CurrentRoomClass"), "Lobby");
        EXPECT_TRUE(onDisk(folder, Save::HINT_STORE).get("Enabled") == false);
        EXPECT_EQ(onDisk(folder, "planted").size(), 0u);
        EXPECT_EQ(folder.asideFiles().size(), 1u);
    });
}

// A data folder named like an SQLite address is a folder: the file goes into it, not to the file
// the address names, nor into memory.
TEST(Save, AFolderNamedLikeAnSqliteAddressIsAFolder) {
    TempFolder folder;
    const std::string elsewhere = (fs::path(folder.path) / "elsewhere").string();
    fs::create_directories(elsewhere);
    InFolder inside(folder.path);
    for (const std::string& name : {"file:" + elsewhere + "/x.db?x=", std::string("file:x.db?mode=memory&x=")}) {
        SCOPED_TRACE(name);
        {
            Save save(name);
            save.SaveMusicVol(0.3);
        }
        const fs::path file = fs::current_path() / name / SaveDatabase::FILE_NAME;
        EXPECT_TRUE(fs::is_regular_file(file));
        Save again(name);
        EXPECT_EQ(again.SavedSoundObj.data().get("MusicVol"), 0.3);
        EXPECT_EQ(again.database().path(), file.string());
    }
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

// Slider moves on a store that cannot be written: one line, not one per move, until a write of
// that store succeeds again.
TEST(Save, AStoreThatCannotBeWrittenIsLoggedOnceUntilAWriteSucceeds) {
    TempFolder folder;
    Save save(folder.path);
    LogCapture log;
    auto lines = [&] { return log.count(std::string("store \"") + Save::SOUND_STORE + "\" not written"); };
    // A store that holds itself cannot be written out.
    SaveValue sounds = save.SavedSoundObj.data();
    sounds.set("Loop", sounds);
    for (int move = 0; move < 5; ++move) save.SaveMusicVol(move / 10.0);
    EXPECT_EQ(lines(), 1);
    sounds.remove("Loop");
    save.SaveMusicVol(0.6);
    EXPECT_EQ(onDisk(folder, Save::SOUND_STORE).get("MusicVol"), 0.6);
    sounds.set("Loop", sounds);
    save.SaveMusicVol(0.7);
    save.SaveMusicVol(0.8);
    EXPECT_EQ(lines(), 2);
    sounds.remove("Loop");
}

// The file keeps a write-ahead journal, and a flush that would write the text already stored
// writes nothing.
TEST(Save, AFlushThatChangesNothingWritesNothing) {
    TempFolder folder;
    Save save(folder.path);
    save.SaveMusicVol(0.5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
    auto ask = [&](const char* pragma) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(other, pragma, -1, &stmt, nullptr);
        std::string text = sqlite3_step(stmt) == SQLITE_ROW
                               ? reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))
                               : "";
        sqlite3_finalize(stmt);
        return text;
    };
    EXPECT_EQ(ask("PRAGMA journal_mode"), "wal");
    const std::string version = ask("PRAGMA data_version");
    save.SaveMusicVol(0.5);
    save.SavedSoundObj.flush();
    EXPECT_EQ(ask("PRAGMA data_version"), version) << "nothing was committed";
    save.SaveMusicVol(0.6);
    EXPECT_NE(ask("PRAGMA data_version"), version);
    sqlite3_close(other);
    EXPECT_EQ(onDisk(folder, Save::SOUND_STORE).get("MusicVol"), 0.6);
}

// A reset while another program holds the file: the game is cleared for the run, and its copy on
// disk still goes before the next start even though no write of the store followed.
TEST(Save, AClearThatCannotReachTheDiskIsKeptPending) {
    TempFolder folder;
    {
        Save save(folder.path);
        save.DeclareSavedGame();
        save.SaveCurrentRoom("Lobby", "LobbyObj");
    }
    {
        Save save(folder.path);
        ASSERT_TRUE(save.SavedGameObj.data().get("DeclareSave").isTrue());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        LogCapture log;
        save.ClearSavedGame();
        EXPECT_EQ(save.SavedGameObj.data().size(), 0u);
        // One line: why, and what becomes of the store.
        EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
        EXPECT_TRUE(log.mentions("store \"VantrelLabs_Save\" not deleted: database is locked; it is cleared for this "
                                 "run, and its copy on disk goes at its next successful write"))
            << ::testing::PrintToString(log.lines);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    Save again(folder.path);
    EXPECT_EQ(again.SavedGameObj.data().size(), 1u);
    EXPECT_TRUE(again.SavedGameObj.data().get("DeclareSave") == false);
}

TEST(Save, AFolderThatCannotBeUsedKeepsTheStoresInMemory) {
    TempFolder folder;
    const std::string notAFolder = (fs::path(folder.path) / "plain-file").string();
    writeFile(notAFolder, "mine");
    LogCapture log;
    Save save(notAFolder);
    save.DeclareSavedGame();
    save.SaveMusicVol(0.4);
    EXPECT_EQ(save.SavedSoundObj.data().get("MusicVol"), 0.4);
    EXPECT_EQ(readFile(notAFolder), "mine");
    EXPECT_TRUE(log.mentions("kept in memory"));
}

// A child process flushes a record over and over, reporting each finished flush; it is killed
// with SIGKILL some time after a chosen report, while it writes the next one. The file must then
// hold the last reported record or the one after it, whole.
TEST(Save, AKillMidFlushLeavesTheOldOrTheNewStore) {
    TempFolder folder;
    {
        Save save(folder.path);
        save.DeclareSavedGame();
    }
    constexpr size_t kPayloadBytes = 6000;
    // The kill follows a report after a pause that differs from round to round, so that it lands at
    // different points of the next flush.
    constexpr int kRounds = 12;
    eachRow(std::views::iota(0, kRounds), [&](int round) {
        const int killAfter = 1 + round % 4;
        const auto pause = std::chrono::microseconds(round * 2500);
        SCOPED_TRACE(round);
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(reports[0]);
            Save save(folder.path);
            for (std::int64_t n = 1; n < 100000; ++n) {
                SaveValue record = SaveValue::map();
                record.set("Counter", n);
                record.set("Payload", SaveValue::list({std::string(kPayloadBytes, char('a' + n % 26)), n}));
                save.SaveRoomData("Crash", record);
                if (write(reports[1], &n, sizeof n) != sizeof n) break;
            }
            _exit(0);
        }
        close(reports[1]);
        std::int64_t last = 0, n = 0;
        for (int i = 0; i < killAfter && read(reports[0], &n, sizeof n) == sizeof n; ++i) last = n;
        std::this_thread::sleep_for(pause);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Reports written before the kill but not yet read.
        while (read(reports[0], &n, sizeof n) == sizeof n) last = n;
        close(reports[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ran to its end";
        ASSERT_GE(last, killAfter);

        LogCapture log;
        Save after(folder.path);
        EXPECT_TRUE(folder.asideFiles().empty());
        SaveValue record = after.getRoomData("Crash");
        ASSERT_TRUE(record.isMap());
        const auto counter = record.get("Counter").asInt();
        ASSERT_TRUE(counter);
        EXPECT_TRUE(*counter == last || *counter == last + 1) << *counter << " after report " << last;
        SaveValue payload = record.get("Payload");
        EXPECT_EQ(payload.at(0), std::string(kPayloadBytes, char('a' + *counter % 26)));
        EXPECT_EQ(payload.at(1), *counter);
    });
}

namespace {

// What a start in a child process showed: the lines it logged, and whether it ended by itself.
struct ChildStart {
    std::vector<std::string> lines;
    bool ended = false;
};

// The start of startInChild, in the child process: its lines go to `logFile` as they are logged.
void playAStart(const TempFolder& folder, const std::string& logFile, std::optional<rlim_t> maxFileBytes,
                const std::function<void(Save&)>& play, bool takeSignals) {
    std::signal(SIGXFSZ, SIG_DFL);
    if (takeSignals) platform::ignoreFileSizeSignal();
    std::ofstream out(logFile);
    platform::setLogSink([&out](const std::string& line) { out << line << "\n" << std::flush; });
    if (maxFileBytes) {
        const rlimit limit{*maxFileBytes, *maxFileBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    Save save(folder.path);
    if (play) {
        play(save);
    } else {
        save.SaveCurrentRoom("Lobby", "LobbyObj");
        save.SaveHintsToggle(false);
    }
}

// The lines a start logged to the file, which goes.
std::vector<std::string> linesLoggedTo(const std::string& logFile) {
    std::vector<std::string> lines;
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::remove(logFile.c_str());
    return lines;
}

// A start of the game on the folder, in a child process that takes signals as the game does (see
// main), whose files cannot grow past `maxFileBytes` when given (a disk that is full, a file size
// limit): the stores are read, then `play` writes (by default a room is saved and the hints
// switched off).
ChildStart startInChild(const TempFolder& folder, std::optional<rlim_t> maxFileBytes = std::nullopt,
                        const std::function<void(Save&)>& play = {}, bool takeSignals = true) {
    // The child's log lines come back in a file beside the folder, line by line as they are logged.
    const std::string logFile = folder.path + ".log";
    std::remove(logFile.c_str());
    ChildStart start;
    start.ended = endsWithin(60, [&] { playAStart(folder, logFile, maxFileBytes, play, takeSignals); });
    start.lines = linesLoggedTo(logFile);
    return start;
}

std::vector<std::string> saveLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [](const std::string& l) { return l.find("[Save]") != std::string::npos; });
    return out;
}

// The copy names (SaveDatabase::DAMAGED_SUFFIX and the time) of the next seconds, from now on.
std::vector<std::string> copyNamesOfTheNextSeconds(const TempFolder& folder, int seconds) {
    std::vector<std::string> names;
    const auto now = std::chrono::system_clock::now();
    for (int i = 0; i < seconds; ++i) {
        const std::time_t t = std::chrono::system_clock::to_time_t(now + std::chrono::seconds(i));
        std::tm local{};
        localtime_r(&t, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
        names.push_back(folder.file() + SaveDatabase::DAMAGED_SUFFIX + text);
    }
    return names;
}

} // namespace

// The game never empties or overwrites the stored game unless a whole copy of the file exists first,
// and a file named as a copy is always a whole copy: after a start that finds damage, the stored
// game is whole in the file itself or in a copy of it (opened and compared), and the damage line
// says which, and what became of the damaged part. The copy is taken as the game read the file, the
// journal's part included; where no copy can be made (a full disk, a file size limit), the file is
// left as it is, no half copy is left beside it, and the run goes on in memory; a start killed
// while it copies leaves no file named as a copy, and the next start clears what it left.
TEST(Save, DamageNeverCostsTheStoredGameWithoutAWholeCopy) {
    constexpr rlim_t kFullDisk = 96 * 1024;
    enum class Outcome { Copied, CopiedUnsynced, LeftAsIs, KilledWhileCopying };
    const char* const emptied = "the game store starts empty";
    const char* const leftOut = "the value is left out, the rest of the store is kept";
    struct Row {
        const char* name;
        std::function<void(const TempFolder&)> spoil;
        Outcome outcome;
        const char* line = "";        // the damage line holds this
        const char* consequence = ""; // and this
        std::function<void(Save&)> play = {};
        bool readerHoldsJournal = false;
        // After the start: what else must hold.
        std::function<void(const TempFolder&, const std::vector<std::string>& copies)> check = {};
        int damageLines = 1;
    };
    std::vector<std::pair<std::string, std::string>> theirs;
    const Row rows[] = {
        {.name = "a null \"DeclareSave\" beside the game",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), "null"); },
         .outcome = Outcome::Copied,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" is null, not a Boolean, beside 5 other values",
         .consequence = emptied},
        {.name = "a \"DeclareSave\" that does not decode",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), "1e400"); },
         .outcome = Outcome::Copied,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" could not be read",
         .consequence = emptied},
        {.name = "\"DeclareSave\" false beside the game",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), "false"); },
         .outcome = Outcome::Copied,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" is false, beside 5 other values",
         .consequence = emptied},
        {.name = "a non-Boolean \"DeclareSave\" on a full disk",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), R"("true")"); },
         .outcome = Outcome::LeftAsIs,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" is \"true\", not a Boolean",
         .consequence = emptied},
        {.name = "a game row that is not JSON on a full disk",
         .spoil = [](const TempFolder& f) { setRowText(f.file(), Save::GAME_STORE, "{oops"); },
         .outcome = Outcome::LeftAsIs,
         .line = "store \"VantrelLabs_Save\" could not be read (not JSON)",
         .consequence = emptied},
        {.name = "a non-Boolean \"DeclareSave\" in the journal, which another program holds",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), R"("true")"); },
         .outcome = Outcome::Copied,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" is \"true\", not a Boolean",
         .consequence = emptied,
         .readerHoldsJournal = true},
        {.name = "a start killed while it copies",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), R"("true")"); },
         .outcome = Outcome::KilledWhileCopying},
        {.name = "files named like the copy's journal",
         .spoil =
             [&](const TempFolder& f) {
                 declareAs(f.file(), "null");
                 for (const std::string& name : copyNamesOfTheNextSeconds(f, 30)) {
                     theirs.emplace_back(name + "-journal", "not the game's: " + name);
                     writeFile(theirs.back().first, theirs.back().second);
                 }
             },
         .outcome = Outcome::Copied,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" is null",
         .consequence = emptied,
         .check =
             [&](const TempFolder&, const std::vector<std::string>&) {
                 for (const auto& [name, bytes] : theirs) EXPECT_EQ(readFile(name), bytes) << name;
             }},
        {.name = "a stored \"Inventory\" that is not a list, then a pick-up",
         .spoil =
             [](const TempFolder& f) {
                 std::string text = rowText(f.file(), Save::GAME_STORE);
                 const size_t at = text.find(R"("Inventory":)") + 12;
                 text.replace(at, text.find("]]", at) + 2 - at, R"("item_KeyCard")");
                 setRowText(f.file(), Save::GAME_STORE, text);
             },
         .outcome = Outcome::Copied,
         .line = R"("Inventory" in store "VantrelLabs_Save" is "item_KeyCard", not a list)",
         .consequence = leftOut,
         .play =
             [](Save& save) {
                 save.SaveInventoryData(SaveValue::list({SaveValue::list({"item_Torch", "inven_torch_sm", 0, 1})}));
             }},
        {.name = "a room record that is not a map, then the room's first write",
         .spoil =
             [](const TempFolder& f) {
                 std::string text = rowText(f.file(), Save::GAME_STORE);
                 text.replace(text.find(R"({"map":{"Grate":"Open"}})"), 24, R"(["Grate","Open"])");
                 setRowText(f.file(), Save::GAME_STORE, text);
             },
         .outcome = Outcome::Copied,
         .line = R"("Exterior" in store "VantrelLabs_Save" is a list of 2, not a map)",
         .consequence = leftOut,
         .play =
             [](Save& save) {
                 SaveValue record = SaveValue::map();
                 record.set("Visited", "Yes");
                 save.SaveRoomData("Exterior", record);
             }},
        {.name = "two damages on a full disk: each line names the file",
         .spoil =
             [](const TempFolder& f) {
                 declareAs(f.file(), R"("true")");
                 setRowText(f.file(), Save::HINT_STORE, R"({"map":{"Enabled":"yes"}})");
             },
         .outcome = Outcome::LeftAsIs,
         .line = R"("Enabled" in store "VantrelLabs_Hint_Save" is "yes", not a Boolean)",
         .consequence = leftOut,
         .damageLines = 2},
        // The copy is whole and named, but its name may not have reached the disk: the line says it
        // is kept, and nothing of the file goes on the strength of it.
        {.name = "a folder that cannot be synced once the copy is named",
         .spoil = [](const TempFolder& f) { declareAs(f.file(), "null"); },
         .outcome = Outcome::CopiedUnsynced,
         .line = "\"DeclareSave\" in store \"VantrelLabs_Save\" is null",
         .consequence = emptied},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        // Larger than the full disk leaves room for.
        writeGameInProgress(folder, 200 * 1024);
        // Another program reads the file from before the damage on: the damage stays in the journal.
        std::unique_ptr<sqlite3, int (*)(sqlite3*)> reader(nullptr, sqlite3_close);
        if (row.readerHoldsJournal) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(folder.file().c_str(), &db), SQLITE_OK);
            reader.reset(db);
            ASSERT_EQ(sqlite3_exec(db, "BEGIN; SELECT count(*) FROM stores", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        theirs.clear();
        row.spoil(folder);
        const auto stored = rowsOf(folder.file());
        ASSERT_EQ(stored.size(), 3u);

        const bool limited = row.outcome == Outcome::LeftAsIs || row.outcome == Outcome::KilledWhileCopying;
        if (row.outcome == Outcome::CopiedUnsynced)
            SaveDatabase::seams().folderSync = [](const std::string& dir) { return "cannot sync " + dir + ": Input/output error"; };
        const ChildStart start = startInChild(folder, limited ? std::optional<rlim_t>(kFullDisk) : std::nullopt,
                                              row.play, row.outcome != Outcome::KilledWhileCopying);
        SaveDatabase::seams().folderSync = {};
        reader.reset();
        const std::vector<std::string> lines = saveLines(start.lines);

        if (row.outcome == Outcome::KilledWhileCopying) {
            // A write past the limit with the signal left as it is: the start dies in the copy.
            EXPECT_FALSE(start.ended) << "the start was not killed: " << ::testing::PrintToString(start.lines);
            EXPECT_TRUE(folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX).empty()) << "a file named as a copy";
            EXPECT_EQ(rowsOf(folder.file()), stored) << "the file still holds the stored game";
            // The next start clears what the killed one left and keeps its own whole copy.
            const ChildStart next = startInChild(folder);
            EXPECT_TRUE(next.ended);
            EXPECT_TRUE(folder.asideFiles(SaveDatabase::PARTIAL_SUFFIX).empty());
            const auto copies = folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(rowsOf(copies[0]), stored);
            return;
        }
        EXPECT_TRUE(start.ended) << "the start did not end by itself";
        ASSERT_EQ(lines.size(), size_t(row.damageLines)) << ::testing::PrintToString(start.lines);
        const std::string& said = lines[0];
        EXPECT_NE(said.find(row.line), std::string::npos) << said;
        EXPECT_NE(said.find(row.consequence), std::string::npos) << said;
        for (const std::string& line : lines)
            EXPECT_EQ(line.rfind("[Save] " + folder.file() + ": ", 0), 0u) << "a line names the file: " << line;
        const auto aside = folder.asideFiles();
        if (row.outcome == Outcome::LeftAsIs) {
            EXPECT_NE(said.find("no copy could be kept (the file size limit was reached)"), std::string::npos) << said;
            EXPECT_NE(said.find("the file is left as it is"), std::string::npos) << said;
            EXPECT_TRUE(aside.empty()) << "a failed copy leaves nothing that looks like one";
            EXPECT_EQ(rowsOf(folder.file()), stored) << "the file still holds the stored game";
        } else if (row.outcome == Outcome::CopiedUnsynced) {
            const auto copies = folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
            ASSERT_EQ(copies.size(), 1u) << ::testing::PrintToString(aside);
            EXPECT_NE(said.find("a copy of the file is kept at " + copies[0] + ", though a power cut might undo it"),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find("the file is left as it is"), std::string::npos) << said;
            EXPECT_EQ(rowsOf(copies[0]), stored) << "the copy is whole";
            EXPECT_EQ(rowsOf(folder.file()), stored) << "the file still holds the stored game";
        } else {
            std::vector<std::string> copies = folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
            std::erase_if(copies, [&](const std::string& name) {
                return std::ranges::any_of(theirs, [&](const auto& file) { return file.first == name; });
            });
            ASSERT_EQ(copies.size(), 1u) << ::testing::PrintToString(aside);
            EXPECT_EQ(aside.size(), 1u + theirs.size()) << ::testing::PrintToString(aside);
            EXPECT_NE(said.find("a copy of the file is kept at " + copies[0]), std::string::npos) << said;
            EXPECT_EQ(rowsOf(copies[0]), stored) << "the copy holds the stored game as the start found it";
            // The file itself goes on with what the start wrote.
            SaveDatabase after(folder.path);
            if (std::string_view(row.consequence) == emptied) {
                EXPECT_FALSE(after.stored(Save::GAME_STORE).get("DeclareSave").isTrue());
                EXPECT_EQ(after.stored(Save::GAME_STORE).get("CurrentRoomClass"), "Lobby");
            } else {
                const SaveValue game = after.stored(Save::GAME_STORE);
                EXPECT_TRUE(game.get("DeclareSave").isTrue()) << "the rest of the store is kept";
                EXPECT_EQ(game.get("CurrentRoomClass"), "Exterior");
                EXPECT_EQ(game.get("Attic").get("Notes").asString().value_or("").size(), 200u * 1024);
            }
        }
        if (row.check) row.check(folder, aside);
    });
}

// Every value whose readers fall back to the start state on a value of another kind, and later
// write over it, is damage at opening: one line naming it, a whole copy of the file kept before
// anything goes, the value left out and the rest of its store kept; the write that replaces it
// reaches the file, and the copy still holds the old value. A value inside a room's record that
// the room keeps as a list or a map goes the same way, reported by the room as it reads it.
TEST(Save, AValueOfAKindItsReadersCannotUseIsCopiedBeforeItIsWrittenOver) {
    struct Row {
        const char* name;
        const char* store;
        const char* key;
        const char* json;    // the stored value
        const char* problem; // the line says it so
        std::function<void(Save&)> write;
    };
    auto volume = [](void (Save::*writer)(double)) { return [writer](Save& save) { (save.*writer)(0.25); }; };
    const Row rows[] = {
        {"the notebook not a map", Save::GAME_STORE, "NoteBook", R"(["Note_Door"])", "is a list of 1, not a map",
         [](Save& save) { save.SaveNoteBookData(SaveValue::map()); }},
        {"the notebook's pages not a list of names", Save::GAME_STORE, "NoteBook",
         R"({"map":{"NotesArray":["Note_Door",7],"SingleFlag":0}})",
         "holds \"NotesArray\" a list of 2, not a list of page names",
         [](Save& save) { save.SaveNoteBookData(SaveValue::map()); }},
        {"the notebook's placeholder not a whole number", Save::GAME_STORE, "NoteBook",
         R"({"map":{"NotesArray":["Note_Door"],"SingleFlag":"1"}})", "holds \"SingleFlag\" \"1\", not a whole number",
         [](Save& save) { save.SaveNoteBookData(SaveValue::map()); }},
        {"the inventory a map", Save::GAME_STORE, "Inventory", R"({"map":{"item_KeyCard":0}})",
         "is a map of 1, not a list",
         [](Save& save) {
             save.SaveInventoryData(SaveValue::list({SaveValue::list({"item_Torch", "inven_torch_sm", 0, 1})}));
         }},
        {"the room to resume not text", Save::GAME_STORE, "CurrentRoomClass", "3", "is 3, not text",
         [](Save& save) { save.SaveCurrentRoom("Lobby", "LobbyObj"); }},
        {"the room's field not text", Save::GAME_STORE, "CurrentRoomName", "null", "is null, not text",
         [](Save& save) { save.SaveCurrentRoom("Lobby", "LobbyObj"); }},
        {"the music volume not a number", Save::SOUND_STORE, "MusicVol", R"("loud")",
         "is \"loud\", not a finite number",
         volume(&Save::SaveMusicVol)},
        {"the effects volume not a number", Save::SOUND_STORE, "SoundFXVol", "true", "is true, not a finite number",
         volume(&Save::SaveSoundFXVol)},
        {"the ambient volume not a number", Save::SOUND_STORE, "AmbientVol", R"({"number":"NaN"})",
         "is {\"number\":\"NaN\"}, not a finite number", volume(&Save::SaveAmbientVol)},
        {"the hints switch not a Boolean", Save::HINT_STORE, "Enabled", "1", "is 1, not a Boolean",
         [](Save& save) { save.SaveHintsToggle(false); }},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        writeGameInProgress(folder);
        std::string text = rowText(folder.file(), row.store);
        // Last in the map: where the key is there already, the value given is the one read.
        text.insert(text.size() - 2, ",\"" + std::string(row.key) + "\":" + row.json);
        setRowText(folder.file(), row.store, text);
        const auto stored = rowsOf(folder.file());
        LogCapture log;
        {
            Save save(folder.path);
            EXPECT_FALSE(save.database().inMemory());
            EXPECT_FALSE(save.SavedGameObj.data().get("DeclareSave").isNull()) << "the rest is kept";
            row.write(save);
        }
        ASSERT_EQ(log.count("[Save]"), 1) << ::testing::PrintToString(log.lines);
        const std::string& line = log.lines[0];
        EXPECT_NE(line.find("\"" + std::string(row.key) + "\" in store \"" + row.store + "\" " + row.problem),
                  std::string::npos)
            << line;
        const auto copies = folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(line.find("a copy of the file is kept at " + copies[0]), std::string::npos) << line;
        EXPECT_EQ(rowsOf(copies[0]), stored) << "the copy holds the value as it was";
        SaveDatabase after(folder.path);
        const SaveValue game = after.stored(Save::GAME_STORE);
        EXPECT_TRUE(game.get("DeclareSave").isTrue());
        EXPECT_EQ(game.get("Exterior").get("Grate"), "Open") << "the rest of the game is kept";
        if (std::string_view(row.key) != "MusicVol") {
            EXPECT_EQ(after.stored(Save::SOUND_STORE).get("MusicVol"), 0.9);
        }
        EXPECT_FALSE(after.stored(row.store).get(row.key).isNull()) << "the write reached the file";
    });
    // A room's list or map of another kind, reported as the room reads it.
    TempFolder folder;
    writeGameInProgress(folder);
    {
        Save save(folder.path);
        SaveValue record = SaveValue::map();
        record.set("HexArray", 5);
        save.SaveRoomData("LabHexPuzzle", record);
    }
    const auto stored = rowsOf(folder.file());
    LogCapture log;
    {
        Save save(folder.path);
        save.reportRecordDamage("LabHexPuzzle", "HexArray", SaveValue::Kind::Map);
        save.reportRecordDamage("LabHexPuzzle", "HexArray", SaveValue::Kind::Map);
        SaveValue record = SaveValue::map();
        record.set("HexArray", SaveValue::map());
        save.SaveRoomData("LabHexPuzzle", record);
    }
    const auto copies = folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(log.count(R"("HexArray" in record "LabHexPuzzle" of store "VantrelLabs_Save" is 5, not a map; a copy of )"
                        R"(the file is kept at )" + copies[0] + "; the room reads it as not set"),
              1)
        << ::testing::PrintToString(log.lines);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(rowsOf(copies[0]), stored);

    // Found after another copy of the game has written the store: the copy, taken now, does not
    // hold the value, and the line says so rather than naming it as kept there.
    TempFolder shared;
    writeGameInProgress(shared);
    {
        Save save(shared.path);
        SaveValue record = SaveValue::map();
        record.set("HexArray", 5);
        record.set("HexRotArray", 7);
        save.SaveRoomData("LabHexPuzzle", record);
    }
    LogCapture later;
    Save first(shared.path);
    {
        Save other(shared.path);
        SaveValue record = SaveValue::map();
        record.set("HexArray", SaveValue::map());
        other.SaveRoomData("LabHexPuzzle", record);
    }
    first.reportRecordDamage("LabHexPuzzle", "HexArray", SaveValue::Kind::Map);
    first.reportRecordDamage("LabHexPuzzle", "HexRotArray", SaveValue::Kind::Map);
    const auto sharedCopies = shared.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
    ASSERT_EQ(sharedCopies.size(), 1u);
    EXPECT_EQ(later.count("a copy of the file is kept at " + sharedCopies[0] +
                          ", which does not hold it (another copy of the game has written the store since it was "
                          "read); the room reads it as not set"),
              2)
        << "each value found in the store " << ::testing::PrintToString(later.lines);
}

// A name read from the file reaches the log escaped on every path, the failing rewrite of a
// damaged store's included: a line break or an escape byte in it never starts a line of its own
// nor reaches the terminal.
TEST(Save, AStoreNameFromTheFileIsLoggedEscapedWhenItsRewriteFails) {
    TempFolder folder;
    writeSavedGame(folder);
    const std::string name = "mine\n[Save] forged\x1b[2J";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO stores (name, value) VALUES (?1, ?2)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, name.data(), int(name.size()), SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, R"({"map":{"a":1e400,"b":1}})", -1, SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Another program holds the file for writing: the copy is made, the rewrite fails.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> writer(nullptr, sqlite3_close);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(folder.file().c_str(), &db), SQLITE_OK);
        writer.reset(db);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    LogCapture log;
    { SaveDatabase db(folder.path); }
    writer.reset();
    EXPECT_EQ(log.count(R"(store "mine\x0a[Save] forged\x1b[2J" not written)"), 1)
        << ::testing::PrintToString(log.lines);
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << ::testing::PrintToString(line);
}

// The saved-game file is never reached through a link: a start with a link in its place uses
// nothing the link names (creates nothing there, changes nothing there), says so in one line and
// plays on in memory. The folder itself may be a link.
TEST(Save, ASavedGameFileThatIsALinkIsNeverFollowed) {
    eachRow({true, false}, [](bool dangling) {
        SCOPED_TRACE(dangling ? "a link to no file" : "a link to another saved game");
        TempFolder folder, elsewhere;
        const std::string target = (fs::path(elsewhere.path) / "target.sqlite3").string();
        if (!dangling) {
            {
                Save other(elsewhere.path);
                other.SaveMusicVol(0.1);
            }
            fs::rename(elsewhere.file(), target);
        }
        const auto before = fs::exists(target) ? readFile(target) : std::string();
        fs::create_symlink(target, folder.file());
        LogCapture log;
        {
            Save save(folder.path);
            EXPECT_TRUE(save.database().inMemory());
            save.DeclareSavedGame();
            save.SaveMusicVol(0.7);
            EXPECT_EQ(save.SavedSoundObj.data().get("MusicVol"), 0.7);
        }
        EXPECT_EQ(log.count("symbolic link"), 1) << ::testing::PrintToString(log.lines);
        EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
        std::vector<std::string> there;
        for (const auto& e : fs::directory_iterator(elsewhere.path)) there.push_back(e.path().filename().string());
        EXPECT_EQ(there, dangling ? std::vector<std::string>{} : std::vector<std::string>{"target.sqlite3"});
        if (!dangling) {
            EXPECT_EQ(readFile(target), before);
        }
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder.file())));
    });
    // Nor are the journal and its index: SQLite would open them by name, following the link.
    eachRow({"-wal", "-shm", "-journal"}, [](const std::string& suffix) {
        SCOPED_TRACE(suffix);
        TempFolder folder, elsewhere;
        writeSavedGame(folder);
        const std::string target = (fs::path(elsewhere.path) / "target").string();
        fs::create_symlink(target, folder.file() + suffix);
        LogCapture log;
        {
            Save save(folder.path);
            EXPECT_TRUE(save.database().inMemory());
            save.SaveMusicVol(0.7);
        }
        EXPECT_EQ(log.count(folder.file() + suffix + " is a symbolic link, which is not followed"), 1)
            << ::testing::PrintToString(log.lines);
        EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
        EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    });
    // A linked folder is the player's choice: the file goes into the folder the link names.
    TempFolder folder;
    const std::string real = (fs::path(folder.path) / "real").string();
    const std::string link = (fs::path(folder.path) / "link").string();
    fs::create_directories(real);
    fs::create_directory_symlink(real, link);
    {
        Save save(link);
        EXPECT_FALSE(save.database().inMemory());
        save.SaveMusicVol(0.4);
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(real) / SaveDatabase::FILE_NAME)));
    Save again(link);
    EXPECT_EQ(again.SavedSoundObj.data().get("MusicVol"), 0.4);
}

// A key that is not UTF-8 is named in the log escaped and quoted once.
TEST(Save, AKeyThatIsNotUtf8IsLoggedEscapedAndQuotedOnce) {
    TempFolder folder;
    writeSavedGame(folder);
    std::string text = rowText(folder.file(), Save::GAME_STORE);
    text.insert(text.find('{', 1) + 1, "\"\xff\xfekey\":1,");
    setRowText(folder.file(), Save::GAME_STORE, text);
    LogCapture log;
    Save save(folder.path);
    EXPECT_EQ(log.count(R"("\xff\xfekey" in store "VantrelLabs_Save" could not be read)"), 1)
        << ::testing::PrintToString(log.lines);
    EXPECT_TRUE(save.SavedGameObj.data().get("DeclareSave").isTrue());
}

namespace {

// The ways of the file system a test plays as lacking, for the life of the object.
struct Lacking {
    explicit Lacking(std::vector<FilePlacement::Way> ways) { FilePlacement::playedAsLacking() = std::move(ways); }
    ~Lacking() { FilePlacement::playedAsLacking().clear(); }
};

// What is at a name, as far as a move could change it: its kind, and its bytes or where it leads.
std::string entryAt(const std::string& name) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(name, ec);
    if (fs::is_symlink(status)) return "a link to " + fs::read_symlink(name, ec).string();
    if (fs::is_directory(status)) return "a folder";
    if (fs::is_regular_file(status)) return "a file holding " + readFile(name);
    return fs::exists(status) ? "something else" : "nothing";
}

} // namespace

// A file is put in place under a new name by each way a file system may offer, and by the game's
// choice among them on a file system that lacks some: never replacing what has that name, be it a
// file, a folder, a link or a link that leads nowhere.
TEST(Save, AFileIsPutInPlaceWithoutReplacingWhatHasTheName) {
    using Way = FilePlacement::Way;
    using Put = std::function<bool(const std::string&, const std::string&)>;
    auto by = [](Way way) { return [way](const std::string& from, const std::string& to) { return FilePlacement::putBy(way, from, to); }; };
    auto lacking = [](std::vector<Way> ways) {
        return [ways](const std::string& from, const std::string& to) {
            Lacking lack(ways);
            return FilePlacement::put(from, to);
        };
    };
    const std::pair<const char*, Put> ways[] = {
        {"the exclusive rename", by(Way::ExclusiveRename)},
        {"a link, then the old name removed", by(Way::LinkThenUnlink)},
        {"a rename once the name is seen free", by(Way::CheckedRename)},
        {"the game's choice", lacking({})},
        {"the game's choice without the exclusive rename", lacking({Way::ExclusiveRename})},
        {"the game's choice without the exclusive rename or links", lacking({Way::ExclusiveRename, Way::LinkThenUnlink})},
    };
    using Take = std::function<void(const TempFolder&, const std::string&)>;
    struct Name {
        const char* name;
        Take take;
        bool free;
    };
    const Name names[] = {
        {"a free name", [](const TempFolder&, const std::string&) {}, true},
        {"a file's name", [](const TempFolder&, const std::string& to) { writeFile(to, "theirs"); }, false},
        {"a folder's name", [](const TempFolder&, const std::string& to) { fs::create_directory(to); }, false},
        {"a link's name",
         [](const TempFolder& f, const std::string& to) {
             writeFile(f.path + "/elsewhere", "theirs");
             fs::create_symlink(f.path + "/elsewhere", to);
         },
         false},
        {"a dangling link's name", [](const TempFolder& f, const std::string& to) { fs::create_symlink(f.path + "/nowhere", to); },
         false},
    };
    struct Row {
        std::string name;
        Put put;
        Take take;
        bool free;
    };
    std::vector<Row> rows;
    for (const auto& [way, put] : ways)
        for (const Name& name : names) rows.push_back({std::string(way) + " onto " + name.name, put, name.take, name.free});
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string from = folder.path + "/copy", to = folder.path + "/named";
        writeFile(from, "the copy");
        row.take(folder, to);
        const std::string there = entryAt(to);
        errno = 0;
        const bool put = row.put(from, to);
        if (row.free) {
            EXPECT_TRUE(put) << std::strerror(errno);
            EXPECT_EQ(entryAt(to), "a file holding the copy");
            EXPECT_EQ(entryAt(from), "nothing");
        } else {
            EXPECT_FALSE(put);
            EXPECT_EQ(errno, EEXIST) << std::strerror(errno);
            EXPECT_EQ(entryAt(to), there) << "what had the name is as it was";
            EXPECT_EQ(entryAt(from), "a file holding the copy");
        }
    });
}

// On a file system without the exclusive rename, or without that and hard links too (some FUSE
// file systems), a damaged saved game still gets its whole copy and the run saves, and an
// unreadable file is still set aside.
TEST(Save, AFileSystemWithoutExclusiveRenamesOrLinksStillKeepsCopies) {
    using Way = FilePlacement::Way;
    const std::pair<const char*, std::vector<Way>> fileSystems[] = {
        {"without the exclusive rename", {Way::ExclusiveRename}},
        {"without the exclusive rename or hard links", {Way::ExclusiveRename, Way::LinkThenUnlink}},
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a damaged value",
         [] {
             TempFolder folder;
             writeGameInProgress(folder);
             std::string text = rowText(folder.file(), Save::GAME_STORE);
             text.insert(text.size() - 2, R"(,"Inventory":"item_KeyCard")");
             setRowText(folder.file(), Save::GAME_STORE, text);
             const auto stored = rowsOf(folder.file());
             LogCapture log;
             {
                 Save save(folder.path);
                 save.SaveInventoryData(SaveValue::list({SaveValue::list({"item_Torch", "inven_torch_sm", 0, 1})}));
             }
             const auto copies = folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX);
             ASSERT_EQ(copies.size(), 1u) << ::testing::PrintToString(log.lines);
             EXPECT_EQ(folder.asideFiles().size(), 1u) << "no temporary is left";
             EXPECT_EQ(log.count("a copy of the file is kept at " + copies[0]), 1) << ::testing::PrintToString(log.lines);
             EXPECT_EQ(rowsOf(copies[0]), stored);
             EXPECT_EQ(onDisk(folder, Save::GAME_STORE).get("Inventory").at(0).at(0), "item_Torch") << "the run saved";
         }},
        {"an unreadable file",
         [] {
             TempFolder folder;
             const std::string garbage = std::string(5000, 'x') + "not a database";
             writeFile(folder.file(), garbage);
             LogCapture log;
             {
                 Save save(folder.path);
                 save.SaveHintsToggle(true);
             }
             const auto aside = folder.asideFiles(SaveDatabase::UNREADABLE_SUFFIX);
             ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(log.lines);
             EXPECT_EQ(readFile(aside[0]), garbage);
             EXPECT_TRUE(onDisk(folder, Save::HINT_STORE).get("Enabled").isTrue()) << "the new file is in use";
         }},
    };
    struct Row {
        std::string name;
        std::vector<Way> lacking;
        std::function<void()> check;
    };
    std::vector<Row> rows;
    for (const auto& [fileSystem, lacking] : fileSystems)
        for (const auto& [what, check] : cases) rows.push_back({std::string(what) + ", " + fileSystem, lacking, check});
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        Lacking lack(row.lacking);
        row.check();
    });
}

// Clears the seams of SaveDatabase a test set, when it ends.
struct SeamsCleared {
    ~SeamsCleared() { SaveDatabase::seams() = {}; }
};

// A move that fails once its journal and the journal's index have moved (the file's new name is
// taken meanwhile) puts them back beside the file, by each way of putting a file in place, and
// leaves nothing of them at the new name. A put-back whose old name has been taken meanwhile
// replaces nothing there: the journal stays whole at its new name, and the move says it is split
// and where the journal is.
TEST(Save, AMoveThatFailsPutsBackWhatHadMovedWithoutReplacingAnything) {
    using Way = FilePlacement::Way;
    const std::pair<const char*, std::vector<Way>> ways[] = {
        {"by the exclusive rename", {}},
        {"by a link, then the old name removed", {Way::ExclusiveRename}},
        {"by a rename once the name is seen free", {Way::ExclusiveRename, Way::LinkThenUnlink}},
    };
    struct Row {
        std::string name;
        std::vector<Way> lacking;
        bool journalsOldNameTaken;
    };
    std::vector<Row> rows;
    for (const auto& [way, lacking] : ways) {
        rows.push_back({std::string("put back ") + way, lacking, false});
        rows.push_back({std::string("put back ") + way + ", the journal's old name taken", lacking, true});
    }
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        fs::create_directories(folder.path + "/old");
        fs::create_directories(folder.path + "/new");
        const std::string from = folder.path + "/old/" + SaveDatabase::FILE_NAME;
        const std::string to = folder.path + "/new/" + SaveDatabase::FILE_NAME;
        writeFile(from, "the file");
        writeFile(from + "-wal", "its journal");
        writeFile(from + "-shm", "its index");
        SeamsCleared cleared;
        SaveDatabase::seams().afterMove = [&](const std::string& moved) {
            if (moved == to + "-shm") writeFile(to, "theirs");
        };
        SaveDatabase::seams().beforePutBack = [&](const std::string& back) {
            if (row.journalsOldNameTaken && back == from + "-wal") writeFile(back, "a new journal");
        };
        Lacking lack(row.lacking);
        std::string error;
        errno = 0;
        const SaveDatabase::Move move = SaveDatabase::moveFiles(from, to, error);
        EXPECT_EQ(errno, EEXIST) << std::strerror(errno);
        EXPECT_EQ(entryAt(from), "a file holding the file");
        EXPECT_EQ(entryAt(to), "a file holding theirs");
        EXPECT_EQ(entryAt(from + "-shm"), "a file holding its index");
        EXPECT_EQ(entryAt(to + "-shm"), "nothing");
        if (row.journalsOldNameTaken) {
            EXPECT_EQ(move, SaveDatabase::Move::Split);
            EXPECT_EQ(entryAt(from + "-wal"), "a file holding a new journal") << "nothing is replaced";
            EXPECT_EQ(entryAt(to + "-wal"), "a file holding its journal");
            EXPECT_EQ(error, "cannot move " + from + ": File exists; what had moved could not all be put back, and "
                             "stays at " + to + "-wal (File exists)");
        } else {
            EXPECT_EQ(move, SaveDatabase::Move::Undone);
            EXPECT_EQ(entryAt(from + "-wal"), "a file holding its journal");
            EXPECT_EQ(entryAt(to + "-wal"), "nothing");
            EXPECT_EQ(error, "cannot move " + from + ": File exists");
        }
    });
}

// An unreadable file whose move aside fails for another reason than a name taken meanwhile (here a
// file system that offers no way of putting a file in place) is named in the line as the file that
// could not move, and the stores are kept in memory.
TEST(Save, AMoveAsideThatFailsNamesTheFileThatCouldNotMove) {
    using Way = FilePlacement::Way;
    TempFolder folder;
    writeFile(folder.file(), std::string(5000, 'x') + "not a database");
    Lacking lack({Way::ExclusiveRename, Way::LinkThenUnlink, Way::CheckedRename});
    LogCapture log;
    {
        SaveDatabase db(folder.path);
        EXPECT_TRUE(db.inMemory());
    }
    EXPECT_EQ(log.count(" nor moved aside (cannot move " + folder.file() + ": Invalid argument)"), 1)
        << ::testing::PrintToString(log.lines);
    EXPECT_EQ(entryAt(folder.file()), "a file holding " + std::string(5000, 'x') + "not a database");
    EXPECT_TRUE(folder.asideFiles().empty());
}

// A start removes what a start that has ended left unfinished, and nothing else under the
// temporaries' prefix: not a player's notes, a folder, a FIFO or a link, whatever its name. Without
// the folder's lock, a copy whose writer's process id a running process has (another running start
// writing it, or a process that took the id again) is left until that process has ended; with the
// lock held, no other copy of the game runs on the folder, and every temporary named as the game
// names them goes, whichever process id it names. A whole copy whose temporary name stayed (a start
// ended between naming it and taking that name away) keeps its own name and is not counted.
TEST(Save, AStartRemovesOnlyWhatAnEndedStartLeftUnfinished) {
    struct Row {
        const char* name;
        bool locked;
    };
    const Row rows[] = {{"without the folder's lock", false}, {"with the folder's lock held", true}};
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        TempFolder folder, elsewhere;
        writeGameInProgress(folder);
        declareAs(folder.file(), "null"); // the start copies the file
        const std::string prefix = folder.file() + SaveDatabase::PARTIAL_SUFFIX;
        const std::string ended = std::to_string(anEndedProcess()), running = std::to_string(::getppid());
        writeFile(elsewhere.path + "/theirs", "theirs");
        const std::string copy = folder.file() + SaveDatabase::DAMAGED_SUFFIX + "20260101-000000";
        writeFile(copy, "a whole copy");

        std::vector<std::pair<std::string, std::function<void(const std::string&)>>> kept = {
            {ended + "-notes.txt", [](const std::string& n) { writeFile(n, "a player's notes"); }},
            {ended + "-1", [](const std::string& n) { fs::create_directory(n); }},
            {ended + "-2", [](const std::string& n) { ASSERT_EQ(mkfifo(n.c_str(), 0644), 0); }},
            {ended + "-3", [&](const std::string& n) { fs::create_symlink(elsewhere.path + "/theirs", n); }},
            {ended + "-4", [&](const std::string& n) { fs::create_symlink(elsewhere.path + "/nowhere", n); }},
            {ended + "-5-wal.txt", [](const std::string& n) { writeFile(n, "not a journal"); }},
        };
        std::vector<std::string> removed = {ended + "-6", ended + "-6-journal", ended + "-7", ended + "-8"};
        std::vector<std::string> unfinished = {ended + "-6", ended + "-6-journal", ended + "-7"};
        const std::string running1 = running + "-1";
        if (row.locked) {
            removed.push_back(running1);
            unfinished.push_back(running1);
        } else {
            kept.push_back({running1, [](const std::string& n) { writeFile(n, "another start's copy in progress"); }});
        }
        std::map<std::string, std::string> before;
        for (const auto& [name, make] : kept) {
            make(prefix + name);
            before[name] = entryAt(prefix + name);
        }
        for (const std::string& name : unfinished) writeFile(prefix + name, "left unfinished");
        fs::create_hard_link(copy, prefix + ended + "-8");

        std::optional<DataFolderLock> lock;
        if (row.locked) {
            ASSERT_EQ(lock.emplace(folder.path).state(), DataFolderLock::State::Held);
        }
        LogCapture log;
        {
            Save save(folder.path);
        }
        for (const auto& [name, entry] : before) EXPECT_EQ(entryAt(prefix + name), entry) << name;
        EXPECT_EQ(readFile(elsewhere.path + "/theirs"), "theirs");
        for (const std::string& name : removed) EXPECT_EQ(entryAt(prefix + name), "nothing") << name;
        EXPECT_EQ(entryAt(copy), "a file holding a whole copy");
        EXPECT_EQ(log.count("[Save] removed " + std::to_string(row.locked ? 3 : 2) + " unfinished copies of " +
                            folder.file() + ", not locked by any writer"),
                  1)
            << ::testing::PrintToString(log.lines);
        EXPECT_EQ(log.count("[Save] removed the temporary name of 1 whole copy of " + folder.file()), 1)
            << ::testing::PrintToString(log.lines);
        EXPECT_EQ(folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX).size(), 2u) << "the start kept its own copy";
    });
}

// A copy another start is writing is never removed, even by a start that holds the folder's lock
// (the writer did not get it: a lock file of another user's it may not open, a file system that
// refused it). The writer locks its temporary while it writes it, and the clean-up leaves a
// temporary it cannot lock, whatever process id it names; the writer then names its copy whole.
TEST(Save, ACopyBeingWrittenIsNeverRemoved) {
    TempFolder folder;
    writeGameInProgress(folder);
    declareAs(folder.file(), "null"); // the start copies the file
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const std::string writerLog = folder.path + ".writer.log";
    const pid_t writer = fork();
    if (writer == 0) {
        alarm(60);
        ::close(ready[0]);
        ::close(go[1]);
        // Paused once its temporary is made, until the other start has cleaned up.
        SaveDatabase::seams().whileCopying = [&](const std::string& temporary) {
            const std::string said = temporary + "\n";
            char c = 0;
            if (::write(ready[1], said.data(), said.size()) != ssize_t(said.size()) || ::read(go[0], &c, 1) != 1)
                _exit(3);
        };
        playAStart(folder, writerLog, std::nullopt, {}, true);
        _exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    std::string temporary;
    for (char c = 0; ::read(ready[0], &c, 1) == 1 && c != '\n';) temporary += c;
    ::close(ready[0]);
    std::vector<std::string> lines;
    if (!temporary.empty()) {
        const DataFolderLock lock(folder.path);
        EXPECT_EQ(lock.state(), DataFolderLock::State::Held);
        LogCapture log;
        {
            SaveDatabase cleaning(folder.path, SaveDatabase::Damage::ReportedByOwner);
        }
        lines = log.lines;
        EXPECT_TRUE(fs::exists(temporary)) << temporary;
    }
    const char c = 'g';
    EXPECT_EQ(::write(go[1], &c, 1), 1);
    ::close(go[1]);
    int status = 0;
    waitpid(writer, &status, 0);
    ASSERT_FALSE(temporary.empty()) << "the writer made no temporary";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const std::string& line : lines) EXPECT_EQ(line.find("[Save] removed"), std::string::npos) << line;
    const std::vector<std::string> written = saveLines(linesLoggedTo(writerLog));
    ASSERT_EQ(written.size(), 1u) << ::testing::PrintToString(written);
    EXPECT_NE(written[0].find("a copy of the file is kept at "), std::string::npos) << written[0];
    EXPECT_EQ(folder.asideFiles(SaveDatabase::DAMAGED_SUFFIX).size(), 1u);
    EXPECT_TRUE(folder.asideFiles(SaveDatabase::PARTIAL_SUFFIX).empty());
}

// Two starts on one damaged file at once: the first reads it, the second copies and rewrites it,
// and only then does the first take its copy. Every copy that a line names holds what the line
// names: the file as the start that logged it read it.
TEST(Save, EveryCopyALineNamesHoldsWhatThatStartRead) {
    struct Row {
        const char* name;
        std::function<void(const TempFolder&)> spoil;
        const char* line;
    };
    const Row rows[] = {
        {"an \"Inventory\" that is not a list",
         [](const TempFolder& f) {
             std::string text = rowText(f.file(), Save::GAME_STORE);
             text.insert(text.size() - 2, R"(,"Inventory":"item_KeyCard")");
             setRowText(f.file(), Save::GAME_STORE, text);
         },
         R"("Inventory" in store "VantrelLabs_Save" is "item_KeyCard", not a list)"},
        {"a \"DeclareSave\" that is not a Boolean", [](const TempFolder& f) { declareAs(f.file(), R"("true")"); },
         R"("DeclareSave" in store "VantrelLabs_Save" is "true", not a Boolean)"},
    };
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        writeGameInProgress(folder);
        row.spoil(folder);
        const auto stored = rowsOf(folder.file());
        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        const std::string firstLog = folder.path + ".first.log";
        const pid_t first = fork();
        if (first == 0) {
            alarm(60);
            ::close(ready[0]);
            ::close(go[1]);
            // Paused before its copy until the second start has ended.
            SaveDatabase::seams().beforeCopy = [&] {
                char c = 'r';
                if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1) _exit(3);
            };
            playAStart(folder, firstLog, std::nullopt, {}, true);
            _exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char c = 0;
        const bool paused = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        const ChildStart second = paused ? startInChild(folder) : ChildStart{};
        c = 'g';
        EXPECT_EQ(::write(go[1], &c, 1), 1);
        ::close(go[1]);
        int status = 0;
        waitpid(first, &status, 0);
        ASSERT_TRUE(paused) << "the first start took no copy";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_TRUE(second.ended);

        std::vector<std::string> lines = saveLines(linesLoggedTo(firstLog));
        for (const std::string& line : saveLines(second.lines)) lines.push_back(line);
        ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
        std::set<std::string> named;
        for (const std::string& line : lines) {
            SCOPED_TRACE(line);
            EXPECT_NE(line.find(row.line), std::string::npos);
            const std::string said = "a copy of the file is kept at ";
            const size_t at = line.find(said);
            ASSERT_NE(at, std::string::npos);
            const std::string copy = line.substr(at + said.size(), line.find(';', at) - at - said.size());
            named.insert(copy);
            EXPECT_EQ(rowsOf(copy), stored) << "the copy holds the file as this start read it";
        }
        EXPECT_EQ(named.size(), 2u) << "each start kept its own copy";
    });
}
