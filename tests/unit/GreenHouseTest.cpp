#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "rooms/greenhouse/GreenHouse.h"
#include "rooms/greenhouse/GreenHouseDeep.h"
#include "rooms/greenhouse/GreenHouseDeepBulb.h"
#include "rooms/greenhouse/GreenHouseDeepShelf.h"
#include "rooms/greenhouse/GreenHouseMicroscope.h"
#include "rooms/greenhouse/GreenHouseSpore.h"
#include "rooms/greenhouse/GreenHouseTable.h"
#include "rooms/greenhouse/GreenHouseVenus.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/EachRow.h"
#include "support/RoomPlayRig.h"
#include "support/StandInMarks.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;
using vantrel::testing::eachRow;

namespace {

constexpr Point kBack = {740, 40};
// The greenhouse.
constexpr Point kTable = {480, 240}, kDoor = {700, 200}, kPlants = {150, 200}, kPot = {150, 360};
constexpr Point kFloor = {300, 470}, kCeiling = {500, 40};
// The plants' close-up.
constexpr Point kMouth = {360, 200}, kLeftPlant = {180, 420}, kRightPlant = {700, 370};
// The table.
constexpr Point kTongs = {230, 230}, kJar = {80, 300}, kTubes = {400, 120}, kMicroscope = {480, 200};
constexpr Point kStand = {680, 220}, kBook = {250, 420}, kPage = {400, 200};
// The microscope: caps, symbol, nucleus; the forms' near places; the carrier's centre on each side;
// places off the carrier inside each side's wall.
constexpr Point kCapWolf = {450, 44}, kCapGoat = {355, 44}, kCapCabbage = {258, 44}, kSymbol = {543, 44};
constexpr Point kNucleus = {400, 430};
constexpr Point kWolfNear = {100, 139}, kGoatNear = {55, 223}, kCabbageNear = {94, 322};
constexpr Point kCarrierNear = {216, 244}, kCarrierFar = {602, 245};
constexpr Point kOffNear = {80, 250}, kWolfFar = {700, 150}, kGoatFar = {700, 280}, kCabbageFar = {720, 360};

struct GreenHouseRig : vantrel::testing::RoomPlayRig {
    GreenHouseRig() : RoomPlayRig({room::ThirdFloorHall}) {}

    template <class R>
    R* at() const {
        return current<R>();
    }
    std::optional<std::string> song() const { return game->MusicObj->currentSong; }
    // A finger put down, moved and lifted, a frame each.
    void drag(Point from, Point to) {
        down(from.x, from.y);
        move((from.x + to.x) / 2, (from.y + to.y) / 2);
        move(to.x, to.y);
        up(to.x, to.y);
    }
};

} // namespace

