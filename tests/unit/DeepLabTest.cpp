#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "rooms/deeplab/DeepLab.h"
#include "rooms/deeplab/DeepLabDesk.h"
#include "rooms/deeplab/DeepLabFridge.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

constexpr Point kBack = {740, 40};
// The room.
constexpr Point kRoomFridge = {200, 200}, kRoomDesk = {600, 220}, kRoomBook = {280, 430};
constexpr Point kVent = {560, 40}, kStool = {450, 400}, kChemistryPage = {400, 200};
// The fridge close-up.
constexpr Point kDoor1 = {550, 150}, kDoor5 = {690, 320}, kDoor0 = {400, 150}, kInjector = {130, 125};
constexpr Point kFridgeBook = {280, 310}, kShelf = {100, 250}, kDoor1Panel = {450, 150};
// The desk.
constexpr Point kJar = {265, 110}, kLid = {345, 270}, kBurner = {180, 320}, kPot = {670, 280};
constexpr Point kPower = {460, 330}, kCell = {280, 360}, kDeskBook = {100, 180}, kDnaPage = {400, 200};

struct DeepLabRig : vantrel::testing::RoomPlayRig {
    DeepLabRig() : RoomPlayRig({room::Lab}) {}

    DeepLab* lab() const { return current<DeepLab>(); }
    DeepLabFridge* fridge() const { return current<DeepLabFridge>(); }
    DeepLabDesk* desk() const { return current<DeepLabDesk>(); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }

    void dropRecord(std::string_view room) { store().remove(std::string(room)); }
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
    void stopEffects() { effects().stopAllSounds(); }
    // The line on show now; "" when the read-out has been sent away and nothing came since.
    std::string shown() const { return readOut().Toggle ? line() : std::string(); }
};

} // namespace

// The room draws the fridge and the desk as their close-ups' records say (only the exact values
// count), starts "SoulSearch" on its first arrival in silence only, answers its two look-ats, and
// leads into both close-ups by cross-fades and back to the lab behind a black fade.
TEST_F(DeepLabRig, TheRoomDrawsTheFridgeAndTheDeskFromTheirRecords) {
    openIn(room::DeepLab);
    ASSERT_NE(lab(), nullptr);
    EXPECT_TRUE(recordIs(room::DeepLab, R"({"FirstTime": "Yes"})"));
    run(0.4);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    run(0.2);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SoulSearch"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));

    struct Look {
        const char* fridge;
        const char* desk;
        std::vector<int> openDoors;
        bool bookTaken, dnaTaken;
        const char* jar; // null: hidden
        bool lidOn, cell, leftOver, slime;
        const char* pot; // null: hidden
    };
    const Look looks[] = {
        {"{}", "{}", {}, false, false, nullptr, false, true, false, false, nullptr},
        {R"({"Door_3": "Open", "Book": "PickedUp", "Door_1": "open"})", "{}", {3}, true, false, nullptr, false, true,
         false, false, nullptr},
        {R"({"Door_1": "Open", "Door_5": "Open", "DNA": "PickedUp"})",
         R"({"JarAttached": "Yes", "WaterAttached": "Yes", "IodineAttached": "Yes", "RockAttached": "No"})", {1, 5},
         false, true, "desk_jar_water_iodine", false, true, false, false, nullptr},
        {"{}", R"({"JarAttached": "Yes", "IodineAttached": "Yes"})", {}, false, false, "desk_jar", false, true, false,
         false, nullptr},
        {"{}", R"({"JarAttached": "Yes", "RockAttached": "Yes", "IodineAttached": "Yes"})", {}, false, false,
         "desk_jar_rock", false, true, false, false, nullptr},
        {"{}", R"({"JarAttached": "Yes", "WaterAttached": "Yes", "RockAttached": "Yes", "Lid": "On"})", {}, false,
         false, "desk_jar_rock_water", true, true, false, false, nullptr},
        {"{}", R"({"JarAttached": "No", "WaterAttached": "Yes", "Cell": "PickedUp", "Lid": "Off"})", {}, false, false,
         nullptr, false, false, false, false, nullptr},
        {"{}", R"({"RockMelted": "Yes", "JarAttached": "Yes", "WaterAttached": "Yes", "RockAttached": "Yes",
                   "IodineAttached": "Yes", "Lid": "On"})",
         {}, false, false, "desk_jar", true, true, true, false, "desk_pot_orange"},
        {"{}", R"({"RockMelted": "Yes", "DNAAttached": "Yes", "DNARockFried": "Yes"})", {}, false, false, "desk_jar",
         false, true, true, true, "desk_pot_red"},
        {"{}", R"({"DNAAttached": "Yes", "DNARockFried": "Yes", "Lid": "on"})", {}, false, false, nullptr, false, true,
         false, true, nullptr},
    };
    eachRow(looks, [&](const Look& look) {
        SCOPED_TRACE(std::string(look.fridge) + " " + look.desk);
        setRecord(room::DeepLabFridge, look.fridge);
        setRecord(room::DeepLabDesk, look.desk);
        reenter();
        const DeepLab* room = lab();
        ASSERT_NE(room, nullptr);
        for (int door = 0; door < DeepLab::DOORS; ++door) {
            const bool open = std::find(look.openDoors.begin(), look.openDoors.end(), door) != look.openDoors.end();
            EXPECT_EQ(room->fridge_door_open[size_t(door)]->alpha(), open ? 1 : 0) << door;
            EXPECT_EQ(room->fridge_door_closed[size_t(door)]->alpha(), open ? 0 : 1) << door;
        }
        EXPECT_EQ(room->fridge_book->alpha(), look.bookTaken ? 0 : 1);
        EXPECT_EQ(room->fridge_dna->alpha(), look.dnaTaken ? 0 : 1);
        EXPECT_EQ(room->fridge_injector->alpha(), 1);
        EXPECT_EQ(room->fridge_stone->alpha(), 1);
        EXPECT_EQ(room->desk_jar->alpha(), look.jar ? 1 : 0);
        if (look.jar) {
            EXPECT_TRUE(shows(*room->desk_jar, look.jar));
        }
        EXPECT_EQ(room->desk_lid_on->alpha(), look.lidOn ? 1 : 0);
        EXPECT_EQ(room->desk_lid_off->alpha(), look.lidOn ? 0 : 1);
        EXPECT_EQ(room->desk_cell->alpha(), look.cell ? 1 : 0);
        EXPECT_EQ(room->desk_left_over->alpha(), look.leftOver ? 1 : 0);
        EXPECT_EQ(room->desk_purple_slime->alpha(), look.slime ? 1 : 0);
        EXPECT_EQ(room->desk_pot->alpha(), look.pot ? 1 : 0);
        if (look.pot) {
            EXPECT_TRUE(shows(*room->desk_pot, look.pot));
        }
    });

    // Later arrivals in silence start no music; the look-ats are fixed lines.
    silence();
    reenter();
    run(0.6);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    EXPECT_EQ(sayAt(kVent.x, kVent.y), "A fume ventilation hood.");
    EXPECT_EQ(sayAt(kStool.x, kStool.y), "A stool");
    EXPECT_EQ(lab()->RONum, 0);

    // The walks.
    tap(kRoomFridge);
    arrive();
    ASSERT_NE(fridge(), nullptr);
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    ASSERT_NE(lab(), nullptr);
    tap(kRoomDesk);
    arrive();
    ASSERT_NE(desk(), nullptr);
    tap(kBack);
    arrive();
    ASSERT_NE(lab(), nullptr);
    tap(kBack);
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::Lab);
    run(0.6);
    EXPECT_FALSE(blackedOut()) << "the deep lab lifts the black as it goes";
}

