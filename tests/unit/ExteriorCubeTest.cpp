#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/display/MovieClip.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorCube.h"
#include "rooms/kit/RoomNames.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

using CubeRig = vantrel::testing::ExteriorRig;

constexpr double CUBE_X = 500, CUBE_Y = 200;
constexpr double PLATE_X = 150, PLATE_Y = 300; // inside the buildings too: the plate comes first
constexpr double BACK_X = 740, BACK_Y = 40;

long copies(const SaveValue& notes, const std::string& key) {
    return std::count(notes.elements().begin(), notes.elements().end(), SaveValue(key));
}

} // namespace

// The sculpture: one counter for its look-at lines, a fixed line for the stand; the chisel knocks
// the red rock out once and stays, unless the van's stone had it already; the sign sparks unseen.
// The plate files its notebook page once however often it is read; its back button is silent.
TEST_F(CubeRig, TheChiselTakesTheRockAndThePlateFilesItsPage) {
    resumeIn(room::ExteriorCube);
    auto* cube = current<ExteriorCube>();
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->marquee_mc->numFrames(), 18);
    EXPECT_EQ(cube->marquee_mc->alpha(), 0);
    cube->marquee_mc->setCurrentFrame(1);
    cube->marquee_mc->advanceTime(2.01);
    EXPECT_TRUE(sfxPlaying("SparksThree"));

    struct Look {
        double x, y;
        const char* line;
    };
    const Look looks[] = {
        {100, 380, "Some of the grass is green, some yellow."},
        {250, 200, "I wonder what they make around here...?"},
        {480, 465, "The sculpture rests on a square metal stand."},
        {CUBE_X, CUBE_Y, "The material the sculpture is made of is unlike anything I've ever seen before."},
        {530, 438, "The sculpture is made out of a polished red metal."}, // the cube, over the stand
    };
    for (const Look& look : looks) {
        tap(look.x, look.y);
        EXPECT_EQ(line(), look.line);
    }

    give(Item::Chisel);
    tap(CUBE_X, CUBE_Y);
    EXPECT_TRUE(sfxPlaying("HammerTap"));
    EXPECT_TRUE(sfxPlaying("ClinkOne"));
    EXPECT_EQ(record(room::ExteriorCube).get("RedRock"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::RedRock), nullptr);
    EXPECT_NE(inventory().item(Item::Chisel), nullptr) << "the van's stone still needs it";
    closeItemCloseUp();
    tap(CUBE_X, CUBE_Y); // the rock is armed now: a look
    EXPECT_EQ(line(), "The shape resemebles the sign on top of the building.");
    arm(Item::Chisel);
    const std::string before = line();
    tap(CUBE_X, CUBE_Y); // nothing more to knock out
    EXPECT_EQ(line(), before);
    EXPECT_EQ(inventory().item(Item::Chisel) != nullptr, true);

    for (int visit = 0; visit < 2; ++visit) {
        tap(PLATE_X, PLATE_Y);
        ASSERT_EQ(arrive(), "ExteriorCubeInfo");
        EXPECT_EQ(copies(store().get("NoteBook").get("NotesArray"), "vantreldyne"), 1);
        tap(BACK_X, BACK_Y);
        EXPECT_FALSE(sfxPlaying("Powm"));
        ASSERT_EQ(arrive(), "ExteriorCube");
    }

    // The van first: its stone used the chisel, so the rock takes it away.
    store().remove(std::string(room::ExteriorCube));
    store().set("ExteriorCarRear", vantrel::testing::saveValueFromJson(R"({"ChiselUsed": "Yes"})"));
    tap(BACK_X, BACK_Y);
    EXPECT_TRUE(sfxPlaying("Powm"));
    ASSERT_EQ(arrive(), "Exterior");
    run(0.3);
    tap(150, 320); // the sculpture
    ASSERT_EQ(arrive(), "ExteriorCube");
    arm(Item::Chisel);
    tap(CUBE_X, CUBE_Y);
    EXPECT_EQ(record(room::ExteriorCube).get("RedRock"), SaveValue("PickedUp"));
    EXPECT_EQ(inventory().item(Item::Chisel), nullptr);
}