// The greenhouse draws the table and the plants from the other rooms' records; a fresh visit starts
// "Phantom" at 0.5 s and the left plant shuts at 2 s (written as it starts); the metal keeps the big
// plant still; the look-ats share one counter.
TEST_F(GreenHouseRig, TheGreenHouseDrawsTheRecordsAndMovesThePlants) {
    openIn(room::GreenHouse);
    ASSERT_NE(builtRoom(room::GreenHouse), nullptr);
    GreenHouse* room = at<GreenHouse>();
    EXPECT_TRUE(recordIs(room::GreenHouse, R"({"FirstTime": "Yes"})"));
    runTo(0.45);
    EXPECT_FALSE(song().has_value());
    runTo(0.55);
    EXPECT_EQ(song(), std::optional<std::string>("Phantom"));
    runTo(1.9);
    EXPECT_TRUE(record(room::GreenHouseVenus).isNull());
    runTo(2.05);
    EXPECT_TRUE(recordIs(room::GreenHouseVenus, R"({"Left": "Closed"})")) << "written as the left plant shuts";
    EXPECT_TRUE(room->venus[GreenHouse::Left]->isPlaying());
    EXPECT_TRUE(sfxPlaying("SlimeMove"));
    // Five frames at 12 a second: shut, then open again 4 s later (the counter was 0).
    runTo(2.6);
    EXPECT_FALSE(room->venus[GreenHouse::Left]->isPlaying());
    EXPECT_EQ(room->RONum, 1);
    runTo(4.05);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Right"), SaveValue("Closed"));
    runTo(6.05);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Mouth"), SaveValue("Closed"));
    EXPECT_EQ(room->disc->alpha(), 0);
    runTo(6.5);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Left"), SaveValue("Open"));

    struct Look {
        const char* plants;
        const char* table;
        const char* microscope;
        bool metal, disc, tongs, jar, syringe, red, blue, empty;
    };
    const Look looks[] = {
        {"{}", "{}", "{}", false, false, true, true, false, false, false, false},
        {R"({"MetalAttached": "Yes"})", R"({"Tongs": "PickedUp", "Syringe": "Attached", "RedTube": "Attached"})",
         R"({"Solved": "Almost"})", true, true, false, true, true, true, false, false},
        {R"({"MetalAttached": "Yes", "Disc": "PickedUp"})", R"({"Jar": "PickedUp", "BlueTube": "Attached"})",
         R"({"Solved": "Yes"})", true, false, true, false, false, false, true, true},
        {R"({"MetalAttached": "Yes", "Mouth": "Closed"})", R"({"Syringe": "PickedUp"})", "{}", true, false, true, true,
         false, false, false, false},
        {R"({"MetalAttached": "yes", "Disc": "PickedUp"})", "{}", "{}", false, false, true, true, false, false, false,
         false},
    };
    eachRow(looks, [&](const Look& look) {
        SCOPED_TRACE(std::string(look.plants) + " " + look.table + " " + look.microscope);
        setRecord(room::GreenHouseVenus, look.plants);
        setRecord(room::GreenHouseTable, look.table);
        setRecord(room::GreenHouseMicroscope, look.microscope);
        reenter();
        room = at<GreenHouse>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->metal->alpha(), look.metal ? 1 : 0);
        EXPECT_EQ(room->disc->alpha(), look.disc ? 1 : 0);
        EXPECT_EQ(room->desk_tongs->alpha(), look.tongs ? 1 : 0);
        EXPECT_EQ(room->desk_jar->alpha(), look.jar ? 1 : 0);
        EXPECT_EQ(room->desk_syringe->alpha(), look.syringe ? 1 : 0);
        EXPECT_EQ(room->desk_red_tube->alpha(), look.red ? 1 : 0);
        EXPECT_EQ(room->desk_blue_tube->alpha(), look.blue ? 1 : 0);
        EXPECT_EQ(room->desk_empty_tube->alpha(), look.empty ? 1 : 0);
    });

    // The metal holds the big plant open: it never plays here, while the small ones go on. A plant
    // stored shut shows its last frame and plays back open, written "Open".
    setRecord(room::GreenHouseVenus, R"({"MetalAttached": "Yes", "Left": "Closed"})");
    ASSERT_NE(buildNow(room::GreenHouse), nullptr);
    room = at<GreenHouse>();
    EXPECT_TRUE(room->venus[GreenHouse::Left]->reverse());
    runTo(2.05);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Left"), SaveValue("Open"));
    runTo(8);
    EXPECT_FALSE(record(room::GreenHouseVenus).has("Mouth"));
    EXPECT_EQ(room->venus[GreenHouse::Big]->currentFrame(), 0);
    EXPECT_FALSE(room->venus[GreenHouse::Big]->isPlaying());
    EXPECT_EQ(record(room::GreenHouseVenus).get("MetalAttached"), SaveValue("Yes"));

    // Look-ats: fixed lines, and the floor and ceiling on one counter that the plants step too.
    EXPECT_EQ(sayAt(kPot.x, kPot.y), "A broken ceramic lays broken on the floor below the monsterous plant.");
    room->RONum = 0;
    EXPECT_EQ(sayAt(kFloor.x, kFloor.y), "A green mist wafts above the floor...");
    EXPECT_EQ(sayAt(kCeiling.x, kCeiling.y), "The air this thick, humid and hot.");
}


// The race between the greenhouse's plant timers and the plants' close-up: the metal wedged into the
// open mouth at once after the walk (the greenhouse's left plant was due at 2 s) is kept, and the
// greenhouse writes nothing into the plants' record once its walk has begun. The next touch on the
// mouth takes the disc; a shut mouth touched with the metal armed opens and keeps the metal.
TEST_F(GreenHouseRig, TheMetalPutInDuringTheWalkIsKeptAndGivesTheDisc) {
    carry({Item::Metal});
    openIn(room::GreenHouse);
    ASSERT_NE(builtRoom(room::GreenHouse), nullptr);
    runTo(1.2);
    tapNow(kPlants.x, kPlants.y);
    auto* plants = dynamic_cast<GreenHouseVenus*>(builtRoom(room::GreenHouseVenus));
    ASSERT_NE(plants, nullptr);
    EXPECT_EQ(plants->disc_mc->alpha(), 1);
    EXPECT_EQ(plants->metal->alpha(), 0);
    arm(Item::Metal);
    tapNow(kMouth.x, kMouth.y);
    EXPECT_TRUE(sfxPlaying("ThakThree"));
    EXPECT_EQ(plants->metal->alpha(), 1);
    EXPECT_EQ(inventory().item(Item::Metal), nullptr);
    runTo(1.6); // the greenhouse has gone; its left plant was due while it faded
    EXPECT_TRUE(recordIs(room::GreenHouseVenus, R"({"MetalAttached": "Yes", "Mouth": "Open"})"));
    runTo(3);
    EXPECT_EQ(record(room::GreenHouseVenus).get("MetalAttached"), SaveValue("Yes"));
    EXPECT_EQ(record(room::GreenHouseVenus).get("Left"), SaveValue("Closed")) << "the close-up's own left plant";
    runTo(7);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Mouth"), SaveValue("Open")) << "the wedged mouth never moves";
    EXPECT_FALSE(plants->plant_mc[GreenHouseVenus::Mouth]->isPlaying());

    tap(kMouth);
    EXPECT_NE(inventory().item(Item::KomaDial), nullptr);
    EXPECT_EQ(plants->disc_mc->alpha(), 0);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Disc"), SaveValue("PickedUp"));
    putAway();
    const std::string wedged = sayAt(kMouth.x, kMouth.y);
    EXPECT_TRUE(wedged == "The piece of metal is preventing the plant from closing it's mouth." ||
                wedged == "I'd better not try to touch... it still could be dangerous." ||
                wedged == "The piece of metal has wedged the mouth of th plant open.")
        << wedged;

    // A resting side plant moves at once on a touch; a moving one ignores it.
    for (int i = 0; i < 100 && plants->PlantAnimating[GreenHouseVenus::Right]; ++i) run(0.02);
    const SaveValue right = record(room::GreenHouseVenus).get("Right");
    tap(kRightPlant);
    EXPECT_NE(record(room::GreenHouseVenus).get("Right"), right);
    const SaveValue moving = record(room::GreenHouseVenus).get("Right");
    tap(kRightPlant);
    EXPECT_EQ(record(room::GreenHouseVenus).get("Right"), moving);

    // A shut mouth with the metal armed: it opens, and the metal stays armed and carried.
    ASSERT_TRUE(inventory().AddItemToInventory(Item::Metal));
    putAway();
    arm(Item::Metal);
    setRecord(room::GreenHouseVenus, R"({"Mouth": "Closed"})");
    reenter();
    plants = at<GreenHouseVenus>();
    ASSERT_NE(plants, nullptr);
    EXPECT_TRUE(plants->Closed[GreenHouseVenus::Mouth]);
    tap(kMouth);
    EXPECT_TRUE(recordIs(room::GreenHouseVenus, R"({"Mouth": "Open"})"));
    EXPECT_TRUE(inventory().isArmed(Item::Metal));
    EXPECT_EQ(plants->metal->alpha(), 0);
    run(1);
    tap(kMouth); // open and resting: the metal goes in
    EXPECT_TRUE(recordIs(room::GreenHouseVenus, R"({"Mouth": "Open", "MetalAttached": "Yes"})"));

    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouse);
}

