#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "services/PuzzleAnswers.h"
#include "rooms/officeback/BuildingOfficeBack.h"
#include "rooms/officeback/BuildingOfficeLock.h"
#include "rooms/officeback/BuildingOfficePainting.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;

namespace {

// Stage points of the painting close-up and of the lock.
constexpr Point kPaintingHanging = {300, 250}, kPaintingAside = {50, 250}, kSafeShut = {360, 240};
constexpr Point kSafeOpen = {530, 250}, kTube = {340, 250}, kSkull = {690, 120};
constexpr Point kPivots[] = {{129, 144}, {335, 142}, {126, 370}, {332, 373}};
constexpr Point kWheel = {613, 340};
constexpr Point kBack = {740, 40};

struct SafeRig : vantrel::testing::RoomPlayRig {
    BuildingOfficePainting* painting() const { return current<BuildingOfficePainting>(); }
    BuildingOfficeLock* lock() const { return current<BuildingOfficeLock>(); }
    void drag(Point from, Point to) {
        down(from.x, from.y);
        up(to.x, to.y);
    }
    // A quarter turn from right of the pivot to below it (clockwise: one step down), or back.
    void turn(int dial, bool clockwise) {
        const Point right = {kPivots[dial].x + 60, kPivots[dial].y};
        const Point below = {kPivots[dial].x, kPivots[dial].y + 60};
        clockwise ? drag(right, below) : drag(below, right);
    }
    SaveValue paintingRecord() const { return record("BuildingOfficePainting"); }
    SaveValue lockRecord() const { return record("BuildingOfficeLock"); }
    std::array<int, 4> dials() const { return lock()->pos_val; }
};

} // namespace

