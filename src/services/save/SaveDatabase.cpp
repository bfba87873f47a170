#include "services/save/SaveDatabase.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Printable.h"
#include "services/save/DataFolderLock.h"
#include "services/save/FilePlacement.h"
#include "services/save/SaveJson.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

constexpr const char* CREATE_TABLE =
    "CREATE TABLE stores (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

// Another connection may hold the file for a moment (a second copy of the game).
constexpr int BUSY_TIMEOUT_MS = 2000;

// The files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* COMPANION_SUFFIXES[] = {"-journal", "-wal", "-shm"};

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { mRc = sqlite3_prepare_v2(db, sql, -1, &mStmt, nullptr); }
    ~Statement() { sqlite3_finalize(mStmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return mRc; }
    sqlite3_stmt* get() const { return mStmt; }
    int bindText(int index, const std::string& text) {
        return sqlite3_bind_text(mStmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(mStmt); }

private:
    sqlite3_stmt* mStmt = nullptr;
    int mRc = SQLITE_OK;
};

// Errors that say the file could not be reached, as opposed to read: the file may be fine.
bool isUnavailable(int rc) {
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
    Statement s(db, sql);
    if (s.prepared() != SQLITE_OK) return s.prepared();
    int rc = s.step();
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int(s.get(), 0);
        rc = s.step();
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The file is only data: no trigger of its fires and no view of its is read, its schema is not
// trusted with functions that have side effects, and the connection cannot be made to damage the
// file. (The schema is checked besides: see readSchema.)
void distrustSchema(sqlite3* db) {
    const struct {
        int option;
        int on;
    } settings[] = {
#ifdef SQLITE_DBCONFIG_DEFENSIVE
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
#endif
#ifdef SQLITE_DBCONFIG_TRUSTED_SCHEMA
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
#endif
#ifdef SQLITE_DBCONFIG_ENABLE_TRIGGER
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
#endif
#ifdef SQLITE_DBCONFIG_ENABLE_VIEW
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
#endif
    };
    for (const auto& setting : settings) sqlite3_db_config(db, setting.option, setting.on, nullptr);
}

// Counts the objects of the file's schema, and whether they are exactly the table of the stores
// and the index of its key (a new file has none).
int readSchema(sqlite3* db, int& objects, bool& ours) {
    Statement s(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
    if (s.prepared() != SQLITE_OK) return s.prepared();
    auto column = [&](int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), i));
        return std::string(text ? text : "");
    };
    int rc;
    objects = 0;
    ours = true;
    while ((rc = s.step()) == SQLITE_ROW) {
        ++objects;
        const std::string type = column(0), name = column(1), table = column(2);
        const bool sqlNull = sqlite3_column_type(s.get(), 3) == SQLITE_NULL;
        const bool isTable = type == "table" && name == "stores" && table == "stores" && column(3) == CREATE_TABLE;
        const bool isKey = type == "index" && name == "sqlite_autoindex_stores_1" && table == "stores" && sqlNull;
        ours = ours && (isTable || isKey);
    }
    ours = ours && objects == 2;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A name or key read from the file, fit for one log line.
std::string shown(const std::string& text) { return platform::printable(text, platform::QUOTED_VALUE_CHARS); }

std::string timeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool anyExists(const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(name, ec))) return true;
    for (const char* suffix : COMPANION_SUFFIXES)
        if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
    return false;
}

// Writes what is in the folder's entry to the disk, so that a name put in place there survives a
// power cut.
bool syncPath(const std::string& path, int flags, std::string& error) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        error = "cannot sync " + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

// The writer's process id of a temporary copy's name (what follows the prefix: "<pid>-<n>", then at
// most one companion's suffix), and whether the name is the copy's own rather than a companion's;
// nothing for any other name.
struct Temporary {
    pid_t writer = 0;
    std::string copy; // "<pid>-<n>"
    bool own = true;
};
std::optional<Temporary> temporaryOf(const std::string& rest) {
    size_t at = 0;
    auto digits = [&] {
        const size_t from = at;
        while (at < rest.size() && rest[at] >= '0' && rest[at] <= '9') ++at;
        return at > from && at - from <= 9;
    };
    if (!digits()) return std::nullopt;
    const pid_t writer = pid_t(std::strtol(rest.c_str(), nullptr, 10));
    if (writer <= 0 || at >= rest.size() || rest[at++] != '-' || !digits()) return std::nullopt;
    Temporary temporary{writer, rest.substr(0, at), at == rest.size()};
    if (temporary.own) return temporary;
    for (const char* suffix : COMPANION_SUFFIXES)
        if (rest.compare(at, std::string::npos, suffix) == 0) return temporary;
    return std::nullopt;
}