// The door: the first visit after the spores are solved saves "DoorUnlocked" at once and takes no
// touch until the door's clip has ended (2 s, then 8 frames at 4 a second); later visits show it
// unlocked; a touch opens it without walking, the next walks down behind a black fade. The back
// button leads to the third-floor hall.
TEST_F(GreenHouseRig, TheSolvedSporesUnlockTheDoorDown) {
    openIn(room::GreenHouse, R"({"GreenHouse": {"FirstTime": "Yes"}, "GreenHouseSpore": {"Solved": "Yes"}})");
    ASSERT_NE(builtRoom(room::GreenHouse), nullptr);
    GreenHouse* room = at<GreenHouse>();
    EXPECT_TRUE(recordIs(room::GreenHouse, R"({"FirstTime": "Yes", "DoorUnlocked": "Yes"})"));
    EXPECT_TRUE(room->Animating);
    runTo(3.9);
    EXPECT_TRUE(room->Animating);
    tapNow(kTable.x, kTable.y);
    EXPECT_FALSE(room->isLeaving());
    runTo(4.1);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->door_mc->currentFrame(), room->door_mc->numFrames() - 1);

    reenter();
    room = at<GreenHouse>();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->door_mc->currentFrame(), GreenHouse::DOOR_UNLOCKED_FRAME);
    tap(kDoor);
    EXPECT_TRUE(sfxPlaying("HeavyMetalDoorOpen"));
    EXPECT_EQ(record(room::GreenHouse).get("Door"), SaveValue("Open"));
    EXPECT_EQ(room->door_mc->alpha(), 0);
    EXPECT_FALSE(room->isLeaving());
    tap(kDoor);
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouseDeep);

    enter(room::GreenHouse);
    arrive();
    run(0.6); // the black lifts
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    EXPECT_EQ(currentName(), room::ThirdFloorHall);
}

