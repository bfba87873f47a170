/*
 * Turns a SaveValue into compact JSON text and back. Writing builds a JSON tree with Encoder and
 * lets the library's dump make the text; reading a whole value parses the text and hands the tree
 * to Decoder. A store's map is read another way: MapOutline first cuts the raw text into keys and
 * values, and each piece is then parsed and decoded alone, so that one bad value costs only its
 * own entry. What cannot be converted gives an empty optional and a message in `error`.
 */
#include "services/save/SaveJson.h"

#include <cmath>
#include <limits>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Printable.h"

namespace vantrel {

namespace {

using Json = nlohmann::json;

constexpr const char* MAP_TAG = "map";
constexpr const char* NUMBER_TAG = "number";

// Builds the JSON tree of one value by recursion, stopping at the first failure. `open` then still
// holds the abandoned path, so an Encoder serves one value only; SaveJson::encode makes a new one
// for each call.
struct Encoder {
    std::string error;
    std::set<const void*> open;  // containers on the current path

    // Takes the address of the container, not of the SaveValue, as two values can share one
    // container. The outermost value has depth 0, so a container at depth 200 passes and one at
    // 201 is refused.
    bool enter(const void* container, int depth) {
        if (depth > SaveJson::MAX_DEPTH) {
            error = "values nest deeper than " + std::to_string(SaveJson::MAX_DEPTH) + " levels";
            return false;
        }
        // The insert fails only for a container still being encoded further up the path. Without
        // this test a cycle would run on to the depth limit and be reported as deep nesting.
        if (!open.insert(container).second) {
            error = "a list or map contains itself";
            return false;
        }
        return true;
    }

    std::optional<Json> encode(const SaveValue& v, int depth) {
        switch (v.kind()) {
        case SaveValue::Kind::Null: return Json(nullptr);
        case SaveValue::Kind::Boolean: return Json(*v.asBoolean());
        case SaveValue::Kind::Int: return Json(static_cast<std::int64_t>(*v.asInt()));
        case SaveValue::Kind::Number: {
            const double d = v.rawNumber();
            // dump writes a whole double with its point, so the Number 3.0 comes back as a Number
            // and the int 3 as an int. For NaN and the infinities it would write null, hence the
            // wrapper below.
            if (std::isfinite(d)) return Json(d);
            return Json{{NUMBER_TAG, std::isnan(d) ? "NaN" : d > 0 ? "Infinity" : "-Infinity"}};
        }
        case SaveValue::Kind::String: return Json(*v.asString());
        case SaveValue::Kind::List: {
            if (!enter(&v.elements(), depth)) return std::nullopt;
            Json array = Json::array();
            for (const auto& e : v.elements()) {
                auto j = encode(e, depth + 1);
                if (!j) return std::nullopt;
                array.push_back(std::move(*j));
            }
            // Off the path again: a list that occurs twice side by side is no cycle and is written
            // out in full each time.
            open.erase(&v.elements());
            return array;
        }
        case SaveValue::Kind::Map: {
            if (!enter(&v.entries(), depth)) return std::nullopt;
            Json object = Json::object();
            for (const auto& [key, e] : v.entries()) {
                auto j = encode(e, depth + 1);
                if (!j) return std::nullopt;
                object[key] = std::move(*j);
            }
            open.erase(&v.entries());
            return Json{{MAP_TAG, std::move(object)}};
        }
        }
        return std::nullopt;
    }
};

struct Decoder {
    std::string error;

    std::optional<SaveValue> fail(std::string message) {
        error = std::move(message);
        return std::nullopt;
    }

    std::optional<SaveValue> decode(const Json& j, int depth) {
        if (depth > SaveJson::MAX_DEPTH) return fail("values nest deeper than " + std::to_string(SaveJson::MAX_DEPTH) + " levels");
        switch (j.type()) {
        case Json::value_t::null: return SaveValue();
        case Json::value_t::boolean: return SaveValue(j.get<bool>());
        case Json::value_t::number_integer: return SaveValue(j.get<std::int64_t>());
        // The parser gives non-negative integers as unsigned, so 5 arrives here and -5 in the case
        // above. 9223372036854775807 is the largest that fits; 9223372036854775808 is refused, as
        // the cast would make it negative.
        case Json::value_t::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return fail("an int is out of range: " + std::to_string(u));
            return SaveValue(static_cast<std::int64_t>(u));
        }
        case Json::value_t::number_float: {
            const double d = j.get<double>();
            if (!std::isfinite(d)) return fail("a number is out of range");
            return SaveValue(d);
        }
        case Json::value_t::string: return SaveValue(j.get<std::string>());
        case Json::value_t::array: {
            SaveValue list = SaveValue::list();
            for (const auto& e : j) {
                auto v = decode(e, depth + 1);
                if (!v) return std::nullopt;
                list.push(std::move(*v));
            }
            return list;
        }
        case Json::value_t::object: return decodeObject(j, depth);
        default: return fail("unexpected JSON value");
        }
    }

