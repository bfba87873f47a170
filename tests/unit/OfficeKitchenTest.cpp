#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kitchenbath/OfficeKitchen.h"
#include "rooms/kitchenbath/OfficeKitchenSink.h"
#include "KitchenBathRig.h"

using namespace vantrel;

namespace {

using Rig = vantrel::testing::KitchenBathRig;
constexpr Point kBack = Rig::kBack;
// The kitchen.
constexpr Point kFridge = {610, 350}, kFridgeDoorOpen = {690, 350}, kEggplant = {595, 370}, kMicrowave = {620, 100}, kDoor = {250, 200};
constexpr Point kLowerLeftClosed = {380, 330}, kLowerLeftOpen = {300, 400}, kBook = {130, 320}, kPage = {400, 250};
constexpr Point kSink = {450, 200}, kBoard = {80, 70};
// The sink close-up.
constexpr Point kTube = {150, 300}, kTap = {300, 230}, kLid = {560, 100}, kLifted = {630, 40}, kMaker = {580, 158};
constexpr Point kToaster = {720, 330}, kPot = {530, 280}, kCard = {490, 430}, kCardPage = {380, 250};

struct KitchenRig : Rig {
    OfficeKitchen& kitchen() const { return *current<OfficeKitchen>(); }
    OfficeKitchenSink& sink() const { return *current<OfficeKitchenSink>(); }
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
};

} // namespace

// The kitchen as its record (and the sink's lid) left it; only the exact values count. The first
// arrival in silence writes "FirstTime" and starts the music 0.5 s later; with a song on, nothing.
TEST_F(KitchenRig, TheKitchenIsBuiltFromItsRecords) {
    openIn(room::OfficeKitchen);
    ASSERT_NE(current<OfficeKitchen>(), nullptr);
    EXPECT_TRUE(recordIs(room::OfficeKitchen, R"({"FirstTime": "Yes"})"));
    run(0.4);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    run(0.2);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("RansomRetreat"));
    EXPECT_TRUE(loopPlaying("Dread"));

    struct Look {
        const char* kitchen;
        const char* sink;
        bool fridgeOpen, eggplant, door, slime;
        const char* slimeTexture;
        bool lidOff;
    };
    const Look looks[] = {
        {"null", "null", false, false, true, true, "slime", false},
        {R"({"FridgeOpen": "Open", "Eggplant": "PickedUp"})", "null", true, false, true, true, "slime", false},
        {R"({"FridgeOpen": "Open"})", "null", true, true, true, true, "slime", false},
        {R"({"SlimeSoaped": "Yes"})", "null", false, false, true, true, "slime_soap", false},
        {R"({"SlimeSoaped": "Yes", "SlimeCleaned": "Yes", "Door": "Open"})", "null", false, false, false, false, nullptr,
         false},
        {R"({"Door": "open", "FridgeOpen": "open"})", "null", false, false, true, true, "slime", false},
        {R"({"FirstTime": "Yes"})", R"({"Lid": "Open"})", false, false, true, true, "slime", true},
        {R"({"FirstTime": "Yes"})", R"({"Lid": "open"})", false, false, true, true, "slime", false},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(std::string(look.kitchen) + " " + look.sink);
        setRecord(room::OfficeKitchen, look.kitchen);
        setRecord(room::OfficeKitchenSink, look.sink);
        reenter();
        const OfficeKitchen& room = kitchen();
        EXPECT_EQ(room.open[OfficeKitchen::Fridge]->alpha(), look.fridgeOpen ? 1 : 0);
        EXPECT_EQ(room.closed[OfficeKitchen::Fridge]->alpha(), look.fridgeOpen ? 0 : 1);
        EXPECT_EQ(room.eggplant->alpha(), look.eggplant ? 1 : 0);
        EXPECT_EQ(room.door->alpha(), look.door ? 1 : 0);
        EXPECT_EQ(room.DoorOpen, !look.door);
        EXPECT_EQ(room.slime->alpha(), look.slime ? 1 : 0);
        if (look.slimeTexture) {
            EXPECT_TRUE(shows(*room.slime, look.slimeTexture));
        }
        EXPECT_EQ(room.sink_lid_off->alpha(), look.lidOff ? 1 : 0);
        EXPECT_EQ(room.sink_lid_on->alpha(), look.lidOff ? 0 : 1);
        for (int c = OfficeKitchen::Microwave; c < OfficeKitchen::CONTAINERS; ++c)
            EXPECT_EQ(room.closed[size_t(c)]->alpha(), 1) << c;
    }

    // A stored record without "FirstTime", in silence: the key joins the others; with a song on the
    // first arrival writes nothing.
    silence();
    setRecord(room::OfficeKitchen, R"({"MicrowaveOpen": "Open"})");
    reenter();
    EXPECT_TRUE(recordIs(room::OfficeKitchen, R"({"MicrowaveOpen": "Open", "FirstTime": "Yes"})"));
    store().remove(std::string(room::OfficeKitchen));
    game->MusicObj->currentSong = "MainTheme";
    reenter();
    EXPECT_TRUE(record(room::OfficeKitchen).isNull());

    // A cabinet left open: its door's polygon is the open one, and the interior answers where the
    // closed door was; closing saves "Closed".
    setRecord(room::OfficeKitchen, R"({"FirstTime": "Yes", "LowerCabLeftOpen": "Open"})");
    reenter();
    EXPECT_EQ(sayAt(kLowerLeftClosed), "The cabinet under the sink is empty except for the pipes.");
    hideLine();
    tap(kLowerLeftOpen);
    EXPECT_TRUE(sfxPlaying("BoxClose"));
    EXPECT_EQ(record(room::OfficeKitchen).get("LowerCabLeftOpen"), SaveValue("Closed"));
    EXPECT_EQ(kitchen().closed[OfficeKitchen::LowerLeft]->alpha(), 1);
    EXPECT_EQ(sayAt(kLowerLeftOpen), "The carpet around the kitchen is well besmirched.");
    EXPECT_EQ(sayAt(kBoard), "A push-board with notes and reminders pinned to it.");
}

