#include <gtest/gtest.h>

#include "OfficeRig.h"
#include "engine/display/Image.h"
#include "services/PuzzleAnswers.h"
#include "rooms/office/BuildingOffice.h"
#include "rooms/office/BuildingOfficePushBox.h"
#include "screens/inventory/Inventory.h"
#include "support/EachRow.h"

using namespace vantrel;

namespace {

struct PushBoxRig : vantrel::testing::OfficeRig {
    BuildingOfficePushBox* box() const { return room<BuildingOfficePushBox>(); }
    SaveValue boxKey(const char* key) const { return record(room::BuildingOfficePushBox).get(key); }
    // What the six screens show, of the current room or of one that is being left.
    std::string screens(const BuildingOfficePushBox* panel = nullptr) const {
        std::string shown;
        for (const auto& block : (panel ? panel : box())->tBlocks) shown += block->text();
        return shown;
    }
    int selected() const {
        int found = -1;
        for (int i = 0; i < BuildingOfficePushBox::BLOCKS; ++i)
            if (box()->lits[size_t(i)]->alpha() == 1) found = found < 0 ? i : 99;
        return found;
    }
    void pickUpAndArm(Item item) {
        inventory().AddItemToInventory(item);
        closeItemCloseUp();
    }
};

constexpr double TAPE_X = 50, TAPE_Y = 200;
constexpr double SCREEN_X[] = {170, 330, 170, 330, 170, 330};
constexpr double SCREEN_Y[] = {140, 140, 240, 240, 400, 400};
constexpr double RECESS_X = 650, RECESS_Y = 420;
constexpr double BODY_X = 710, BODY_Y = 300; // the fitted box, beside its buttons
constexpr double UP_X = 510, UP_Y = 116;
constexpr double DOWN_X = 637, DOWN_Y = 116;
constexpr double LEFT_X = 510, LEFT_Y = 242;
constexpr double RIGHT_X = 637, RIGHT_Y = 242;
constexpr double CLEAR_X = 510, CLEAR_Y = 378;
constexpr double ENTER_X = 637, ENTER_Y = 378;

// The screens' characters in "Down" order.
constexpr std::string_view CYCLE = "*9876543210abcdefghijklmnopqrstuvwxyz";

} // namespace

// Before the box is fitted the tape, the screens and the empty recess narrate on one counter, other
// items are refused; the push box fits (only "PushBox" is stored), the screens light after 2 s with
// touches ignored, and the box's body answers nothing. A later visit opens fitted, on block 0.
TEST_F(PushBoxRig, NarrationAndFittingTheBox) {
    resumeIn(room::BuildingOfficePushBox);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->pushbox->alpha(), 0);
    EXPECT_EQ(box()->backLights->alpha(), 0);
    EXPECT_EQ(box()->tBlocks[0]->alpha(), 0);

    struct Step {
        double x, y;
        const char* line;
    };
    const Step steps[] = {
        {TAPE_X, TAPE_Y, "There a pieces of push-label tape stuck to the side of the console."},
        {SCREEN_X[4], SCREEN_Y[4], "The screens don't display anything currently, they are not active."},
        {RECESS_X, RECESS_Y, "The recess is roughly the size of my hand."},
        {RECESS_X, RECESS_Y, "There is an recess with several eltrical hook-ups in the panel."},
        {SCREEN_X[1], SCREEN_Y[1], "The screens don't display anything currently, they are not active."},
    };
    for (const Step& step : steps) {
        tap(step.x, step.y);
        EXPECT_EQ(line(), step.line);
    }
    pickUpAndArm(Item::Controller);
    tap(RECESS_X, RECESS_Y);
    EXPECT_EQ(line(), "The micro-controller doesn't go here. The slot looks like it's fitted for something specific.");
    pickUpAndArm(Item::Knob);
    tap(RECESS_X, RECESS_Y);
    EXPECT_EQ(line(), "That item doesn't help here..");
    EXPECT_TRUE(inventory().isArmed(Item::Knob));
    EXPECT_TRUE(record(room::BuildingOfficePushBox).isNull());

    pickUpAndArm(Item::PushBox);
    tap(RECESS_X, RECESS_Y);
    EXPECT_TRUE(sfxPlaying("TVBlip"));
    EXPECT_TRUE(record(room::BuildingOfficePushBox).deepEquals(vantrel::testing::saveValueFromJson(R"({"PushBox": "Attached"})")));
    EXPECT_EQ(inventory().item(Item::PushBox), nullptr);
    EXPECT_EQ(box()->pushbox->alpha(), 1);
    run(1.85);
    tap(SCREEN_X[3], SCREEN_Y[3]); // ignored while the box is fitted
    EXPECT_EQ(box()->tBlocks[0]->alpha(), 0);
    run(0.15);
    EXPECT_FALSE(box()->Animating);
    EXPECT_EQ(box()->tBlocks[0]->alpha(), 1);
    EXPECT_EQ(box()->backLights->alpha(), 1);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(screens(), "******");
    EXPECT_GT(box()->tBlocks[0]->textBounds().height, 0) << "a character fills its 135-point screen";

    hideLine();
    const std::string said = line();
    tap(BODY_X, BODY_Y);
    EXPECT_EQ(line(), said);
    tap(TAPE_X, TAPE_Y);
    EXPECT_EQ(line(), "These are not part of the original design...");

    tap(BACK_X, BACK_Y);
    ASSERT_NE(arrived<BuildingOffice>(), nullptr);
    EXPECT_EQ(room<BuildingOffice>()->pushBox->alpha(), 1);
    run(1.6);
    tap(325, 150);
    ASSERT_NE(arrived<BuildingOfficePushBox>(), nullptr);
    EXPECT_TRUE(box()->PushBoxAttached);
    EXPECT_EQ(box()->tBlocks[5]->alpha(), 1);
    EXPECT_EQ(screens(), "******");
    EXPECT_EQ(selected(), 0);
}

