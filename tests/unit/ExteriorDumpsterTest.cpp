#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorRear.h"
#include "rooms/exterior/ExteriorRearDumpster.h"
#include "rooms/kit/RoomNames.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/ExteriorRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;

namespace {

using DumpsterRig = vantrel::testing::ExteriorRig;

// Points of the dumpster close-up.
constexpr double BIO_LID_X = 160, BIO_LID_Y = 170; // also the ooze, under the lid
constexpr double LEFT_LID_X = 380, LEFT_LID_Y = 180; // also the garbage, under the lid
constexpr double RAISED_LEFT_LID_X = 420, RAISED_LEFT_LID_Y = 60;
constexpr double BACK_X = 740, BACK_Y = 40;

// The slot of a carried item, as the inventory stored it.
SaveValue slotOf(const SaveValue& inventory, const std::string& name) {
    for (const SaveValue& entry : inventory.elements())
        if (entry.at(0) == SaveValue(name)) return entry.at(2);
    return {};
}

} // namespace

// The barrel's lid and the dumpster's lids open and close, each saved and drawn so by the yard; the
// ooze, reached only with the barrel open, fills the armed coffee pot in its slot and answers
// anything else with its lines; the garbage is worth a look only once the drain's card is taken;
// the sign and the debris say the same at every tap.
TEST_F(DumpsterRig, LidsTheOozeAndTheGarbage) {
    resumeIn(room::ExteriorRearDumpster);
    auto* dumpster = current<ExteriorRearDumpster>();
    ASSERT_NE(dumpster, nullptr);
    struct Look {
        double x, y;
        const char* line;
    };
    const Look looks[] = {
        {180, 280, "hmmm... Corrosive biological waste..."},
        {460, 330, "\"Zoduridurudu Associated Waste Management\""},
        {650, 350, "A layer of grime covers the surface of the dumpster."},
        {30, 200, "Broken cider blocks and various pieces of scrap."},
    };
    for (const Look& look : looks) {
        tap(look.x, look.y);
        EXPECT_EQ(line(), look.line);
    }

    give(Item::CoffeePot);
    tap(BIO_LID_X, BIO_LID_Y); // on the closed barrel: the lid comes off, the pot stays empty
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(record(room::ExteriorRearDumpster).get("BioLid"), SaveValue("Off"));
    EXPECT_EQ(record(room::ExteriorRearDumpster).size(), 1u);
    EXPECT_EQ(dumpster->bio_lid_off->alpha(), 1);
    EXPECT_NE(inventory().item(Item::CoffeePot), nullptr);
    const SaveValue slot = slotOf(store().get("Inventory"), "item_CoffeePot");
    tap(BIO_LID_X, BIO_LID_Y); // now the ooze
    EXPECT_TRUE(sfxPlaying("Gurgles"));
    EXPECT_EQ(inventory().item(Item::CoffeePot), nullptr);
    EXPECT_NE(inventory().item(Item::CoffeePotFull), nullptr);
    EXPECT_EQ(slotOf(store().get("Inventory"), "item_CoffeePotFull"), slot);
    EXPECT_EQ(record(room::ExteriorRearDumpster).get("Acid"), SaveValue("PickedUp"));
    closeItemCloseUp();

    give(Item::Jar);
    tap(BIO_LID_X, BIO_LID_Y); // the beaker, on the shared counter (2 after the barrel and the dumpster)
    EXPECT_EQ(line(), "I don't want to the caustic ooze on my skin... I need a container with a handle grip.");
    give(Item::Metal);
    tap(BIO_LID_X, BIO_LID_Y);
    EXPECT_EQ(line(), "Placing that item into the vat of biochemical waste will not accomplish anything...");
    inventory().armedItem.reset();
    tap(BIO_LID_X, BIO_LID_Y);
    EXPECT_EQ(line(), "I don't think I need any more of chemical and biological waste for now...");

    tap(LEFT_LID_X, LEFT_LID_Y); // the left lid rises and the garbage shows
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyOpen"));
    EXPECT_EQ(record(room::ExteriorRearDumpster).get("LeftLid"), SaveValue("Open"));
    tap(LEFT_LID_X, LEFT_LID_Y);
    EXPECT_EQ(line(), "I should look around more before I start rummaging through the garbage.");
    tap(LEFT_LID_X, LEFT_LID_Y);
    EXPECT_EQ(line(), "I should look around more before I start rummaging through the garbage.");
    readOut().HideReadOut();
    run(0.3);
    tap(RAISED_LEFT_LID_X, RAISED_LEFT_LID_Y); // the raised lid slams shut
    EXPECT_TRUE(sfxPlaying("BarrelKickDeep"));
    EXPECT_TRUE(sfxPlaying("DoorMetalRustyClose"));
    EXPECT_EQ(record(room::ExteriorRearDumpster).get("LeftLid"), SaveValue("Closed"));
    tap(620, 220); // the right lid
    EXPECT_EQ(record(room::ExteriorRearDumpster).get("RightLid"), SaveValue("Open"));

    // The yard draws the lids as they were left.
    tap(BACK_X, BACK_Y);
    ASSERT_EQ(arrive(), "ExteriorRear");
    auto* yard = current<ExteriorRear>();
    EXPECT_EQ(yard->bin_lid_off->alpha(), 1);
    EXPECT_EQ(yard->garbage_left->alpha(), 1);
    EXPECT_EQ(yard->garbage_right_off->alpha(), 1);

    // With the drain's card taken, the garbage's own lines, on the counter of a new visit.
    store().set("ExteriorGrate", vantrel::testing::saveValueFromJson(R"({"Keys": "PickedUp"})"));
    run(0.3);
    tap(700, 300);
    ASSERT_EQ(arrive(), "ExteriorRearDumpster");
    dumpster = current<ExteriorRearDumpster>();
    EXPECT_EQ(dumpster->right_lid_off->alpha(), 1);
    EXPECT_TRUE(dumpster->BioLidOpen);
    tap(640, 200); // under the raised right lid
    EXPECT_EQ(line(), "Looks like regular garbage...");
    tap(640, 200);
    EXPECT_EQ(line(), "I'm not touching that if I don't have to.");
}