    // A wrapper has exactly one member, a known tag and the right kind of value under it: {"map":
    // {"a": 1}} is a map, while {"map": 5} and {"map": {}, "x": 1} fail.
    std::optional<SaveValue> decodeObject(const Json& j, int depth) {
        if (j.size() == 1 && j.contains(MAP_TAG) && j[MAP_TAG].is_object()) {
            SaveValue map = SaveValue::map();
            for (const auto& [key, e] : j[MAP_TAG].items()) {
                auto v = decode(e, depth + 1);
                if (!v) return std::nullopt;
                map.set(key, std::move(*v));
            }
            return map;
        }
        if (j.size() == 1 && j.contains(NUMBER_TAG) && j[NUMBER_TAG].is_string()) {
            const auto& s = j[NUMBER_TAG].get_ref<const std::string&>();
            if (s == "NaN") return SaveValue(std::numeric_limits<double>::quiet_NaN());
            if (s == "Infinity") return SaveValue(std::numeric_limits<double>::infinity());
            if (s == "-Infinity") return SaveValue(-std::numeric_limits<double>::infinity());
            return fail("unknown special number \"" + platform::printable(s) + "\"");
        }
        return fail("an object that is neither a map nor a special number");
    }
};

// The outline of a map's text, {"map": {key: value, ...}}, read without reading the values, so that
// each value can be decoded (and fail) on its own: a string is skipped to its closing quote, a list
// or map to its closing bracket, anything else to the next delimiter. Whether a value is well
// formed is left to its decoding.
class MapOutline {
public:
    // Both views point into the text given to MapOutline and are valid only as long as that text
    // is.
    struct Entry {
        std::string_view key; // the key's JSON text, quotes included
        std::string_view value;
    };

    explicit MapOutline(std::string_view text) : mText(text) {}

