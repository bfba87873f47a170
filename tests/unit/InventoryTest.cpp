#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/InventoryBar.h"
#include "screens/inventory/InventoryDetail.h"
#include "screens/inventory/ItemTable.h"
#include "support/EachRow.h"
#include "support/LogCapture.h"
#include "support/PlayRig.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

// A stored record as the inventory writes it.
SaveValue record(Item item, double position) {
    const ItemInfo& row = itemInfo(item);
    const int set = int(position) / 6 + 1;
    return SaveValue::list({std::string(row.name), std::string(row.smallTexture), position, set});
}

// Stage points of the open bar.
constexpr double TAB_X = 30, TAB_Y = 420;
constexpr double SLOT_Y = 474;
constexpr double slotX(int slot) { return 167 + 70 * slot; }
constexpr double LEFT_X = 102, RIGHT_X = 582, ARROW_Y = 477;
constexpr double PANEL_X = 650, PANEL_Y = 470;

struct InventoryFixture : vantrel::testing::PlayRig {
    // Stores the records, then opens play on them.
    void startWith(std::initializer_list<SaveValue> records) {
        SaveValue list = SaveValue::list();
        for (const SaveValue& r : records) list.push(r);
        game->SavedGame->SaveInventoryData(list);
        startPlay();
    }
    InventoryBar& bar() { return *inventory().inventoryBarObj; }
    // The stored positions by item name.
    std::vector<std::pair<std::string, double>> storedSlots() {
        std::vector<std::pair<std::string, double>> slots;
        for (const SaveValue& r : store().get("Inventory").elements())
            slots.emplace_back(r.at(0).asString().value_or("?"), r.at(2).asNumber().value_or(-1));
        return slots;
    }
    bool shownIn(Item item, int set) {
        const auto& picture = inventory().item(item);
        return picture && picture->parent() == bar().setSprite(set).get();
    }
    void openBar() {
        tap(TAB_X, TAB_Y);
        run(0.3);
        ASSERT_TRUE(inventory().ToggleBar);
    }
};

} // namespace

// The table: 80 distinct items whose pictures are all in the HUD's sheets, named as the items are,
// with the three close-up exceptions and the one wide close-up.
TEST_F(InventoryFixture, EveryItemOfTheTableHasItsPicturesInTheHudSheets) {
    startPlay();
    std::set<std::string_view> names, small, detail;
    for (const ItemInfo& row : itemTable()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(itemNamed(row.name), row.item);
        EXPECT_NE(game->assets->getTexture(std::string(row.smallTexture)), nullptr);
        EXPECT_NE(game->assets->getTexture(std::string(row.detailTexture)), nullptr);
        EXPECT_FALSE(row.description.empty());
        names.insert(row.name);
        small.insert(row.smallTexture);
        detail.insert(row.detailTexture);
        const bool wide = row.item == Item::Handler;
        EXPECT_EQ(row.placement.x, wide ? 110 : 160);
        EXPECT_EQ(row.placement.width, wide ? 512 : 392);
    }
    EXPECT_EQ(names.size(), ITEM_COUNT);
    EXPECT_EQ(small.size(), ITEM_COUNT);
    EXPECT_EQ(detail.size(), ITEM_COUNT);
    EXPECT_EQ(itemInfo(Item::HDD).smallTexture, "inven_hdd_sm");
    EXPECT_EQ(itemInfo(Item::DNAJar).detailTexture, "inven_detail_dnaJar");
    EXPECT_EQ(itemInfo(Item::Ethernet).detailTexture, "inven_detail_ethenet");
    EXPECT_EQ(itemInfo(Item::KeyCard).smallTexture, "inven_keyCard_sm");
    EXPECT_EQ(itemNamed("item_keyCard"), std::nullopt);
}

