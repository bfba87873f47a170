#include <gtest/gtest.h>

#include <string>

#include "GeneticsRig.h"
#include "engine/display/Image.h"
#include "rooms/genetics/GeneticsRoomDesk.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/save/Save.h"
#include "support/EachRow.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

constexpr Point kStone{230, 400}, kPot{140, 310}, kSpin{640, 260}, kCup{340, 285}, kOpenLid{245, 280};
constexpr Point kPipe{400, 50}, kMachine{420, 150};
// Inside both the pipe and the machine, along the machine's top.
constexpr Point kPipeOverMachine{300, 105};

constexpr const char* kFrost = "The surface machine is freezing cold and covered in frost.";
constexpr const char* kFreezing = "The cup is freezing cold; I can't touch it.";
constexpr const char* kMachineLine = "The machine is freezing cold to the touch...";

struct GeneticsDeskRig : vantrel::testing::GeneticsRig {
    GeneticsRoomDesk* desk() const { return current<GeneticsRoomDesk>(); }
};

} // namespace

// Locked: a full inventory refuses the stone, which stays for a later touch; the stone and the coffee
// pot are taken once each, the lid is frosted shut, the pipe and the machine narrate (a touch on both
// says the machine's line last), and the wheel housing leads to the spin wheel.
TEST_F(GeneticsDeskRig, LockedDeskGivesTheStoneAndThePotAndLeadsToTheWheel) {
    // Every slot taken (by items other than the desk's).
    SaveValue full = SaveValue::list();
    for (const ItemInfo& row : itemTable()) {
        if (row.item == Item::StoneTwo || row.item == Item::CoffeePot) continue;
        const int slot = int(full.size());
        if (slot == Inventory::POSITIONS) break;
        full.push(SaveValue::list({std::string(row.name), std::string(row.smallTexture), double(slot), slot / 6 + 1}));
    }
    game->SavedGame->SaveInventoryData(full);
    resumeIn(room::GeneticsRoomDesk);
    ASSERT_NE(desk(), nullptr);
    for (const auto& shown : {desk()->stone, desk()->tube, desk()->lid_on, desk()->cup_full}) EXPECT_EQ(shown->alpha(), 1);
    for (const auto& hidden : {desk()->lid_off, desk()->slot, desk()->red_machine_hood, desk()->mist})
        EXPECT_EQ(hidden->alpha(), 0);

    // A full inventory refuses the stone: it stays on the desk, unrecorded, and a later touch takes it.
    tap(kStone);
    EXPECT_EQ(inventory().item(Item::StoneTwo), nullptr);
    EXPECT_EQ(desk()->stone->alpha(), 1);
    EXPECT_FALSE(record(room::GeneticsRoomDesk).has("Stone"));
    inventory().removeItemFromInventory(itemTable()[0].item);
    inventory().removeItemFromInventory(itemTable()[1].item);

    const struct {
        Point at;
        Item item;
        const char* key;
        std::shared_ptr<Image> GeneticsRoomDesk::*picture;
    } takes[] = {
        {kStone, Item::StoneTwo, "Stone", &GeneticsRoomDesk::stone},
        {kPot, Item::CoffeePot, "Tube", &GeneticsRoomDesk::tube},
    };
    for (const auto& take : takes) {
        tap(take.at);
        EXPECT_NE(inventory().item(take.item), nullptr) << take.key;
        EXPECT_EQ(record(room::GeneticsRoomDesk).get(take.key), SaveValue("PickedUp"));
        EXPECT_EQ((desk()->*take.picture)->alpha(), 0);
        putAway();
        const SaveValue before = store().get("Inventory");
        tap(take.at);
        EXPECT_EQ(store().get("Inventory").size(), before.size()) << "taken once";
    }

    EXPECT_EQ(sayAt(kCup.x, kCup.y), kFrost) << "the closed lid covers the cup";
    EXPECT_EQ(sayAt(kPipe.x, kPipe.y), "A large tube connects the two contraptions...");
    EXPECT_EQ(sayAt(kPipeOverMachine.x, kPipeOverMachine.y), kMachineLine);
    EXPECT_EQ(sayAt(kMachine.x, kMachine.y), kMachineLine);
    EXPECT_FALSE(record(room::GeneticsRoomDesk).has("Lid"));

    tap(kSpin);
    EXPECT_EQ(walkEnds(), room::SpinWheel);
}

