#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/save/SaveJson.h"

using namespace vantrel;

namespace {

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
    outer.set("\xC3\xA9t\xC3\xA9", "\xE2\x9C\x93");
    return outer;
}

} // namespace

TEST(SaveJson, EveryKindSurvivesARoundTrip) {
    const double inf = std::numeric_limits<double>::infinity();
    const SaveValue cases[] = {
        SaveValue(), true, false, 0, 3, -7, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(), 3.0, 0.0, -0.0, 0.1, 1e300, 5e-324, -2.5, inf, -inf,
        std::numeric_limits<double>::quiet_NaN(), "", "true", "3", "Yes", SaveValue::list(), SaveValue::map(),
        nested(),
    };
    for (const auto& v : cases) {
        SaveValue back = roundTrip(v);
        std::string error;
        EXPECT_TRUE(back.deepEquals(v)) << *SaveJson::encode(v, error);
        EXPECT_EQ(back.kind(), v.kind());
    }
}

TEST(SaveJson, RefusesWhatItDidNotWrite) {
    std::string deep;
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
    cycle.set("self", SaveValue::list({cycle}));
    SaveValue deep = SaveValue::list();
    for (int i = 0; i <= SaveJson::MAX_DEPTH + 1; ++i) deep = SaveValue::list({deep});
    SaveValue badText = SaveValue::list({"\xff"});

    for (const auto* v : {&cycle, &deep, &badText}) {
        std::string error;
        EXPECT_FALSE(SaveJson::encode(*v, error));
        EXPECT_FALSE(error.empty());
    }
    cycle.clear();

    // The same object twice is not a cycle; it is written twice.
    SaveValue shared = SaveValue::list({1});
    std::string error;
    EXPECT_EQ(SaveJson::encode(SaveValue::list({shared, shared}), error), "[[1],[1]]");
}