// Fitted: the arrows move the selection round the six and store it, the screens select without
// storing; up and down step the selected character round the cycle and store it; clear blanks all six;
// a wrong code buzzes for 1 s; the code is stored as solved at once and, 1.5 s later, spelt "access"
// on the way back to the office.
TEST_F(PushBoxRig, SteppingSelectingAndEnteringTheCode) {
    seed(R"({"BuildingOfficePushBox": {"PushBox": "Attached", "CurrentPos": 3, "tBlock05": "#"}})");
    resumeIn(room::BuildingOfficePushBox);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(selected(), 3) << "a stored number selects its block";
    EXPECT_EQ(screens(), "*****#");

    struct Step {
        double x, y;
        const char* shown;
    };
    std::vector<Step> steps = {{UP_X, UP_Y, "z"}, {DOWN_X, DOWN_Y, "*"}, {DOWN_X, DOWN_Y, "9"}, {UP_X, UP_Y, "*"}};
    for (int i = 0; i < 10; ++i) steps.push_back({DOWN_X, DOWN_Y, i < 9 ? nullptr : "0"});
    steps.push_back({DOWN_X, DOWN_Y, "a"});
    steps.push_back({UP_X, UP_Y, "0"});
    for (const Step& step : steps) {
        tap(step.x, step.y);
        if (!step.shown) continue;
        EXPECT_EQ(box()->tBlocks[3]->text(), step.shown);
        EXPECT_EQ(boxKey("tBlock03"), SaveValue(step.shown));
    }
    EXPECT_TRUE(sfxPlaying("ThakOne"));

    tap(SCREEN_X[0], SCREEN_Y[0]);
    EXPECT_TRUE(sfxPlaying("Click"));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(boxKey("CurrentPos"), SaveValue(3)) << "a screen's selection is not stored";
    tap(LEFT_X, LEFT_Y);
    EXPECT_EQ(selected(), 5);
    EXPECT_EQ(boxKey("CurrentPos"), SaveValue("5"));
    tap(UP_X, UP_Y); // a character outside the cycle stays, and is stored again
    EXPECT_EQ(box()->tBlocks[5]->text(), "#");
    EXPECT_EQ(boxKey("tBlock05"), SaveValue("#"));
    tap(RIGHT_X, RIGHT_Y);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(boxKey("CurrentPos"), SaveValue("0"));
    tap(CLEAR_X, CLEAR_Y);
    EXPECT_EQ(screens(), "******");
    EXPECT_EQ(boxKey("tBlock03"), SaveValue("*"));
    EXPECT_EQ(boxKey("tBlock05"), SaveValue("*"));
    EXPECT_EQ(selected(), 0);

    tap(ENTER_X, ENTER_Y);
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    run(0.9);
    tap(DOWN_X, DOWN_Y); // ignored while it buzzes
    EXPECT_EQ(screens(), "******");
    run(0.1);
    EXPECT_TRUE(sfxPlaying("ErrorTwo"));
    EXPECT_FALSE(box()->Animating);
    EXPECT_FALSE(boxKey("Solved").isString());

    for (size_t i = 0; i < answers::PushBoxCode.size(); ++i) {
        const size_t at = CYCLE.find(answers::PushBoxCode[i]);
        const bool down = at <= CYCLE.size() - at;
        for (size_t n = down ? at : CYCLE.size() - at; n > 0; --n) down ? tap(DOWN_X, DOWN_Y) : tap(UP_X, UP_Y);
        tap(RIGHT_X, RIGHT_Y);
    }
    EXPECT_EQ(screens(), answers::PushBoxCode);
    const BuildingOfficePushBox* panel = box();
    tap(ENTER_X, ENTER_Y);
    EXPECT_EQ(boxKey("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("InputAccept"));
    run(1.4);
    EXPECT_EQ(screens(), answers::PushBoxCode);
    EXPECT_EQ(saved(), "BuildingOfficePushBox");
    run(0.15); // the screens spell it on the panel that is being left
    EXPECT_EQ(screens(panel), "access");
    EXPECT_EQ(boxKey("tBlock00"), SaveValue(std::string(1, answers::PushBoxCode[0])));
    ASSERT_NE(arrived<BuildingOffice>(), nullptr);
    EXPECT_EQ(record(room::BuildingOffice).get("BackOfficeDoorUnlocked"), SaveValue("Yes"));
}

// Every character a screen can show is drawn inside that screen, where its selection light frames it,
// on each of the six screens.
TEST_F(PushBoxRig, EveryCharacterStandsInsideItsScreen) {
    seed(R"({"BuildingOfficePushBox": {"PushBox": "Attached"}})");
    resumeIn(room::BuildingOfficePushBox);
    ASSERT_NE(box(), nullptr);
    vantrel::testing::eachRow(CYCLE, [&](char c) {
        for (int i = 0; i < BuildingOfficePushBox::BLOCKS; ++i) {
            TextField& block = *box()->tBlocks[size_t(i)];
            const Image& light = *box()->lits[size_t(i)];
            block.setText(std::string(1, c));
            const Rectangle drawn = block.textBounds();
            const double left = block.x() + drawn.x, top = block.y() + drawn.y;
            SCOPED_TRACE(std::string("'") + c + "' on screen " + std::to_string(i));
            ASSERT_GT(drawn.width * drawn.height, 0);
            EXPECT_GE(left, light.x());
            EXPECT_GE(top, light.y());
            EXPECT_LE(left + drawn.width, light.x() + light.width());
            EXPECT_LE(top + drawn.height, light.y() + light.height());
        }
    });
}