// A temporary copy is locked by its writer while it is written, and a clean-up removes only one whose
// lock it can share: a lock of the open file (F_OFD_SETLK) on its first byte, whatever process id or
// namespace either has. Not flock, which a network file system (NFS) turns into a lock of the whole
// file that would keep SQLite from locking the copy it writes; SQLite never locks the first byte,
// and a lock of the open file is not lost when SQLite closes its own descriptors of the file.
enum class TemporaryLock { Held, InUse, Refused };
TemporaryLock lockTemporary(int fd, short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &range) == 0) return TemporaryLock::Held;
    return errno == EAGAIN || errno == EACCES ? TemporaryLock::InUse : TemporaryLock::Refused;
}

// Whether a descriptor and a name are one file.
bool sameFile(int fd, const std::string& name) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// A descriptor closed with its owner (and any lock of it let go).
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    explicit Descriptor(int opened) : fd(opened) {}
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

SaveDatabase::SaveDatabase(const std::string& folder, Damage damage) {
    if (folder.empty()) {
        platform::log("[Save] no data folder: the stores are kept in memory for this run");
        openInMemory();
        return;
    }
    // Opened by its absolute path: SQLite reads a name beginning with "file:" as an address with
    // options of its own, so a relative folder named like one could send the file anywhere (or
    // into memory).
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) {
        platform::log("[Save] " + (fs::path(folder) / FILE_NAME).string() + " cannot be used (" + ec.message() +
                      "); the stores are kept in memory for this run");
        openInMemory();
        return;
    }
    fs::create_directories(absolute, ec);
    // The folder is the player's to place, links on its way included; the file in it is never
    // reached through a link (one could send every save anywhere). So the folder is named by its
    // real path, and the file is opened without following links.
    if (fs::path real = fs::canonical(absolute, ec); !ec) absolute = std::move(real);
    const std::string file = (absolute / FILE_NAME).string();
    myFile = file;
    removeUnfinishedCopies(file);
    std::string error;
    OpenResult result = openFile(file, error);
    if (result == OpenResult::Unreadable) {
        close();
        const std::string reason = error;
        if (setAside(file, error)) {
            platform::log("[Save] " + file + " could not be read (" + reason + "); moved aside to " + mySetAsidePath +
                          "; starting with empty stores");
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
        return;
    }
    if (damage == Damage::ReportAtOpening) {
        reportOpeningDamage();
        endOpening();
    }
}

SaveDatabase::~SaveDatabase() { close(); }

void SaveDatabase::close() {
    if (myDb) sqlite3_close(myDb);
    myDb = nullptr;
    myOnFile = false;
    myReading = false;
    myStores.clear();
    myOnDisk.clear();
    myBadRows.clear();
    myDamaged.clear();
    myCopyPath.clear();
    myCopyMisses.clear();
}

void SaveDatabase::openInMemory() {
    std::string error;
    if (openFile(":memory:", error) != OpenResult::Ok) {
        // Nothing to fall back to: writes then fail and are logged, the game still runs on the
        // stores as read.
        platform::log("[Save] in-memory database failed: " + error);
        sqlite3_close(myDb);
        myDb = nullptr;
    }
    myOnFile = false;
}