// The table: the tongs and the jar taken, the tubes and the slide put in, the slide opening the
// microscope (black fade), the syringe on its stand; the visit after the microscope is solved fills
// it (7.5 s, no touch taken) and the full syringe comes off the stand. An empty syringe taken back
// leaves the tubes as they are. The book is read in place and adds "hex_notes".
TEST_F(GreenHouseRig, TheTableTakesTheTubesSlideAndSyringeAndFillsIt) {
    carry({Item::TubeBlue, Item::TubeRed, Item::Slide, Item::Syringe});
    resumeIn(room::GreenHouseTable);
    GreenHouseTable* table = at<GreenHouseTable>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->yellowTube->alpha(), 1);
    EXPECT_EQ(table->blueTube->alpha(), 0);
    EXPECT_EQ(table->slide->alpha(), 0);
    tap(kTongs);
    EXPECT_NE(inventory().item(Item::LabTongs), nullptr);
    EXPECT_EQ(table->tongs->alpha(), 0);
    putAway();
    tap(kJar);
    EXPECT_NE(inventory().item(Item::Jar), nullptr);
    putAway();
    EXPECT_EQ(sayAt(kTubes.x, kTubes.y), "There is a glass tube with a yellow fluid connected to the machine.");
    EXPECT_EQ(sayAt(kMicroscope.x, kMicroscope.y), "On the bed of the mircoscope is an area where slides are placed.");
    arm(Item::TubeBlue);
    tap(kTubes);
    EXPECT_EQ(table->blueTube->alpha(), 1);
    EXPECT_EQ(inventory().item(Item::TubeBlue), nullptr);
    EXPECT_EQ(sayAt(kTubes.x, kTubes.y), "There is still space for another tube.");
    arm(Item::TubeRed);
    tap(kTubes);
    EXPECT_EQ(sayAt(kTubes.x, kTubes.y), "The three tubes wait to recieve the proper instructions from the machine.");
    EXPECT_EQ(sayAt(kStand.x, kStand.y), "The there's a some type of stand located on the machine.");
    arm(Item::Syringe);
    tap(kStand);
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(table->syringe->alpha(), 1);
    arm(Item::Slide);
    tap(kMicroscope);
    EXPECT_TRUE(sfxPlaying("ItemPlace"));
    EXPECT_EQ(table->slide->alpha(), 1);
    EXPECT_TRUE(recordIs(room::GreenHouseTable, R"({"FirstTime": "Yes", "Tongs": "PickedUp", "Jar": "PickedUp",
        "BlueTube": "Attached", "RedTube": "Attached", "Syringe": "Attached", "Slide": "Attached"})"));
    EXPECT_EQ(store().get("Inventory").size(), 2u);
    tap(kMicroscope);
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouseMicroscope);

    // The microscope solved: the fill runs on this visit, "SyringeFull" saved at once.
    setRecord(room::GreenHouseMicroscope, R"({"Solved": "Yes"})");
    ASSERT_NE(buildNow(room::GreenHouseTable), nullptr);
    table = at<GreenHouseTable>();
    EXPECT_EQ(record(room::GreenHouseTable).get("SyringeFull"), SaveValue("Yes"));
    EXPECT_TRUE(table->Animating);
    EXPECT_TRUE(shows(*table->slide, "slide_empty"));
    runTo(7.4);
    EXPECT_TRUE(table->Animating);
    EXPECT_EQ(table->yellowTube->alpha(), 0);
    tapNow(kBack.x, kBack.y);
    EXPECT_FALSE(table->isLeaving());
    runTo(7.6);
    EXPECT_FALSE(table->Animating);
    EXPECT_EQ(table->syringeFull->alpha(), 1);
    EXPECT_EQ(table->blueTube->alpha(), 0);
    EXPECT_EQ(table->emptyTubes->alpha(), 1);
    EXPECT_EQ(sayAt(kMicroscope.x, kMicroscope.y), "I believe I'm done with this microscope and machine.");
    tap(kStand);
    EXPECT_NE(inventory().item(Item::SyringeFull), nullptr);
    EXPECT_EQ(record(room::GreenHouseTable).get("Syringe"), SaveValue("PickedUp"));
    EXPECT_EQ(record(room::GreenHouseTable).get("SyringeFull"), SaveValue("PickedUp"));
    putAway();
    reenter();
    table = at<GreenHouseTable>();
    EXPECT_EQ(table->emptyTubes->alpha(), 1);
    EXPECT_EQ(table->yellowTube->alpha(), 0);
    EXPECT_FALSE(table->Animating);

    // An empty syringe taken back: the machine is not drained.
    setRecord(room::GreenHouseMicroscope, "{}");
    setRecord(room::GreenHouseTable, R"({"FirstTime": "Yes", "BlueTube": "Attached", "Syringe": "Attached"})");
    reenter();
    table = at<GreenHouseTable>();
    tap(kStand);
    EXPECT_NE(inventory().item(Item::Syringe), nullptr);
    EXPECT_EQ(record(room::GreenHouseTable).get("Syringe"), SaveValue("PickedUp"));
    EXPECT_FALSE(record(room::GreenHouseTable).has("SyringeFull"));
    putAway();
    reenter();
    table = at<GreenHouseTable>();
    EXPECT_EQ(table->emptyTubes->alpha(), 0);
    EXPECT_EQ(table->yellowTube->alpha(), 1);
    EXPECT_EQ(table->blueTube->alpha(), 1);

    // The book: opened with the note, turned, closed by the back button.
    tap(kBook);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(notebookHolds("hex_notes"), 1);
    run(0.6);
    ASSERT_TRUE(table->book.isOpen());
    EXPECT_TRUE(shows(*table->book.pagePicture(), "viridi_page_00"));
    tap(kPage);
    EXPECT_TRUE(shows(*table->book.pagePicture(), "viridi_page_01"));
    EXPECT_EQ(record(room::GreenHouseTable).get("BookCurrentPage"), SaveValue(1));
    arm(Item::Syringe);
    tap(kStand);
    EXPECT_EQ(record(room::GreenHouseTable).get("Syringe"), SaveValue("PickedUp")) << "only the page answers";
    tap(kBack);
    run(0.6);
    EXPECT_FALSE(table->book.isOpen());
    EXPECT_EQ(record(room::GreenHouseTable).get("Book"), SaveValue("closed"));
    EXPECT_EQ(currentName(), room::GreenHouseTable);
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouse);
}

