/*
 * Keeps named stores as encoded text rows in one SQLite database. Opening checks the file, creates
 * the table when there is none, and decodes the rows into myStores, from which stored() answers
 * without a query. write() and remove() go straight to the database, each in its own transaction.
 * If opening fails, the kind of failure picks the path: an unreadable file is moved aside and a
 * new one started, while an unreachable one stays in place and an in-memory database takes over.
 * If even that fails, myDb stays null and writes return false.
 */
#include "game/save/SaveDatabase.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "game/save/SaveJson.h"
#include "platform/Log.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The primary key on name is what the ON CONFLICT clause in write() relies on to replace a store's
// row.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE stores (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// Another connection may hold the file for a moment (a second copy of the game).
constexpr int BUSY_TIMEOUT_MS = 2000;

// The files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-journal", "-wal", "-shm"};

// A prepared statement that finalizes itself.
class Statement {
public:
    // A failed prepare leaves mStmt null, which sqlite3_finalize accepts, so callers need only
    // check prepared() before stepping.
    Statement(sqlite3* db, const char* sql) { mRc = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr); }
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return mRc; }
    sqlite3_stmt* get() const { return mStmt; }
    int bindText(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
        return sqlite3_bind_text(mStmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(mStmt); }

private:
    sqlite3_stmt* mStmt = nullptr;
    int mRc = SQLITE_OK;
};

// Errors that say the file could not be reached, as opposed to read: the file may be fine.
bool isUnavailable(int rc) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_READ is
    // 266, and 266 & 0xff = 10, which is SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_PROTOCOL: return true;
    default: return false;
    }
}

std::string describe(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db && text != sqlite3_errmsg(db)) text += std::string(": ") + sqlite3_errmsg(db);
    return text;
}