SaveDatabase::OpenResult SaveDatabase::openFile(const std::string& file, std::string& error) {
    auto fail = [&](int rc) {
        error = describe(myDb, rc);
        return isUnavailable(rc) ? OpenResult::Unavailable : OpenResult::Unreadable;
    };
    // SQLite opens the journal and its index beside the file by name, following links.
    std::error_code ec;
    for (const char* suffix : COMPANION_SUFFIXES)
        if (file != ":memory:" && fs::is_symlink(fs::symlink_status(file + suffix, ec))) {
            error = file + suffix + " is a symbolic link, which is not followed";
            return OpenResult::Unavailable;
        }
    // Never as an address (SQLITE_OPEN_URI): the name is ":memory:" or an absolute path, which
    // SQLite takes as a plain file name even where it reads addresses by default.
    int rc = sqlite3_open_v2(file.c_str(), &myDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) {
        if (sqlite3_extended_errcode(myDb) != SQLITE_CANTOPEN_SYMLINK) return fail(rc);
        error = "it is a symbolic link, which is not followed";
        return OpenResult::Unavailable;
    }
    myOnFile = file != ":memory:";
    distrustSchema(myDb);
    sqlite3_busy_timeout(myDb, BUSY_TIMEOUT_MS);
    int applicationId = 0, version = 0;
    if ((rc = queryInt(myDb, "PRAGMA application_id", applicationId)) ||
        (rc = queryInt(myDb, "PRAGMA user_version", version)))
        return fail(rc);
    // Only the schema is read before it is known to be this game's own.
    int objects = 0;
    bool ours = false;
    if ((rc = readSchema(myDb, objects, ours))) return fail(rc);
    if (objects > 0 && (applicationId != APPLICATION_ID || version != FORMAT_VERSION)) {
        error = "not a save database of this game (application id " + std::to_string(applicationId) + ", version " +
                std::to_string(version) + ")";
        return OpenResult::Unreadable;
    }
    if (objects > 0 && !ours) {
        error = "its schema is not this game's (a view, a trigger, another table or another shape)";
        return OpenResult::Unreadable;
    }
    {
        // The whole check, tables against their indexes included: the file is tiny, and a quick
        // check lets a file through whose writes all vanish.
        Statement check(myDb, "PRAGMA integrity_check(1)");
        if (check.prepared() != SQLITE_OK) return fail(check.prepared());
        rc = check.step();
        if (rc != SQLITE_ROW) return fail(rc);
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!text || std::string(text) != "ok") {
            error = std::string("damaged: ") + (text ? text : "no result");
            return OpenResult::Unreadable;
        }
    }
    if (objects == 0) {
        const std::string init = "BEGIN IMMEDIATE; PRAGMA application_id=" + std::to_string(APPLICATION_ID) +
                                 "; PRAGMA user_version=" + std::to_string(FORMAT_VERSION) + "; " + CREATE_TABLE +
                                 "; COMMIT";
        if ((rc = sqlite3_exec(myDb, init.c_str(), nullptr, nullptr, nullptr))) {
            const OpenResult r = fail(rc);
            sqlite3_exec(myDb, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    }
    // A write-ahead journal with normal syncs: a commit survives the process being killed at any
    // moment, and only a power cut can lose the last commits (never the file). A file that cannot
    // take the journal (read-only) is still read in the mode it has.
    sqlite3_exec(myDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if ((rc = sqlite3_exec(myDb, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr))) return fail(rc);
    // The stores are read in a transaction that lasts until the opening ends (endOpening): a copy
    // taken meanwhile is of the state they were read from, whatever another program writes.
    if ((rc = sqlite3_exec(myDb, "BEGIN", nullptr, nullptr, nullptr))) return fail(rc);
    myReading = true;
    return readStores(error);
}

SaveDatabase::OpenResult SaveDatabase::readStores(std::string& error) {
    Statement rows(myDb, "SELECT name, value FROM stores");
    if (rows.prepared() != SQLITE_OK) {
        error = describe(myDb, rows.prepared());
        return isUnavailable(rows.prepared()) ? OpenResult::Unavailable : OpenResult::Unreadable;
    }
    int rc;
    while ((rc = rows.step()) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            myBadRows.push_back({"", "a row without a store name"});
            continue;
        }
        const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0)),
                               size_t(sqlite3_column_bytes(rows.get(), 0)));
        if (sqlite3_column_type(rows.get(), 1) != SQLITE_TEXT) {
            myBadRows.push_back({name, "not text"});
            continue;
        }
        const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1)),
                               size_t(sqlite3_column_bytes(rows.get(), 1)));
        std::string decodeError;
        std::vector<SaveJson::DamagedEntry> damaged;
        auto value = SaveJson::decodeMap(text, damaged, decodeError);
        if (!value) {
            myBadRows.push_back({name, decodeError});
            continue;
        }
        for (auto& entry : damaged)
            myDamaged.push_back({name, std::move(entry.key), "could not be read (" + entry.reason + ")"});
        myStores[name] = std::move(*value);
        myOnDisk[name] = text;
    }
    if (rc != SQLITE_DONE) {
        error = describe(myDb, rc);
        return isUnavailable(rc) ? OpenResult::Unavailable : OpenResult::Unreadable;
    }
    return OpenResult::Ok;
}