// The crossing: the caps bring the forms (goat and cabbage only with their tubes in the machine);
// wolf and cabbage cross and come off, the carrier comes back empty, the goat crosses and comes off:
// "Almost" without the syringe (the symbol blinks), solved from the symbol on a visit with the
// syringe on the stand, and back at the table 2 s later. A form taken off a full carrier and put
// back in one drag goes aboard again; a third form dropped on it does not. Wolf and goat alone on
// the far side: eaten within 4.5 s, "No".
TEST_F(GreenHouseRig, TheMicroscopeCrossingIsSolvedAndTheWolfEatsTheGoat) {
    using M = GreenHouseMicroscope;
    resumeIn(room::GreenHouseMicroscope, R"({"GreenHouseTable": {"BlueTube": "Attached", "RedTube": "Attached"}})");
    M* view = at<M>();
    ASSERT_NE(view, nullptr);
    for (M::Form form : {M::Wolf, M::Goat, M::Cabbage}) EXPECT_EQ(view->formSprite[form]->alpha(), 0);
    EXPECT_EQ(view->top_button_mc->alpha(), 0);
    tap(kCapWolf);
    tap(kCapGoat);
    tap(kCapCabbage);
    EXPECT_TRUE(view->OnClose[M::Wolf] && view->OnClose[M::Goat] && view->OnClose[M::Cabbage]);
    EXPECT_EQ(view->formSprite[M::Goat]->alpha(), 1);
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("goatOnClose"), SaveValue(true));

    drag(kWolfNear, kCarrierNear);
    drag(kCabbageNear, kCarrierNear);
    EXPECT_TRUE(view->OnTransporter[M::Wolf]);
    EXPECT_TRUE(view->OnTransporter[M::Cabbage]);
    // Off the full carrier and back in one drag: aboard again.
    down(kCarrierNear.x, kCarrierNear.y);
    move(kOffNear.x, kOffNear.y);
    EXPECT_FALSE(view->OnTransporter[M::Cabbage]);
    move(kCarrierNear.x, kCarrierNear.y);
    up(kCarrierNear.x, kCarrierNear.y);
    EXPECT_TRUE(view->OnTransporter[M::Cabbage]);
    EXPECT_EQ(view->formSprite[M::Cabbage]->parent(), view->tcSprite.get());
    drag(kGoatNear, kCarrierNear);
    EXPECT_FALSE(view->OnTransporter[M::Goat]) << "a third form stays off";

    tap(kNucleus);
    EXPECT_TRUE(view->Animating);
    EXPECT_TRUE(view->OnFar[M::Wolf]);
    run(1);
    EXPECT_FALSE(view->Animating);
    EXPECT_EQ(view->tcSprite->x(), 521);
    drag(kCarrierFar, kCabbageFar);
    EXPECT_FALSE(view->OnTransporter[M::Cabbage]);
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("Solved"), SaveValue("No"));
    drag(kCarrierFar, kWolfFar);
    EXPECT_EQ(view->formSprite[M::Wolf]->alpha(), 1) << "the wolf keeps the cabbage company";
    EXPECT_FALSE(view->Animating);
    tap(kNucleus);
    run(1);
    EXPECT_EQ(view->tcSprite->x(), 135);
    drag(kCarrierNear, kCarrierNear);
    EXPECT_TRUE(view->OnTransporter[M::Goat]);
    tap(kNucleus);
    run(1);
    drag(kCarrierFar, kGoatFar);
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("Solved"), SaveValue("Almost"));
    EXPECT_EQ(view->top_button_mc->alpha(), 1);
    EXPECT_TRUE(view->top_button_mc->isPlaying());
    EXPECT_EQ(sayAt(kSymbol.x, kSymbol.y),
              "The symbol is now flashing... I think it means it's trying to process something.");
    EXPECT_TRUE(recordIs(room::GreenHouseMicroscope, R"({"Solved": "Almost", "ToggleState": true,
        "wolfOnClose": false, "wolfOnTransporter": false, "wolfOnFar": true,
        "goatOnClose": false, "goatOnTransporter": false, "goatOnFar": true,
        "cabbageOnClose": false, "cabbageOnTransporter": false, "cabbageOnFar": true})"));

    // With the syringe on the stand: the symbol solves it, and the view goes back 2 s later.
    setRecord(room::GreenHouseTable, R"({"Syringe": "Attached"})");
    reenter();
    view = at<M>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->formSprite[M::Goat]->x(), 710);
    EXPECT_EQ(view->top_button_mc->alpha(), 1);
    hideLine(); // the read-out lies over the top of the view
    tap(kSymbol);
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(view->Animating);
    run(1.9);
    EXPECT_FALSE(view->isLeaving());
    run(0.2);
    EXPECT_TRUE(view->isLeaving());
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouseTable);

    // Wolf and goat alone across: the wolf glides onto the goat, both break up; the cabbage's cap
    // does nothing without the blue tube.
    setRecord(room::GreenHouseMicroscope, "{}");
    setRecord(room::GreenHouseTable, R"({"RedTube": "Attached"})");
    enter(room::GreenHouseMicroscope);
    arrive();
    view = at<M>();
    ASSERT_NE(view, nullptr);
    hideLine();
    tap(kCapCabbage);
    EXPECT_FALSE(view->present(M::Cabbage));
    tap(kCapWolf);
    tap(kCapGoat);
    drag(kWolfNear, kCarrierNear);
    drag(kGoatNear, kCarrierNear);
    tap(kNucleus);
    run(1);
    drag(kCarrierFar, kGoatFar);
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("Solved"), SaveValue("No"));
    drag(kCarrierFar, kWolfFar);
    EXPECT_TRUE(view->Animating);
    EXPECT_FALSE(view->present(M::Wolf));
    EXPECT_FALSE(view->present(M::Goat));
    run(4.3);
    EXPECT_TRUE(view->Animating);
    run(0.3);
    EXPECT_FALSE(view->Animating);
    EXPECT_EQ(view->formSprite[M::Wolf]->alpha(), 0);
    EXPECT_EQ(view->formSprite[M::Goat]->alpha(), 0);
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("Solved"), SaveValue("No"));
    EXPECT_EQ(record(room::GreenHouseMicroscope).get("wolfOnFar"), SaveValue(false));
}