// Runs a statement that returns at most one integer.
int queryInt(sqlite3* db, const char* sql, int& out) {
    // With no row, out keeps the caller's value. After a row, the second step must report
    // SQLITE_DONE; a second row would come back as a nonzero code and count as failure.
    Statement s(db, sql);
    if (s.prepared() != SQLITE_OK) return s.prepared();
    int rc = s.step();
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int(s.get(), 0);
        rc = s.step();
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

SaveDatabase::SaveDatabase(const std::string& folder) {
    if (folder.empty()) {
        platform::log("[Save] no data folder: the stores are kept in memory for this run");
        openInMemory();
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string file = (fs::path(folder) / FILE_NAME).string();
    std::string error;
    OpenResult result = openFile(file, error);
    if (result == OpenResult::Unreadable) {
        // The handle must be released before the file is renamed, and closing also drops stores
        // loaded before the failure.
        close();
        // setAside() overwrites error when it fails, so the first reason is kept for the log.
        const std::string reason = error;
        if (setAside(file, error)) {
            platform::log("[Save] " + file + " could not be read (" + reason + "); moved aside to " + mySetAsidePath +
                          "; starting with empty stores");
            // The path is free now, so this creates a new database. There is no second move: if
            // this fails too, the block below switches to memory.
            result = openFile(file, error);
        } else {
            platform::log("[Save] " + file + " could not be read (" + reason + ") nor moved aside (" + error + ")");
            result = OpenResult::Unavailable;
        }
    }
    if (result != OpenResult::Ok) {
        close();
        platform::log("[Save] " + file + " cannot be used (" + error + "); the stores are kept in memory for this run");
        openInMemory();
    }
}

SaveDatabase::~SaveDatabase() { close(); }

void SaveDatabase::close() {
    // Statements are local to the functions that use them and are finalized by now; sqlite3_close
    // would refuse to close with one still open.
    if (myDb) sqlite3_close(myDb);
    myDb = nullptr;
    myPath.clear();
    myStores.clear();
}

void SaveDatabase::openInMemory() {
    std::string error;
    if (openFile(":memory:", error) != OpenResult::Ok) {
        // Nothing to fall back to: writes then fail and are logged, the game still runs.
        platform::log("[Save] in-memory database failed: " + error);
        close();
    }
    // openFile() stored ":memory:" as the path, which names no file on disk.
    myPath.clear();
}

SaveDatabase::OpenResult SaveDatabase::openFile(const std::string& file, std::string& error) {
    // Reads the message from the connection, so it has to run before another call on myDb replaces
    // it.
    auto fail = [&](int rc) {
        error = describe(myDb, rc);
        return isUnavailable(rc) ? OpenResult::Unavailable : OpenResult::Unreadable;
    };
    // SQLite usually supplies a handle even when opening fails. It carries the error text, and the
    // caller must still release it through close().
    int rc = sqlite3_open_v2(file.c_str(), &myDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    myPath = file;
    sqlite3_busy_timeout(myDb, BUSY_TIMEOUT_MS);
    // A rollback journal with full syncs: a commit is on disk before it returns, and an interrupted
    // one is rolled back by the next opening.
    if ((rc = sqlite3_exec(myDb, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)))
        return fail(rc);
    {
        // An intact database answers with the single row "ok"; otherwise the first row describes a
        // problem. The block finalizes the check before the steps below.
        Statement check(myDb, "PRAGMA quick_check");
        if (check.prepared() != SQLITE_OK) return fail(check.prepared());
        rc = check.step();
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || std::string(text) != "ok") {
            error = std::string("damaged: ") + (text ? text : "no result");
            return OpenResult::Unreadable;
        }
    }
    int tables = 0, applicationId = 0, version = 0;
    if ((rc = queryInt(myDb, "SELECT count(*) FROM sqlite_schema", tables)) ||
        (rc = queryInt(myDb, "PRAGMA application_id", applicationId)) ||
        (rc = queryInt(myDb, "PRAGMA user_version", version)))
        return fail(rc);
    // No schema entries means a new or empty file, so it is set up here. A file with entries must
    // carry both expected ids, or it is treated as foreign and moved aside.
    if (tables == 0) {
        // One transaction covers the ids and the table, so an interrupted setup leaves the file
        // empty and the next opening repeats it.
        const std::string init = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(APPLICATION_ID) +
                                 "; PRAGMA user_version=" + std::to_string(FORMAT_VERSION) + "; " + CREATE_TABLE +
                                 "; COMMIT";
        if ((rc = sqlite3_exec(myDb, init.c_str(), nullptr, nullptr, nullptr))) {
            // The error is read before the rollback, which would replace it.
            const OpenResult r = fail(rc);
            sqlite3_exec(myDb, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    } else if (applicationId != APPLICATION_ID || version != FORMAT_VERSION) {
        error = "not a save database of this game (application id " + std::to_string(applicationId) + ", version " +
                std::to_string(version) + ")";
        return OpenResult::Unreadable;
    }

    Statement rows(myDb, "SELECT name, value FROM stores");
    if (rows.prepared() != SQLITE_OK) return fail(rows.prepared());
    while ((rc = rows.step()) == SQLITE_ROW) {
        // A TEXT column can still hold a blob, and sqlite3_column_text would convert it silently,
        // so the type is checked first.
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT || sqlite3_column_type(rows.get(), 1) != SQLITE_TEXT) {
            error = "a row that is not text";
            return OpenResult::Unreadable;
        }
        // The byte count comes from SQLite, so a zero byte inside the text does not cut it short.
        const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                               size_t(sqlite3_column_bytes(rows.get(), 0)));
        const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1)),
                               size_t(sqlite3_column_bytes(rows.get(), 1)));
        std::string decodeError;
        auto value = SaveJson::decode(text, decodeError);
        // One bad row rejects the whole file; the rows already loaded are dropped when the
        // constructor calls close().
        if (!value || !value->isMap()) {
            error = "store \"" + name + "\": " + (value ? "not a map" : decodeError);
            return OpenResult::Unreadable;
        }
        myStores[name] = std::move(*value);
    }
    // The loop also stops on errors, so only SQLITE_DONE proves that every row was read.
    if (rc != SQLITE_DONE) return fail(rc);
    return OpenResult::Ok;
}