// The chemistry book: opened from its place with the notebook's pair, kept open, turned 0 -> 1 -> 2 ->
// 0 (saved as ints), closed by the back button; while it is open nothing else in the room answers.
// A visit that finds it open shows it at once on the kept page without the notes; closing it then
// leaves the arrival's music request alone.
TEST_F(DeepLabRig, TheChemistryBookIsReadInPlaceAndKeptOpen) {
    resumeIn(room::DeepLab, R"({"DeepLab": {"FirstTime": "Yes", "Book": "open", "BookCurrentPage": 2}})");
    DeepLab* room = lab();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->book.isOpen());
    EXPECT_EQ(room->book.layer()->alpha(), 1);
    EXPECT_TRUE(shows(*room->book.pagePicture(), "ChemistryBook_page_02"));
    EXPECT_EQ(notebookHolds("elements_page_00"), 0);
    tap(kRoomFridge);
    run(0.6);
    EXPECT_EQ(currentName(), room::DeepLab) << "the fridge waits while the book is open";
    tap(kChemistryPage);
    EXPECT_EQ(room->book.page(), 0);
    EXPECT_EQ(record(room::DeepLab).get("BookCurrentPage"), SaveValue(0));
    tap(kBack);
    EXPECT_EQ(record(room::DeepLab).get("Book"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(room->book.isOpen());
    EXPECT_EQ(currentName(), room::DeepLab);

    // Opened by the player: the pair of notes, kept open, a fade.
    tap(kRoomBook);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(record(room::DeepLab).get("Book"), SaveValue("open"));
    EXPECT_EQ(notebookHolds("elements_page_00"), 1);
    EXPECT_EQ(notebookHolds("elements_page_01"), 1);
    run(0.6);
    EXPECT_FALSE(room->Animating);
    for (int page : {1, 2, 0}) {
        tap(kChemistryPage);
        EXPECT_EQ(record(room::DeepLab).get("BookCurrentPage"), SaveValue(page));
        EXPECT_TRUE(shows(*room->book.pagePicture(), "ChemistryBook_page_0" + std::to_string(page)));
    }
    tap(200, 200); // the fridge, beside the page
    EXPECT_EQ(room->book.page(), 0);
    EXPECT_FALSE(room->isLeaving());
    EXPECT_TRUE(record(room::DeepLab).deepEquals(
        saveValueFromJson(R"({"FirstTime": "Yes", "Book": "open", "BookCurrentPage": 0})")));

    // Kept open, in silence: the back button at 0.3 s closes the book, the music still starts at 0.5 s.
    silence();
    setRecord(room::DeepLab, R"({"Book": "open"})");
    ASSERT_NE(buildNow(room::DeepLab), nullptr);
    room = lab();
    EXPECT_TRUE(room->book.isOpen());
    EXPECT_EQ(record(room::DeepLab).get("FirstTime"), SaveValue("Yes"));
    runTo(0.3);
    tapNow(kBack.x, kBack.y);
    EXPECT_EQ(record(room::DeepLab).get("Book"), SaveValue("closed"));
    runTo(0.45);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    runTo(0.55);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SoulSearch"));
    runTo(0.9);
    EXPECT_FALSE(room->book.isOpen());
    EXPECT_EQ(notebookHolds("elements_page_00"), 1);
}

// The fridge: each door toggles on its own and is saved at once; the items behind doors 1 and 5 are
// reached through the open door only, and their empty compartments then answer like the others; the
// shelves share the look-at counter; an open panel takes the touches over its left neighbour.
TEST_F(DeepLabRig, TheFridgeDoorsOpenAndTheItemsAreTaken) {
    resumeIn(room::DeepLabFridge);
    DeepLabFridge* room = fridge();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(record(room::DeepLabFridge).isNull());
    for (size_t door = 0; door < DeepLabFridge::DOORS; ++door) EXPECT_EQ(room->door_open[door]->alpha(), 0);

    tap(kDoor1);
    EXPECT_TRUE(recordIs(room::DeepLabFridge, R"({"Door_1": "Open"})"));
    EXPECT_TRUE(sfxPlaying("FridgeOpen"));
    EXPECT_EQ(room->door_open[1]->alpha(), 1);
    EXPECT_EQ(room->door_close[1]->alpha(), 0);
    tap(kDoor1);
    EXPECT_NE(inventory().item(Item::DNAJar), nullptr);
    EXPECT_EQ(room->dna->alpha(), 0);
    EXPECT_EQ(record(room::DeepLabFridge).get("DNA"), SaveValue("PickedUp"));
    putAway();
    EXPECT_EQ(sayAt(kDoor1.x, kDoor1.y), "The refrigerator compartment is empty.");
    EXPECT_EQ(sayAt(kShelf.x, kShelf.y), "I'm not sure what a few of things in these jars are...");

    tap(kDoor5);
    EXPECT_EQ(record(room::DeepLabFridge).get("Door_5"), SaveValue("Open"));
    tap(kDoor5);
    EXPECT_NE(inventory().item(Item::BottleG), nullptr);
    EXPECT_EQ(record(room::DeepLabFridge).get("Stone"), SaveValue("PickedUp"));
    EXPECT_EQ(room->stone->alpha(), 0);
    putAway();
    tap(kInjector);
    EXPECT_NE(inventory().item(Item::Injector), nullptr);
    EXPECT_EQ(record(room::DeepLabFridge).get("Injector"), SaveValue("PickedUp"));
    putAway();
    tap(kFridgeBook);
    EXPECT_NE(inventory().item(Item::BookMaldreth), nullptr);
    EXPECT_EQ(record(room::DeepLabFridge).get("Book"), SaveValue("PickedUp"));
    putAway();
    // The taken book's place keeps the shelf behind it quiet.
    hideLine();
    tap(kFridgeBook);
    EXPECT_EQ(shown(), "");

    // Doors 0 and 1 open: door 1's panel lies over compartment 0 and closes door 1.
    tap(kDoor0);
    EXPECT_EQ(record(room::DeepLabFridge).get("Door_0"), SaveValue("Open"));
    effects().stopSound("FridgeClose");
    tap(kDoor1Panel);
    EXPECT_EQ(record(room::DeepLabFridge).get("Door_1"), SaveValue("Closed"));
    EXPECT_TRUE(sfxPlaying("FridgeClose"));
    EXPECT_EQ(room->door_close[1]->alpha(), 1);

    // Built again: open doors in their open outline, taken items hidden.
    reenter();
    room = fridge();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->door_open[0]->alpha(), 1);
    EXPECT_EQ(room->door_open[5]->alpha(), 1);
    EXPECT_EQ(room->door_close[1]->alpha(), 1);
    EXPECT_EQ(room->dna->alpha(), 0);
    EXPECT_EQ(room->injector->alpha(), 0);
    EXPECT_TRUE(room->hotspots().hit("door_0", 330, 150));
    EXPECT_FALSE(room->hotspots().hit("door_0", kDoor0.x, kDoor0.y));
    EXPECT_EQ(sayAt(kDoor0.x, kDoor0.y), "The refrigerator compartment is empty.");
    tap(kDoor1);
    EXPECT_EQ(record(room::DeepLabFridge).get("Door_1"), SaveValue("Open"));
}