// The painting swings aside; the locked safe leads to the lock. There a drag turns the dial it
// started on by one step (clockwise lowers), a short one does nothing, a drag across the line left
// of the pivot counts the shorter way round, stored values out of range read 0, and the dials are
// kept. A wrong press only turns the wheel; the right one solves it and returns to the painting,
// which unlocks the safe (saved at once) and opens it 2 s later; the tube is taken once.
TEST_F(SafeRig, TheCombinationOpensTheSafe) {
    seed(R"({"CurrentRoomClass": "BuildingOfficePainting", "BuildingOfficeLock": {"pos_0": 12, "pos_3": 7}})");
    startPlay();
    ASSERT_NE(painting(), nullptr);
    EXPECT_EQ(painting()->painting_on->alpha(), 1);
    EXPECT_EQ(painting()->painting_off->alpha(), 0);
    EXPECT_EQ(painting()->safe_on->alpha(), 1);
    EXPECT_EQ(painting()->tube->alpha(), 1);
    for (const char* expected : {"A horned skull hangs on the wall.",
                                 "The skull resembles a bull, but the horn's are unsually large.",
                                 "Funny... I can't seem to figure what region of the world the map shows...",
                                 "A horned skull hangs on the wall."}) {
        tap(kSkull);
        EXPECT_EQ(line(), expected);
    }
    tap(kSafeShut); // the painting covers the safe: it swings aside
    EXPECT_TRUE(sfxPlaying("CreakyOpen"));
    EXPECT_EQ(paintingRecord().get("Painting"), SaveValue("Open"));
    EXPECT_EQ(painting()->painting_off->alpha(), 1);
    const SaveValue before = paintingRecord();
    tap(kSafeShut);
    arrive();
    ASSERT_NE(lock(), nullptr);
    EXPECT_EQ(paintingRecord(), before);
    EXPECT_EQ(dials(), (std::array<int, 4>{0, 0, 0, 7}));
    EXPECT_TRUE(shows(*lock()->pos[3], "pos_3_7"));
    EXPECT_TRUE(shows(*lock()->num[3], "in_7"));

    drag({410, 142}, {335, 220}); // clockwise round dial 1: down from 0 to 9
    EXPECT_EQ(dials()[1], 9);
    EXPECT_TRUE(sfxPlaying("GearsTwo"));
    EXPECT_TRUE(shows(*lock()->pos[1], "pos_1_9"));
    EXPECT_TRUE(shows(*lock()->num[1], "in_9"));
    EXPECT_EQ(lockRecord().get("pos_1"), SaveValue(9));
    drag({335, 220}, {410, 142});
    EXPECT_EQ(dials()[1], 0);
    drag({260, 155}, {260, 129}); // clockwise across the line left of the pivot
    EXPECT_EQ(dials()[1], 9);
    drag({260, 129}, {260, 155});
    EXPECT_EQ(dials()[1], 0);
    drag({395, 142}, {395, 150}); // under 10 degrees
    EXPECT_EQ(dials()[1], 0);
    EXPECT_EQ(lockRecord().get("pos_1"), SaveValue(0));
    drag({189, 144}, kWheel); // released over the wheel: only dial 0 turns, nothing is tried
    EXPECT_EQ(dials()[0], 9);
    EXPECT_FALSE(sfxPlaying("GearsOne"));
    turn(0, false);
    EXPECT_EQ(dials()[0], 0);

    down(kBack.x, kBack.y); // the back arrow answers at once
    EXPECT_TRUE(sfxPlaying("Powm"));
    host->mouse("mouseUp", kBack.x, kBack.y);
    arrive();
    ASSERT_NE(painting(), nullptr);
    EXPECT_TRUE(painting()->PaintingOpen);
    tap(kSafeShut);
    arrive();
    ASSERT_NE(lock(), nullptr);
    EXPECT_EQ(dials(), (std::array<int, 4>{0, 0, 0, 7}));

    down(kWheel.x, kWheel.y); // wrong: the wheel turns once, nothing is saved
    EXPECT_TRUE(sfxPlaying("GearsOne"));
    EXPECT_TRUE(lock()->wheel_mc->isPlaying());
    EXPECT_FALSE(lockRecord().has("Solved"));
    host->mouse("mouseUp", kWheel.x, kWheel.y);
    run(1);
    EXPECT_FALSE(lock()->wheel_mc->isPlaying());
    EXPECT_EQ(lock()->wheel_mc->currentFrame(), lock()->wheel_mc->numFrames() - 1);

    for (int dial = 0; dial < 4; ++dial)
        while (dials()[size_t(dial)] != answers::SafeCombination[size_t(dial)]) turn(dial, dials()[size_t(dial)] > answers::SafeCombination[size_t(dial)]);
    EXPECT_FALSE(lockRecord().has("Solved")) << "the digits alone try nothing";
    tap(kWheel);
    EXPECT_EQ(lockRecord().get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(lock()->Animating);
    EXPECT_TRUE(lock()->wheel_mc->loop());
    EXPECT_TRUE(lock()->wheel_mc->isPlaying());
    tap(kBack); // ignored
    run(BuildingOfficeLock::RETURN_SECONDS - 0.1);
    ASSERT_NE(lock(), nullptr);
    EXPECT_TRUE(lock()->wheel_mc->isPlaying());
    run(0.15);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));

    untilBuilt();
    BuildingOfficePainting* safe = painting();
    ASSERT_NE(safe, nullptr);
    EXPECT_TRUE(sfxPlaying("RotaryClicks"));
    EXPECT_TRUE(safe->Animating);
    EXPECT_EQ(paintingRecord().get("SafeUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(paintingRecord().get("Safe"), SaveValue("Open"));
    EXPECT_EQ(safe->safe_on->alpha(), 1);
    run(BuildingOfficePainting::UNLOCK_SECONDS - 0.1);
    EXPECT_EQ(safe->safe_on->alpha(), 1);
    run(0.12);
    EXPECT_FALSE(safe->Animating);
    EXPECT_TRUE(sfxPlaying("FridgeOpen"));
    EXPECT_EQ(safe->safe_on->alpha(), 0);
    EXPECT_EQ(safe->safe_off->alpha(), 1);

    arrive();
    tap(kPaintingAside); // not with the door open
    EXPECT_EQ(line(), "I should close the safe before putting the picture frame back into place...");
    EXPECT_TRUE(safe->PaintingOpen);
    tap(kTube);
    EXPECT_NE(inventory().item(Item::TubeRed), nullptr);
    EXPECT_EQ(paintingRecord().get("Tube"), SaveValue("PickedUp"));
    EXPECT_EQ(safe->tube->alpha(), 0);
    closeItemCloseUp();
    tap(kTube);
    EXPECT_EQ(line(), "The safe is empty...");
    tap(kSafeOpen);
    EXPECT_TRUE(sfxPlaying("FridgeClose"));
    EXPECT_EQ(paintingRecord().get("Safe"), SaveValue("Closed"));
    tap(kTube); // the shut door's place now: it opens
    EXPECT_EQ(paintingRecord().get("Safe"), SaveValue("Open"));
    tap(kSafeOpen);
    tap(kPaintingAside); // shut: the painting hangs again
    EXPECT_TRUE(sfxPlaying("CreakyClose"));
    EXPECT_EQ(paintingRecord().get("Painting"), SaveValue("Closed"));
    EXPECT_EQ(safe->painting_on->alpha(), 1);
}

// Coming back after the unlock: no clicks and no wait; the door as it was left.
TEST_F(SafeRig, AnUnlockedSafeStaysAsItWasLeft) {
    seed(R"({"CurrentRoomClass": "BuildingOfficePainting", "BuildingOfficeLock": {"Solved": "Yes"},
             "BuildingOfficePainting": {"Painting": "Open", "SafeUnlocked": "Yes", "Safe": "Open"}})");
    startPlay();
    ASSERT_NE(painting(), nullptr);
    EXPECT_FALSE(painting()->Animating);
    EXPECT_EQ(painting()->safe_off->alpha(), 1);
    EXPECT_EQ(painting()->painting_off->alpha(), 1);
    tap(kTube);
    EXPECT_NE(inventory().item(Item::TubeRed), nullptr);
    closeItemCloseUp();
    tap(kBack);
    arrive();
    EXPECT_NE(current<BuildingOfficeBack>(), nullptr);
}
