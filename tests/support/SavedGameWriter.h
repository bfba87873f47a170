#pragma once
#include <string>

#include "services/save/SaveValue.h"

namespace vantrel::testing {

// Plain JSON as a store value: objects are maps, arrays lists, whole numbers ints, other numbers
// Numbers. Throws on text that is not JSON.
SaveValue saveValueFromJson(const std::string& json);

// Writes a saved game into the data folder, as the game would have left it: the game store holds
// the given records (a JSON object: room records by room name, "CurrentRoomClass", "Inventory", ...)
// with "DeclareSave" true, so that the next start resumes it; the hint store, when given, holds its
// JSON object (the hints switch: {"Enabled": true}).
//
//     writeSavedGame(dir, R"({"CurrentRoomClass": "ExteriorGrate", "ExteriorGrate": {"Grate": "Open"}})");
void writeSavedGame(const std::string& dataFolder, const std::string& recordsJson, const std::string& hintsJson = {});
// The same with the game store's records as a value.
void writeSavedRecords(const std::string& dataFolder, SaveValue records, const std::string& hintsJson = {});

} // namespace vantrel::testing
