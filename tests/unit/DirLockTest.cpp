#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "services/PuzzleAnswers.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/secondfloor/DirLock.h"
#include "rooms/secondfloor/SecondFloorHall.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

using Path = std::vector<std::pair<double, double>>;

// Drags from the lock face into each arrow's sector.
const Path kLeft = {{290, 321}, {285, 321}};
const Path kRight = {{515, 321}, {520, 321}};
const Path kUp = {{400, 200}, {400, 195}};
const Path kDown = {{400, 440}, {400, 445}};
// A point of frame 10's sector (between left and up).
constexpr std::pair<double, double> kUpperLeft = {313, 271};

constexpr double CENTER_X = 400, CENTER_Y = 320;
constexpr double SCREEN_X = 400, SCREEN_Y = 130;

struct ChainLockRig : vantrel::testing::RoomPlayRig {
    DirLock& lock() const { return *current<DirLock>(); }

    void drag(const Path& path) {
        down(path.front().first, path.front().second);
        for (size_t i = 1; i < path.size(); ++i) move(path[i].first, path[i].second);
        up(path.back().first, path.back().second);
    }
    // The direction of each arrow, as the answer's colours are entered.
    const Path& arrowOf(std::string_view colour) const {
        return colour == "blue" ? kUp : colour == "red" ? kRight : colour == "green" ? kDown : kLeft;
    }
    // The six places, left to right: the colour shown, or "-".
    std::string lights() const {
        std::string shown;
        for (const auto& light : lock().light_pos) {
            std::string colour = "-";
            if (light->alpha() > 0)
                for (const char* name : {"blue", "red", "green", "yellow"})
                    if (shows(*light, std::string("light_") + name)) colour = name;
            shown += (shown.empty() ? "" : " ") + colour;
        }
        return shown;
    }
    bool recordIs(const char* json) const {
        return record("DirLock").deepEquals(vantrel::testing::saveValueFromJson(json));
    }
};

} // namespace

// Without the knob the lock only talks (the two chain look-ats share one counter); a drag does
// nothing. The armed knob goes into the hole and leaves the inventory. With it in, the chains above
// the lock give the chain lines, and a touch that began on the dial says nothing where it ends.
// A visit shows what the record holds; stored values outside the lock's read as nothing.
TEST_F(ChainLockRig, TheKnobGoesInAndTheRecordShows) {
    resumeIn(room::DirLock);
    ASSERT_NE(current<DirLock>(), nullptr);
    EXPECT_TRUE(recordIs(R"({"SeenIt": "Yes"})"));
    EXPECT_EQ(lights(), "- - - - - -");
    EXPECT_EQ(lock().lock_open->alpha(), 0);
    EXPECT_EQ(lock().dial_off->alpha(), 0);

    EXPECT_EQ(sayAt(CENTER_X, CENTER_Y), "There's a hole in the center.");
    EXPECT_EQ(sayAt(300, 400), "The face of the lock has four arrows pointing in different directions.");
    EXPECT_EQ(sayAt(100, 150), "The mess of chains binds the door shut.");
    EXPECT_TRUE(sfxPlaying("ChainRattle"));
    EXPECT_EQ(sayAt(400, 50), "The lock is made of some sort of re-enforced metal.");
    EXPECT_EQ(sayAt(SCREEN_X, SCREEN_Y), "There's a small screen on top of the lock.");
    drag(kUp);
    EXPECT_EQ(lights(), "- - - - - -");
    EXPECT_TRUE(recordIs(R"({"SeenIt": "Yes"})"));

    inventory().AddItemToInventory(Item::Knob);
    putAway();
    ASSERT_TRUE(inventory().isArmed(Item::Knob));
    tap(CENTER_X, CENTER_Y);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_TRUE(lock().KnobAttached);
    EXPECT_EQ(lock().dial_off->alpha(), 1);
    EXPECT_EQ(record("DirLock").get("KnobAttached"), SaveValue("Yes"));
    EXPECT_EQ(inventory().item(Item::Knob), nullptr);
    EXPECT_EQ(sayAt(400, 50), "I'll have to open the lock if I want to remove the chains.");
    readOut().HideReadOut();
    run(0.3);
    drag({{300, 400}, {100, 150}});
    EXPECT_FALSE(readOut().Toggle);
    EXPECT_EQ(lock().dial_off->alpha(), 1) << "the end of a touch rests the dial";

    const std::pair<const char*, std::string> visits[] = {
        {R"({"KnobAttached": "Yes", "Solved": "Yes"})", "blue blue blue blue blue blue"},
        {R"({"KnobAttached": "Yes", "LightPos": 9, "pos_00": "purple", "pos_01": "red", "pos_02": 3, "pos_03": "empty"})",
         "- red - - - -"},
        {R"({"LightPos": "4", "pos_04": "green", "pos_05": "yellow"})", "- - - - green yellow"},
        {R"({"LightPos": 2.5})", "- - - - - -"},
    };
    const int lightPos[] = {0, 0, 4, 0};
    for (size_t i = 0; i < std::size(visits); ++i) {
        SCOPED_TRACE(visits[i].first);
        store().set("DirLock", vantrel::testing::saveValueFromJson(visits[i].first));
        reenter();
        EXPECT_EQ(lights(), visits[i].second);
        EXPECT_EQ(lock().LightPos, lightPos[i]);
        EXPECT_EQ(lock().lock_open->alpha(), i == 0 ? 1 : 0);
        EXPECT_EQ(record("DirLock").has("SeenIt"), i != 0) << "a solved lock is only shown";
    }
}

