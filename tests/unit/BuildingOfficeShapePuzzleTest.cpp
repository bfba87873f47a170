#include <gtest/gtest.h>

#include "OfficeRig.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "rooms/office/BuildingOffice.h"
#include "rooms/office/BuildingOfficeShapePuzzle.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

using namespace vantrel;

namespace {

struct ShapeLockRig : vantrel::testing::OfficeRig {
    BuildingOfficeShapePuzzle* lock() const { return room<BuildingOfficeShapePuzzle>(); }
    SaveValue lockKey(const char* key) const { return record(room::BuildingOfficeShapePuzzle).get(key); }
    // Taps after silencing the effects the lock plays, so that what plays is this tap's.
    void press(double x, double y) {
        for (const char* id : {"ThakOne", "ThakTwo", "Click", "ClickTiny"}) game->SoundFXObj->soundManager->stopSound(id);
        tap(x, y);
    }
    // From the lock to the office and back through the robotics door, after `between` ran.
    template <class F>
    void reenter(F between) {
        tap(BACK_X, BACK_Y);
        ASSERT_NE(arrived<BuildingOffice>(), nullptr);
        run(1.6);
        between();
        tap(720, 200);
        ASSERT_NE(arrived<BuildingOfficeShapePuzzle>(), nullptr);
        run(1);
    }
};

constexpr double LEFT_X = 100, LEFT_Y = 330;
constexpr double RIGHT_X = 690, RIGHT_Y = 330;
constexpr double CUBE_X = 255, CYLINDER_X = 400, SPHERE_X = 545, SHAPE_Y = 330;
constexpr double ORANGE_X = 230, RED_X = 314, PURPLE_X = 400, BLUE_X = 486, GREEN_X = 570, COLOUR_Y = 440;
constexpr double CELL_X[] = {110, 255, 400, 545, 690};
constexpr double CELL_Y = 190;
constexpr double SCREEN_X = 250, SCREEN_Y = 55;

// A powered lock whose cells match the targets of the table below but for cell 3 (a blue cube where a
// green one belongs); stored values outside the sets read as a blue cube and cell 0.
constexpr const char* kAlmostSolved = R"({"ElectricBox": {"Solved": "Yes"},
    "BuildingOfficeShapePuzzle": {"CurrentPos": 9, "pos_00_shape": "pyramid", "pos_00_color": "red",
        "pos_01_shape": "sphere", "pos_01_color": "orange", "pos_02_shape": "cylinder", "pos_02_color": "purple",
        "pos_03_color": "teal", "pos_04_shape": "sphere"}})";

} // namespace

// Without power the lock shows only its panel: every button says its line with its sound, the cells
// do not answer, nothing is stored. Its touch areas are outside the display tree.
TEST_F(ShapeLockRig, WithoutPowerOnlyNarrates) {
    resumeIn(room::BuildingOfficeShapePuzzle);
    ASSERT_NE(lock(), nullptr);
    EXPECT_EQ(lock()->errorText->text(), "System offline. Portal Locked.");
    EXPECT_EQ(lock()->highlight->alpha(), 0);
    for (int i = 0; i < BuildingOfficeShapePuzzle::CELLS; ++i) {
        EXPECT_EQ(lock()->cells[size_t(i)]->alpha(), 0);
        EXPECT_EQ(lock()->dots[size_t(i)]->alpha(), 0);
        EXPECT_TRUE(shows(*lock()->cells[size_t(i)], "cube_blue"));
    }
    EXPECT_EQ(lock()->red_light->alpha(), 1);
    EXPECT_EQ(lock()->green_light->alpha(), 0);
    EXPECT_EQ(lock()->bg->width(), 800);
    EXPECT_EQ(lock()->bg->height(), 512);
    EXPECT_EQ(lock()->hotspots().size(), 16u);
    for (const char* name : {"left", "right", "cube", "sphere", "green", "pos_00", "pos_04", "screen"})
        EXPECT_EQ(lock()->hotspots().shape(name)->parent(), nullptr) << name;

    struct Button {
        double x, y;
        const char* sound;
        const char* line;
    };
    const Button buttons[] = {
        {LEFT_X, LEFT_Y, "ThakTwo", "Nothing happens when I press the button."},
        {RIGHT_X, RIGHT_Y, "ThakTwo", "The devices appears to be switched off."},
        {CUBE_X, SHAPE_Y, "ThakOne", "There's an image of a hexagon... or maybe a cube."},
        {CYLINDER_X, SHAPE_Y, "ThakOne", "That looks like a cylinder."},
        {SPHERE_X, SHAPE_Y, "ThakOne", "There is a symbolic image of a cube on the button."},
        {ORANGE_X, COLOUR_Y, "ThakOne", "Doesn't seem to be working."},
        {RED_X, COLOUR_Y, "ThakOne", "Nothing happens when I press the button."},
        {PURPLE_X, COLOUR_Y, "ThakOne", "Doesn't seem to be working."},
        {BLUE_X, COLOUR_Y, "ThakOne", "Nothing happens when I press the button."},
        {GREEN_X, COLOUR_Y, "ThakOne", "Doesn't seem to be working."},
    };
    for (const Button& b : buttons) {
        press(b.x, b.y);
        EXPECT_TRUE(sfxPlaying(b.sound)) << b.line;
        EXPECT_EQ(line(), b.line);
    }
    press(CELL_X[2], CELL_Y);
    EXPECT_FALSE(sfxPlaying("ThakOne"));
    EXPECT_EQ(lock()->CurrentPos, 0);
    hideLine();
    tap(SCREEN_X, SCREEN_Y);
    EXPECT_EQ(line(), "The small screen indicates that the 'System' is offline.");
    EXPECT_TRUE(record(room::BuildingOfficeShapePuzzle).isNull());
}

