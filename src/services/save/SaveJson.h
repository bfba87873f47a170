#pragma once
#include <optional>
#include <string>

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
};

} // namespace vantrel
