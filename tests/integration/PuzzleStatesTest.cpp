#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FramesRig.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchPhase.h"
#include "engine/events/TouchProcessor.h"
#include "rooms/greenhouse/GreenHouseMicroscope.h"
#include "rooms/kit/RoomRegistry.h"
#include "screens/inventory/Inventory.h"
#include "support/EachRow.h"
#include "support/SavedGameWriter.h"
#include "support/StandInMarks.h"

using namespace vantrel;
using namespace vantrel::testing;

namespace {

// The puzzles players misread, drawn as a player sees them in the states they misread, HUD and all:
// the screen checks over each (words seen whole, touch areas showing their things), and what the
// pictures must show there, read from the drawn frame.
struct PuzzleStates : FramesRig {
    // The frame's colour at a stage point (the frame is drawn at the stage's size).
    static uint32_t colourAt(const platform::BitmapData& frame, Point at) {
        return frame.getPixel32(static_cast<int>(at.x), static_cast<int>(at.y)) & 0xFFFFFF;
    }
    static int difference(uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        return d;
    }
    // A tap at a stage point, a frame for each phase, through the engine's touch queue.
    void touchAt(Point at) {
        for (const std::string& phase : {TouchPhase::BEGAN, TouchPhase::ENDED}) {
            engine->touchProcessor().enqueue(0, phase, at.x, at.y);
            advanceHost(16);
        }
    }
    // Opens the room from a saved game holding only these records (a JSON object by room), as a
    // player meets that state.
    void openOn(std::string_view room, const std::string& records) {
        SaveValue saved = store();
        for (std::string_view name : RoomRegistry::building().names()) saved.remove(std::string(name));
        const SaveValue wanted = saveValueFromJson(records);
        for (const auto& [name, record] : wanted.entries()) saved.set(name, record);
        if (inventory().ToggleBar) inventory().toggleInvetory();
        enter(room);
        arrive();
    }
};

constexpr Point kCarrierNear{216, 244};
constexpr const char* kTubes = R"("GreenHouseTable": {"Slide": "Attached", "BlueTube": "Attached", "RedTube": "Attached"})";
// The caps, filled in their forms' colours: a point of each clear of its words.
constexpr Point kWolfCap{418, 14}, kGoatCap{321, 14}, kCabbageCap{225, 14};

using Check = std::function<void(PuzzleStates&, const platform::BitmapData&)>;

// Two forms on the pump ring, the upper one drawn over the lower one: the lower one still shows
// where it lies (most points between the radii round the ring's middle are nearer its colour than
// the upper one's).
Check lowerFormShows(Point lowerCap, Point upperCap, double from, double to) {
    return [=](PuzzleStates&, const platform::BitmapData& frame) {
        const uint32_t lower = PuzzleStates::colourAt(frame, lowerCap), upper = PuzzleStates::colourAt(frame, upperCap);
        int nearer = 0, points = 0;
        for (double dy = -to; dy <= to; ++dy)
            for (double dx = -to; dx <= to; ++dx) {
                const double r = std::hypot(dx, dy);
                if (r < from || r > to) continue;
                const uint32_t seen = PuzzleStates::colourAt(frame, {kCarrierNear.x + dx, kCarrierNear.y + dy});
                ++points;
                nearer += PuzzleStates::difference(seen, lower) < PuzzleStates::difference(seen, upper);
            }
        EXPECT_GT(2 * nearer, points) << nearer << " of " << points << " points show the lower form";
    };
}

// Every point round a form at its far place that is drawn in the form's colour lies inside the far
// side's box.
void formsInsideTheFarBox(PuzzleStates& rig, const platform::BitmapData& frame) {
    using M = GreenHouseMicroscope;
    const auto* view = rig.current<M>();
    ASSERT_NE(view, nullptr);
    Rectangle far;
    for (const StandInMark& mark : standInMarks("greenHouseMicroscope_bg", "greenHouseMicroscope_bg"))
        if (mark.kind == StandInMark::Kind::Box && mark.box.contains(view->formSprite[M::Goat]->x(), view->formSprite[M::Goat]->y()))
            far = mark.box;
    ASSERT_GT(far.width, 0) << "a box on the far side";
    const struct {
        M::Form form;
        Point cap;
    } forms[] = {{M::Wolf, kWolfCap}, {M::Goat, kGoatCap}, {M::Cabbage, kCabbageCap}};
    for (const auto& f : forms) {
        const uint32_t colour = PuzzleStates::colourAt(frame, f.cap);
        const DisplayObject& sprite = *view->formSprite[f.form];
        int inside = 0, outside = 0;
        for (int y = int(sprite.y()) - 80; y <= int(sprite.y()) + 80; ++y)
            for (int x = int(sprite.x()) - 80; x <= int(sprite.x()) + 80; ++x) {
                if (x < 0 || y < 0 || x >= frame.width() || y >= frame.height()) continue;
                if (PuzzleStates::difference(PuzzleStates::colourAt(frame, {double(x), double(y)}), colour) > 30) continue;
                (far.contains(x, y) ? inside : outside) += 1;
            }
        EXPECT_GT(inside, 0) << "form " << f.form << " drawn";
        EXPECT_EQ(outside, 0) << "form " << f.form << " outside the far side's box";
    }
}

} // namespace