// The jar: any of the eight put on the empty stand (sounds by water, keys of its contents), the red
// metal and the iodine added there (the picture follows the contents), handed back as the item of
// what it holds (unless the inventory is full). The lid goes on and off only over a jar, and a jar
// under the lid keeps what is armed.
TEST_F(DeepLabRig, TheJarTakesWaterMetalAndIodineAndComesBack) {
    carry({Item::JarFull, Item::RedRock, Item::Iodine, Item::JarRock});
    resumeIn(room::DeepLabDesk);
    DeepLabDesk* room = desk();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->jar->alpha(), 0);
    EXPECT_EQ(room->lid_off->alpha(), 1);
    EXPECT_EQ(room->cell->alpha(), 1);
    EXPECT_EQ(sayAt(kLid.x, kLid.y), "A pyrex glass semi-sphereical lid and spout.");
    EXPECT_FALSE(record(room::DeepLabDesk).has("Lid"));
    tap(kJar); // nothing armed, no jar
    EXPECT_TRUE(record(room::DeepLabDesk).isNull());

    arm(Item::JarFull);
    stopEffects();
    tap(kJar);
    for (const char* sound : {"Thump", "CrystalPing", "SplashTwo"}) EXPECT_TRUE(sfxPlaying(sound)) << sound;
    EXPECT_TRUE(recordIs(room::DeepLabDesk, R"({"JarAttached": "Yes", "WaterAttached": "Yes"})"));
    EXPECT_EQ(inventory().item(Item::JarFull), nullptr);
    EXPECT_EQ(room->jar->alpha(), 1);
    EXPECT_TRUE(shows(*room->jarWater, "jar_water"));
    EXPECT_EQ(room->jarWater->alpha(), 1);

    // The lid on: the jar's touch lifts it again and the metal stays armed.
    arm(Item::RedRock);
    tap(kLid);
    EXPECT_EQ(record(room::DeepLabDesk).get("Lid"), SaveValue("On"));
    EXPECT_FALSE(room->LidOff);
    EXPECT_EQ(room->lid_on->alpha(), 1);
    EXPECT_TRUE(room->hotspots().hit("lid", kJar.x, kJar.y));
    tap(kJar);
    EXPECT_EQ(record(room::DeepLabDesk).get("Lid"), SaveValue("Off"));
    EXPECT_TRUE(room->LidOff);
    EXPECT_FALSE(record(room::DeepLabDesk).has("RockAttached"));
    EXPECT_TRUE(inventory().isArmed(Item::RedRock));

    stopEffects();
    tap(kJar);
    EXPECT_TRUE(sfxPlaying("WaterPour"));
    EXPECT_EQ(record(room::DeepLabDesk).get("RockAttached"), SaveValue("Yes"));
    EXPECT_TRUE(shows(*room->jarWater, "jar_rock_water"));
    EXPECT_EQ(inventory().item(Item::RedRock), nullptr);
    arm(Item::Iodine);
    tap(kJar);
    EXPECT_EQ(record(room::DeepLabDesk).get("IodineAttached"), SaveValue("Yes"));
    EXPECT_TRUE(shows(*room->jarWater, "jar_rock_water_iodine"));
    EXPECT_EQ(inventory().item(Item::Iodine), nullptr);

    tap(kJar); // nothing armed: back it comes
    EXPECT_NE(inventory().item(Item::JarFullRockIodine), nullptr);
    EXPECT_TRUE(recordIs(room::DeepLabDesk, R"({"JarAttached": "No", "WaterAttached": "No", "RockAttached": "No",
                                               "IodineAttached": "No", "Lid": "Off"})"));
    EXPECT_EQ(room->jar->alpha(), 0);
    EXPECT_EQ(room->jarWater->alpha(), 0);
    putAway();

    // A dry jar with the metal: no water, no splash; its picture by its contents.
    arm(Item::JarRock);
    stopEffects();
    tap(kJar);
    EXPECT_FALSE(sfxPlaying("SplashTwo"));
    EXPECT_TRUE(recordIs(room::DeepLabDesk, R"({"JarAttached": "Yes", "WaterAttached": "No", "RockAttached": "Yes",
                                               "IodineAttached": "No", "Lid": "Off"})"));
    EXPECT_TRUE(shows(*room->jarWater, "jar_rock"));
    reenter();
    room = desk();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->jar->alpha(), 1);
    EXPECT_TRUE(shows(*room->jarWater, "jar_rock"));
    EXPECT_EQ(room->jarWater->alpha(), 1);

    // With every slot taken meanwhile, the jar stays on the stand.
    for (const ItemInfo& row : itemTable())
        if (row.item != Item::JarRock && !inventory().item(row.item) && !inventory().AddItemToInventory(row.item)) break;
    putAway();
    disarm();
    tap(kJar);
    EXPECT_EQ(inventory().item(Item::JarRock), nullptr);
    EXPECT_EQ(room->jar->alpha(), 1);
    EXPECT_EQ(record(room::DeepLabDesk).get("JarAttached"), SaveValue("Yes"));
}

