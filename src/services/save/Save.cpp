#include "services/save/Save.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/save/SaveDatabase.h"
#include "services/save/SaveJson.h"

namespace vantrel {

namespace {

// What is wrong with a value for the readers of its key, in a log line's words ("is 5, not a
// list"); nothing when they can use it.
using KindCheck = std::optional<std::string> (*)(const SaveValue&);

// "not a list": a value's kind in a log line's words, for the one that was wanted.
const char* notOfKind(SaveValue::Kind kind) {
    switch (kind) {
    case SaveValue::Kind::Boolean: return "not a Boolean";
    case SaveValue::Kind::String: return "not text";
    case SaveValue::Kind::Int:
    case SaveValue::Kind::Number: return "not a finite number";
    case SaveValue::Kind::List: return "not a list";
    case SaveValue::Kind::Map: return "not a map";
    case SaveValue::Kind::Null: break;
    }
    return "not null";
}
std::optional<std::string> wrongKind(const SaveValue& value, SaveValue::Kind wanted) {
    return "is " + SaveJson::shown(value) + ", " + notOfKind(wanted);
}
std::optional<std::string> wantsBoolean(const SaveValue& v) {
    return v.isBoolean() ? std::nullopt : wrongKind(v, SaveValue::Kind::Boolean);
}
std::optional<std::string> wantsText(const SaveValue& v) {
    return v.isString() ? std::nullopt : wrongKind(v, SaveValue::Kind::String);
}
std::optional<std::string> wantsNumber(const SaveValue& v) {
    return v.asNumber() ? std::nullopt : wrongKind(v, SaveValue::Kind::Number);
}
std::optional<std::string> wantsList(const SaveValue& v) {
    return v.isList() ? std::nullopt : wrongKind(v, SaveValue::Kind::List);
}
std::optional<std::string> wantsMap(const SaveValue& v) {
    return v.isMap() ? std::nullopt : wrongKind(v, SaveValue::Kind::Map);
}
// The notebook's record: its pages' names and the page a placeholder holds for.
std::optional<std::string> wantsNotebook(const SaveValue& v) {
    if (!v.isMap()) return wrongKind(v, SaveValue::Kind::Map);
    const SaveValue pages = v.get("NotesArray");
    const auto isName = [](const SaveValue& name) { return name.isString(); };
    if (!pages.isNull() && !(pages.isList() && std::ranges::all_of(pages.elements(), isName)))
        return "holds \"NotesArray\" " + SaveJson::shown(pages) + ", not a list of page names";
    const SaveValue flag = v.get("SingleFlag");
    if (!flag.isNull() && !flag.asInt())
        return "holds \"SingleFlag\" " + SaveJson::shown(flag) + ", not a whole number";
    return std::nullopt;
}

// The keys whose readers fall back to a start state on a value of another kind, and later write
// over it. Every other key of the game store is a room's record, a map.
struct StoredKind {
    const char* store;
    const char* key;
    KindCheck check;
};
constexpr StoredKind STORED_KINDS[] = {
    {Save::GAME_STORE, "DeclareSave", wantsBoolean},   {Save::GAME_STORE, "CurrentRoomClass", wantsText},
    {Save::GAME_STORE, "CurrentRoomName", wantsText},  {Save::GAME_STORE, "Inventory", wantsList},
    {Save::GAME_STORE, "NoteBook", wantsNotebook},     {Save::SOUND_STORE, "MusicVol", wantsNumber},
    {Save::SOUND_STORE, "SoundFXVol", wantsNumber},    {Save::SOUND_STORE, "AmbientVol", wantsNumber},
    {Save::HINT_STORE, "Enabled", wantsBoolean},
};

KindCheck checkOf(const std::string& store, const std::string& key) {
    for (const StoredKind& kind : STORED_KINDS)
        if (store == kind.store && key == kind.key) return kind.check;
    return store == Save::GAME_STORE ? wantsMap : nullptr;
}

} // namespace

void Save::leaveOutWrongKinds(LocalStore& store) {
    std::vector<std::pair<std::string, std::string>> wrongKinds;
    for (const auto& [key, value] : store.data().entries())
        if (const KindCheck check = checkOf(store.name(), key))
            if (std::optional<std::string> problem = check(value)) wrongKinds.emplace_back(key, std::move(*problem));
    for (const auto& [key, problem] : wrongKinds) myDatabase->leaveOut(store.name(), key, problem);
}

Save::Save(const std::string& dataFolder)
    : myDatabase(std::make_shared<SaveDatabase>(dataFolder, SaveDatabase::Damage::ReportedByOwner)),
      SavedGameObj(myDatabase, GAME_STORE),
      SavedSoundObj(myDatabase, SOUND_STORE),
      SavedHintObj(myDatabase, HINT_STORE) {
    // A game survives a restart only once its opening sequence has declared it.
    const SaveValue game = SavedGameObj.data();
    const SaveValue declared = game.get("DeclareSave");
    // A value its readers cannot use would read as the start state and be written over: it is
    // damage, copied before it goes. (An undeclared game store is emptied whole, below.)
    leaveOutWrongKinds(SavedSoundObj);
    leaveOutWrongKinds(SavedHintObj);
    if (declared.isTrue()) {
        leaveOutWrongKinds(SavedGameObj);
        myDatabase->reportOpeningDamage();
        myDatabase->endOpening();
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
        std::string what = std::string("\"DeclareSave\" in store \"") + GAME_STORE + "\" is ";
        if (!present) what += "missing";
        else what += SaveJson::shown(declared);
        if (present && !declared.isBoolean()) what += ", not a Boolean";
        if (others > 0) what += ", beside " + std::to_string(others) + (others == 1 ? " other value" : " other values");
        myDatabase->reportDamage(what, consequence);
    }
    SavedGameObj.clear();
    SavedGameObj.data().set("DeclareSave", false);
    commit(SavedGameObj);
    myDatabase->endOpening();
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

void Save::reportRecordDamage(const std::string& record, const std::string& key, SaveValue::Kind wanted) {
    if (!myReportedRecordDamage.emplace(record, key).second) return;
    const SaveValue value = getRoomData(record).get(key);
    const std::string what = SaveJson::quoted(key) + " in record " + SaveJson::quoted(record) + " of store \"" +
                             GAME_STORE + "\" " + *wrongKind(value, wanted);
    myDatabase->reportDamage(what, "the room reads it as not set", GAME_STORE);
}

SaveValue Save::getRoomData(const std::string& key) const {
    SaveValue record = SavedGameObj.data().get(key);
    return record.isMap() ? record : SaveValue();
}

} // namespace vantrel