SaveDatabase::Move SaveDatabase::moveFiles(const std::string& from, const std::string& to, std::string& error) {
    // The files beside the database first, the database last: a move cut short leaves the database
    // where it was, and the next move takes what is left. (Were the database first, a start killed
    // after it would find it at the new place without the journal that holds its last commits.)
    // Nothing already at a new name is replaced: a name taken in the meantime fails the move.
    std::error_code ec;
    std::vector<std::string> moved;
    auto undo = [&](std::string why) {
        const int failure = errno;
        // Put back never replacing what has come to an old name meanwhile: a companion that cannot
        // go back stays at its new name, where it is whole.
        std::string stranded;
        for (const std::string& suffix : moved) {
            if (seams().beforePutBack) seams().beforePutBack(from + suffix);
            if (FilePlacement::put(to + suffix, from + suffix)) continue;
            if (!stranded.empty()) stranded += ", ";
            stranded += to + suffix + " (" + std::strerror(errno) + ")";
        }
        error = std::move(why);
        errno = failure;
        if (stranded.empty()) return Move::Undone;
        error += "; what had moved could not all be put back, and stays at " + stranded;
        return Move::Split;
    };
    for (const char* suffix : COMPANION_SUFFIXES) {
        if (!fs::exists(fs::symlink_status(from + suffix, ec))) continue;
        if (!FilePlacement::put(from + suffix, to + suffix))
            return undo("cannot move " + from + suffix + ": " + std::strerror(errno));
        moved.push_back(suffix);
        if (seams().afterMove) seams().afterMove(to + suffix);
    }
    if (!FilePlacement::put(from, to)) return undo("cannot move " + from + ": " + std::strerror(errno));
    if (seams().afterMove) seams().afterMove(to);
    return Move::Done;
}

std::vector<std::string> SaveDatabase::companionsOf(const std::string& file) {
    std::vector<std::string> there;
    std::error_code ec;
    for (const char* suffix : COMPANION_SUFFIXES)
        if (fs::exists(fs::symlink_status(file + suffix, ec))) there.push_back(file + suffix);
    return there;
}

bool SaveDatabase::foldCompanions(const std::string& file, std::string& error) {
    std::error_code ec;
    for (const std::string& companion : companionsOf(file))
        if (fs::is_symlink(fs::symlink_status(companion, ec))) {
            error = companion + " is a symbolic link, which is not followed";
            return false;
        }
    if (companionsOf(file).empty()) return true;
    // By its absolute path (never as an address, see openFile), never through a link, and only data:
    // nothing of its schema runs. Reading plays a rollback journal back; leaving the write-ahead mode
    // writes the journal's commits into the file and removes the journal and its index. The file's
    // next opening takes the write-ahead mode again.
    const fs::path absolute = fs::absolute(file, ec);
    sqlite3* db = nullptr;
    int rc = ec ? SQLITE_CANTOPEN
                : sqlite3_open_v2(absolute.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string mode;
    if (rc == SQLITE_OK) {
        distrustSchema(db);
        sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
        Statement leave(db, "PRAGMA journal_mode=DELETE");
        rc = leave.prepared() != SQLITE_OK ? leave.prepared() : leave.step();
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(leave.get(), 0));
            mode = text ? text : "";
            rc = SQLITE_OK;
        }
    }
    const std::string why = rc != SQLITE_OK ? describe(db, rc) : mode != "delete" ? "it stays in " + mode + " mode" : "";
    sqlite3_close(db);
    const std::vector<std::string> left = companionsOf(file);
    if (left.empty()) return true;
    error = left.front() + " could not be folded into it" + (why.empty() ? "" : " (" + why + ")");
    return false;
}

