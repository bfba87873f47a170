/*
 * Checks the text form of a SaveValue in both directions. Values go through encode and decode and
 * must return with the same content and kind, while texts and values outside the format must be
 * refused with an error message. The last test holds decodeMap to two standards: on a sound text
 * it must agree with decode, and on a spoilt one it must keep the sound entries and list the
 * others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/save/SaveJson.h"

using namespace vantrel;

namespace {

// Failures are recorded with EXPECT, since the ASSERT macros need a function returning void. A
// null value then stands in for the result, and the caller's loop goes on to its next case.
SaveValue roundTrip(const SaveValue& v) {
    std::string error;
    auto text = SaveJson::encode(v, error);
    EXPECT_TRUE(text) << error;
    if (!text) return {};
    auto back = SaveJson::decode(*text, error);
    EXPECT_TRUE(back) << error << " in " << *text;
    return back ? *back : SaveValue();
}

SaveValue nested() {
    SaveValue inner = SaveValue::map();
    inner.set("Rings", SaveValue::list({0, 90, 180.5, SaveValue::list({SaveValue(), false})}));
    SaveValue outer = SaveValue::map();
    outer.set("Asteroid", inner);
    outer.set("", "empty key");
    outer.set("it's \"quoted\"; DROP TABLE stores; --", "ok");
    outer.set("map", SaveValue::map());     // the tags are ordinary keys inside a map
    outer.set("number", "NaN");
    // UTF-8 beyond ASCII in both a key and a value. The letter t ends the hex escape before it
    // because it is not a hex digit.
    outer.set("\xC3\xA9t\xC3\xA9", "\xE2\x9C\x93");
    return outer;
}

} // namespace

TEST(SaveJson, EveryKindSurvivesARoundTrip) {
    const double inf = std::numeric_limits<double>::infinity();
    // Look-alikes sit side by side, such as 3, 3.0 and "3", or true and "true", so a text form
    // that blurred them would fail here.
    const SaveValue cases[] = {
        SaveValue(), true, false, 0, 3, -7, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(), 3.0, 0.0, -0.0, 0.1, 1e300, 5e-324, -2.5, inf, -inf,
        std::numeric_limits<double>::quiet_NaN(), "", "true", "3", "Yes", SaveValue::list(), SaveValue::map(),
        nested(),
    };
    for (const auto& v : cases) {
        SaveValue back = roundTrip(v);
        std::string error;
        // The NaN case needs deepEquals to count NaN as equal to itself, which the == of doubles
        // does not.
        EXPECT_TRUE(back.deepEquals(v)) << *SaveJson::encode(v, error);
        EXPECT_EQ(back.kind(), v.kind());
    }
}

TEST(SaveJson, RefusesWhatItDidNotWrite) {
    std::string deep;
    // The bound is inclusive, so this opens MAX_DEPTH + 2 lists. The brackets balance, which
    // leaves depth as the one reason to refuse the text.
    for (int i = 0; i <= SaveJson::MAX_DEPTH + 1; ++i) deep += "[";
    for (int i = 0; i <= SaveJson::MAX_DEPTH + 1; ++i) deep += "]";
    const std::string cases[] = {
        "",
        "not json",
        "{\"map\": {\"a\": 1}",
        "{\"Door\": \"Open\"}",
        "{\"map\": [1]}",
        "{\"map\": {}, \"number\": \"NaN\"}",
        "{\"number\": \"nan\"}",
        "{\"number\": 1}",
        "18446744073709551615",
        "1e400",
        "\"\xff\"",
        deep,
    };
    for (const auto& text : cases) {
        std::string error;
        EXPECT_FALSE(SaveJson::decode(text, error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
    }
}

TEST(SaveJson, RefusesValuesItCannotWrite) {
    SaveValue cycle = SaveValue::map();
    // The list holds the map itself and not a snapshot of it, so following "self" leads back to
    // the start without end.
    cycle.set("self", SaveValue::list({cycle}));
    SaveValue deep = SaveValue::list();
    for (int i = 0; i <= SaveJson::MAX_DEPTH + 1; ++i) deep = SaveValue::list({deep});
    SaveValue badText = SaveValue::list({"\xff"});

    for (const auto* v : {&cycle, &deep, &badText}) {
        std::string error;
        EXPECT_FALSE(SaveJson::encode(*v, error));
        EXPECT_FALSE(error.empty());
    }
    // Breaks the loop, so that the map and its list no longer hold each other.
    cycle.clear();

    // The same object twice is not a cycle; it is written twice.
    SaveValue shared = SaveValue::list({1});
    std::string error;
    EXPECT_EQ(SaveJson::encode(SaveValue::list({shared, shared}), error), "[[1],[1]]");
}

// A store's map is read entry by entry: an entry that does not decode is left out and named, the
// others come back as they would from the whole text, whatever brackets or quotes their strings hold.
TEST(SaveJson, DecodeMapLeavesOutOnlyTheEntriesThatDoNotDecode) {
    const std::string good = R"( { "map" : { "a}" : "x\"]},{" , "b" : [ "]", {"map": {"c": [1, 2.5]}}, "\\" ] ,
        "n":-1.5e3,"t":true, "z" : null, "s": {"number": "NaN"} } } )";
    std::string error;
    const auto whole = SaveJson::decode(good, error);
    ASSERT_TRUE(whole) << error;
    std::vector<SaveJson::DamagedEntry> damaged;
    const auto map = SaveJson::decodeMap(good, damaged, error);
    ASSERT_TRUE(map) << error;
    EXPECT_TRUE(map->deepEquals(*whole));
    EXPECT_TRUE(damaged.empty());

    // Of eight entries two are sound. The first number is one past the int64 maximum, 1e400 is
    // beyond a double, and the list closed by a brace must not swallow the entries after it.
    const std::string spoilt = "{\"map\":{\"big\":9223372036854775808,\"ok\":1,\"huge\":1e400,\"text\":\"\xff\","
                               "\"odd\":[1},\"\xfe\":2,\"tag\":{\"number\":\"nan\"},\"last\":\"kept\"}}";
    const auto kept = SaveJson::decodeMap(spoilt, damaged, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->entries().size(), 2u);
    EXPECT_EQ(kept->get("ok"), 1);
    EXPECT_EQ(kept->get("last"), "kept");
    std::vector<std::string> keys;
    for (const auto& entry : damaged) {
        keys.push_back(entry.key);
        EXPECT_FALSE(entry.reason.empty()) << entry.key;
    }
    // Damaged entries are listed in the order of the text, and a key that is not UTF-8 keeps its
    // raw bytes.
    EXPECT_EQ(keys, (std::vector<std::string>{"big", "huge", "text", "odd", "\xfe", "tag"}));

    // Text that is not a map's at all gives nothing.
    for (const std::string text : {"", "[1]", "{oops", "{\"map\":{\"a\":1}", "{\"map\":{\"a\":1}} x", "{\"map\":{\"a\" 1}}",
                                   "{\"map\":{\"a\":}}", "{\"map\":{\"a\":1,}}", "{\"map\":{\"a\":1 2}}",
                                   "{\"map\":{\"a\":\"open}}", "{\"mop\":{}}", "{\"map\":{},\"number\":\"NaN\"}"}) {
        damaged.clear();
        // Here the map's own frame is broken, for instance by a missing colon, value or comma, so
        // the whole text is refused instead of one entry.
        EXPECT_FALSE(SaveJson::decodeMap(text, damaged, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}
