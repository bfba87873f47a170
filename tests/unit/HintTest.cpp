#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/geom/Rectangle.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hint/Hint.h"
#include "screens/hint/HintChain.h"
#include "screens/hint/HintCodes.h"
#include "screens/hint/HintGenerator.h"
#include "screens/hint/HintSolutionGenerator.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "services/save/Save.h"
#include "services/save/SaveJson.h"
#include "support/HintStores.h"
#include "support/LogCapture.h"
#include "rooms/kit/RoomNames.h"
#include "support/RoomPlayRig.h"

using namespace vantrel;

namespace {

struct HintRig : vantrel::testing::RoomPlayRig {
    void SetUp() override {
        RoomPlayRig::SetUp();
        if (HasFatalFailure()) return;
        game->SavedGame->SaveHintsToggle(true);
    }
    Hint& hint() const { return *play->HintObj; }
    bool dialogueUp() const { return hint().HintDialogueSprite->parent() == &hint(); }
    double dialogueAlpha() const { return hint().HintDialogueSprite->alpha(); }
    // What the chains answer for the store as it is now.
    std::string hintNow() const { return hints::walk(hints::hintChain(), store()).text; }
    std::string solutionNow() const { return hints::walk(hints::solutionChain(), store()).text; }
    std::string json() const {
        std::string error;
        return SaveJson::encode(store(), error).value_or(error);
    }
};

// The button, its centre, and points on the title and off it.
constexpr double BUTTON_X = 768, BUTTON_Y = 338;
constexpr double TITLE_X = 390, TITLE_Y = 285;
constexpr double AWAY_X = 100, AWAY_Y = 100;

} // namespace

// The dialogue on a game with hints on, in the drain grate: it is built from the HUD's one load and
// lies below the menu button and the read-out; the button opens it over 0.5 s (a second tap then is
// dropped) with the read-out sent away and the hint of the room; the title shows the solution at
// once; any touch closes it over 0.5 s; only touches that begin act; the room gets nothing meanwhile;
// reopened in another room it shows that room's hint.
TEST_F(HintRig, TheButtonOpensTheHintTheTitleShowsTheSolutionATouchCloses) {
    vantrel::testing::LogCapture log;
    resumeIn(room::ExteriorGrate);
    ASSERT_NE(play->HintObj, nullptr);
    ASSERT_NE(hint().HintButton, nullptr) << "built at once, from the switcher's load";
    EXPECT_FALSE(log.mentions("already being processed"));
    EXPECT_FALSE(game->assets->isLoading());
    EXPECT_TRUE(shows(*hint().HintButton, Hint::BUTTON_TEXTURE));
    EXPECT_EQ(hint().HintButton->x(), 740);
    EXPECT_EQ(hint().HintButton->y(), 310);
    EXPECT_LE(hint().HintButton->x() + hint().HintButton->width(), 800);
    EXPECT_LT(play->getChildIndex(play->HintObj.get()), play->getChildIndex(play->MenuButtonObj.get()));
    EXPECT_LT(play->getChildIndex(play->HintObj.get()), play->getChildIndex(play->ReadOutObj.get()));
    EXPECT_FALSE(dialogueUp());

    // A touch that only moves onto the button, or ends there, opens nothing.
    down(AWAY_X, AWAY_Y);
    move(BUTTON_X, BUTTON_Y);
    up(BUTTON_X, BUTTON_Y);
    EXPECT_FALSE(hint().toggled);

    readOut().ToggleReadOut("A line about the grate.");
    run(ReadOut::SLIDE_SECONDS + 0.05);
    tap(BUTTON_X, BUTTON_Y);
    EXPECT_TRUE(hint().toggled);
    EXPECT_TRUE(hint().animating);
    EXPECT_TRUE(dialogueUp());
    EXPECT_FALSE(readOut().Toggle) << "the read-out leaves first";
    EXPECT_EQ(hint().HintText->text(), hintNow());
    EXPECT_EQ(hint().HintText->text(), "Why not pick up the object lying in the drain?");
    EXPECT_EQ(hint().SolutionText->alpha(), 0);
    run(0.22);
    EXPECT_NEAR(dialogueAlpha(), 0.5, 0.06);
    tap(BUTTON_X, BUTTON_Y); // dropped: the fade runs on
    EXPECT_TRUE(hint().toggled);
    run(0.3);
    EXPECT_EQ(dialogueAlpha(), 1);
    EXPECT_FALSE(hint().animating);

    // The title: the solution at once, over the grate, which gets nothing.
    const SaveValue grateBefore = record(room::ExteriorGrate).get("Grate");
    down(TITLE_X, TITLE_Y);
    EXPECT_EQ(hint().SolutionText->alpha(), 1);
    EXPECT_EQ(hint().HintText->alpha(), 0);
    EXPECT_EQ(hint().HintTitle->alpha(), 0);
    EXPECT_EQ(hint().SolutionText->text(), solutionNow());
    EXPECT_EQ(hint().SolutionText->text().rfind("In the rear of building, beside the van", 0), 0u);
    move(AWAY_X, AWAY_Y);
    up(AWAY_X, AWAY_Y);
    EXPECT_TRUE(hint().toggled) << "moving and lifting do nothing";
    EXPECT_EQ(dialogueAlpha(), 1);

    // Any touch now closes, the title too.
    tap(TITLE_X, TITLE_Y);
    EXPECT_FALSE(hint().toggled);
    EXPECT_TRUE(hint().animating);
    run(0.22);
    EXPECT_NEAR(dialogueAlpha(), 0.5, 0.06);
    EXPECT_TRUE(dialogueUp());
    run(0.3);
    EXPECT_FALSE(dialogueUp());
    EXPECT_FALSE(hint().animating);
    EXPECT_EQ(record(room::ExteriorGrate).get("Grate"), grateBefore) << "the room got no touch";

    // Elsewhere: the hint of the new room, the solution field empty and hidden.
    enter(room::ExteriorRear);
    untilBuilt();
    tap(BUTTON_X, BUTTON_Y);
    run(0.55);
    EXPECT_EQ(hint().HintText->text(), hintNow());
    EXPECT_EQ(hint().HintText->text(), "There's something useful nearby.");
    EXPECT_EQ(hint().SolutionText->text(), "");
    EXPECT_EQ(hint().SolutionText->alpha(), 0);

    // The menu button lies above the dialogue and still leaves play.
    const size_t menusBefore = menus.size();
    tap(747, 460);
    run(2.5);
    EXPECT_EQ(menus.size(), menusBefore + 1);
}