std::string SaveDatabase::takeFreeName(const std::string& base, int first,
                                       const std::function<Take(const std::string&, std::string&)>& take,
                                       std::string& error) {
    for (int n = first; n < first + 1000; ++n) {
        const std::string name = n == 0 ? base : base + "-" + std::to_string(n);
        // A name is free with its companions: a journal already there would be played into the file.
        if (anyExists(name)) continue;
        std::string why;
        const Take taken = take(name, why);
        if (taken == Take::Taken) return name;
        if (taken == Take::Failed) {
            error = why.empty() ? name + ": " + std::strerror(errno) : why;
            return {};
        }
    }
    error = "no free name beside " + base;
    return {};
}

SaveDatabase::Take SaveDatabase::tookOrNot(bool took) {
    if (took) return Take::Taken;
    return errno == EEXIST ? Take::NameInUse : Take::Failed;
}

bool SaveDatabase::setAside(const std::string& file, std::string& error) {
    // A journal left by the unreadable file must not be played into the new one: it moves with it.
    // What the move says names the file that failed.
    const std::string target = takeFreeName(file + UNREADABLE_SUFFIX + timeStamp(), 0,
                                            [&](const std::string& name, std::string& why) {
                                                const Move move = moveFiles(file, name, why);
                                                if (move == Move::Done) return Take::Taken;
                                                return move == Move::Undone && errno == EEXIST ? Take::NameInUse
                                                                                               : Take::Failed;
                                            },
                                            error);
    if (target.empty()) return false;
    mySetAsidePath = target;
    return true;
}

std::string SaveDatabase::partialPrefix(const std::string& file) { return file + PARTIAL_SUFFIX; }

void SaveDatabase::removeUnfinishedCopies(const std::string& file) {
    const fs::path path(file);
    const std::string prefix = partialPrefix(path.filename().string());
    // With the folder's lock held no other copy of the game runs on it, so whatever it left there
    // is from a run that has ended, whichever process id it names (one of another process-id
    // namespace, or one taken again since).
    const bool alone = DataFolderLock::heldFor(path.parent_path().string());
    std::error_code ec;
    std::set<std::string> unfinished, renamed;
    // Each copy's lock, shared with any other clean-up and held until this one ends (a writer's lock
    // is exclusive), by the copy's name. A copy that cannot be opened here (another user's, which
    // only they may read) cannot be told free, and is left; where there is no such file (only a
    // companion is left) or the file system refuses locks, only the rules below decide.
    struct Probe {
        Descriptor held;
        TemporaryLock lock = TemporaryLock::Refused;
    };
    std::map<std::string, Probe> probes;
    auto probe = [&](const std::string& copy) -> const Probe& {
        auto [at, added] = probes.try_emplace(copy);
        if (!added) return at->second;
        const std::string name = (path.parent_path() / (prefix + copy)).string();
        Descriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (fd.fd < 0) {
            if (errno == EACCES || errno == EPERM) at->second.lock = TemporaryLock::InUse;
        } else if (::fstat(fd.fd, &opened) == 0 && S_ISREG(opened.st_mode)) {
            at->second.lock = lockTemporary(fd.fd, F_RDLCK);
            at->second.held = std::move(fd);
        }
        return at->second;
    };
    for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // Only the files this game names so ("<pid>-<n>", a companion's suffix after it); anything
        // else under that prefix (a folder, a link, a file of another name) is someone else's.
        const std::optional<Temporary> temporary = temporaryOf(name.substr(prefix.size()));
        struct stat entry {};
        if (!temporary || ::lstat(it->path().c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) continue;
        // A copy its writer still writes is left to it (with what SQLite keeps beside it), by its lock.
        const Probe& copy = probe(temporary->copy);
        if (copy.lock == TemporaryLock::InUse) continue;
        // Without the folder's lock, the process that wrote it must be gone too (this one has nothing
        // unfinished yet): a writer that takes no lock (an earlier version, a file system that refuses
        // locks) may still be writing it. So a file whose process id has been taken by a process again
        // goes at a start after that process has ended.
        const pid_t writer = temporary->writer;
        if (!alone && writer != ::getpid() && (::kill(writer, 0) == 0 || errno != ESRCH)) continue;
        // The copy removed is the one whose lock is held here.
        if (temporary->own && copy.held.fd >= 0 && !sameFile(copy.held.fd, it->path().string())) continue;
        std::error_code removeError;
        if (!fs::remove(it->path(), removeError)) continue;
        // A copy with a second name is whole: a start ended between its new name and taking the old
        // one away.
        (temporary->own && entry.st_nlink > 1 ? renamed : unfinished).insert(temporary->copy);
    }
    for (const std::string& copy : renamed) unfinished.erase(copy);
    if (!unfinished.empty())
        platform::log("[Save] removed " + std::to_string(unfinished.size()) + " unfinished " +
                      (unfinished.size() == 1 ? "copy" : "copies") + " of " + file + ", not locked by any writer");
    if (!renamed.empty())
        platform::log("[Save] removed the temporary name of " + std::to_string(renamed.size()) + " whole " +
                      (renamed.size() == 1 ? "copy" : "copies") + " of " + file +
                      ", left by a start that ended while naming it; the copy keeps its own name");
}

