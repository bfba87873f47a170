/*
 * Plays the painting room through touches and compares the spoken lines, the saved record and the
 * notebook with what a visit should leave. The hexagon lines are checked against the same answer
 * table that holds the chain lock's colours, so clue and solution cannot drift apart unnoticed.
 * The canvas is touched with other spots in between to show that it keeps its own place in its
 * cycle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "services/PuzzleAnswers.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/secondfloor/SecondFloorPainting.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/notebook/NoteBook.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

// A point inside each hexagon, 00 to 05.
constexpr double kHexagons[6][2] = {{270, 410}, {264, 180}, {412, 180}, {409, 313}, {561, 313}, {561, 88}};
constexpr double CANVAS_X = 400, CANVAS_Y = 460;
constexpr double WALL_X = 50, WALL_Y = 300;

struct PaintingRig : vantrel::testing::RoomPlayRig {
    // Returns a count rather than a yes or no, so a page added twice shows up as 2.
    long pagesNamed(const std::string& key) const {
        const auto& notes = notebook().NotesArray.elements();
        return std::count_if(notes.begin(), notes.end(), [&](const SaveValue& note) { return note == SaveValue(key); });
    }
};

std::string lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char value.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

// Opening the painting records the visit and adds its notebook page, once. Each hexagon has one
// line, which names the colour the lock wants at its position; the canvas cycles its three lines
// whatever is touched in between; outside the canvas the walls answer. The back button returns to
// the hall.
TEST_F(PaintingRig, RecordsTheVisitAndTheHexagonsNameTheLocksColours) {
    resumeIn(room::SecondFloorPainting);
    ASSERT_NE(current<SecondFloorPainting>(), nullptr);
    EXPECT_TRUE(record("SecondFloorPainting").deepEquals(vantrel::testing::saveValueFromJson(R"({"SeenIt": "Yes"})")));
    EXPECT_EQ(pagesNamed("hex_painting"), 1);

    for (size_t hexagon = 0; hexagon < 6; ++hexagon) {
        SCOPED_TRACE(hexagon);
        const std::string shown = sayAt(kHexagons[hexagon][0], kHexagons[hexagon][1]);
        // Only the spoken line is lowercased, so the colours in the answer table must be lowercase
        // to be found.
        EXPECT_NE(lower(shown).find(answers::ChainLockColours[hexagon]), std::string::npos) << shown;
        EXPECT_EQ(sayAt(kHexagons[hexagon][0], kHexagons[hexagon][1]), shown) << "the same line again";
    }
    std::string alone(answers::ChainLockColours[3]);
    // Capitalises a copy, so a colour "red" would be expected as "Red." with nothing around it.
    alone[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(alone[0])));
    EXPECT_EQ(sayAt(kHexagons[3][0], kHexagons[3][1]), alone + ".") << "the middle one names its colour alone";

    EXPECT_EQ(sayAt(CANVAS_X, CANVAS_Y), "An oil painting made with rich earth tones and several bright colors.");
    // The result is not needed: a counter shared with the hexagons or walls would make the next
    // canvas touch skip a line.
    sayAt(kHexagons[0][0], kHexagons[0][1]);
    EXPECT_EQ(sayAt(WALL_X, WALL_Y), "The walls are made of thick concrete blocks; a single red stripe adorns them.");
    EXPECT_EQ(sayAt(CANVAS_X, CANVAS_Y), "Ahh... Art... it is filled with... uh... meaning.");
    EXPECT_EQ(sayAt(CANVAS_X, CANVAS_Y), "I wonder what message the artist was trying to convey?");
    // The fourth canvas touch wraps round to the first line.
    EXPECT_EQ(sayAt(CANVAS_X, CANVAS_Y), "An oil painting made with rich earth tones and several bright colors.");

    reenter();
    EXPECT_TRUE(record("SecondFloorPainting").deepEquals(vantrel::testing::saveValueFromJson(R"({"SeenIt": "Yes"})")));
    // Entering again finds the record already there, and the count must stay 1.
    EXPECT_EQ(pagesNamed("hex_painting"), 1);

    readOut().HideReadOut();
    run(0.3);
    tap(740, 40);
    EXPECT_EQ(currentName(), room::SecondFloorHall);
}
