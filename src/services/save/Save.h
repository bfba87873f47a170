#pragma once
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "services/save/LocalStore.h"
#include "services/save/SaveValue.h"

namespace vantrel {

class SaveDatabase;

// The game's persistent state: three local stores in one database file in the user's data folder.
//
//   SavedGameObj   "VantrelLabs_Save"         "DeclareSave", "CurrentRoomClass", "CurrentRoomName",
//                                             "Inventory", "NoteBook" and one record per room
//   SavedSoundObj  "VantrelLabs_Sounds_Save"  "MusicVol", "SoundFXVol", "AmbientVol"
//   SavedHintObj   "VantrelLabs_Hint_Save"    "Enabled"
//
// Readers go to a store's map directly (SavedGameObj.data()) or use getRoomData; every writer
// stores its value and flushes its store at once, unless a `CommitScope` is open: then the value is
// in the store's map at once and the store is flushed when the outermost scope ends, so that the
// writes of one action reach the disk in one transaction. A record read from the game store is the
// stored object: a room may change it in place, and the change reaches disk at the game store's
// next flush, whichever writer makes it.
class Save {
public:
    static constexpr const char* GAME_STORE = "VantrelLabs_Save";
    static constexpr const char* SOUND_STORE = "VantrelLabs_Sounds_Save";
    static constexpr const char* HINT_STORE = "VantrelLabs_Hint_Save";

    // Opens the stores in the database file of dataFolder (an empty folder keeps them in memory).
    // The game store is then emptied, with "DeclareSave" false written back, unless its
    // "DeclareSave" is exactly the Boolean true. Emptying a store that held more than "DeclareSave"
    // false (or held it as another kind) is damage: logged, with a whole copy of the file kept
    // first (see SaveDatabase::reportDamage). So is a value of a kind its readers cannot use
    // ("Inventory" not a list, a room's record not a map, a volume not a number, "Enabled" not a
    // Boolean...): it would read as the start state and be written over; it is left out, the rest
    // of its store kept, once a whole copy of the file holds it.
    explicit Save(const std::string& dataFolder);
    ~Save();
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    // Game store writers.
    void SaveRoomData(const std::string& key, const SaveValue& record);
    void SaveCurrentRoom(const std::string& className, const std::string& fieldName);
    void SaveInventoryData(const SaveValue& list);
    void SaveNoteBookData(const SaveValue& record);
    void DeclareSavedGame();
    // Sound store writers.
    void SaveMusicVol(double value);
    void SaveSoundFXVol(double value);
    void SaveAmbientVol(double value);
    // Hint store writer.
    void SaveHintsToggle(bool enabled);

    // Empties the game store and deletes its stored copy; the sound and hint stores stay.
    void ClearSavedGame();

    // A value inside a room's record that the room cannot use (a list or a map it keeps there,
    // stored as another kind than `wanted`): reported once per record and key as damage, a
    // whole copy of the file kept before the room writes over it (SaveDatabase::reportDamage).
    void reportRecordDamage(const std::string& record, const std::string& key, SaveValue::Kind wanted);

    // The record stored under key in the game store when it is a map, else null.
    SaveValue getRoomData(const std::string& key) const;

    // The database file the stores are kept in.
    SaveDatabase& database() const { return *myDatabase; }

private:
    friend class CommitScope;

    // Takes the values out of the store that its readers cannot use (SaveDatabase::leaveOut).
    void leaveOutWrongKinds(LocalStore& store);
    // Flushes the store now, or marks it for the end of the outermost open commit scope.
    void commit(LocalStore& store);
    void holdCommits();
    // The outermost scope has ended: flushes every store written meanwhile, once.
    void releaseCommits();

    // Declared first: the stores are opened from it.
    std::shared_ptr<SaveDatabase> myDatabase;
    int myHeldCommits = 0;
    // The record values reported by reportRecordDamage (record and key).
    std::set<std::pair<std::string, std::string>> myReportedRecordDamage;
    std::vector<LocalStore*> myPending;

public:
    LocalStore SavedGameObj;
    LocalStore SavedSoundObj;
    LocalStore SavedHintObj;
};

} // namespace vantrel