// The jar's eight states, one item each: the shelf's water fills the four dry ones in their slot and
// leaves the full ones as they are; the desk's stand takes each (the splash and the keys of its
// contents, its contents picture) and hands it back as it is, and with the red metal or the iodine
// added there hands back the item of what it then holds.
TEST_F(DeepLabRig, TheJarsEightStatesConvertAtTheShelfAndTheDesk) {
    struct Jar {
        Item item;
        bool water, rock, iodine;
        const char* contents; // the contents picture; "" for none
    };
    constexpr Jar jars[] = {
        {Item::Jar, false, false, false, ""},
        {Item::JarRock, false, true, false, "jar_rock"},
        {Item::JarIodine, false, false, true, "jar_iodine"},
        {Item::JarRockIodine, false, true, true, "jar_rock_iodine"},
        {Item::JarFull, true, false, false, "jar_water"},
        {Item::JarFullRock, true, true, false, "jar_rock_water"},
        {Item::JarFullIodine, true, false, true, "jar_water_iodine"},
        {Item::JarFullRockIodine, true, true, true, "jar_rock_water_iodine"},
    };
    const auto jarOf = [&](bool water, bool rock, bool iodine) -> const Jar& {
        for (const Jar& jar : jars)
            if (jar.water == water && jar.rock == rock && jar.iodine == iodine) return jar;
        return jars[0];
    };
    const auto name = [](Item item) { return std::string(itemInfo(item).name); };
    const auto yesNo = [](bool yes) { return yes ? "\"Yes\"" : "\"No\""; };

    // The shelf: the dry jars in slots 0 to 3.
    carry({Item::Jar, Item::JarRock, Item::JarIodine, Item::JarRockIodine});
    resumeIn(room::GreenHouseDeepShelf);
    ASSERT_EQ(currentName(), room::GreenHouseDeepShelf);
    constexpr Point kShelfWater = {200, 340};
    eachRow(jars, [&](const Jar& jar) {
        SCOPED_TRACE(name(jar.item));
        const Item filled = jarOf(true, jar.rock, jar.iodine).item;
        const double slot = carriedSlot(name(jar.item));
        ASSERT_GE(slot, 0);
        arm(jar.item);
        tap(kShelfWater);
        run(3.1);
        EXPECT_EQ(carriedSlot(name(filled)), slot);
        EXPECT_EQ(inventory().item(jar.item) == nullptr, !jar.water);
        putAway();
    });
    for (const Jar& jar : jars)
        if (jar.water) inventory().removeItemFromInventory(jar.item);

    // The desk's stand (its record as a jar taken back leaves it).
    setRecord(room::DeepLabDesk, R"({"JarAttached": "No", "WaterAttached": "No", "RockAttached": "No",
                                     "IodineAttached": "No"})");
    enter(room::DeepLabDesk);
    untilBuilt();
    DeepLabDesk* room = desk();
    ASSERT_NE(room, nullptr);
    const auto give = [&](Item item) {
        if (!inventory().item(item)) {
            inventory().AddItemToInventory(item);
            putAway();
        }
        arm(item);
    };
    const auto putOn = [&](const Jar& jar) {
        give(jar.item);
        stopEffects();
        tap(kJar);
        EXPECT_EQ(sfxPlaying("SplashTwo"), jar.water);
        EXPECT_EQ(inventory().item(jar.item), nullptr);
        EXPECT_TRUE(recordIs(room::DeepLabDesk, std::string("{\"JarAttached\": \"Yes\", \"WaterAttached\": ") +
                                                    yesNo(jar.water) + ", \"RockAttached\": " + yesNo(jar.rock) +
                                                    ", \"IodineAttached\": " + yesNo(jar.iodine) + "}"));
        EXPECT_EQ(room->jar->alpha(), 1);
        EXPECT_EQ(room->jarWater->alpha(), *jar.contents ? 1 : 0);
        if (*jar.contents) {
            EXPECT_TRUE(shows(*room->jarWater, jar.contents));
        }
    };
    const auto takeBack = [&](const Jar& jar) {
        disarm();
        tap(kJar);
        EXPECT_NE(inventory().item(jar.item), nullptr) << name(jar.item) << " comes back";
        EXPECT_EQ(room->jar->alpha(), 0);
        EXPECT_EQ(room->jarWater->alpha(), 0);
        putAway();
        inventory().removeItemFromInventory(jar.item);
    };
    for (const Jar& jar : jars) {
        SCOPED_TRACE(name(jar.item));
        putOn(jar);
        takeBack(jar);
        if (jar.rock && jar.iodine) continue;
        // Again, with the metal added (or the iodine, when the metal is in).
        putOn(jar);
        const Jar& added = jar.rock ? jarOf(jar.water, true, true) : jarOf(jar.water, true, jar.iodine);
        give(jar.rock ? Item::Iodine : Item::RedRock);
        tap(kJar);
        EXPECT_EQ(record(room::DeepLabDesk).get(jar.rock ? "IodineAttached" : "RockAttached"), SaveValue("Yes"));
        EXPECT_TRUE(shows(*room->jarWater, added.contents));
        EXPECT_EQ(room->jarWater->alpha(), 1);
        takeBack(added);
    }
}