std::string SaveDatabase::copyAside(std::string& error, std::string& unsynced, const std::string& store,
                                    bool& holds) {
    if (seams().beforeCopy) seams().beforeCopy();
    // The copy is written under a private name of this process, which nothing takes for a copy, and
    // takes a copy's name only once it is whole and on the disk. It is locked until then, so that no
    // clean-up of another start removes it while it is written (see lockTemporary).
    Descriptor held;
    const std::string partial = takeFreeName(
        partialPrefix(myFile) + std::to_string(::getpid()), 1,
        [&](const std::string& name, std::string&) {
            Descriptor fd(::open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0644));
            if (fd.fd < 0) return tookOrNot(false);
            // A clean-up that found the name between its making and its lock may be removing it: the
            // next name (this one goes, if still this file). Where the file system refuses locks, the
            // copy is written without one.
            const bool locked = lockTemporary(fd.fd, F_WRLCK) != TemporaryLock::InUse;
            if (!sameFile(fd.fd, name)) return Take::NameInUse;
            if (!locked) {
                ::unlink(name.c_str());
                return Take::NameInUse;
            }
            held = std::move(fd);
            return Take::Taken;
        },
        error);
    if (partial.empty()) {
        error = "cannot create a copy (" + error + ")";
        return {};
    }
    if (seams().whileCopying) seams().whileCopying(partial);
    auto discard = [&](std::string why) {
        // Only what this call created: the partial file (a name of this process, taken exclusively)
        // and what SQLite kept beside it.
        std::error_code ec;
        fs::remove(partial, ec);
        for (const char* suffix : COMPANION_SUFFIXES) fs::remove(partial + suffix, ec);
        error = std::move(why);
        return std::string();
    };

    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        // SQLite's own copy reads the file through this connection, the journal's part included, as
        // one consistent state: while the opening reads, the state the stores were read from.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", myDb, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc == SQLITE_OK && !store.empty()) holds = holdsAsRead(copy, store);
    std::string copyError;
    if (rc != SQLITE_OK)
        copyError = sqlite3_system_errno(copy) == EFBIG ? "the file size limit was reached" : describe(copy, rc);
    sqlite3_close(copy);
    if (rc != SQLITE_OK) return discard(copyError);
    std::string syncError;
    if (!syncPath(partial, O_RDONLY | O_NOFOLLOW, syncError)) return discard(syncError);

    std::string nameError;
    const std::string target = takeFreeName(myFile + DAMAGED_SUFFIX + timeStamp(), 0,
                                            [&](const std::string& name, std::string&) {
                                                return tookOrNot(FilePlacement::put(partial, name));
                                            },
                                            nameError);
    if (target.empty()) return discard("cannot name the copy (" + nameError + ")");
    // The copy's name on the disk before anything of the file goes. A copy in place is whole: it
    // stays even if this fails, and says so.
    const std::string folder = fs::path(target).parent_path().string();
    if (seams().folderSync) unsynced = seams().folderSync(folder);
    else syncPath(folder, O_RDONLY | O_DIRECTORY, unsynced);
    return target;
}