// The crossing's pump ring with two forms aboard in each pairing, the forms at their far places and
// the solved crossing framed; the open breaker boxes; the passcode with a column chosen; the lens
// beams at the code and at settings that once looked solved; the spin wheel's plate in, loaded and
// turning; the duct's jammed fan; the greenhouse table's empty syringe stand, and its tubes over the empty
// ones as they drain into the syringe.
TEST_F(PuzzleStates, WhatAPlayerMisreadReadsRight) {
    const std::string across = std::string("{") + kTubes + R"(, "GreenHouseMicroscope": {"ToggleState": true,
        "wolfOnFar": true, "goatOnFar": true, "cabbageOnFar": true}})";
    const struct Row {
        const char* name;
        std::string_view room;
        std::string records;
        std::vector<Point> taps;
        Check check;
    } rows[] = {
        {"the wolf over the cabbage on the ring", room::GreenHouseMicroscope,
         std::string("{") + kTubes + R"(, "GreenHouseMicroscope": {"wolfOnClose": true, "wolfOnTransporter": true,
             "cabbageOnClose": true, "cabbageOnTransporter": true, "goatOnClose": true}})",
         {}, lowerFormShows(kCabbageCap, kWolfCap, 0, 12)},
        {"the goat over the cabbage on the ring", room::GreenHouseMicroscope,
         std::string("{") + kTubes + R"(, "GreenHouseMicroscope": {"goatOnClose": true, "goatOnTransporter": true,
             "cabbageOnClose": true, "cabbageOnTransporter": true}})",
         {}, lowerFormShows(kCabbageCap, kGoatCap, 0, 12)},
        {"the wolf over the goat on the ring", room::GreenHouseMicroscope,
         std::string("{") + kTubes + R"(, "GreenHouseMicroscope": {"wolfOnClose": true, "wolfOnTransporter": true,
             "goatOnClose": true, "goatOnTransporter": true}})",
         {}, lowerFormShows(kGoatCap, kWolfCap, 24, 32)},
        {"all three on the far side", room::GreenHouseMicroscope, across, {}, formsInsideTheFarBox},
        {"all three across, waiting for the syringe", room::GreenHouseMicroscope,
         std::string("{") + kTubes + R"(, "GreenHouseMicroscope": {"ToggleState": true, "wolfOnFar": true,
             "goatOnFar": true, "cabbageOnFar": true, "Solved": "Almost"}})",
         {}, {}},
        {"solved, framed", room::GreenHouseMicroscope,
         R"({"GreenHouseTable": {"Slide": "Attached", "BlueTube": "Attached", "RedTube": "Attached", "Syringe": "Attached"},
             "GreenHouseMicroscope": {"ToggleState": true, "wolfOnFar": true, "goatOnFar": true, "cabbageOnFar": true,
             "Solved": "Yes"}})",
         {},
         [](PuzzleStates& rig, const platform::BitmapData& frame) {
             const auto* view = rig.current<GreenHouseMicroscope>();
             ASSERT_NE(view, nullptr);
             ASSERT_NE(view->solvedFrame, nullptr);
             const Rectangle framed = view->solvedFrame->getBounds(nullptr);
             EXPECT_LT(PuzzleStates::difference(PuzzleStates::colourAt(frame, {framed.x + 2, framed.y + framed.height / 2}),
                                                0x00C000),
                       30)
                 << "the solved frame is seen";
         }},
        {"the dark big breaker box open", room::ServerRoom, R"({"ServerRoom": {"FirstTime": "Yes", "BigBox": "Open"}})", {}, {}},
        {"both breaker boxes open, lit", room::ServerRoom,
         R"({"ElectricBoxSmall": {"Solved": "Yes"}, "ServerRoom": {"FirstTime": "Yes", "Lights": "On", "BigBox": "Open", "LilBox": "Open"}})",
         {}, {}},
        {"the passcode's third column chosen", room::ServerRoomPal, R"({"ServerRoomPal": {"CurrentScreen": "passcode"}})",
         {{633, 320}}, {}},
        {"the lens beams at the code", room::GeneticsRoomLensPuzzle,
         R"({"GeneticsRoomLensPuzzle": {"GlassLensAttached": "Yes", "lens_00_y": 113.1, "lens_01_y": 206.7, "lens_02_y": 336.3, "Latch02": "Open"}})",
         {}, {}},
        {"the lens beams at 017 068 099", room::GeneticsRoomLensPuzzle,
         R"({"GeneticsRoomLensPuzzle": {"GlassLensAttached": "Yes", "lens_00_y": 98.7, "lens_01_y": 282.3, "lens_02_y": 400}})", {}, {}},
        {"the spin wheel's plate in", room::SpinWheel, R"({"SpinWheel": {"TemplateAttached": "Yes"}})", {}, {}},
        {"the spin wheel loaded, turned", room::SpinWheel,
         R"({"SpinWheel": {"TemplateAttached": "Yes", "TemplateFull": "Yes", "RetainerCount": 44, "Arm00Count": 5,
             "Arm01Count": 3, "Arm05Count": 7, "CenterCount": 6, "currentPos": 2}})",
         {}, {}},
        {"the duct's fan jammed", room::BathroomDuctFan, R"({"BathroomDuctFan": {"Stick": "Attach"}})", {}, {}},
        {"the greenhouse table's empty syringe stand", room::GreenHouseTable,
         R"({"GreenHouseTable": {"Slide": "Attached", "BlueTube": "Attached", "RedTube": "Attached"}})", {}, {}},
        {"the greenhouse table's tubes draining into the syringe", room::GreenHouseTable,
         R"({"GreenHouseTable": {"Slide": "Attached", "BlueTube": "Attached", "RedTube": "Attached", "Syringe": "Attached"},
             "GreenHouseMicroscope": {"Solved": "Yes"}})",
         {}, {}},
    };
    resumeIn(room::GreenHouseTable);
    ASSERT_FALSE(HasFatalFailure());
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        openOn(row.room, row.records);
        ASSERT_EQ(currentName(), row.room);
        hideLine();
        for (Point at : row.taps) touchAt(at);
        hideLine();
        const std::vector<std::string> faults = checkNow();
        std::string all;
        for (const std::string& fault : faults) all += "\n  " + fault;
        EXPECT_TRUE(faults.empty()) << all;
        if (!row.check) return;
        const std::optional<platform::BitmapData> frame = drawn();
        ASSERT_TRUE(frame.has_value());
        row.check(*this, *frame);
    });
}