// The burner: the complete jar under its lid runs the 12 s reaction after the 1 s flame ("RockMelted"
// saved at the touch); every other jar fails with its comment at 3 s, and with the lid off the steam
// rises from 1 s to 4 s; with no jar the flame alone. An attempt begun while the last one's steam
// still fades keeps the touches away until it has ended itself, and so does the book's fade.
TEST_F(DeepLabRig, TheBurnerRunsTheReactionOrComments) {
    resumeIn(room::DeepLabDesk, R"({"DeepLabDesk": {"JarAttached": "Yes", "WaterAttached": "Yes",
                                                     "RockAttached": "Yes", "IodineAttached": "Yes"}})");
    DeepLabDesk* room = desk();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(shows(*room->jarWater, "jar_rock_water_iodine"));
    tap(kLid);
    ASSERT_FALSE(room->LidOff);
    stopEffects();
    hideLine();
    tap(kBurner);
    EXPECT_EQ(record(room::DeepLabDesk).get("RockMelted"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("FireBall"));
    EXPECT_TRUE(sfxPlaying("WaterBoil"));
    EXPECT_TRUE(room->Animating);
    run(6);
    EXPECT_GT(room->glass_tube->alpha(), 0);
    tap(kBack);
    run(6.75); // 12.8 s
    EXPECT_TRUE(room->Animating);
    EXPECT_GT(room->glass_yellow->alpha(), 0);
    run(0.45); // each step starts a frame after the last ends at most
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(currentName(), room::DeepLabDesk) << "the back button waited";
    for (const auto& picture : {room->glass_black, room->glass_purple, room->bowl, room->jar, room->lid_on})
        EXPECT_EQ(picture->alpha(), 1);
    for (const auto& picture : {room->jarPink, room->lid_pink, room->glass_twist_one, room->glass_twist_two,
                                room->glass_tube, room->glass_yellow, room->fire, room->jarWater, room->steam})
        EXPECT_EQ(picture->alpha(), 0);
    EXPECT_EQ(shown(), "");
    tap(kJar); // lifts the lid
    EXPECT_TRUE(room->LidOff);
    EXPECT_EQ(sayAt(kJar.x, kJar.y), "The entire contents of the jar has boiled away...");

    // After the reaction, and with no jar: the flame alone.
    struct Attempt {
        const char* desk;
        int comment; // 0: none
        bool boils, steams;
    };
    const char* comments[] = {
        "",
        "hmm... boiling the piece of metal in water alone seems to have little effect...",
        "hmm... boiling water and iodine alone doesn't accomplish much",
        "The heat seems to have little to no effect on the stone and iodine...",
        "The heat seems to have no effect on the piece of red metal...",
        "hmmm... the heat of the flame has little effect on the iodine...",
        "I should try this with the lid on the beaker.",
        "hmm... boiling the water by itself doesn't help me much at the moment...",
    };
    const Attempt attempts[] = {
        {R"({"RockMelted": "Yes", "JarAttached": "Yes"})", 0, false, false},
        {"{}", 0, false, false},
        {R"({"JarAttached": "Yes", "WaterAttached": "Yes", "RockAttached": "Yes", "IodineAttached": "Yes"})", 6, true,
         true},
        {R"({"JarAttached": "Yes", "WaterAttached": "Yes", "RockAttached": "Yes", "Lid": "On"})", 1, true, false},
        {R"({"JarAttached": "Yes", "RockAttached": "Yes", "IodineAttached": "Yes"})", 3, true, true},
        {R"({"JarAttached": "Yes", "RockAttached": "Yes", "Lid": "On"})", 4, true, false},
        {R"({"JarAttached": "Yes", "WaterAttached": "Yes", "IodineAttached": "Yes", "Lid": "On"})", 2, true, false},
        {R"({"JarAttached": "Yes", "IodineAttached": "Yes"})", 5, true, true},
        {R"({"JarAttached": "Yes", "WaterAttached": "Yes"})", 7, true, true},
        {R"({"JarAttached": "Yes", "Lid": "On"})", 7, true, false},
    };
    eachRow(attempts, [&](const Attempt& attempt) {
        SCOPED_TRACE(attempt.desk);
        setRecord(room::DeepLabDesk, attempt.desk);
        reenter();
        room = desk();
        ASSERT_NE(room, nullptr);
        hideLine();
        stopEffects();
        tap(kBurner);
        EXPECT_TRUE(sfxPlaying("FireBall"));
        EXPECT_EQ(sfxPlaying("WaterBoil"), attempt.boils);
        // Frames of 50 ms are fine enough for marks 0.1 s off the ends.
        run(1.5, 50);
        EXPECT_EQ(room->steam->alpha() > 0, attempt.steams);
        run(1.35, 50); // 2.9 s
        EXPECT_TRUE(room->Animating);
        EXPECT_EQ(shown(), "");
        run(0.2, 50);
        EXPECT_FALSE(room->Animating);
        EXPECT_EQ(shown(), comments[attempt.comment]);
        if (!attempt.steams) return;
        run(0.8, 50); // 3.9 s
        EXPECT_GT(room->steam->alpha(), 0);
        run(0.25, 50);
        EXPECT_EQ(room->steam->alpha(), 0);
    });
    EXPECT_FALSE(record(room::DeepLabDesk).has("RockMelted"));

    // A second attempt at 3.5 s, while the first one's steam still fades: no touch until it ends.
    setRecord(room::DeepLabDesk, R"({"JarAttached": "Yes", "WaterAttached": "Yes"})");
    reenter();
    room = desk();
    ASSERT_NE(room, nullptr);
    tap(kBurner);
    run(3.45);
    ASSERT_FALSE(room->Animating);
    tap(kBurner);
    EXPECT_TRUE(room->Animating);
    run(0.8); // 4.3 s: the first steam has gone
    EXPECT_TRUE(room->Animating);
    EXPECT_GT(room->fire->alpha(), 0);
    tap(kLid);
    EXPECT_TRUE(room->LidOff) << "touches wait";
    run(1.95); // 6.3 s
    EXPECT_TRUE(room->Animating);
    run(0.35);
    EXPECT_FALSE(room->Animating);
    // Its steam goes on until 7.5 s; the book's fades keep their own hold on the touches meanwhile.
    tap(kDeskBook);
    run(0.55);
    tap(kBack); // 7.2 s: the book fades out until 7.7 s
    run(0.4);
    EXPECT_EQ(room->steam->alpha(), 0);
    EXPECT_TRUE(room->Animating) << "the steam's end leaves the book's fade alone";
    run(0.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_FALSE(room->book.isOpen());
}

// The bowl takes DNA from either tube while it has none (the full tube pours anyway and turns half
// full in its slot, the half tube is used up), then refuses the half tube; the power supply only
// sparks until DNA and the reaction's product are in, then grows the slime (4 s without touches,
// "MonsterBeat" half a second later in silence, again on a later touch), from which the injector is
// filled. The bowl's lines follow its contents. The cell is taken once; the desk's book is read in
// place like the room's, with its one note.
TEST_F(DeepLabRig, TheBowlGrowsTheSlimeAndFillsTheInjector) {
    carry({Item::TestTubeHalf, Item::TestTube, Item::Injector});
    resumeIn(room::DeepLabDesk);
    DeepLabDesk* room = desk();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(sayAt(kPot.x, kPot.y), "A glass bowl with two electrodes placed in within it.");
    tap(kPower);
    EXPECT_TRUE(sfxPlaying("SparkFive"));
    run(1.85);
    EXPECT_TRUE(room->Animating);
    EXPECT_GT(room->spark->alpha(), 0);
    run(0.3);
    EXPECT_FALSE(room->Animating);
    EXPECT_NEAR(room->spark->alpha(), 0, 1e-9);

    arm(Item::TestTubeHalf);
    tap(kPot);
    EXPECT_TRUE(sfxPlaying("WaterPour"));
    EXPECT_EQ(record(room::DeepLabDesk).get("DNAAttached"), SaveValue("Yes"));
    EXPECT_EQ(inventory().item(Item::TestTubeHalf), nullptr);
    EXPECT_EQ(room->bowl_purple->alpha(), 1);
    EXPECT_TRUE(shows(*room->bowl, "base_red"));
    arm(Item::TestTube);
    stopEffects();
    tap(kPot);
    EXPECT_TRUE(sfxPlaying("WaterPour"));
    EXPECT_EQ(inventory().item(Item::TestTube), nullptr);
    EXPECT_EQ(carriedSlot("item_TestTubeHalf"), 1) << "in the full tube's slot";
    EXPECT_TRUE(inventory().isArmed(Item::TestTubeHalf));
    putAway();
    arm(Item::TestTubeHalf);
    hideLine();
    tap(kPot);
    EXPECT_EQ(line(), "I shouldn't use any more of the DNA here; I might need it for something else.");
    EXPECT_NE(inventory().item(Item::TestTubeHalf), nullptr);
    arm(Item::Injector);
    hideLine();
    tap(kPot);
    EXPECT_TRUE(inventory().isArmed(Item::Injector)) << "nothing to fill it from yet";
    EXPECT_EQ(shown(), "");
    disarm();
    EXPECT_EQ(sayAt(kPot.x, kPot.y), "I've placed some of the DNA in bowl...");
    tap(kPower);
    run(2.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_FALSE(record(room::DeepLabDesk).has("DNARockFried"));

    // DNA and the product: the slime grows.
    setRecord(room::DeepLabDesk, R"({"DNAAttached": "Yes", "RockMelted": "Yes"})");
    reenter();
    room = desk();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->bowl_purple->alpha(), 1);
    EXPECT_EQ(room->bowl->alpha(), 0);
    EXPECT_EQ(room->glass_black->alpha(), 1);
    EXPECT_EQ(sayAt(kPot.x, kPot.y), "The DNA has mixed with the denatured red metal extract, but nothing's happened...?");
    silence();
    stopEffects();
    tap(kPower);
    EXPECT_EQ(record(room::DeepLabDesk).get("DNARockFried"), SaveValue("Yes"));
    for (const char* sound : {"SparkFive", "SlimerOne", "Gurgles", "SlimerTwo"}) EXPECT_TRUE(sfxPlaying(sound)) << sound;
    run(3.85);
    EXPECT_TRUE(room->Animating);
    EXPECT_GT(room->slimeDrip->alpha(), 0);
    tap(kCell);
    EXPECT_EQ(room->cell->alpha(), 1) << "touches wait";
    for (int i = 0; i < 20 && room->Animating; ++i) step(16);
    EXPECT_FALSE(room->Animating) << "done by 4.2 s";
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(room->slime->alpha(), 1);
    EXPECT_EQ(room->slimeDrip->alpha(), 1);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    run(0.3);
    for (int i = 0; i < 100 && !game->MusicObj->currentSong; ++i) step(16);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("MonsterBeat"));

    for (const char* expected : {"A large gooey mass has grown from out of the glass bowl...",
                                 "It's slippery... it is barely solid and liquifes easily.",
                                 "The something happened when electricity went through the DNA and metallic solution....",
                                 "A large gooey mass has grown from out of the glass bowl..."})
        EXPECT_EQ(sayAt(kPot.x, kPot.y), expected);
    // Again: the whole growth once more, with a track current now.
    tap(kPower);
    run(3.85);
    EXPECT_TRUE(room->Animating);
    run(0.3);
    EXPECT_FALSE(room->Animating);

    arm(Item::Injector);
    tap(kPot);
    EXPECT_EQ(inventory().item(Item::Injector), nullptr);
    EXPECT_EQ(carriedSlot("item_InjectorFull"), 2);
    EXPECT_EQ(record(room::DeepLabDesk).get("SamplePickedUp"), SaveValue("Yes"));
    putAway();
    disarm();
    hideLine();
    tap(kPot);
    EXPECT_EQ(shown(), "") << "nothing more to see";

    tap(kCell);
    EXPECT_NE(inventory().item(Item::Cell), nullptr);
    EXPECT_EQ(record(room::DeepLabDesk).get("Cell"), SaveValue("PickedUp"));
    EXPECT_EQ(room->cell->alpha(), 0);
    putAway();

    // The desk's book.
    tap(kDeskBook);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(notebookHolds("gatc"), 1);
    EXPECT_EQ(record(room::DeepLabDesk).get("Book"), SaveValue("open"));
    run(0.6);
    EXPECT_TRUE(shows(*room->book.pagePicture(), "dnaBook_page_0"));
    tap(kDnaPage);
    EXPECT_TRUE(shows(*room->book.pagePicture(), "dnaBook_page_1"));
    EXPECT_EQ(record(room::DeepLabDesk).get("BookCurrentPage"), SaveValue(1));
    tap(40, 200);  // the book's own place, beside the page
    tap(750, 300); // the bowl, beside the page
    EXPECT_EQ(room->book.page(), 1);
    reenter();
    room = desk();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->book.isOpen());
    EXPECT_TRUE(shows(*room->book.pagePicture(), "dnaBook_page_1"));
    EXPECT_EQ(notebookHolds("gatc"), 1);
    tap(kBack);
    run(0.6);
    EXPECT_FALSE(room->book.isOpen());
    EXPECT_EQ(record(room::DeepLabDesk).get("Book"), SaveValue("closed"));
    EXPECT_EQ(currentName(), room::DeepLabDesk);
    // The desk's pages belong to the shared sheet: they stay once the desk has gone.
    tap(kBack);
    arrive();
    EXPECT_NE(game->assets->getTexture("dnaBook_page_2"), nullptr);
}