// Pickups take the lowest free slot: with slots 0, 1 and 3 taken the next goes to 2; after the one
// at 0 is used up, the next goes to 0; the seventh goes to slot 6, the first of set 2, shown.
TEST_F(InventoryFixture, PickupsTakeTheLowestFreeSlot) {
    startWith({record(Item::FuseRed, 0), record(Item::FuseGreen, 1), record(Item::FuseBlue, 3)});
    Inventory& inv = inventory();
    inv.AddItemToInventory(Item::Stick);
    EXPECT_TRUE(sfxPlaying("ItemPickUp"));
    inv.removeItemFromInventory(Item::FuseRed);
    inv.AddItemToInventory(Item::Knob);
    inv.AddItemToInventory(Item::Orb);
    inv.AddItemToInventory(Item::Drill);
    EXPECT_EQ(inv.currentSet, 1);
    inv.AddItemToInventory(Item::Metal);
    const std::vector<std::pair<std::string, double>> expected = {
        {"item_FuseGreen", 1}, {"item_FuseBlue", 3}, {"item_Stick", 2}, {"item_Knob", 0},
        {"item_Orb", 4},       {"item_Drill", 5},    {"item_Metal", 6}};
    EXPECT_EQ(storedSlots(), expected);
    const SaveValue last = store().get("Inventory").at(6);
    EXPECT_TRUE(last.at(2).isNumber());
    EXPECT_TRUE(last.at(3) == 2 && last.at(3).isInt());
    EXPECT_EQ(inv.currentSet, 2);
    EXPECT_TRUE(shownIn(Item::Metal, 2));
    EXPECT_EQ(inv.item(Item::Metal)->x(), 0);
    EXPECT_EQ(bar().setSprite(2)->alpha(), 1);
    EXPECT_TRUE(bar().setSprite(2)->touchable());
    EXPECT_FALSE(bar().setSprite(1)->touchable());
    EXPECT_EQ(inv.item(Item::Knob)->x(), 0);
    EXPECT_EQ(inv.item(Item::Stick)->x(), 140);
    EXPECT_TRUE(inv.isArmed(Item::Metal));
}

// A saved inventory comes back in the same slots, silently, with nothing armed and the bar closed
// on the set of the last record; the store is left as it was.
TEST_F(InventoryFixture, RestoreShowsTheSameSlotsSilentlyWithNothingArmed) {
    startWith({record(Item::Orb, 7), record(Item::Eyeglasses, 0), record(Item::Cube, 13)});
    const SaveValue before = store().get("Inventory");
    Inventory& inv = inventory();
    EXPECT_TRUE(shownIn(Item::Orb, 2));
    EXPECT_EQ(inv.item(Item::Orb)->x(), 70);
    EXPECT_TRUE(shownIn(Item::Eyeglasses, 1));
    EXPECT_EQ(inv.item(Item::Eyeglasses)->x(), 0);
    EXPECT_TRUE(shownIn(Item::Cube, 3));
    EXPECT_EQ(inv.item(Item::Cube)->x(), 70);
    EXPECT_TRUE(shows(*inv.item(Item::Cube), "inven_cube_sm"));
    EXPECT_EQ(inv.currentSet, 3);
    EXPECT_EQ(bar().setSprite(3)->alpha(), 1);
    EXPECT_EQ(inv.armedItem, nullptr);
    EXPECT_FALSE(inv.isArmed(Item::Orb));
    EXPECT_FALSE(sfxPlaying("ItemPickUp"));
    EXPECT_FALSE(inv.ToggleBar);
    EXPECT_EQ(bar().y(), Inventory::BAR_CLOSED_Y);
    EXPECT_FALSE(inv.DetailLoaded);
    EXPECT_TRUE(store().get("Inventory").sameObject(before));
    EXPECT_EQ(store().get("Inventory").size(), 3u);
}