// Each drag into an arrow's sector places the next light; staying in the sector places nothing, a
// move out and back places another. A wrong six only sound an error; the next frame change clears
// them (saved at once) and an arrow before another non-arrow frame places nothing. The answer's six
// save "Solved" at once, open the lock at 1.5 s, ignore touches, and return to the hall at 3 s.
TEST_F(ChainLockRig, TheDialPlacesLightsAndTheRightSixOpenTheLock) {
    seed(R"({"DirLock": {"KnobAttached": "Yes"}})");
    resumeIn(room::DirLock);

    drag({{400, 200}, {400, 195}, {401, 190}, {450, 234}, {400, 195}});
    EXPECT_EQ(lights(), "blue blue - - - -");
    EXPECT_TRUE(sfxPlaying("InputTiny"));
    drag({kLeft[0], {CENTER_X, CENTER_Y}}); // into the centre: the knob rests
    EXPECT_EQ(lights(), "blue blue - - - -");
    for (int i = 0; i < 4; ++i) drag(kLeft);
    EXPECT_EQ(lights(), "blue blue yellow yellow yellow yellow");
    EXPECT_TRUE(sfxPlaying("Error"));
    EXPECT_EQ(record("DirLock").get("LightPos"), SaveValue(6));
    EXPECT_FALSE(record("DirLock").has("Solved"));
    EXPECT_EQ(sayAt(SCREEN_X, SCREEN_Y), "The small screen displays colored dots.");

    down(kLeft[0].first, kLeft[0].second);
    move(kUpperLeft.first, kUpperLeft.second);
    EXPECT_EQ(lights(), "- - - - - -");
    EXPECT_TRUE(recordIs(R"({"KnobAttached": "Yes", "SeenIt": "Yes", "LightPos": 0, "pos_00": "empty",
        "pos_01": "empty", "pos_02": "empty", "pos_03": "empty", "pos_04": "empty", "pos_05": "empty"})"));
    move(kLeft[1].first, kLeft[1].second);
    EXPECT_EQ(lights(), "- - - - - -") << "cleared: no light until another non-arrow frame";
    move(kUpperLeft.first, kUpperLeft.second);
    move(kLeft[1].first, kLeft[1].second);
    up(kLeft[1].first, kLeft[1].second);
    EXPECT_EQ(lights(), "yellow - - - - -");

    // A visit after a clearing places the next light, and the answer opens the lock.
    store().set("DirLock", vantrel::testing::saveValueFromJson(R"({"KnobAttached": "Yes", "LightPos": 0})"));
    reenter();
    for (std::string_view colour : answers::ChainLockColours) drag(arrowOf(colour));
    EXPECT_EQ(record("DirLock").get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(lock().Animating);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    run(1.4);
    EXPECT_EQ(lock().lock_open->alpha(), 0);
    run(0.2);
    EXPECT_EQ(lock().lock_open->alpha(), 1);
    EXPECT_TRUE(sfxPlaying("UnlockTwo"));
    tap(740, 40); // the back button: ignored
    EXPECT_EQ(currentName(), room::DirLock);
    run(1.2); // 2.83 s
    EXPECT_EQ(currentName(), room::DirLock);
    run(0.2);
    EXPECT_EQ(currentName(), room::SecondFloorHall);
    run(0.5);
    ASSERT_NE(current<SecondFloorHall>(), nullptr);
    EXPECT_TRUE(current<SecondFloorHall>()->DoorUnlocked);
}
