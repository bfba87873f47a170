#include "services/save/SaveJson.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

namespace vantrel {

namespace {

using Json = nlohmann::json;

constexpr const char* MAP_TAG = "map";
constexpr const char* NUMBER_TAG = "number";

struct Encoder {
    std::string error;
    std::set<const void*> open;  // containers on the current path

    bool enter(const void* container, int depth) {
        if (depth > SaveJson::MAX_DEPTH) {
            error = "values nest deeper than " + std::to_string(SaveJson::MAX_DEPTH) + " levels";
            return false;
        }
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
            return fail("unknown special number \"" + s + "\"");
        }
        return fail("an object that is neither a map nor a special number");
    }
};

} // namespace

std::optional<std::string> SaveJson::encode(const SaveValue& value, std::string& error) {
    Encoder encoder;
    auto json = encoder.encode(value, 0);
    if (!json) {
        error = encoder.error;
        return std::nullopt;
    }
    try {
        return json->dump();
    } catch (const Json::exception&) {
        error = "a string is not valid UTF-8";
        return std::nullopt;
    }
}

std::optional<SaveValue> SaveJson::decode(const std::string& text, std::string& error) {
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    Decoder decoder;
    auto value = decoder.decode(json, 0);
    if (!value) error = decoder.error;
    return value;
}

} // namespace vantrel