    // The entries in the order of the text; nothing when the text is not a map's.
    std::optional<std::vector<Entry>> entries() {
        std::vector<Entry> out;
        if (!take('{') || !isMapTag(string()) || !take(':') || !take('{')) return std::nullopt;
        if (!take('}')) {
            do {
                Entry entry;
                entry.key = string();
                // No string here, as after the comma in {"map": {"a": 1,}}, fails the whole text,
                // since the entry boundaries are lost. The key "" is not caught: its view still
                // has the two quotes.
                if (entry.key.empty() || !take(':')) return std::nullopt;
                entry.value = value();
                if (entry.value.empty()) return std::nullopt;
                out.push_back(entry);
            } while (take(','));
            if (!take('}')) return std::nullopt;
        }
        if (!take('}')) return std::nullopt;
        space();
        if (mAt != mText.size()) return std::nullopt;
        return out;
    }

private:
    static bool isMapTag(std::string_view key) {
        const Json tag = Json::parse(key, nullptr, /*allow_exceptions=*/false);
        return tag.is_string() && tag.get_ref<const std::string&>() == MAP_TAG;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void space() {
        while (mAt < mText.size() && isSpace(mText[mAt])) ++mAt;
    }
    bool take(char c) {
        space();
        if (mAt >= mText.size() || mText[mAt] != c) return false;
        ++mAt;
        return true;
    }
    // A string from its opening quote to its closing one; empty when there is none.
    std::string_view string() {
        space();
        const size_t start = mAt;
        if (!skipString()) return {};
        return mText.substr(start, mAt - start);
    }
    bool skipString() {
        if (mAt >= mText.size() || mText[mAt] != '"') return false;
        for (++mAt; mAt < mText.size(); ++mAt) {
            // Steps over the character after a backslash, so that the middle quote of "a\"b" does
            // not end the string.
            if (mText[mAt] == '\\') ++mAt;
            else if (mText[mAt] == '"') return ++mAt, true;
        }
        return false;
    }
    // One value; empty when there is none or the text ends inside it.
    std::string_view value() {
        space();
        const size_t start = mAt;
        auto taken = [&] { return mText.substr(start, mAt - start); };
        if (mAt < mText.size() && mText[mAt] == '"') return skipString() ? taken() : std::string_view();
        if (mAt < mText.size() && (mText[mAt] == '[' || mText[mAt] == '{')) {
            // Counts both sorts of bracket without pairing them, so [1} is taken here and fails in
            // its own decoding. Strings are skipped whole: in [1,"]"] the depth rises to 1, the
            // quoted bracket is passed over, and the last one brings it back to 0.
            size_t depth = 0;
            do {
                const char c = mText[mAt];
                if (c == '"') {
                    if (!skipString()) return {};
                    continue;
                }
                if (c == '[' || c == '{') ++depth;
                else if (c == ']' || c == '}') --depth;
                ++mAt;
            } while (depth > 0 && mAt < mText.size());
            return depth == 0 ? taken() : std::string_view();
        }
        // A number, true, false or null.
        while (mAt < mText.size() && !isSpace(mText[mAt]) && mText[mAt] != ',' && mText[mAt] != '}' &&
               mText[mAt] != ']')
            ++mAt;
        // Empty when a delimiter stands where the value should be, and entries then gives up. A
        // misspelt word such as tru is taken and costs only its own entry.
        return taken();
    }

    std::string_view mText;
    size_t mAt = 0;
};

// The value of a text that lies `depth` levels deep in the value it belongs to.
std::optional<SaveValue> decodeAt(std::string_view text, int depth, std::string& error) {
    // With exceptions off, malformed text gives a discarded value. Bytes that are not UTF-8 do
    // too, and so share the reason "not JSON".
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    Decoder decoder;
    auto value = decoder.decode(json, depth);
    if (!value) error = decoder.error;
    return value;
}

} // namespace

std::optional<std::string> SaveJson::encode(const SaveValue& value, std::string& error) {
    Encoder encoder;
    auto json = encoder.encode(value, 0);
    if (!json) {
        error = encoder.error;
        return std::nullopt;
    }
    try {
        // Strings are checked only here: dump throws on a key or value that is not UTF-8. The
        // library keeps object keys sorted, so maps with the same entries give the same text,
        // whatever order they were filled in, and SaveDatabase can skip an unchanged write by its
        // text.
        return json->dump();
    } catch (const Json::exception&) {
        error = "a string is not valid UTF-8";
        return std::nullopt;
    }
}

std::optional<SaveValue> SaveJson::decode(const std::string& text, std::string& error) {
    return decodeAt(text, 0, error);
}

std::optional<SaveValue> SaveJson::decodeMap(const std::string& text, std::vector<DamagedEntry>& damaged,
                                             std::string& error) {
    const auto entries = MapOutline(text).entries();
    if (!entries) {
        // Parses the whole text only to choose the message: [1] is JSON but not a map, a text cut
        // off midway is not JSON.
        error = Json::accept(text) ? "not a map" : "not JSON";
        return std::nullopt;
    }
    SaveValue map = SaveValue::map();
    // A key that occurs twice keeps the last value that decodes, as `set` overwrites. `damaged` is
    // added to, never cleared.
    for (const auto& entry : *entries) {
        const Json key = Json::parse(entry.key, nullptr, /*allow_exceptions=*/false);
        if (!key.is_string()) {
            // Named by what stands between its quotes, as any other key is.
            std::string_view raw = entry.key;
            if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"') raw = raw.substr(1, raw.size() - 2);
            damaged.push_back({std::string(raw), "a key that is not a string of UTF-8"});
            continue;
        }
        const std::string& name = key.get_ref<const std::string&>();
        std::string reason;
        // Depth 1, as the value lies directly in the map at depth 0; the nesting limit then falls
        // where it does in `decode`.
        if (auto value = decodeAt(entry.value, 1, reason)) map.set(name, std::move(*value));
        else damaged.push_back({name, reason});
    }
    return map;
}

// A container is not encoded at all, so a huge one, or one that contains itself, is no trouble. Of
// the rest only a string that is not UTF-8 fails to encode, and shows as a question mark.
std::string SaveJson::shown(const SaveValue& value) {
    if (value.isList()) return "a list of " + std::to_string(value.size());
    if (value.isMap()) return "a map of " + std::to_string(value.size());
    std::string error;
    return platform::printable(encode(value, error).value_or("?"), platform::QUOTED_VALUE_CHARS);
}

std::string SaveJson::quoted(const std::string& name) {
    // Appended rather than prepended to: GCC 12 misreads the length of a string built by prepending
    // to a temporary when optimising, and warns of an overflow.
    std::string text(1, '"');
    // The closing quote is added after the cut, so a long name still ends in one.
    text += platform::printable(name, platform::QUOTED_VALUE_CHARS);
    text += '"';
    return text;
}

} // namespace vantrel