// What the crossing's screens say, state by state: the view's rules say which forms are lost and
// that the syringe must be on the table's stand; the stand says it is empty and that the syringe goes
// there, until the syringe covers it; all three across without it, the blinking symbol says it waits
// for the syringe; solved, the three forms are framed (over them, under the nucleus), and only then.
TEST_F(GreenHouseRig, TheCrossingSaysWhatIsLostAndWhereTheSyringeGoes) {
    using M = GreenHouseMicroscope;
    using vantrel::testing::standInWords;
    const std::string rules = standInWords("greenHouseMicroscope_bg", "greenHouseMicroscope_bg");
    for (const char* rule : {"a form alone breaks up;", "the goat with the wolf or the cabbage: both break up;",
                             "the wolf with the cabbage: safe.", "with the syringe on the table's stand, solve it."})
        EXPECT_NE(rules.find(rule), std::string::npos) << rules;
    for (const char* frame : {"upload_button_00", "upload_button_01"})
        EXPECT_EQ(standInWords("GreenHouseMicroscope_Sprite_01", frame), "symbol waiting for the syringe on the table's stand");

    const Rectangle stand = vantrel::testing::standInArea("greenHouseTable_bg", "greenHouseTable_bg",
                                                          "tilted platform (syringe stand), empty: the syringe goes here");
    const struct TableRow {
        const char* name;
        const char* record;
        bool syringe;
    } tables[] = {{"no syringe", R"({"BlueTube": "Attached"})", false},
                  {"the syringe on the stand", R"({"BlueTube": "Attached", "Syringe": "Attached"})", true}};
    resumeIn(room::GreenHouseTable);
    eachRow(tables, [&](const TableRow& row) {
        SCOPED_TRACE(row.name);
        setRecord(room::GreenHouseTable, row.record);
        reenter();
        GreenHouseTable* table = at<GreenHouseTable>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->syringe->alpha(), row.syringe ? 1 : 0);
        if (row.syringe) {
            EXPECT_TRUE(vantrel::testing::drawnOnStage(*table->syringe).containsRect(stand)) << "the empty stand is hidden";
        }
    });

    setRecord(room::GreenHouseTable, R"({"Slide": "Attached"})");
    setRecord(room::GreenHouseMicroscope, R"({"ToggleState": true, "wolfOnFar": true, "goatOnFar": true,
        "cabbageOnFar": true, "Solved": "Almost"})");
    enter(room::GreenHouseMicroscope);
    arrive();
    M* view = at<M>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->top_button_mc->alpha(), 1) << "the symbol waits for the syringe";
    EXPECT_EQ(view->solvedFrame, nullptr);

    setRecord(room::GreenHouseTable, R"({"Slide": "Attached", "Syringe": "Attached"})");
    reenter();
    view = at<M>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->solvedFrame, nullptr) << "not solved yet";
    hideLine();
    tap(kSymbol);
    ASSERT_EQ(record(room::GreenHouseMicroscope).get("Solved"), SaveValue("Yes"));
    ASSERT_NE(view->solvedFrame, nullptr);
    EXPECT_EQ(view->solvedFrame->parent(), view);
    EXPECT_GT(view->getChildIndex(view->solvedFrame.get()), view->getChildIndex(view->formSprite[M::Wolf].get()));
    EXPECT_LT(view->getChildIndex(view->solvedFrame.get()), view->getChildIndex(view->nucelus.get()));
    const Rectangle framed = view->solvedFrame->getBounds(nullptr);
    for (M::Form form : {M::Wolf, M::Goat, M::Cabbage}) {
        const DisplayObject& sprite = *view->formSprite[form];
        EXPECT_TRUE(framed.containsRect(Rectangle(sprite.x() - 30, sprite.y() - 30, 60, 60))) << "form " << form;
    }
}

