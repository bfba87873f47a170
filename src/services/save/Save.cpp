#include "services/save/Save.h"

#include <algorithm>
#include <string>

#include "platform/Printable.h"
#include "services/save/SaveDatabase.h"
#include "services/save/SaveJson.h"

namespace vantrel {

Save::Save(const std::string& dataFolder)
    : myDatabase(std::make_shared<SaveDatabase>(dataFolder, SaveDatabase::Damage::ReportedByOwner)),
      SavedGameObj(myDatabase, GAME_STORE),
      SavedSoundObj(myDatabase, SOUND_STORE),
      SavedHintObj(myDatabase, HINT_STORE) {
    // A game survives a restart only once its opening sequence has declared it.
    const SaveValue game = SavedGameObj.data();
    const SaveValue declared = game.get("DeclareSave");
    if (declared.isTrue()) {
        myDatabase->reportOpeningDamage();
        return;
    }
    // Any other store is emptied. Before its opening ends a game writes nothing but "DeclareSave"
    // false, and that only as a Boolean: a store that holds more (a game's progress) or a value of
    // another kind is damage, reported with a copy of the file kept before anything goes.
    const char* consequence = "the game store starts empty";
    const bool reported = myDatabase->reportOpeningDamage(GAME_STORE, consequence);
    const bool present = game.has("DeclareSave");
    const size_t others = game.size() - (present ? 1 : 0);
    if (!reported && (others > 0 || (present && !declared.isBoolean()))) {
        std::string error;
        std::string what = std::string("\"DeclareSave\" in store \"") + GAME_STORE + "\" is ";
        if (!present) what += "missing";
        else what += platform::printable(SaveJson::encode(declared, error).value_or("?"), platform::QUOTED_VALUE_CHARS);
        if (present && !declared.isBoolean()) what += ", not a Boolean";
        if (others > 0) what += ", beside " + std::to_string(others) + (others == 1 ? " other value" : " other values");
        myDatabase->reportDamage(what, consequence);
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
