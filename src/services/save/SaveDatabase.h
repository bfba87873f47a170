#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/save/SaveValue.h"

struct sqlite3;

namespace vantrel {

// The one SQLite file that holds every local store: a table of rows (store name, JSON text of the
// store's map; see SaveJson). Every store is read once, when the file is opened; a write replaces
// one store's row in one transaction, so a crash at any moment leaves the old row or the new one.
// The file keeps a write-ahead journal with normal syncing: a killed process loses nothing that was
// committed, and a power cut can lose the last writes but never damage the file. A write whose text
// is the one already in the file is skipped; every other write is read back before it is committed.
//
// The file is only data. It is opened by its absolute path, never as an SQLite address, so a folder
// named "file:...?..." is a folder like any other; its schema must be exactly the table of the
// stores (no view, trigger or other object of its own), and nothing in it is trusted to run. The
// folder may be reached through links; the file never is: a file that is a link is not used (the
// stores are kept in memory for the run).
//
// A file that cannot be read as such a database (not SQLite, damaged (the whole file is checked at
// opening), another program's database, a schema of its own) is moved aside next to itself under a
// name ending in ".unreadable-<date>-<time>", reported in the log, and a new empty database takes
// its place. Damage inside a readable file costs only what is damaged: a row that does not decode
// costs its own store, which starts empty, and a value that does not decode (a number out of
// range, a string that is not UTF-8, nesting too deep) or that its reader cannot use (see leaveOut)
// costs its own key, the rest of its store being kept. Each is logged once, a whole copy of the
// file (SQLite's own backup, so the journal's part is in it) is kept next to it under a name ending
// in ".damaged-<date>-<time>" (one copy per opening), and once the copy is kept the damaged parts
// are written out of the file. A copy is written under a private name (".partial-<pid>-<n>") and
// takes its name only once it is whole and synced, never replacing a file, so a file named as a
// copy is always a whole copy. The writer locks its temporary until then, and a copy being written
// is never removed. What a killed start left unfinished goes at the next start that holds the
// folder's lock (DataFolderLock); without it, once no process has that start's process id (one that
// has it again keeps its temporaries till then).
// The copy is of the state the stores were read from (see endOpening). When no copy can be made
// (a full disk, a file size limit, a folder that takes no new file), nothing of the file goes: it
// is left as it is and the run goes on in memory from what was read; so too when the folder
// cannot be synced once the copy has its name (the copy is kept, but a power cut might undo it).
//
// A file that cannot be reached at all (no such folder, no permission, locked by another program,
// a journal beside it that is a link) is left where it is, reported, and the stores are kept in
// memory for this run. So are they when no folder is given. A store whose writes fail is reported
// once, and again only after one of its writes has succeeded. Every name and value from the file
// is escaped in the log (platform::printable).
class SaveDatabase {
public:
    static constexpr const char* FILE_NAME = "saves.sqlite3";
    // Marks the file as this game's saves ("VTLS") and the layout of its table.
    static constexpr int APPLICATION_ID = 0x56544C53;
    static constexpr int FORMAT_VERSION = 1;
    // How the files next to it are named: a file moved aside, a copy of a file with damage in it.
    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable-";
    static constexpr const char* DAMAGED_SUFFIX = ".damaged-";
    // A copy being written, by the process whose id follows.
    static constexpr const char* PARTIAL_SUFFIX = ".partial-";

    // Who reports the damage found at opening: the database itself, as it opens, or its owner,
    // through reportOpeningDamage, once it knows what becomes of its stores.
    enum class Damage { ReportAtOpening, ReportedByOwner };

    explicit SaveDatabase(const std::string& folder, Damage damage = Damage::ReportAtOpening);
    ~SaveDatabase();
    SaveDatabase(const SaveDatabase&) = delete;
    SaveDatabase& operator=(const SaveDatabase&) = delete;

    // The map of a store as read at opening: the same object on every call, an empty map for a
    // store that has no row.
    SaveValue stored(const std::string& store);
    // Replaces the store's row with the map's current content in one transaction. False (and
    // logged) when nothing was written; the file then still holds the store's previous row. True at
    // once when the file already holds that content.
    bool write(const std::string& store, const SaveValue& data);
    // Deletes the store's row. False on failure, logged in one line with what the caller does then
    // (`consequence`, when given).
    bool remove(const std::string& store, const std::string& consequence = {});

