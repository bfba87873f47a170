#include "services/save/Save.h"

#include "services/save/SaveDatabase.h"

namespace vantrel {

Save::Save(const std::string& dataFolder)
    : myDatabase(std::make_shared<SaveDatabase>(dataFolder)),
      SavedGameObj(myDatabase, GAME_STORE),
      SavedSoundObj(myDatabase, SOUND_STORE),
      SavedHintObj(myDatabase, HINT_STORE) {
    // A game survives a restart only once its opening sequence has declared it.
    if (SavedGameObj.data().get("DeclareSave").isTrue()) return;
    SavedGameObj.clear();
    SavedGameObj.data().set("DeclareSave", false);
    SavedGameObj.flush();
}

Save::~Save() = default;

void Save::SaveRoomData(const std::string& key, const SaveValue& record) {
    SavedGameObj.data().set(key, record);
    SavedGameObj.flush();
}

void Save::SaveCurrentRoom(const std::string& className, const std::string& fieldName) {
    SavedGameObj.data().set("CurrentRoomClass", className);
    SavedGameObj.data().set("CurrentRoomName", fieldName);
    SavedGameObj.flush();
}

void Save::SaveInventoryData(const SaveValue& list) {
    SavedGameObj.data().set("Inventory", list);
    SavedGameObj.flush();
}

void Save::SaveNoteBookData(const SaveValue& record) {
    SavedGameObj.data().set("NoteBook", record);
    SavedGameObj.flush();
}

void Save::DeclareSavedGame() {
    SavedGameObj.data().set("DeclareSave", true);
    SavedGameObj.flush();
}

void Save::SaveMusicVol(double value) {
    SavedSoundObj.data().set("MusicVol", value);
    SavedSoundObj.flush();
}

void Save::SaveSoundFXVol(double value) {
    SavedSoundObj.data().set("SoundFXVol", value);
    SavedSoundObj.flush();
}

void Save::SaveAmbientVol(double value) {
    SavedSoundObj.data().set("AmbientVol", value);
    SavedSoundObj.flush();
}

void Save::SaveHintsToggle(bool enabled) {
    SavedHintObj.data().set("Enabled", enabled);
    SavedHintObj.flush();
}

void Save::ClearSavedGame() { SavedGameObj.clear(); }

SaveValue Save::getRoomData(const std::string& key) const {
    SaveValue record = SavedGameObj.data().get(key);
    return record.isMap() ? record : SaveValue();
}

} // namespace vantrel