// Records that name no known item with its own picture and a slot 0 to 29 stay hidden (logged), and
// stay stored; using up a valid item keeps them.
TEST_F(InventoryFixture, ADamagedStoreShowsItsValidRecordsAndKeepsTheRest) {
    const SaveValue bad[] = {
        SaveValue::list({"item_Nothing", "inven_nothing_sm", 2, 1}), // unknown item
        SaveValue::list({"item_Knob", "inven_orb_sm", 3, 1}),        // another item's picture
        SaveValue::list({"item_Drill", "inven_drill_sm", 2.5, 1}),   // not a slot
        SaveValue::list({"item_Drill", "inven_drill_sm", 31, 6}),    // past the last set
        SaveValue::list({"item_Drill", "inven_drill_sm", "4", 1}),   // a string
        SaveValue("item_Chisel"),                                   // not a record
        SaveValue::list({"item_Metal"}),                             // cut short
    };
    vantrel::testing::LogCapture log;
    startWith({record(Item::Lens, 1), bad[0], bad[1], bad[2], bad[3], bad[4], bad[5], bad[6], record(Item::Orb, 5)});
    EXPECT_EQ(log.count("[Inventory] 7 stored records name no known item"), 1);
    const SaveValue stored = store().get("Inventory");
    Inventory& inv = inventory();
    EXPECT_TRUE(shownIn(Item::Lens, 1));
    EXPECT_TRUE(shownIn(Item::Orb, 1));
    for (Item hidden : {Item::Knob, Item::Drill, Item::Chisel, Item::Metal}) EXPECT_EQ(inv.item(hidden), nullptr);
    EXPECT_EQ(bar().setSprite(1)->numChildren(), 2);
    EXPECT_EQ(stored.size(), 9u);

    inv.removeItemFromInventory(Item::Lens);
    const SaveValue after = store().get("Inventory");
    ASSERT_EQ(after.size(), 8u);
    for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(after.at(i).deepEquals(bad[i])) << i;
}

// An item stored many times shows once, at its first record's slot (logged once); the store keeps
// every record.
TEST_F(InventoryFixture, RepeatedRecordsShowOnePicturePerItemAndStayStored) {
    SaveValue list = SaveValue::list();
    for (int i = 0; i < 1000; ++i) list.push(record(Item::Knob, i % 2 == 0 ? 0 : 4));
    list.push(record(Item::Orb, 1));
    game->SavedGame->SaveInventoryData(list);
    vantrel::testing::LogCapture log;
    startPlay();
    Inventory& inv = inventory();
    EXPECT_TRUE(shownIn(Item::Knob, 1));
    EXPECT_EQ(inv.item(Item::Knob)->x(), 0);
    EXPECT_TRUE(shownIn(Item::Orb, 1));
    EXPECT_EQ(bar().setSprite(1)->numChildren(), 2);
    EXPECT_EQ(log.count("item_Knob is stored 1000 times: shown once"), 1);
    EXPECT_TRUE(store().get("Inventory").sameObject(list));
    EXPECT_EQ(store().get("Inventory").size(), 1001u);
}

// With all 30 slots taken a new item is refused (logged): no sound, nothing shown or saved; once a
// slot is free again the item goes there.
TEST_F(InventoryFixture, AThirtyFirstItemIsRefusedUntilASlotIsFree) {
    SaveValue list = SaveValue::list();
    for (int slot = 0; slot < Inventory::POSITIONS; ++slot) list.push(record(itemTable()[size_t(slot)].item, slot));
    game->SavedGame->SaveInventoryData(list);
    startPlay();
    Inventory& inv = inventory();
    vantrel::testing::LogCapture log;
    EXPECT_FALSE(inv.AddItemToInventory(Item::Hand));
    EXPECT_TRUE(log.mentions("All 30 slots are taken: item_Hand is not picked up"));
    EXPECT_FALSE(sfxPlaying("ItemPickUp"));
    EXPECT_EQ(inv.item(Item::Hand), nullptr);
    EXPECT_FALSE(inv.ToggleBar);
    EXPECT_EQ(store().get("Inventory").size(), size_t(Inventory::POSITIONS));
    EXPECT_NE(storedSlots().back().first, "item_Hand");

    inv.removeItemFromInventory(itemTable()[7].item);
    EXPECT_TRUE(inv.AddItemToInventory(Item::Hand));
    EXPECT_EQ(storedSlots().back(), (std::pair<std::string, double>{"item_Hand", 7}));
    EXPECT_TRUE(shownIn(Item::Hand, 2));
}

