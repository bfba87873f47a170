#include "services/save/Save.h"

#include <algorithm>

#include "platform/Printable.h"
#include "services/save/SaveDatabase.h"
#include "services/save/SaveJson.h"

namespace vantrel {

Save::Save(const std::string& dataFolder)
    : myDatabase(std::make_shared<SaveDatabase>(dataFolder)),
      SavedGameObj(myDatabase, GAME_STORE),
      SavedSoundObj(myDatabase, SOUND_STORE),
      SavedHintObj(myDatabase, HINT_STORE) {
    // A game survives a restart only once its opening sequence has declared it.
    const SaveValue declared = SavedGameObj.data().get("DeclareSave");
    if (declared.isTrue()) return;
    // Only ever written as a Boolean: anything else is damage, and the file is kept before the
    // store is emptied.
    if (!declared.isNull() && !declared.isBoolean()) {
        std::string error;
        const std::string value = SaveJson::encode(declared, error).value_or("?");
        myDatabase->reportDamage(std::string("\"DeclareSave\" in store \"") + GAME_STORE + "\" is " +
                                     platform::printable(value, platform::QUOTED_VALUE_CHARS) + ", not a Boolean",
                                 "the game store starts empty");
    }
    SavedGameObj.clear();
    SavedGameObj.data().set("DeclareSave", false);
    commit(SavedGameObj);
}

Save::~Save() = default;

void Save::SaveRoomData(const std::string& key, const SaveValue& record) {
    SavedGameObj.data().set(key, record);
    commit(SavedGameObj);
}

void Save::SaveCurrentRoom(const std::string& className, const std::string& fieldName) {
    SavedGameObj.data().set("CurrentRoomClass", className);
    SavedGameObj.data().set("CurrentRoomName", fieldName);
    commit(SavedGameObj);
}

void Save::SaveInventoryData(const SaveValue& list) {
    SavedGameObj.data().set("Inventory", list);
    commit(SavedGameObj);
}

void Save::SaveNoteBookData(const SaveValue& record) {
    SavedGameObj.data().set("NoteBook", record);
    commit(SavedGameObj);
}

void Save::DeclareSavedGame() {
    SavedGameObj.data().set("DeclareSave", true);
    commit(SavedGameObj);
}

void Save::SaveMusicVol(double value) {
    SavedSoundObj.data().set("MusicVol", value);
    commit(SavedSoundObj);
}

void Save::SaveSoundFXVol(double value) {
    SavedSoundObj.data().set("SoundFXVol", value);
    commit(SavedSoundObj);
}

void Save::SaveAmbientVol(double value) {
    SavedSoundObj.data().set("AmbientVol", value);
    commit(SavedSoundObj);
}

void Save::SaveHintsToggle(bool enabled) {
    SavedHintObj.data().set("Enabled", enabled);
    commit(SavedHintObj);
}

void Save::ClearSavedGame() {
    // A flush held back by an open scope goes with the rest: nothing is written back.
    std::erase(myPending, &SavedGameObj);
    SavedGameObj.clear();
}

void Save::commit(LocalStore& store) {
    if (myHeldCommits == 0) {
        store.flush();
        return;
    }
    if (std::find(myPending.begin(), myPending.end(), &store) == myPending.end()) myPending.push_back(&store);
}

void Save::holdCommits() { ++myHeldCommits; }

void Save::releaseCommits() {
    if (myHeldCommits == 0 || --myHeldCommits > 0) return;
    const std::vector<LocalStore*> pending = std::move(myPending);
    myPending.clear();
    for (LocalStore* store : pending) store->flush();
}

SaveValue Save::getRoomData(const std::string& key) const {
    SaveValue record = SavedGameObj.data().get(key);
    return record.isMap() ? record : SaveValue();
}

} // namespace vantrel