namespace {

// A point inside each spore's place, spores 0 to 9.
constexpr Point kSpore[] = {{200, 80},  {400, 70},  {600, 95},  {105, 230}, {285, 240},
                            {480, 230}, {660, 270}, {190, 400}, {380, 395}, {560, 400}};
constexpr std::string_view kCycle[] = {"black", "blue", "magenta", "red", "yellow", "cyan", "green", "white"};

int cycleIndex(std::string_view colour) {
    for (int i = 0; i < 8; ++i)
        if (kCycle[i] == colour) return i;
    return -1;
}

} // namespace

// The spores: before the injection the growth answers with its lines (the coffee pot with its own,
// the counter left alone); the full syringe on any spore injects it (9 s, no touch taken; the spores
// open in their order); then each touch steps a spore's colour and saves it, and the row of the
// answers header solves it: 37 touches from the first colours, white at 1.5 s, the greenhouse at
// 3 s. A stored colour outside the cycle gives the spore its first colour.
TEST_F(GreenHouseRig, TheFullSyringeWakesTheSporesAndTheirColoursSolveThem) {
    carry({Item::SyringeFull, Item::CoffeePotFull});
    resumeIn(room::GreenHouseSpore, R"({"GreenHouseSpore": {"pos_03_color": "purple"}})");
    GreenHouseSpore* spores = at<GreenHouseSpore>();
    ASSERT_NE(spores, nullptr);
    EXPECT_EQ(spores->colour[3], "white");
    EXPECT_TRUE(shows(*spores->pos[3], "pos_03_white"));
    EXPECT_EQ(spores->pos[5]->alpha(), 0);
    EXPECT_EQ(sayAt(kSpore[5].x, kSpore[5].y), "A bizarre organic growth have covered the door.");
    EXPECT_TRUE(sfxPlaying("SlimeMove"));
    arm(Item::CoffeePotFull);
    EXPECT_EQ(sayAt(kSpore[0].x, kSpore[0].y), "I don't think bio-chemical waste will improve this situation...");
    disarm();
    EXPECT_EQ(sayAt(kSpore[9].x, kSpore[9].y), "Under a soft outter layer, the appears to have a rigid stucture.");

    arm(Item::SyringeFull);
    ASSERT_NE(buildNow(room::GreenHouseSpore), nullptr);
    spores = at<GreenHouseSpore>();
    tapNow(kSpore[5].x, kSpore[5].y);
    EXPECT_TRUE(spores->Animating);
    EXPECT_EQ(record(room::GreenHouseSpore).get("Syringe"), SaveValue("Attached"));
    EXPECT_EQ(inventory().item(Item::SyringeFull), nullptr);
    EXPECT_EQ(spores->syringe_sprite->alpha(), 1);
    runTo(5.1);
    EXPECT_EQ(spores->pos[5]->alpha(), 1);
    EXPECT_EQ(spores->pos[4]->alpha(), 0);
    runTo(7.1);
    for (const auto& spore : spores->pos) EXPECT_EQ(spore->alpha(), 1);
    runTo(8.95);
    EXPECT_TRUE(spores->Animating);
    runTo(9.1);
    EXPECT_FALSE(spores->Animating);

    int touches = 0;
    for (int spore = 0; spore < GreenHouseSpore::SPORES; ++spore) {
        const int from = cycleIndex(spores->colour[size_t(spore)]);
        const int to = cycleIndex(answers::SporeColours[size_t(spore)]);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        for (int step = 0; step < (to - from + 8) % 8; ++step) {
            ASSERT_FALSE(spores->Animating);
            tap(kSpore[spore]);
            ++touches;
        }
        EXPECT_EQ(spores->colour[size_t(spore)], answers::SporeColours[size_t(spore)]) << spore;
        if (to != from) {
            EXPECT_EQ(record(room::GreenHouseSpore).get("pos_0" + std::to_string(spore) + "_color"),
                      SaveValue(std::string(answers::SporeColours[size_t(spore)])))
                << spore;
        }
    }
    EXPECT_EQ(touches, 37);
    EXPECT_EQ(record(room::GreenHouseSpore).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(spores->Animating);
    run(1.4);
    EXPECT_TRUE(shows(*spores->pos[0], "pos_00_red"));
    run(0.2);
    EXPECT_TRUE(shows(*spores->pos[0], "pos_00_white"));
    EXPECT_FALSE(spores->isLeaving());
    run(1.5);
    EXPECT_TRUE(spores->isLeaving());
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouse);

    // A later visit shows the solution's colours; eight touches on one spore solve it again.
    enter(room::GreenHouseSpore);
    arrive();
    spores = at<GreenHouseSpore>();
    EXPECT_TRUE(shows(*spores->pos[0], "pos_00_red")) << "the solution's colours, not white";
    for (int step = 0; step < 8; ++step) tap(kSpore[7]);
    EXPECT_TRUE(spores->Animating);
}

