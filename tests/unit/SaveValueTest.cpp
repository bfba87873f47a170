/*
 * Checks the dynamic value that saved state is built from: shared handles, reads that tolerate a
 * wrong kind beside writes that throw, typed conversion, and three forms of equality. Maps and
 * lists are reached through handles onto one object, so the sharing checks change it through one
 * handle and look through another. Conversion and comparison run over tables of cases, and each
 * row is traced so a failure shows the kinds involved. Strict and loose equality are tried in both
 * orders, since swapping the sides must not change the answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "services/save/SaveValue.h"

using namespace vantrel;

TEST(SaveValue, ListsAndMapsAreSharedPrimitivesAreCopied) {
    SaveValue store = SaveValue::map();
    SaveValue record = SaveValue::map();
    record.set("Door", "Closed");
    store.set("RoboticsRoom", record);

    // A record read back is the stored object: changing it changes the store.
    SaveValue read = store.get("RoboticsRoom");
    EXPECT_TRUE(read.sameObject(record));
    read.set("Door", "Open");
    EXPECT_EQ(store.get("RoboticsRoom").get("Door"), "Open");

    SaveValue list = SaveValue::list({"item_Crowbar", "inven_crowbar_sm", 0, 0});
    store.set("Inventory", SaveValue::list({list}));
    // The list went into an outer list and then into the map, yet 5 written along that path shows
    // in the first handle: nesting copies no list.
    store.get("Inventory").at(0).setAt(2, 5);
    EXPECT_EQ(list.at(2), 5);

    // A string read back is a copy.
    SaveValue door = read.get("Door");
    door = "Broken";
    EXPECT_EQ(record.get("Door"), "Open");

    // Clearing empties the object itself, for every handle.
    store.clear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_FALSE(store.has("RoboticsRoom"));
    // Clearing the store drops its entry for the record, not the record's own contents.
    EXPECT_EQ(record.get("Door"), "Open");
}

TEST(SaveValue, ReadsOfTheWrongKindGiveNothingWritesThrow) {
    SaveValue text = "Yes";
    EXPECT_TRUE(text.get("Door").isNull());
    EXPECT_TRUE(text.at(0).isNull());
    // The size counts elements or entries, not characters, so the three letters of the text give
    // 0.
    EXPECT_EQ(text.size(), 0u);
    EXPECT_TRUE(text.entries().empty());
    EXPECT_THROW(text.set("Door", "Open"), std::logic_error);
    EXPECT_THROW(text.push(1), std::logic_error);
    // Being a container is not enough: push needs a list and set by key needs a map.
    EXPECT_THROW(SaveValue::map().push(1), std::logic_error);
    EXPECT_THROW(SaveValue::list().set("a", 1), std::logic_error);

    SaveValue list = SaveValue::list();
    // Writing past the end grows the list: index 2 on an empty list gives size 3, with null in the
    // gap.
    list.setAt(2, "c");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.at(0).isNull());
    EXPECT_EQ(list.at(2), "c");
    EXPECT_TRUE(list.at(7).isNull());

    // Cutting an element out changes the list every handle sees; past the end nothing happens.
    SaveValue handle = list;
    list.removeAt(0);
    list.removeAt(9);
    ASSERT_EQ(handle.size(), 2u);
    // The removal at 0 moved "c" from index 2 to index 1.
    EXPECT_EQ(handle.at(1), "c");
    EXPECT_THROW(text.removeAt(0), std::logic_error);
}

TEST(SaveValue, TypedReads) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        SaveValue value;
        SaveValue::Kind kind;
        // Empty means no conversion. A double converts to an integer only when whole and in range:
        // 2.0 gives 2, while 2.5 and 1e30 give nothing. NaN and infinity fail even as numbers, and
        // the text "3" is not parsed.
        std::optional<std::int64_t> asInt;
        std::optional<double> asNumber;
    } cases[] = {
        {SaveValue(), SaveValue::Kind::Null, {}, {}},
        {true, SaveValue::Kind::Boolean, {}, {}},
        {7, SaveValue::Kind::Int, 7, 7.0},
        {-3L, SaveValue::Kind::Int, -3, -3.0},
        {2.0, SaveValue::Kind::Number, 2, 2.0},
        {2.5, SaveValue::Kind::Number, {}, 2.5},
        {nan, SaveValue::Kind::Number, {}, {}},
        {std::numeric_limits<double>::infinity(), SaveValue::Kind::Number, {}, {}},
        {1e30, SaveValue::Kind::Number, {}, 1e30},
        {"3", SaveValue::Kind::String, {}, {}},
        {SaveValue::list(), SaveValue::Kind::List, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(c.value.kind(), c.kind);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asNumber(), c.asNumber);
    }
    EXPECT_EQ(SaveValue("3").asString(), "3");
    EXPECT_FALSE(SaveValue(3).asString());
    EXPECT_EQ(SaveValue(false).asBoolean(), false);
    EXPECT_FALSE(SaveValue("true").asBoolean());
    EXPECT_TRUE(SaveValue(true).isTrue());
    EXPECT_FALSE(SaveValue("true").isTrue());
    // Stricter than loose comparison, where 1 does equal true.
    EXPECT_FALSE(SaveValue(1).isTrue());
}

TEST(SaveValue, StrictAndLooseComparison) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Maps compare by identity under both operators, so this one equals itself but not another map
    // that is just as empty.
    SaveValue map = SaveValue::map();
    struct Case {
        SaveValue a, b;
        // Loose comparison reads text as a number only against a number or boolean: "2.50" equals
        // 2.5, but "3" and "3.0" are both text and differ. The whole text must be numeric, so "
        // 3", "3x" and "" match nothing here.
        bool strict, loose;
    } cases[] = {
        {"Yes", "Yes", true, true},
        {"Yes", "yes", false, false},
        {3, 3.0, true, true},
        {3, "3", false, true},
        {0.5, "0.5", false, true},
        {"2.50", 2.5, false, true},
        {-4, "-4", false, true},
        {"3", "3.0", false, false},
        {3, " 3", false, false},
        {0, "", false, false},
        {3, "3x", false, false},
        {true, "true", false, false},
        {true, 1, false, true},
        {false, "0", false, true},
        {nan, nan, false, false},
        {SaveValue(), SaveValue(), true, true},
        {SaveValue(), 0, false, false},
        {SaveValue(), "", false, false},
        {map, map, true, true},
        {map, SaveValue::map(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kinds " << int(c.a.kind()) << " and " << int(c.b.kind()));
        EXPECT_EQ(c.a == c.b, c.strict);
        EXPECT_EQ(c.b == c.a, c.strict);
        EXPECT_EQ(c.a.looseEquals(c.b), c.loose);
        EXPECT_EQ(c.b.looseEquals(c.a), c.loose);
    }
}

TEST(SaveValue, DeepEqualityKeepsKindsApartAndEndsOnCycles) {
    // Builds a new map and list on every call, so equal results cannot come from identity.
    auto record = [](SaveValue page) {
        SaveValue m = SaveValue::map();
        m.set("Page", page);
        m.set("Seen", SaveValue::list({true, "x"}));
        return m;
    };
    EXPECT_TRUE(record(3).deepEquals(record(3)));
    // Numbers are held apart by kind here, although 3 == 3.0 is true.
    EXPECT_FALSE(record(3).deepEquals(record(3.0)));
    EXPECT_FALSE(record(true).deepEquals(record("true")));

    SaveValue a = SaveValue::list(), b = SaveValue::list();
    // Each list becomes its own only element, so a comparison that simply followed the elements
    // would never return.
    a.push(a);
    b.push(b);
    EXPECT_TRUE(a.deepEquals(b));
    a.clear();  // break the cycles so the lists can go
    b.clear();
}