// The first arrival that finds the wheel solved unlocks the lid, also when nothing on the desk was
// touched before (no record): at once the sound, the record and the red hood; at 2.5 s the machine
// and the hood draining; at 4.5 s the lid open in a mist (and XFiles in silence); touches count again
// at 7.5 s. Then the cup comes out with the tongs only, the lid closes over it and opens again, the
// housing is done with, and a later arrival shows the lid open without the sequence.
TEST_F(GeneticsDeskRig, SolvedWheelUnlocksTheLidAndTheTongsLiftTheCup) {
    carry({Item::Metal, Item::Handler});
    const char* deskRecords[] = {nullptr, R"({"Stone": "PickedUp"})"};
    eachRow(deskRecords, [&](const char* deskRecord) {
        SCOPED_TRACE(deskRecord ? deskRecord : "no desk record");
        const std::string wheel = R"("SpinWheel": {"Solved": "Yes", "TemplateAttached": "Yes"})";
        const std::string records =
            deskRecord ? "{" + wheel + R"(, "GeneticsRoomDesk": )" + deskRecord + "}" : "{" + wheel + "}";
        if (!play) {
            openTimed<GeneticsRoomDesk>(room::GeneticsRoomDesk, records);
        } else {
            store().remove("GeneticsRoomDesk");
            seed(records);
            silence();
            reenterTimed<GeneticsRoomDesk>(room::GeneticsRoomDesk);
        }
        ASSERT_NE(desk(), nullptr);
        EXPECT_TRUE(sfxPlaying("CosmicWaffle"));
        EXPECT_EQ(record(room::GeneticsRoomDesk).get("LidUnlocked"), SaveValue("yes"));
        EXPECT_EQ(record(room::GeneticsRoomDesk).get("Lid"), SaveValue("Open"));
        EXPECT_EQ(record(room::GeneticsRoomDesk).get("Stone").isNull(), deskRecord == nullptr);
        EXPECT_EQ(desk()->slot->alpha(), 1);
        EXPECT_EQ(desk()->red_machine_hood->alpha(), 1);
        EXPECT_EQ(desk()->lid_on->alpha(), 1);
        runTo(2);
        ASSERT_FALSE(blackedOut());
        tapNow(kBack.x, kBack.y);
        EXPECT_EQ(currentName(), room::GeneticsRoomDesk) << "touches wait";
        runTo(2.45);
        EXPECT_FALSE(sfxPlaying("Machine"));
        runTo(2.55);
        EXPECT_TRUE(sfxPlaying("Machine"));
        runTo(3.5);
        EXPECT_GT(desk()->red_machine_hood->alpha(), 0);
        EXPECT_LT(desk()->red_machine_hood->alpha(), 1);
        runTo(4.45);
        EXPECT_EQ(desk()->lid_on->alpha(), 1);
        EXPECT_FALSE(song());
        runTo(4.55);
        EXPECT_EQ(desk()->lid_on->alpha(), 0);
        EXPECT_EQ(desk()->lid_off->alpha(), 1);
        EXPECT_GT(desk()->mist->alpha(), 0.9);
        EXPECT_TRUE(sfxPlaying("AirRelease"));
        EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Open"));
        EXPECT_EQ(songWithin(1), "XFiles");
        runTo(7.45);
        EXPECT_TRUE(desk()->Animating);
        runTo(7.55);
        EXPECT_FALSE(desk()->Animating);
        EXPECT_EQ(desk()->mist->alpha(), 0);
    });

    EXPECT_EQ(sayAt(kCup.x, kCup.y), kFreezing) << "nothing armed";
    arm(Item::Metal);
    EXPECT_EQ(sayAt(kCup.x, kCup.y), kFreezing);
    silence();
    const double tongsAt = inventory().item(Item::Handler)->x();
    arm(Item::Handler);
    tap(kCup);
    EXPECT_EQ(inventory().item(Item::Handler), nullptr);
    ASSERT_NE(inventory().item(Item::HandlerCup), nullptr);
    EXPECT_EQ(inventory().item(Item::HandlerCup)->x(), tongsAt);
    EXPECT_EQ(record(room::GeneticsRoomDesk).get("Cup"), SaveValue("PickedUp"));
    EXPECT_EQ(desk()->cup_full->alpha(), 0);
    EXPECT_EQ(songWithin(1), "DravickTwo");
    putAway();
    EXPECT_EQ(sayAt(kCup.x, kCup.y), "There's nothing but frost in the machine.");

    tap(kOpenLid);
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Close"));
    EXPECT_EQ(record(room::GeneticsRoomDesk).get("Lid"), SaveValue("Closed"));
    EXPECT_EQ(desk()->lid_on->alpha(), 1);
    tap(kCup); // the closed lid covers the cup again: it opens
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Open"));
    EXPECT_EQ(record(room::GeneticsRoomDesk).get("Lid"), SaveValue("Open"));
    EXPECT_EQ(desk()->lid_off->alpha(), 1);
    EXPECT_EQ(sayAt(kSpin.x, kSpin.y), "I think I'm done with this device....");
    EXPECT_EQ(currentName(), room::GeneticsRoomDesk);

    reenter();
    EXPECT_FALSE(desk()->Animating) << "no second unlock";
    EXPECT_FALSE(sfxPlaying("CosmicWaffle"));
    EXPECT_EQ(desk()->lid_off->alpha(), 1);
    EXPECT_EQ(desk()->red_machine_hood->alpha(), 0);
    EXPECT_EQ(desk()->cup_full->alpha(), 0);
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    EXPECT_EQ(walkEnds(), room::GeneticsRoom);
}
