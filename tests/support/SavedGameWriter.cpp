/*
 * Turns JSON text into store values and writes them to a data folder as saved stores. Text is
 * parsed, converted recursively, and handed to the one function that writes: the game store first,
 * then the hint store if there is one. Failures surface as exceptions.
 */
#include "support/SavedGameWriter.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "services/save/Save.h"
#include "services/save/SaveDatabase.h"

namespace vantrel::testing {

namespace {

// Each object or array converts its children by calling this again, so nesting is kept to its full
// depth.
SaveValue fromJson(const nlohmann::json& json) {
    switch (json.type()) {
    case nlohmann::json::value_t::object: {
        SaveValue map = SaveValue::map();
        for (const auto& [key, value] : json.items()) map.set(key, fromJson(value));
        return map;
    }
    case nlohmann::json::value_t::array: {
        SaveValue list = SaveValue::list();
        for (const auto& value : json) list.push(fromJson(value));
        return list;
    }
    case nlohmann::json::value_t::string:
        return json.get<std::string>();
    case nlohmann::json::value_t::boolean:
        return json.get<bool>();
    // The parser's type decides, not the value: 7 is stored as an integer, 7.0 as a double.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return json.get<std::int64_t>();
    case nlohmann::json::value_t::number_float:
        return json.get<double>();
    // JSON null ends here and becomes a default-built value.
    default:
        return SaveValue();
    }
}

} // namespace

SaveValue saveValueFromJson(const std::string& json) { return fromJson(nlohmann::json::parse(json)); }

void writeSavedGame(const std::string& dataFolder, const std::string& recordsJson, const std::string& hintsJson) {
    writeSavedRecords(dataFolder, saveValueFromJson(recordsJson), hintsJson);
}

void writeSavedRecords(const std::string& dataFolder, SaveValue records, const std::string& hintsJson) {
    if (!records.isMap()) throw std::invalid_argument("a saved game is a JSON object");
    // Comes after the map check and is set for both writers, so callers need not put the entry in
    // their records.
    records.set("DeclareSave", true);
    SaveDatabase database(dataFolder);
    if (!database.write(Save::GAME_STORE, records)) throw std::runtime_error("the saved game could not be written");
    // Empty text leaves the hint store untouched, while "{}" is not empty and writes an empty map.
    if (hintsJson.empty()) return;
    const SaveValue hints = saveValueFromJson(hintsJson);
    // The game store is already written at this point, so a throw from here on leaves it in the
    // folder.
    if (!hints.isMap()) throw std::invalid_argument("the hint store is a JSON object");
    if (!database.write(Save::HINT_STORE, hints)) throw std::runtime_error("the hint store could not be written");
}

} // namespace vantrel::testing