// The fridge gives the eggplant only while it is open, once; the microwave uses the fridge's sounds.
TEST_F(KitchenRig, TheOpenFridgeGivesTheEggplantOnce) {
    resumeIn(room::OfficeKitchen, R"({"OfficeKitchen": {"FirstTime": "Yes"}})");
    tap(kEggplant); // the closed door lies in front of it: the fridge opens
    EXPECT_FALSE(carries(Item::Eggplant));
    EXPECT_TRUE(sfxPlaying("FridgeOpen"));
    EXPECT_EQ(kitchen().eggplant->alpha(), 1);
    tap(kEggplant);
    EXPECT_TRUE(carries(Item::Eggplant));
    EXPECT_EQ(kitchen().eggplant->alpha(), 0);
    putAway();
    EXPECT_TRUE(recordIs(room::OfficeKitchen, R"({"FirstTime": "Yes", "FridgeOpen": "Open", "Eggplant": "PickedUp"})"));
    hideLine();
    tap(kMicrowave);
    EXPECT_TRUE(sfxPlaying("FridgeOpen"));
    EXPECT_EQ(record(room::OfficeKitchen).get("MicrowaveOpen"), SaveValue("Open"));
    reenter();
    EXPECT_EQ(kitchen().eggplant->alpha(), 0);
    EXPECT_EQ(kitchen().open[OfficeKitchen::Microwave]->alpha(), 1);
    tap(kFridgeDoorOpen);
    EXPECT_EQ(record(room::OfficeKitchen).get("FridgeOpen"), SaveValue("Closed"));
}

