/*
 * Reads flags out of one stored map without trusting their kind or range. Each typed read fetches
 * the value, checks it and returns either it or the caller's fallback, and a rejected value goes
 * through readPast, which logs it. The two numeric reads share one conversion to double and then
 * apply their own limits. Nothing here changes the record.
 */
#include "services/RoomRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/Log.h"
#include "services/save/SaveJson.h"

namespace vantrel {

namespace {

// A number stored as int, Number or decimal text.
std::optional<double> numeric(const SaveValue& value) {
    if (auto number = value.asNumber()) return number;
    const std::optional<std::string> text = value.asString();
    if (!text || text->empty()) return std::nullopt;
    double parsed = 0;
    const char* end = text->data() + text->size();
    // from_chars stops at the first character it cannot use, so the end check refuses "12px"
    // instead of taking 12. It also parses "inf" and "nan", which the finite check turns away.
    auto [ptr, ec] = std::from_chars(text->data(), end, parsed);
    if (ec != std::errc() || ptr != end || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

} // namespace

RoomRecord::RoomRecord(SaveValue record, std::string name)
    : mRecord(record.isMap() ? std::move(record) : SaveValue()), mName(std::move(name)) {}

void RoomRecord::readPast(const std::string& key) const {
    const SaveValue stored = mRecord.get(key);
    // An absent key is the ordinary start state, so callers may come here on every miss without
    // testing for absence first.
    if (stored.isNull()) return;
    // Each distinct line once: a key read again with the same value is not logged again.
    platform::log("[Record] " + (mName.empty() ? std::string("a record") : mName) + " \"" + key +
                  "\" = " + SaveJson::shown(stored) + " is read past");
}

bool RoomRecord::is(const std::string& key, std::string_view text) const {
    const SaveValue stored = mRecord.get(key);
    const std::optional<std::string> value = stored.asString();
    // A different string is a plain no; only a value of another kind is logged.
    if (!value) readPast(key);
    return value && *value == text;
}

bool RoomRecord::isTrue(const std::string& key) const {
    const SaveValue stored = mRecord.get(key);
    if (!stored.isBoolean()) readPast(key);
    return stored.isTrue();
}

bool RoomRecord::looseIs(const std::string& key, const SaveValue& value) const {
    return mRecord.get(key).looseEquals(value);
}

std::string RoomRecord::text(const std::string& key, std::string_view fallback) const {
    if (auto stored = mRecord.get(key).asString()) return *stored;
    readPast(key);
    return std::string(fallback);
}

std::string RoomRecord::oneOf(const std::string& key, std::initializer_list<std::string_view> allowed,
                              std::string_view fallback) const {
    const std::optional<std::string> stored = mRecord.get(key).asString();
    if (stored && std::find(allowed.begin(), allowed.end(), *stored) != allowed.end()) return *stored;
    readPast(key);
    return std::string(fallback);
}

std::int64_t RoomRecord::integer(const std::string& key, std::int64_t fallback, std::int64_t min,
                                 std::int64_t max) const {
    const std::optional<double> number = numeric(mRecord.get(key));
    // With limits 1 to 5, "3.0" gives 3, while 2.5 fails the floor test and 7 the upper limit. The
    // limits must be tested before the cast below, since converting a double that does not fit the
    // integer type is undefined.
    if (!number || std::floor(*number) != *number || *number < static_cast<double>(min) ||
        *number > static_cast<double>(max)) {
        readPast(key);
        return fallback;
    }
    return static_cast<std::int64_t>(*number);
}

double RoomRecord::number(const std::string& key, double fallback, double min, double max) const {
    const std::optional<double> number = numeric(mRecord.get(key));
    if (!number || *number < min || *number > max) {
        readPast(key);
        return fallback;
    }
    return *number;
}

} // namespace vantrel