    // Damage that a reader finds in a store (a value of a kind never written there): keeps a whole
    // copy of the file, unless one was kept at this opening already, and logs one line: what is
    // damaged, where the copy is and what becomes of the damaged part (`consequence`). To be called
    // before anything of the store is changed. When no copy can be made, the file is left as it is
    // and the stores go on in memory for the rest of the run (the line says so).
    // Damage found after the opening names its `store`: a copy taken then is of the file as it is,
    // and when that no longer holds the store as this connection knows it (another copy of the
    // game has written it meanwhile), the line says that the copy does not hold the damage.
    void reportDamage(const std::string& what, const std::string& consequence, const std::string& store = {});
    // A value read at opening that its reader cannot use (of another kind than the store keeps under
    // that key): taken out of the store in memory now and reported with the opening's damage
    // (reportOpeningDamage), as a value that does not decode. `problem` says what it is ("is 5, not
    // a list").
    void leaveOut(const std::string& store, const std::string& key, const std::string& problem);
    // Reports the rows and values that did not decode at opening, each through reportDamage, and
    // then, once a copy holds them, writes them out of the file. Damage in the store `emptied`,
    // which the caller empties next, is reported with the caller's `consequence`; in other stores a
    // row costs its store and a value its key. True when damage of `emptied` was reported. What has
    // been reported is not reported again.
    bool reportOpeningDamage(const std::string& emptied = {}, const std::string& consequence = {});

    // Told of every row a write has committed: the store and the JSON text the file now holds for it
    // (for following what reaches the disk, action by action). An empty function stops it.
    using CommitListener = std::function<void(const std::string& store, const std::string& text)>;
    void setCommitListener(CommitListener listener) { myCommitListener = std::move(listener); }

    // Ends the opening: until then the stores' reading holds the state they were read from, so that
    // a copy of the file (reportDamage) is of that state even where another program writes the file
    // meanwhile. A write ends it too.
    void endOpening();

    // The database file, empty when the stores are kept in memory.
    const std::string& path() const { return myOnFile ? myFile : NO_FILE; }
    bool inMemory() const { return !myOnFile; }
    // Where an unreadable file was moved (or a file with damage in it copied) at opening; empty
    // when none was.
    const std::string& setAsidePath() const { return mySetAsidePath; }

    // What became of a move: all of it at the new name; none of it (what had moved is back); or the
    // file at the old name and some of what SQLite keeps beside it at the new one, as a put-back
    // failed. The file must then be opened at neither place: without its journal, its last commits
    // would be lost, and a journal played into another file would damage it.
    enum class Move { Done, Undone, Split };
    // Renames the database file `from` to `to` together with the files SQLite keeps beside it (a
    // journal left by an interrupted write must stay with its database), those first and the file
    // last, never replacing anything: a move cut short leaves the file at `from`, and moving it
    // again takes what is left. On failure puts back what had moved (never replacing anything
    // either) and sets error, which names the file that could not move, and errno; a put-back that
    // fails leaves its file at the new name, and error names it too. Not for an open database.
    static Move moveFiles(const std::string& from, const std::string& to, std::string& error);

    // The files SQLite keeps beside the database file `file` (its journal, its write-ahead journal
    // and that journal's index) that are there, whatever they are.
    static std::vector<std::string> companionsOf(const std::string& file);
    // Folds what SQLite keeps beside the database file into it, as SQLite itself does (the commits
    // of a write-ahead journal are written into the file, a rollback journal is played back), and
    // lets SQLite take those files away: then the file alone holds the saved game, and moves as one
    // file. True when nothing is left beside it; else false, with why (a file that is not a database,
    // a companion that is a link, another program holding the file). Not for an open database.
    static bool foldCompanions(const std::string& file, std::string& error);