// The slimed door: nothing armed gives the locked sound and the three lines in turn; the towels
// before the spray only a line; the spray can, then the towels (both used up); then the door opens
// without a walk, and the next touch walks into the bathroom behind the black.
TEST_F(KitchenRig, TheSlimedDoorIsSprayedWipedOpenedAndWalkedThrough) {
    carry({Item::SprayCan, Item::PaperTowels});
    resumeIn(room::OfficeKitchen, R"({"OfficeKitchen": {"FirstTime": "Yes"}})");
    const char* lines[] = {
        "The door handle is covered in the sticky green slime.",
        "I must remove the green slime before turning the handle. I don't want to touch it directly...",
        "The green slime on the handle is preventing me from opening the door...",
        "The door handle is covered in the sticky green slime.",
    };
    for (const char* expected : lines) {
        game->SoundFXObj->soundManager->stopAllSounds();
        EXPECT_EQ(sayAt(kDoor), expected);
        EXPECT_TRUE(sfxPlaying("LockedTwo"));
    }
    arm(Item::PaperTowels);
    EXPECT_EQ(sayAt(kDoor), "The slime is too sticky for the paper towels alone. I need to apply some sort of cleaner first");
    EXPECT_TRUE(carries(Item::PaperTowels));
    EXPECT_FALSE(record(room::OfficeKitchen).has("SlimeSoaped"));

    arm(Item::SprayCan);
    EXPECT_EQ(sayAt(kDoor), "I've sprayed the liquid cleaning solution on to the slime.");
    EXPECT_TRUE(sfxPlaying("Spray"));
    EXPECT_FALSE(carries(Item::SprayCan));
    EXPECT_TRUE(shows(*kitchen().slime, "slime_soap"));
    EXPECT_EQ(record(room::OfficeKitchen).get("SlimeSoaped"), SaveValue("Yes"));
    EXPECT_EQ(sayAt(kDoor), "I need something to wipe away the slime...");

    arm(Item::PaperTowels);
    EXPECT_EQ(sayAt(kDoor), "I've cleaned the green slime off the door handle.");
    EXPECT_FALSE(carries(Item::PaperTowels));
    EXPECT_EQ(kitchen().slime->alpha(), 0);
    EXPECT_EQ(record(room::OfficeKitchen).get("SlimeCleaned"), SaveValue("Yes"));

    hideLine();
    tap(kDoor);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("CreakyDoorTwo"));
    EXPECT_EQ(kitchen().door->alpha(), 0);
    EXPECT_EQ(record(room::OfficeKitchen).get("Door"), SaveValue("Open"));
    EXPECT_FALSE(kitchen().isLeaving()) << "no walk yet";
    EXPECT_FALSE(readOut().Toggle);

    tap(kDoor);
    run(0.3);
    EXPECT_TRUE(blackedOut());
    arrive();
    EXPECT_EQ(currentName(), room::Bathroom);
    run(0.6); // the black lifts

    // The sink close-up and back, and the back button to the office, by cross-fades.
    enter(room::OfficeKitchen);
    untilBuilt();
    tap(kSink);
    arrive();
    EXPECT_EQ(currentName(), room::OfficeKitchenSink);
    tap(kBack);
    arrive();
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    EXPECT_EQ(currentName(), room::Office);
}

