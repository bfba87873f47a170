#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "rooms/exterior/ExteriorGrate.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/PlayRig.h"

using namespace vantrel;

namespace {

struct GrateRig : vantrel::testing::PlayRig {
    ExteriorGrate* grate() const { return dynamic_cast<ExteriorGrate*>(play->Loaded.get()); }
    std::string line() const { return readOut().textBlock->text(); }
    SaveValue record() const { return store().get("ExteriorGrate"); }
};

} // namespace

// The grate lifts and goes back; with it lifted the card is taken once and the spot then narrates
// the drain; the look-at lines share one counter; a later visit shows what the record says.
TEST_F(GrateRig, LiftTheGrateTakeTheCardAndLook) {
    store().set("CurrentRoomClass", "ExteriorGrate");
    startPlay();
    ASSERT_NE(grate(), nullptr);
    EXPECT_EQ(store().get("CurrentRoomName"), SaveValue("ExteriorGrateObj"));
    EXPECT_EQ(grate()->grate_on->alpha(), 1);

    tap(380, 270); // on the card, under the closed grate: the grate lifts
    EXPECT_TRUE(grate()->GrateOpen);
    EXPECT_EQ(record().get("Grate"), SaveValue("Open"));
    EXPECT_TRUE(sfxPlaying("MetalBoxOpen"));
    EXPECT_EQ(grate()->grate_off->alpha(), 1);
    EXPECT_TRUE(shows(*grate()->keys, "keys_off"));

    tap(380, 270); // the card
    EXPECT_EQ(record().get("Keys"), SaveValue("PickedUp"));
    EXPECT_NE(inventory().item(Item::KeyCard), nullptr);
    EXPECT_TRUE(inventory().isArmed(Item::KeyCard));
    EXPECT_EQ(grate()->keys->alpha(), 0);
    run(0.6);
    tap(100, 150); // outside the card's close-up: it closes
    run(0.6);
    tap(380, 270); // now the drain's first line (counter 0)
    EXPECT_EQ(line(), "Decompossing leaves, bits of gravel and murkey water sit in the drain.");
    tap(550, 400); // the leaves take the counter on
    EXPECT_EQ(line(), "Though fallen, the leaves still have a rich color.");

    tap(200, 60); // the lifted grate goes back
    EXPECT_FALSE(grate()->GrateOpen);
    EXPECT_EQ(record().get("Grate"), SaveValue("Closed"));
    EXPECT_TRUE(shows(*grate()->keys, "keys_on"));
    EXPECT_EQ(grate()->keys->alpha(), 0);
}