    // Where a test steps in; none is set in the game. `beforeCopy` runs before each copy is taken;
    // `whileCopying` once the copy's temporary is made and locked, before it is written (its name);
    // `afterMove` after each file moveFiles has put in place (its new name); `beforePutBack` before
    // a failed move puts a file back (its old name); `folderSync`, in place of syncing the folder
    // once a copy is named, gives the sync's error ("" for none).
    struct Seams {
        std::function<void()> beforeCopy;
        std::function<void(const std::string& temporary)> whileCopying;
        std::function<void(const std::string& moved)> afterMove;
        std::function<void(const std::string& back)> beforePutBack;
        std::function<std::string(const std::string& folder)> folderSync;
    };
    static Seams& seams();

private:
    enum class OpenResult { Ok, Unreadable, Unavailable };
    // A row that could not be read: its store (as far as it can be named) and why.
    struct BadRow {
        std::string store;
        std::string reason;
    };
    // A value of a readable row that could not be decoded or used: its store, its key and what is
    // wrong with it ("could not be read (...)", "is 5, not a list").
    struct DamagedValue {
        std::string store;
        std::string key;
        std::string problem;
    };

    OpenResult openFile(const std::string& file, std::string& error);
    OpenResult readStores(std::string& error);
    bool setAside(const std::string& file, std::string& error);
    // What taking a name came to: taken; taken by something else meanwhile (the next name is tried);
    // failed otherwise.
    enum class Take { Taken, NameInUse, Failed };
    // Taken, else by errno (EEXIST: the name is in use).
    static Take tookOrNot(bool took);
    // Takes the first name of `base`, then base-1, base-2 ... (from base-<first> when `first` is not
    // 0) that is free together with its companions' names, by `take`. The name taken, or "" and
    // error: what `take` said why (its second argument), else the name and errno.
    static std::string takeFreeName(const std::string& base, int first,
                                    const std::function<Take(const std::string&, std::string&)>& take,
                                    std::string& error);
    // Keeps a copy of the file once per opening; says where it is (or why there is none, the
    // stores then going on in memory), and whether it holds `store` as read, when one is named.
    std::string keepCopy(const std::string& store = {});
    // Whether the copy (a connection to it) holds the store's row as this connection knows it.
    bool holdsAsRead(sqlite3* copy, const std::string& store) const;
    // Writes a whole copy of the database as this connection sees it, synced, under a copy name no
    // file had, and gives that name; on failure leaves nothing it wrote, sets error and gives "".
    // When the folder could not be synced once the copy has its name, `unsynced` says why. With a
    // `store`, `holds` tells whether the copy holds it as this connection knows the file holds it.
    std::string copyAside(std::string& error, std::string& unsynced, const std::string& store, bool& holds);
    static std::string partialPrefix(const std::string& file);
    // Removes the partial copies next to the file whose writers are gone: only regular files named as
    // this game names them and not locked by a writer, one line counting the copies.
    static void removeUnfinishedCopies(const std::string& file);
    // Lets go of the file, keeping the stores as read: from now on they are written to memory.
    void detach();
    // Upserts the row and reads it back, inside the caller's transaction.
    int writeRow(const std::string& store, const std::string& text, std::string& error);
    void reportFailure(const std::string& store, const std::string& what);
    void openInMemory();
    void close();

    static inline const std::string NO_FILE;

    sqlite3* myDb = nullptr;
    // The file the stores come from, named in the log for the whole run; they are read from and
    // written to it while `myOnFile`, and go on in memory once it is let go (detach) or unusable.
    std::string myFile;
    bool myOnFile = false;
    // The opening's reading transaction is open (see endOpening).
    bool myReading = false;
    std::string mySetAsidePath;
    std::map<std::string, SaveValue> myStores;
    // The text each store has in the file, as far as this connection knows it.
    std::map<std::string, std::string> myOnDisk;
    std::vector<BadRow> myBadRows;
    std::vector<DamagedValue> myDamaged;
    // The copy kept at this opening, if any, and the stores it does not hold as they were read.
    std::string myCopyPath;
    std::set<std::string> myCopyMisses;
    // Stores whose last write failed (and was reported).
    std::set<std::string> myFailing;
    CommitListener myCommitListener;
};

} // namespace vantrel
