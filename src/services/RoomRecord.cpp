#include "services/RoomRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace vantrel {

namespace {

// A number stored as int, Number or decimal text.
std::optional<double> numeric(const SaveValue& value) {
    if (auto number = value.asNumber()) return number;
    const std::optional<std::string> text = value.asString();
    if (!text || text->empty()) return std::nullopt;
    double parsed = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, parsed);
    if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

} // namespace

RoomRecord::RoomRecord(SaveValue record) : mRecord(record.isMap() ? std::move(record) : SaveValue()) {}

bool RoomRecord::is(const std::string& key, std::string_view text) const {
    const std::optional<std::string> stored = mRecord.get(key).asString();
    return stored && *stored == text;
}

bool RoomRecord::isTrue(const std::string& key) const { return mRecord.get(key).isTrue(); }

bool RoomRecord::looseIs(const std::string& key, const SaveValue& value) const {
    return mRecord.get(key).looseEquals(value);
}

std::string RoomRecord::text(const std::string& key, std::string_view fallback) const {
    if (auto stored = mRecord.get(key).asString()) return *stored;
    return std::string(fallback);
}

std::string RoomRecord::oneOf(const std::string& key, std::initializer_list<std::string_view> allowed,
                              std::string_view fallback) const {
    const std::optional<std::string> stored = mRecord.get(key).asString();
    if (stored && std::find(allowed.begin(), allowed.end(), *stored) != allowed.end()) return *stored;
    return std::string(fallback);
}

std::int64_t RoomRecord::integer(const std::string& key, std::int64_t fallback, std::int64_t min,
                                 std::int64_t max) const {
    const std::optional<double> number = numeric(mRecord.get(key));
    if (!number || std::floor(*number) != *number) return fallback;
    if (*number < static_cast<double>(min) || *number > static_cast<double>(max)) return fallback;
    return static_cast<std::int64_t>(*number);
}

double RoomRecord::number(const std::string& key, double fallback, double min, double max) const {
    const std::optional<double> number = numeric(mRecord.get(key));
    if (!number || *number < min || *number > max) return fallback;
    return *number;
}

} // namespace vantrel