// Records that are not shown take no slot: with 30 stored records the inventory cannot show (and
// a shown item's repeated records over other slots), the bar shows one item and a pick-up takes
// the lowest slot no shown item uses. Every record stays stored.
TEST_F(InventoryFixture, RecordsThatAreNotShownTakeNoSlot) {
    SaveValue list = SaveValue::list();
    for (int slot = 0; slot < Inventory::POSITIONS; ++slot)
        list.push(SaveValue::list({"item_Nothing" + std::to_string(slot), "inven_nothing_sm", slot, slot / 6 + 1}));
    list.push(record(Item::Orb, 1));
    for (int slot = 2; slot < Inventory::POSITIONS; ++slot) list.push(record(Item::Orb, slot));
    game->SavedGame->SaveInventoryData(list);
    startPlay();
    Inventory& inv = inventory();
    const size_t stored = store().get("Inventory").size();
    ASSERT_TRUE(inv.AddItemToInventory(Item::Hand));
    ASSERT_TRUE(inv.AddItemToInventory(Item::Knob));
    EXPECT_TRUE(shownIn(Item::Hand, 1));
    EXPECT_EQ(inv.item(Item::Hand)->x(), 0);
    EXPECT_EQ(inv.item(Item::Knob)->x(), 140);
    const auto slots = storedSlots();
    ASSERT_EQ(slots.size(), stored + 2);
    EXPECT_EQ(slots[stored], (std::pair<std::string, double>{"item_Hand", 0}));
    EXPECT_EQ(slots[stored + 1], (std::pair<std::string, double>{"item_Knob", 2}));
    EXPECT_EQ(slots.front(), (std::pair<std::string, double>{"item_Nothing0", 0}));
}

// Using up: every record and picture of the item go, whatever was armed is disarmed; an item not
// carried changes nothing.
TEST_F(InventoryFixture, UsingUpTakesEveryCopyAndDisarms) {
    startWith({record(Item::Orb, 0)});
    Inventory& inv = inventory();
    inv.AddItemToInventory(Item::Knob);
    inv.AddItemToInventory(Item::Knob); // not refused: two records, two pictures
    ASSERT_EQ(store().get("Inventory").size(), 3u);
    ASSERT_EQ(bar().setSprite(1)->numChildren(), 4) << "three pictures and the highlight";
    inv.removeItemFromInventory(Item::Drill);
    EXPECT_TRUE(inv.isArmed(Item::Knob)) << "nothing carried, nothing changed";
    EXPECT_EQ(store().get("Inventory").size(), 3u);

    inv.removeItemFromInventory(Item::Knob);
    EXPECT_EQ(storedSlots(), (std::vector<std::pair<std::string, double>>{{"item_Orb", 0}}));
    EXPECT_EQ(bar().setSprite(1)->numChildren(), 1);
    EXPECT_EQ(inv.item(Item::Knob), nullptr);
    EXPECT_EQ(inv.armedItem, nullptr);
    EXPECT_EQ(inv.detailImage->alpha(), 0);
    EXPECT_EQ(inv.armedHighlight->parent(), nullptr);
}

