#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/save/SaveValue.h"

namespace vantrel {

// The text form of a stored value: JSON, with the kinds that plain JSON would blur made explicit.
//
//   null, true/false, strings      as in JSON
//   int                            a JSON integer (no point, no exponent)
//   Number                         a JSON number that always has a point or an exponent (3.0);
//                                  NaN and the infinities as {"number": "NaN" | "Infinity" | "-Infinity"}
//   list                           a JSON array
//   map                            {"map": {key: value, ...}}
//
// Every JSON object is one of the two wrappers, so no map key can be mistaken for a tag. Decoding
// accepts nothing else: an unknown object, an integer beyond the int range, nesting deeper than
// MAX_DEPTH or text that is not JSON gives an error.
class SaveJson {
public:
    static constexpr int MAX_DEPTH = 200;

    // Nothing, with error set, when the value contains itself, nests deeper than MAX_DEPTH or holds
    // a string that is not UTF-8.
    static std::optional<std::string> encode(const SaveValue& value, std::string& error);
    static std::optional<SaveValue> decode(const std::string& text, std::string& error);

    // An entry of a map that could not be decoded: its key (as far as it could be read) and why.
    struct DamagedEntry {
        std::string key;
        std::string reason;
    };
    // A map decoded entry by entry: an entry that does not decode (a value out of range, a string
    // that is not UTF-8, nesting too deep) is left out and named in `damaged`, and the rest of the
    // map comes back. Nothing, with error set, when the text is not a map at all.
    static std::optional<SaveValue> decodeMap(const std::string& text, std::vector<DamagedEntry>& damaged,
                                              std::string& error);

    // A stored value as one log line names it: a list or a map by its size ("a list of 3"), any
    // other value by its text, escaped and shortened.
    static std::string shown(const SaveValue& value);
    // A name or key from the file (a store's, a record's, a value's) in double quotes, escaped and
    // cut as a value is, fit for one log line.
    static std::string quoted(const std::string& name);
};

} // namespace vantrel