// With power and the eggplant on the table: moves of the selection store it but never open the lock,
// the selected cell does not answer, and the shape or colour change that completes the row opens it:
// green lamp, message, "Solved" stored, touches ignored for 2 s, then back to the office.
TEST_F(ShapeLockRig, OpensAtTheChangeThatCompletesTheRow) {
    seed(kAlmostSolved);
    seed(R"({"ServerRoomTable": {"EggplantAttached": "Yes", "2": "eggplant"}})");
    resumeIn(room::BuildingOfficeShapePuzzle);
    ASSERT_NE(lock(), nullptr);
    EXPECT_EQ(lock()->errorText->text(), "PAL connection established. Awaiting authentication.");
    EXPECT_EQ(lock()->CurrentPos, 0);
    EXPECT_EQ(lock()->highlight->x(), 47);
    EXPECT_EQ(lock()->highlight->alpha(), 1);
    EXPECT_TRUE(shows(*lock()->cells[0], "cube_red"));
    EXPECT_TRUE(shows(*lock()->cells[3], "cube_blue"));

    struct Move {
        double x, y;
        int selected;
        double frameX;
    };
    for (const Move& m : {Move{RIGHT_X, RIGHT_Y, 1, 191}, Move{LEFT_X, LEFT_Y, 0, 47}, Move{LEFT_X, LEFT_Y, 4, 627},
                          Move{RIGHT_X, RIGHT_Y, 0, 47}, Move{CELL_X[3], CELL_Y, 3, 484}}) {
        press(m.x, m.y);
        EXPECT_TRUE(sfxPlaying("ThakOne"));
        EXPECT_EQ(lock()->CurrentPos, m.selected);
        EXPECT_EQ(lock()->highlight->x(), m.frameX);
        EXPECT_EQ(lockKey("CurrentPos"), SaveValue(m.selected));
    }
    press(CELL_X[3], CELL_Y);
    EXPECT_FALSE(sfxPlaying("ThakOne")) << "the selected cell does not answer";

    press(SPHERE_X, SHAPE_Y);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_TRUE(shows(*lock()->cells[3], "sphere_blue"));
    EXPECT_EQ(lockKey("pos_03_shape"), SaveValue("sphere"));
    press(CUBE_X, SHAPE_Y);
    EXPECT_FALSE(lock()->Animating);
    press(GREEN_X, COLOUR_Y);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_TRUE(shows(*lock()->cells[3], "cube_green"));
    EXPECT_TRUE(lock()->Animating);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("CosmicWaffle"));
    EXPECT_EQ(lock()->green_light->alpha(), 1);
    EXPECT_EQ(lock()->red_light->alpha(), 0);
    EXPECT_EQ(lock()->errorText->text(), "PAL has verfied entry: Access granted. Opening...");
    EXPECT_EQ(lockKey("Solved"), SaveValue("Yes"));
    EXPECT_EQ(lockKey("pos_03_color"), SaveValue("green"));

    run(1.9);
    tap(BACK_X, BACK_Y);
    EXPECT_EQ(saved(), "BuildingOfficeShapePuzzle");
    run(0.15);
    ASSERT_NE(arrived<BuildingOffice>(), nullptr);
    EXPECT_EQ(record(room::BuildingOffice).get("RoboticsDoorUnlocked"), SaveValue("Yes"));
}

// The targets are read from the table at each visit: the yellow cylinder at a read position, or no
// eggplant on the table, and no row opens the lock; objects moved on the table move the targets.
TEST_F(ShapeLockRig, TargetsFollowTheTable) {
    seed(kAlmostSolved);
    seed(R"({"ServerRoomTable": {"EggplantAttached": "Yes", "2": "eggplant", "0": "cylinder"}})");
    resumeIn(room::BuildingOfficeShapePuzzle);
    ASSERT_NE(lock(), nullptr);
    const auto completeTheRow = [&] {
        press(CELL_X[3], CELL_Y);
        press(BLUE_X, COLOUR_Y);
        press(GREEN_X, COLOUR_Y);
    };
    completeTheRow();
    EXPECT_TRUE(shows(*lock()->cells[3], "cube_green"));
    EXPECT_FALSE(lock()->Animating) << "cell 4 would need the yellow cylinder";
    EXPECT_FALSE(lockKey("Solved").isString());

    reenter([&] { seed(R"({"ServerRoomTable": {"2": "eggplant"}})"); });
    completeTheRow();
    EXPECT_FALSE(lock()->Animating) << "no eggplant on the table";

    // The sphere and the orange change places on the table: cells 1 and 4 change targets with them.
    reenter([&] {
        seed(R"({"ServerRoomTable": {"EggplantAttached": "Yes", "2": "eggplant", "0": "orange", "4": "sphere"}})");
        store().get(std::string(room::BuildingOfficeShapePuzzle)).set("pos_01_color", "blue");
        store().get(std::string(room::BuildingOfficeShapePuzzle)).set("pos_04_color", "orange");
    });
    completeTheRow();
    EXPECT_TRUE(lock()->Animating);
    EXPECT_EQ(lockKey("Solved"), SaveValue("Yes"));
}