// The factor chart: the spread once, kept open, pages 0 -> 1 -> 2 -> 0 saved as ints; while it is
// open the room is deaf and the back button closes it without leaving; the close stops only the
// chart's own fade (the read-out's slide goes on). Kept open, it comes back at once on its page.
TEST_F(KitchenRig, TheFactorChartIsReadInPlace) {
    resumeIn(room::OfficeKitchen, R"({"OfficeKitchen": {"FirstTime": "Yes"}})");
    tap(kBook);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(record(room::OfficeKitchen).get("Book"), SaveValue("open"));
    EXPECT_EQ(notebookHolds("numbers_page_00"), 1);
    EXPECT_EQ(notebookHolds("numbers_page_01"), 1);
    run(0.6);
    for (int page : {1, 2, 0}) {
        tap(kPage);
        EXPECT_EQ(record(room::OfficeKitchen).get("BookCurrentPage"), SaveValue(page));
        EXPECT_TRUE(shows(*kitchen().book.pagePicture(), "FactorChart_page_" + std::to_string(page)));
    }
    tap(kDoor);
    EXPECT_FALSE(readOut().Toggle) << "the door waits while the chart is open";
    readOut().ToggleReadOut("A line arriving");
    tap(kBack);
    EXPECT_EQ(record(room::OfficeKitchen).get("Book"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(kitchen().book.isOpen());
    EXPECT_FALSE(kitchen().isLeaving());
    EXPECT_EQ(readOut().containerSprite->y(), ReadOut::SHOWN_Y) << "the read-out's slide finished";
    tap(kBook);
    run(0.6);
    EXPECT_EQ(notebookHolds("numbers_page_00"), 1) << "the spread once";

    setRecord(room::OfficeKitchen, R"({"FirstTime": "Yes", "Book": "open", "BookCurrentPage": 2})");
    game->SoundFXObj->soundManager->stopAllSounds();
    reenter();
    ASSERT_TRUE(kitchen().book.isOpen());
    EXPECT_EQ(kitchen().book.layer()->alpha(), 1);
    EXPECT_TRUE(shows(*kitchen().book.pagePicture(), "FactorChart_page_2"));
    EXPECT_FALSE(sfxPlaying("PageTurn"));
    EXPECT_EQ(kitchen().goback->parent(), kitchen().book.layer()->parent());
    EXPECT_GT(kitchen().getChildIndex(kitchen().goback), kitchen().getChildIndex(kitchen().book.layer()));
    setRecord(room::OfficeKitchen, R"({"FirstTime": "Yes", "Book": "open", "BookCurrentPage": 7})");
    reenter();
    EXPECT_TRUE(shows(*kitchen().book.pagePicture(), "FactorChart_page_0"));
}

// The sink: the tap fills an armed empty jar in its slot (armed, "Water" saved) and runs 3 s with the
// room deaf; the coffee pot keeps it shut. The tube is taken once; the lid lifts and goes back; the
// toaster and the coffee maker share one counter; the card is read in place; the drawers follow the
// kitchen's lower cabinets.
TEST_F(KitchenRig, TheSinkFillsJarsAndGivesTheTube) {
    carry({Item::Stick, Item::JarRockIodine, Item::CoffeePot, Item::JarFull});
    resumeIn(room::OfficeKitchenSink,
             R"({"OfficeKitchen": {"LowerCabLeftOpen": "Open", "LowerCabRightOpen": "Closed"}})");
    EXPECT_EQ(sink().drawer_left->alpha(), 0);
    EXPECT_EQ(sink().drawer_right->alpha(), 1);
    EXPECT_EQ(sink().tongs->alpha(), 1);

    arm(Item::CoffeePot);
    tap(kTap);
    EXPECT_FALSE(sfxPlaying("WaterFlow"));
    EXPECT_FALSE(sink().Animating);

    arm(Item::JarRockIodine);
    const double slot = carriedSlot("item_JarRockIodine");
    tap(kTap);
    EXPECT_TRUE(sfxPlaying("WaterFlow"));
    EXPECT_TRUE(inventory().isArmed(Item::JarFullRockIodine));
    EXPECT_EQ(carriedSlot("item_JarFullRockIodine"), slot);
    EXPECT_FALSE(carries(Item::JarRockIodine));
    EXPECT_TRUE(recordIs(room::OfficeKitchenSink, R"({"Water": "PickedUp"})"));
    putAway();
    run(1.65);
    tap(kBack);
    EXPECT_FALSE(sink().isLeaving()) << "the water still runs";
    run(0.2);
    EXPECT_FALSE(sink().Animating);
    EXPECT_EQ(sink().water_flow->alpha(), 0);

    arm(Item::JarFull);
    tap(kTap);
    EXPECT_TRUE(inventory().isArmed(Item::JarFull)) << "a full jar stays as it is";
    EXPECT_EQ(carriedSlot("item_JarFull"), 3);
    run(3.1);

    tap(kTube);
    EXPECT_TRUE(carries(Item::TubeEmpty));
    EXPECT_EQ(sink().tongs->alpha(), 0);
    putAway();
    const size_t carried = store().get("Inventory").size();
    tap(kTube);
    EXPECT_EQ(store().get("Inventory").size(), carried);
    EXPECT_FALSE(readOut().Toggle) << "the tube's place stays quiet";

    tap(kPot);
    EXPECT_FALSE(readOut().Toggle);
    EXPECT_EQ(sayAt(kMaker), "") << "the maker is quiet with its lid on";
    tap(kLid);
    EXPECT_TRUE(sfxPlaying("BoxOpen"));
    EXPECT_EQ(record(room::OfficeKitchenSink).get("Lid"), SaveValue("Open"));
    EXPECT_EQ(sink().lid_off->alpha(), 1);
    EXPECT_EQ(sayAt(kToaster), "A toaster.");
    EXPECT_EQ(sayAt(kMaker), "The drip coffee maker appears to be produced by a company called \"Hallendry's\"");
    hideLine();
    tap(kLifted);
    EXPECT_EQ(record(room::OfficeKitchenSink).get("Lid"), SaveValue("Closed"));
    EXPECT_EQ(sink().lid_on->alpha(), 1);

    tap(kCard);
    EXPECT_EQ(notebookHolds("brevik"), 1);
    run(0.6);
    tap(kCardPage);
    EXPECT_EQ(record(room::OfficeKitchenSink).get("BookCurrentPage"), SaveValue(1));
    reenter();
    EXPECT_TRUE(sink().book.isOpen());
    EXPECT_TRUE(shows(*sink().book.pagePicture(), "BizCard_page_01"));
    EXPECT_EQ(sink().tongs->alpha(), 0);
}