void SaveDatabase::detach() {
    sqlite3_close(myDb);
    myDb = nullptr;
    myOnFile = false;
    myReading = false;
    myOnDisk.clear();
    openInMemory();
}

std::string SaveDatabase::keepCopy(const std::string& store) {
    // A copy taken after the opening is of the file as it was then: another copy of the game may
    // have written the store since this one read it.
    auto kept = [&] {
        return "a copy of the file is kept at " + myCopyPath +
               (myCopyMisses.contains(store) ? ", which does not hold it (another copy of the game has written the "
                                               "store since it was read)"
                                             : "");
    };
    if (!myCopyPath.empty()) return kept();
    if (inMemory()) return "the stores are kept in memory";
    std::string error, unsynced;
    bool holds = true;
    const std::string target = copyAside(error, unsynced, store, holds);
    if (target.empty()) {
        // Without a copy nothing of the file may go: it stays as it is, and the run goes on from what
        // was read, in memory.
        detach();
        return "no copy could be kept (" + error + "), so the file is left as it is and this run is not saved";
    }
    myCopyPath = mySetAsidePath = target;
    if (!holds) myCopyMisses.insert(store);
    if (unsynced.empty()) return kept();
    // The copy is whole, but its name may not be on the disk yet: a power cut could undo it, so
    // nothing of the file goes on the strength of it.
    detach();
    return kept() + ", though a power cut might undo it (" + unsynced +
           "), so the file is left as it is and this run is not saved";
}

void SaveDatabase::reportDamage(const std::string& what, const std::string& consequence, const std::string& store) {
    const std::string where = myFile.empty() ? std::string("the stores") : myFile;
    const std::string copy = keepCopy(store);
    platform::log("[Save] " + where + ": " + what + "; " + copy + "; " + consequence);
}

void SaveDatabase::leaveOut(const std::string& store, const std::string& key, const std::string& problem) {
    stored(store).remove(key);
    myDamaged.push_back({store, key, problem});
}

bool SaveDatabase::reportOpeningDamage(const std::string& emptied, const std::string& consequence) {
    bool reported = false;
    auto costs = [&](const std::string& store, const char* otherwise) {
        if (store.empty() || store != emptied) return std::string(otherwise);
        reported = true;
        return consequence;
    };
    std::set<std::string> spoilt;
    for (const BadRow& row : myBadRows) {
        if (row.store.empty()) {
            reportDamage("a row could not be read (" + row.reason + ")", "the row is left out");
            continue;
        }
        reportDamage("store \"" + shown(row.store) + "\" could not be read (" + row.reason + ")",
                     costs(row.store, "the store starts empty"));
        spoilt.insert(row.store);
    }
    for (const DamagedValue& value : myDamaged) {
        reportDamage(SaveJson::quoted(value.key) + " in store " + SaveJson::quoted(value.store) + " " + value.problem,
                     costs(value.store, "the value is left out, the rest of the store is kept"));
        spoilt.insert(value.store);
    }
    myBadRows.clear();
    myDamaged.clear();
    // Once a copy holds them, the unreadable parts leave the file: the next start finds it whole
    // rather than reporting and copying them again.
    if (myCopyPath.empty()) return reported;
    endOpening();
    sqlite3_exec(myDb, "DELETE FROM stores WHERE typeof(name) <> 'text'", nullptr, nullptr, nullptr);
    for (const std::string& store : spoilt) write(store, stored(store));
    return reported;
}

void SaveDatabase::endOpening() {
    if (!myReading) return;
    myReading = false;
    sqlite3_exec(myDb, "COMMIT", nullptr, nullptr, nullptr);
}

bool SaveDatabase::holdsAsRead(sqlite3* copy, const std::string& store) const {
    const auto known = myOnDisk.find(store);
    Statement row(copy, "SELECT value FROM stores WHERE name = ?1");
    if (row.prepared() != SQLITE_OK || row.bindText(1, store) != SQLITE_OK) return false;
    const int rc = row.step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE && known == myOnDisk.end();
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), 0));
    return known != myOnDisk.end() && text &&
           known->second.compare(0, std::string::npos, text, size_t(sqlite3_column_bytes(row.get(), 0))) == 0;
}

