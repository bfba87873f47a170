#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/inventory/ItemTable.h"
#include "support/LogCapture.h"
#include "support/PlayRig.h"

using namespace vantrel;

namespace {

constexpr double INSIDE_X = 400, INSIDE_Y = 200;   // in the polygon over the picture
constexpr double OUTSIDE_X = 100, OUTSIDE_Y = 150; // elsewhere on the stage
constexpr double BACK_X = 740, BACK_Y = 40;
constexpr double PANEL_X = 650, PANEL_Y = 470;

struct CloseUpFixture : vantrel::testing::PlayRig {
    void SetUp() override {
        PlayRig::SetUp();
        if (HasFatalFailure()) return;
        startPlay();
    }
    InventoryDetail& closeUp() { return *inventory().DetailObj; }
    Image& picture() { return *closeUp().LargeDetailImage; }
    std::string line() { return readOut().textBlock->text(); }
    bool lineShown() { return readOut().Toggle; }
};

} // namespace

// A pickup fades the close-up in over 0.5 s under the rest of the inventory with the item's picture
// and description; a touch inside the polygon shows the description again; one outside plays
// "PowmTwo", hides the line and fades the close-up out over 0.5 s.
TEST_F(CloseUpFixture, PickupOpensItTouchesRepeatOrClose) {
    Inventory& inv = inventory();
    inv.AddItemToInventory(Item::CoffeePot);
    ASSERT_TRUE(inv.DetailLoaded);
    EXPECT_EQ(inv.getChildIndex(inv.DetailObj), 0);
    EXPECT_TRUE(closeUp().animating);
    run(0.25);
    EXPECT_NEAR(closeUp().alpha(), 0.5, 0.05);
    run(0.26);
    EXPECT_EQ(closeUp().alpha(), 1);
    EXPECT_FALSE(closeUp().animating);
    EXPECT_TRUE(shows(picture(), "inven_detail_coffeePot"));
    EXPECT_EQ(picture().x(), 160);
    EXPECT_EQ(picture().y(), 30);
    EXPECT_EQ(picture().width(), 392);
    EXPECT_EQ(line(), "A standard coffee pot.");

    readOut().HideReadOut();
    run(0.3);
    tap(INSIDE_X, INSIDE_Y);
    EXPECT_TRUE(lineShown());
    EXPECT_EQ(line(), "A standard coffee pot.");
    EXPECT_TRUE(inv.DetailLoaded);

    down(OUTSIDE_X, OUTSIDE_Y);
    EXPECT_TRUE(sfxPlaying("PowmTwo"));
    EXPECT_FALSE(inv.DetailLoaded);
    EXPECT_FALSE(lineShown());
    up(OUTSIDE_X, OUTSIDE_Y);
    run(0.5);
    EXPECT_EQ(closeUp().parent(), nullptr);
    EXPECT_FALSE(closeUp().isDisposed());
    EXPECT_TRUE(inv.isArmed(Item::CoffeePot)) << "closing keeps the item armed";
}

// The wide picture, and what changes while the close-up is shown: a pickup refreshes picture and
// line, arming by touch only the picture; the back arrow closes it; the panel opens it again.
TEST_F(CloseUpFixture, PictureFollowsTheArmedItemAndTheArrowAndPanelToggleIt) {
    Inventory& inv = inventory();
    inv.AddItemToInventory(Item::Handler);
    run(0.6);
    EXPECT_TRUE(shows(picture(), "inven_detail_handler"));
    EXPECT_EQ(picture().x(), 110);
    EXPECT_EQ(picture().x() + picture().width(), 622);
    EXPECT_EQ(line(), "A  pair of long metal tongs - the end is badly charred...");

    inv.AddItemToInventory(Item::CoffeePotFull);
    EXPECT_TRUE(shows(picture(), "inven_detail_coffeePotFull"));
    EXPECT_EQ(picture().x(), 160);
    EXPECT_EQ(picture().width(), 392);
    EXPECT_EQ(line(), "The coffee pot, now full of water.");

    tap(167, 474); // the handler, slot 0 of the open bar
    EXPECT_TRUE(inv.isArmed(Item::Handler));
    EXPECT_TRUE(shows(picture(), "inven_detail_handler"));
    EXPECT_EQ(line(), "The coffee pot, now full of water.") << "arming by touch shows no new line";

    tap(BACK_X, BACK_Y);
    EXPECT_FALSE(inv.DetailLoaded);
    run(0.6);
    EXPECT_EQ(closeUp().parent(), nullptr);

    tap(PANEL_X, PANEL_Y);
    EXPECT_TRUE(inv.DetailLoaded);
    EXPECT_TRUE(sfxPlaying("PowmTwo"));
    run(0.6);
    EXPECT_EQ(line(), "A  pair of long metal tongs - the end is badly charred...");
    // Disarming closes it; the panel then does nothing.
    tap(167, 474);
    EXPECT_FALSE(inv.DetailLoaded);
    run(0.6);
    tap(PANEL_X, PANEL_Y);
    EXPECT_FALSE(inv.DetailLoaded);
}

// While it fades, a touch inside the polygon does nothing and one outside only plays its sound and
// hides the line: every fade runs to its end.
TEST_F(CloseUpFixture, FadesAreNeverInterrupted) {
    Inventory& inv = inventory();
    inv.AddItemToInventory(Item::Orb);
    run(0.1);
    readOut().HideReadOut();
    tap(INSIDE_X, INSIDE_Y);
    EXPECT_FALSE(lineShown());
    readOut().ToggleReadOut("something else");
    tap(OUTSIDE_X, OUTSIDE_Y);
    EXPECT_TRUE(sfxPlaying("PowmTwo"));
    EXPECT_FALSE(lineShown());
    EXPECT_TRUE(inv.DetailLoaded);
    run(0.4);
    EXPECT_EQ(closeUp().alpha(), 1);
    EXPECT_EQ(closeUp().parent(), &inv);
}

// A close-up picture missing from the sheets shows nothing there (logged); the next item shows again.
TEST_F(CloseUpFixture, AMissingPictureShowsNothing) {
    vantrel::testing::LogCapture log;
    game->assets->removeTextureAtlas("InvenDetails_SpriteSheet_v001", false);
    Inventory& inv = inventory();
    inv.AddItemToInventory(Item::FuseRed);
    EXPECT_FALSE(picture().visible());
    EXPECT_TRUE(log.mentions("inven_detail_fuseRed"));
    EXPECT_EQ(line(), itemInfo(Item::FuseRed).description);
    inv.AddItemToInventory(Item::Hand);
    EXPECT_TRUE(picture().visible());
    EXPECT_TRUE(shows(picture(), "inven_detail_hand"));
}
