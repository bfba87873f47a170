#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/RoomRecord.h"
#include "support/LogCapture.h"

using namespace vantrel;

namespace {

RoomRecord recordWith(const std::string& key, SaveValue value) {
    SaveValue map = SaveValue::map();
    map.set(key, std::move(value));
    return RoomRecord(map);
}

} // namespace

// Stored values come from a file: comparisons are exact, typed reads fall back on anything out of
// range, of another kind or not finite.
TEST(RoomRecord, ReadsAreExactAndChecked) {
    struct Case {
        SaveValue stored;
        bool isOpen;
        bool looseThree;
        std::int64_t page; // integer(key, -1, 0, 2)
        double volume;     // number(key, -1, 0, 1)
        std::string state; // oneOf(key, {"open", "closed"}, "closed")
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"Open", true, false, -1, -1, "closed"},
        {"open", false, false, -1, -1, "open"},
        {3, false, true, -1, -1, "closed"},
        {"3", false, true, -1, -1, "closed"},
        {1, false, false, 1, 1, "closed"},
        {"2", false, false, 2, -1, "closed"},
        {1.5, false, false, -1, -1, "closed"},
        {0.5, false, false, -1, 0.5, "closed"},
        {nan, false, false, -1, -1, "closed"},
        {true, false, false, -1, -1, "closed"},
        {SaveValue::list({1}), false, false, -1, -1, "closed"},
        {SaveValue(), false, false, -1, -1, "closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.page) + " " + c.state);
        const RoomRecord r = recordWith("k", c.stored);
        EXPECT_EQ(r.is("k", "Open"), c.isOpen);
        EXPECT_EQ(r.looseIs("k", 3), c.looseThree);
        EXPECT_EQ(r.integer("k", -1, 0, 2), c.page);
        EXPECT_EQ(r.number("k", -1, 0, 1), c.volume);
        EXPECT_EQ(r.oneOf("k", {"open", "closed"}, "closed"), c.state);
    }
    EXPECT_FALSE(RoomRecord(SaveValue("not a map")).exists());
    EXPECT_EQ(RoomRecord().text("k", "none"), "none");
    EXPECT_TRUE(recordWith("k", true).isTrue("k"));
    EXPECT_FALSE(recordWith("k", "true").isTrue("k"));
}

// A stored value that a read passes over is logged with the record and the key, once however often
// it is read; an absent key, a value that is one of the read's states and a plain "not this state"
// are not.
TEST(RoomRecord, ValuesReadPastAreLoggedOncePerKey) {
    SaveValue map = SaveValue::map();
    map.set("Door", 5);                        // not a state name
    map.set("Lit", "yes");                     // not a Boolean
    map.set("Page", 9);                        // out of range
    map.set("Volume", "loud");                 // not a number
    map.set("Mode", "sideways");               // not one of the names
    map.set("Note", SaveValue::list({"a"}));   // not a text
    map.set("Lid", "Closed");                  // a state, just not "Open"
    map.set("On", false);
    const RoomRecord r(map, "Attic");
    vantrel::testing::LogCapture log;
    for (int pass = 0; pass < 2; ++pass) {
        r.is("Door", "Open");
        r.isTrue("Lit");
        r.integer("Page", 0, 0, 3);
        r.number("Volume", 1, 0, 1);
        r.oneOf("Mode", {"up", "down"}, "up");
        r.text("Note", "-");
        r.is("Lid", "Open");
        r.isTrue("On");
        r.is("Absent", "Open");
        r.integer("Absent", 0, 0, 3);
    }
    for (const char* key : {"\"Door\" = 5", "\"Lit\" = \"yes\"", "\"Page\" = 9", "\"Volume\" = \"loud\"",
                            "\"Mode\" = \"sideways\"", "\"Note\" = a list of 1"})
        EXPECT_EQ(log.count(std::string("[Record] Attic ") + key + " is read past"), 1) << key;
    EXPECT_EQ(log.lines.size(), 6u);
}