SaveDatabase::Seams& SaveDatabase::seams() {
    static Seams seams;
    return seams;
}

SaveValue SaveDatabase::stored(const std::string& store) {
    auto [it, added] = myStores.try_emplace(store);
    if (added) it->second = SaveValue::map();
    return it->second;
}

void SaveDatabase::reportFailure(const std::string& store, const std::string& what) {
    // One line per store until a write of it succeeds: a full disk must not fill the log.
    if (!myFailing.insert(store).second) return;
    platform::logEachTime("[Save] store \"" + shown(store) + "\" " + what +
                          " (further failures of this store are not logged until a write succeeds)");
}

int SaveDatabase::writeRow(const std::string& store, const std::string& text, std::string& error) {
    Statement upsert(myDb,
                     "INSERT INTO stores (name, value) VALUES (?1, ?2) "
                     "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
    int rc = upsert.prepared();
    if (rc == SQLITE_OK) rc = upsert.bindText(1, store);
    if (rc == SQLITE_OK) rc = upsert.bindText(2, text);
    if (rc == SQLITE_OK) rc = upsert.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(myDb);
    if (rc != SQLITE_OK) return rc;

    // Read back the way the file is read at opening (every row, not through the name's index), so a
    // file whose rows and index disagree cannot swallow the write.
    Statement back(myDb, "SELECT value FROM stores WHERE +name = ?1");
    rc = back.prepared();
    if (rc == SQLITE_OK) rc = back.bindText(1, store);
    if (rc != SQLITE_OK) return rc;
    int found = 0;
    bool same = true;
    while ((rc = back.step()) == SQLITE_ROW) {
        ++found;
        const char* value = reinterpret_cast<const char*>(sqlite3_column_text(back.get(), 0));
        same = same && value && text.compare(0, std::string::npos, value, size_t(sqlite3_column_bytes(back.get(), 0))) == 0;
    }
    if (rc != SQLITE_DONE) return rc;
    if (found != 1 || !same) {
        error = "the row did not read back as written (" + std::to_string(found) + " rows)";
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

bool SaveDatabase::write(const std::string& store, const SaveValue& data) {
    std::string error;
    auto text = SaveJson::encode(data, error);
    if (!text) {
        reportFailure(store, "not written: " + error);
        return false;
    }
    if (!myDb) {
        reportFailure(store, "not written: no database");
        return false;
    }
    auto known = myOnDisk.find(store);
    if (known != myOnDisk.end() && known->second == *text) return true;
    endOpening();

    int rc = sqlite3_exec(myDb, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = writeRow(store, *text, error);
    if (rc == SQLITE_OK) rc = sqlite3_exec(myDb, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const std::string reason = error.empty() ? describe(myDb, rc) : error;
        if (!sqlite3_get_autocommit(myDb)) sqlite3_exec(myDb, "ROLLBACK", nullptr, nullptr, nullptr);
        reportFailure(store, "not written: " + reason);
        return false;
    }
    myFailing.erase(store);
    const std::string& written = myOnDisk[store] = std::move(*text);
    if (myCommitListener) myCommitListener(store, written);
    return true;
}

bool SaveDatabase::remove(const std::string& store, const std::string& consequence) {
    if (!myDb) {
        reportFailure(store, "not deleted: no database" + (consequence.empty() ? "" : "; " + consequence));
        return false;
    }
    endOpening();
    Statement del(myDb, "DELETE FROM stores WHERE name = ?1");
    int rc = del.prepared();
    if (rc == SQLITE_OK) rc = del.bindText(1, store);
    if (rc == SQLITE_OK) rc = del.step() == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(myDb);
    if (rc != SQLITE_OK) {
        // What the file holds is no longer known: the next write goes to disk whatever it holds.
        myOnDisk.erase(store);
        reportFailure(store, "not deleted: " + describe(myDb, rc) + (consequence.empty() ? "" : "; " + consequence));
        return false;
    }
    myOnDisk.erase(store);
    myFailing.erase(store);
    return true;
}

} // namespace vantrel