bool SaveDatabase::moveFiles(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The empty suffix stands for the main file, so the undo loop below restores it along with the
    // companions.
    std::vector<std::string> moved{""};
    for (const char* suffix : COMPANION_SUFFIXES) {
        // symlink_status looks at the link itself, so a link with a missing target still counts as
        // present.
        if (!fs::exists(fs::symlink_status(from + suffix, ec))) continue;
        fs::rename(from + suffix, to + suffix, ec);
        if (ec) {
            error = "cannot move " + from + suffix + ": " + ec.message();
            // The message is already built, so ec can be reused; failures while moving back are
            // not reported.
            for (const auto& back : moved) fs::rename(to + back, from + back, ec);
            return false;
        }
        moved.push_back(suffix);
    }
    return true;
}

bool SaveDatabase::setAside(const std::string& file, std::string& error) {
    std::error_code ec;
    const std::string base = file + ".unreadable-" + timeStamp();
    std::string target = base;
    // Names taken within the same second get "-1", "-2" and so on, so an earlier set-aside file is
    // not overwritten.
    for (int n = 1; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    // A journal left by the unreadable file must not be played into the new one.
    if (!moveFiles(file, target, error)) return false;
    mySetAsidePath = target;
    return true;
}

SaveValue SaveDatabase::stored(const std::string& store) {
    // The first request for an unknown name adds an empty map in memory only; a row appears once
    // write() succeeds.
    auto [it, added] = myStores.try_emplace(store);
    if (added) it->second = SaveValue::map();
    return it->second;
}

bool SaveDatabase::write(const std::string& store, const SaveValue& data) {
    std::string error;
    // Encoding comes before the transaction, so a value that cannot be encoded leaves the stored
    // row untouched.
    auto text = SaveJson::encode(data, error);
    if (!text) {
        platform::log("[Save] store \"" + store + "\" not written: " + error);
        return false;
    }
    if (!myDb) {
        platform::log("[Save] store \"" + store + "\" not written: no database");
        return false;
    }
    // Takes the write lock at once, waiting up to 2000 ms for another connection, instead of
    // failing halfway through.
    int rc = sqlite3_exec(myDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement upsert(myDb,
                         "INSERT INTO stores (name, value) VALUES (?1, ?2) "
                         "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
        rc = upsert.prepared();
        if (rc == SQLITE_OK) rc = upsert.bindText(1, store);
        if (rc == SQLITE_OK) rc = upsert.bindText(2, *text);
        // A finished step returns SQLITE_DONE, not SQLITE_OK, so it is mapped to keep rc ==
        // SQLITE_OK as the one success test before the commit.
        if (rc == SQLITE_OK) rc = upsert.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(myDb);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(myDb, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = describe(myDb, rc);
        // Autocommit is on when BEGIN failed or SQLite has already rolled back; only an open
        // transaction needs ending, or it would block the next BEGIN.
        if (!sqlite3_get_autocommit(myDb)) sqlite3_exec(myDb, "ROLLBACK", nullptr, nullptr, nullptr);
        platform::log("[Save] store \"" + store + "\" not written: " + reason);
        return false;
    }
    return true;
}

bool SaveDatabase::remove(const std::string& store) {
    if (!myDb) return false;
    // A single statement commits by itself, so no BEGIN is needed. Deleting a name that has no row
    // still returns true.
    Statement del(myDb, "DELETE FROM stores WHERE name = ?1");
    int rc = del.prepared();
    if (rc == SQLITE_OK) rc = del.bindText(1, store);
    if (rc == SQLITE_OK) rc = del.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(myDb);
    if (rc != SQLITE_OK) {
        platform::log("[Save] store \"" + store + "\" not deleted: " + describe(myDb, rc));
        return false;
    }
    return true;
}

} // namespace vantrel
