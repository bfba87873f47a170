#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "services/save/SaveValue.h"

namespace vantrel {

// A room's record as it stands in the game store when it is read: a string-keyed map of flags that
// the room and other rooms write ("Open", "PickedUp", "Yes", a page number...). Absent until the
// first write; an absent record and an absent key read as the room's start state.
//
// Stored values come from a file and are checked before use: a comparison is exact (strict kind and
// value) unless it says loose, and typed reads give the caller's default for anything out of range,
// of another kind, or not finite. A stored value read past that way (of another kind than the read
// takes, out of its range, not one of its names) is logged once, with the record's name and the key.
class RoomRecord {
public:
    // record: the stored map (anything else reads as an absent record); name: the record's name in
    // the store, for the log.
    explicit RoomRecord(SaveValue record = nullptr, std::string name = {});

    bool exists() const { return mRecord.isMap(); }
    const SaveValue& value() const { return mRecord; }
    SaveValue get(const std::string& key) const { return mRecord.get(key); }
    bool has(const std::string& key) const { return mRecord.has(key); }

    // The key holds exactly this string ("Open" is not "open").
    bool is(const std::string& key, std::string_view text) const;
    // The key holds exactly the Boolean true.
    bool isTrue(const std::string& key) const;
    // The key equals value loosely (3 and "3" alike); for records that other screens write as a
    // number or as its text.
    bool looseIs(const std::string& key, const SaveValue& value) const;

    // The string stored under key, else fallback.
    std::string text(const std::string& key, std::string_view fallback = {}) const;
    // The string stored under key when it is one of allowed (a stored texture or state name), else
    // fallback.
    std::string oneOf(const std::string& key, std::initializer_list<std::string_view> allowed,
                      std::string_view fallback) const;
    // A whole number (int, or a Number or decimal text holding one) in [min, max], else fallback.
    std::int64_t integer(const std::string& key, std::int64_t fallback, std::int64_t min, std::int64_t max) const;
    // A finite number (int, Number or decimal text) in [min, max], else fallback.
    double number(const std::string& key, double fallback, double min, double max) const;

private:
    // Logs that the key's stored value was read past (nothing for an absent key).
    void readPast(const std::string& key) const;

    SaveValue mRecord;
    std::string mName;
};

} // namespace vantrel