// The generators read the store as it is at the call and never write it; with no current room
// recorded they give their first-visit answers.
TEST_F(HintRig, GeneratorsReadTheStoreAndNeverWriteIt) {
    resumeIn(room::ExteriorGrate);
    ASSERT_NE(play->HintObj, nullptr);
    const HintGenerator& hints = *hint().HintGenObj;
    const HintSolutionGenerator& solutions = *hint().SolutionGenObj;
    const SaveValue ready = vantrel::testing::storeBefore(hints::hintChain(), "ContainmentCalibratorHint");
    for (const auto& [name, record] : ready.entries()) store().set(name, record);
    store().set("CurrentRoomClass", "ContainmentCalibrator");
    EXPECT_EQ(hints.GetHint(),
              "The same pattern can be seen in the description of the mineral used in the sculpture outside the building.");
    EXPECT_EQ(hints.GetHint(), hintNow());

    const std::string before = json();
    for (int i = 0; i < 1000; ++i) {
        (void)hints.GetHint();
        (void)solutions.GetSolution();
    }
    EXPECT_EQ(json(), before);

    store().remove("CurrentRoomClass");
    EXPECT_EQ(hints.GetHint(), "You Just Got This hint!");
    EXPECT_EQ(solutions.GetSolution(), "No Solution at this time.");
}

// Every text of both chains fits the dialogue's field at the field's own size (laid out with and
// without shrinking to fit, it takes the same room), but for one quoted hint, which the field shrinks.
TEST_F(HintRig, EveryTextFitsItsField) {
    resumeIn(room::ExteriorGrate);
    ASSERT_NE(play->HintObj, nullptr);
    struct Field {
        std::span<const hints::Stage> chain;
        const TextField& shown;
    };
    const Field fields[] = {{hints::hintChain(), *hint().HintText}, {hints::solutionChain(), *hint().SolutionText}};
    int texts = 0;
    std::set<std::string> shrunk; // a list shared by several branches is met more than once
    for (const Field& field : fields) {
        vantrel::testing::TableVisitor visitor;
        visitor.text = [&](std::string_view text) {
            const std::string filled = hints::fillCodes(text, store());
            TextField fixed(int(field.shown.width()), int(field.shown.height()), filled, field.shown.fontName(),
                            field.shown.fontSize(), field.shown.color(), false);
            TextField shrinking(int(field.shown.width()), int(field.shown.height()), filled, field.shown.fontName(),
                                field.shown.fontSize(), field.shown.color(), false);
            shrinking.setAutoScale(true);
            const Rectangle a = fixed.textBounds(), b = shrinking.textBounds();
            if (!(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)) shrunk.insert(filled);
            ++texts;
        };
        visitor.visit(field.chain);
    }
    EXPECT_GT(texts, 500);
    const std::set<std::string> quoted = {
        "The shapes and symbols shown in the 'PAL' section of this computer correspond to the objects on the table in "
        "the server room and the buttons on the heavy door lock in the ground floor office."};
    EXPECT_EQ(shrunk, quoted);
}