// The lower greenhouse: the bulb opens (the orb rises 2 s after the clip, then floats) and gives
// the green pearl, and closes again once it is taken; the shelf's doors let the book and the vial be
// taken, the stone is taken, and the empty jar is filled in its slot. The room draws all of it.
TEST_F(GreenHouseRig, TheLowerGreenHouseGivesThePearlTheShelfItemsAndWater) {
    carry({Item::Jar, Item::Metal});
    resumeIn(room::GreenHouseDeep);
    GreenHouseDeep* deep = at<GreenHouseDeep>();
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(record(room::GreenHouseDeep).get("FirstTime"), SaveValue("Yes"));
    EXPECT_EQ(deep->bulb_closed->alpha(), 1);
    EXPECT_EQ(deep->bulb_open->alpha(), 0);
    EXPECT_EQ(deep->shelf_right_on->alpha(), 1);
    EXPECT_EQ(sayAt(225, 410), "Several bulbs grow on the floor...");
    EXPECT_EQ(sayAt(330, 150), "The vines are like a web of tenticles...");
    EXPECT_EQ(sayAt(350, 450), "A enourmous root.");
    EXPECT_EQ(deep->RONum, 2);

    tap(560, 220);
    arrive();
    auto* bulb = at<GreenHouseDeepBulb>();
    ASSERT_NE(bulb, nullptr);
    ASSERT_NE(builtRoom(room::GreenHouseDeepBulb), nullptr);
    tapNow(400, 300);
    EXPECT_EQ(record(room::GreenHouseDeepBulb).get("BulbState"), SaveValue("Open"));
    EXPECT_TRUE(bulb->Animating);
    runTo(2.9);
    EXPECT_TRUE(bulb->Animating);
    runTo(3.2);
    EXPECT_FALSE(bulb->Animating);
    EXPECT_EQ(bulb->orb->alpha(), 1);
    EXPECT_GE(bulb->orb->y(), 113);
    EXPECT_LE(bulb->orb->y(), 123);
    tap(420, 330); // the bulb beside the orb: it stays open
    EXPECT_EQ(record(room::GreenHouseDeepBulb).get("BulbState"), SaveValue("Open"));
    tap(370, 195);
    EXPECT_NE(inventory().item(Item::PearlGreen), nullptr);
    EXPECT_EQ(record(room::GreenHouseDeepBulb).get("Pearl"), SaveValue("PickedUp"));
    EXPECT_EQ(bulb->orb->alpha(), 0);
    putAway();
    tap(400, 300);
    EXPECT_EQ(record(room::GreenHouseDeepBulb).get("BulbState"), SaveValue("Closed"));
    run(1.1);
    EXPECT_FALSE(bulb->Animating);
    tap(400, 300);
    EXPECT_EQ(record(room::GreenHouseDeepBulb).get("BulbState"), SaveValue("Open"));
    run(1.1);
    EXPECT_FALSE(bulb->Animating) << "no orb the second time";
    tap(kBack);
    arrive();
    deep = at<GreenHouseDeep>();
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->bulb_open->alpha(), 1);
    EXPECT_EQ(deep->bulb_orb->alpha(), 0);

    tap(100, 200);
    arrive();
    auto* shelf = at<GreenHouseDeepShelf>();
    ASSERT_NE(shelf, nullptr);
    tap(430, 60);
    EXPECT_EQ(record(room::GreenHouseDeepShelf).get("Right"), SaveValue("Open"));
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(inventory().item(Item::BookVarnoth), nullptr);
    tap(430, 60);
    EXPECT_NE(inventory().item(Item::BookVarnoth), nullptr);
    putAway();
    tap(650, 270);
    EXPECT_EQ(record(room::GreenHouseDeepShelf).get("Fridge"), SaveValue("Open"));
    tap(650, 270);
    EXPECT_NE(inventory().item(Item::BottleC), nullptr);
    putAway();
    EXPECT_EQ(sayAt(650, 270), "The small cooler is empty.");
    tap(420, 300);
    EXPECT_NE(inventory().item(Item::StoneThree), nullptr);
    putAway();
    arm(Item::Jar);
    tap(200, 340);
    EXPECT_EQ(carriedSlot("item_JarFull"), 0);
    EXPECT_EQ(inventory().item(Item::Jar), nullptr);
    EXPECT_TRUE(shelf->Animating);
    EXPECT_TRUE(recordIs(room::GreenHouseDeepShelf, R"({"Right": "Open", "Book": "PickedUp", "Fridge": "Open",
        "Vial": "PickedUp", "Stone": "PickedUp", "Water": "PickedUp"})"));
    run(3.1);
    EXPECT_FALSE(shelf->Animating);
    putAway();
    tap(540, 60); // the right door's open outline
    EXPECT_EQ(record(room::GreenHouseDeepShelf).get("Right"), SaveValue("Closed"));
    EXPECT_TRUE(sfxPlaying("ThumpTwo"));

    tap(kBack);
    arrive();
    deep = at<GreenHouseDeep>();
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->shelf_book->alpha(), 0);
    EXPECT_EQ(deep->shelf_vial->alpha(), 0);
    EXPECT_EQ(deep->shelf_stone->alpha(), 0);
    EXPECT_EQ(deep->shelf_fridge_off->alpha(), 1);
    EXPECT_EQ(deep->shelf_right_on->alpha(), 1);
    tap(kBack);
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::GreenHouse);
}