// Touching an item arms it (highlight behind it, its picture in the panel); touching it again
// disarms it; another item takes over; the arrows page with wrap-around and keep the armed item.
TEST_F(InventoryFixture, TouchesArmDisarmAndPage) {
    startWith({record(Item::Eyeglasses, 0), record(Item::Orb, 1)});
    Inventory& inv = inventory();
    openBar();
    EXPECT_EQ(bar().y(), Inventory::BAR_OPEN_Y);
    EXPECT_FALSE(inv.armedHighlight->touchable());

    down(slotX(0), SLOT_Y);
    EXPECT_TRUE(inv.isArmed(Item::Eyeglasses));
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_EQ(inv.armedHighlight->parent(), bar().setSprite(1).get());
    EXPECT_EQ(bar().setSprite(1)->getChildIndex(inv.armedHighlight), 0);
    EXPECT_EQ(inv.armedHighlight->x(), 0);
    EXPECT_EQ(inv.detailImage->alpha(), 1);
    EXPECT_TRUE(shows(*inv.detailImage, "inven_eyeglasses_sm"));
    EXPECT_FALSE(inv.DetailLoaded) << "arming by touch opens no close-up";
    up(slotX(0), SLOT_Y);

    tap(slotX(1), SLOT_Y);
    EXPECT_TRUE(inv.isArmed(Item::Orb));
    EXPECT_EQ(inv.armedHighlight->x(), 70);
    EXPECT_TRUE(shows(*inv.detailImage, "inven_orb_sm"));

    tap(slotX(1), SLOT_Y);
    EXPECT_EQ(inv.armedItem, nullptr);
    EXPECT_FALSE(inv.isArmed(Item::Orb));
    EXPECT_EQ(inv.detailImage->alpha(), 0);
    EXPECT_EQ(inv.armedHighlight->parent(), nullptr);

    tap(slotX(1), SLOT_Y);
    tap(LEFT_X, ARROW_Y);
    EXPECT_EQ(inv.currentSet, 5);
    EXPECT_EQ(bar().setSprite(5)->alpha(), 1);
    EXPECT_EQ(bar().setSprite(1)->alpha(), 0);
    tap(RIGHT_X, ARROW_Y);
    EXPECT_EQ(inv.currentSet, 1);
    tap(RIGHT_X, ARROW_Y);
    EXPECT_EQ(inv.currentSet, 2);
    EXPECT_TRUE(inv.isArmed(Item::Orb));
    tap(slotX(1), SLOT_Y); // the hidden set 1 cannot be touched
    EXPECT_TRUE(inv.isArmed(Item::Orb));
}

// The two combinations, each way round: the result takes the touched item's slot and is armed and
// shown in the close-up, the armed part is gone, and the store records it.
TEST_F(InventoryFixture, CombinationsPutTheResultInTheTouchedSlot) {
    struct Case {
        Item armed, touched, result;
        const char* key;
    };
    const Case cases[] = {
        {Item::Eyeglasses, Item::TinyDriver, Item::Lens, "lens"},
        {Item::TinyDriver, Item::Eyeglasses, Item::Lens, "lens"},
        {Item::Cell, Item::InjectorFull, Item::CellFull, "injector"},
        {Item::InjectorFull, Item::Cell, Item::CellFull, "injector"},
    };
    startPlay();
    Inventory& inv = inventory();
    openBar();
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(std::string(itemInfo(c.armed).name));
        inv.AddItemToInventory(c.armed);
        inv.AddItemToInventory(c.touched);
        run(0.6);
        const double slot = storedSlots().back().second;
        tap(slotX(int(slot)), SLOT_Y); // disarms the touched one (its pickup armed it)
        run(0.6);
        tap(slotX(int(slot) - 1), SLOT_Y);
        ASSERT_TRUE(inv.isArmed(c.armed));
        tap(slotX(int(slot)), SLOT_Y);
        EXPECT_TRUE(inv.isArmed(c.result));
        EXPECT_EQ(inv.item(c.armed), nullptr);
        EXPECT_EQ(inv.item(c.touched), nullptr);
        EXPECT_EQ(storedSlots(), (std::vector<std::pair<std::string, double>>{{std::string(itemInfo(c.result).name), slot}}));
        EXPECT_EQ(inv.item(c.result)->x(), 70 * slot);
        EXPECT_EQ(inv.armedHighlight->parent(), bar().setSprite(1).get());
        EXPECT_TRUE(store().get("InvenPuzzle").get(c.key) == "yes");
        EXPECT_TRUE(inv.DetailLoaded);
        run(0.6);
        EXPECT_TRUE(shows(*inv.DetailObj->LargeDetailImage, std::string(itemInfo(c.result).detailTexture)));
        EXPECT_EQ(readOut().textBlock->text(), itemInfo(c.result).description);
        inv.removeItemFromInventory(c.result);
        inv.ToggleCloseUp();
        run(0.6);
    });
    EXPECT_EQ(store().get("InvenPuzzle").size(), 2u);
}
