#include <gtest/gtest.h>

#include <string>

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "rooms/kitchenbath/Bathroom.h"
#include "rooms/kitchenbath/BathroomCabinet.h"
#include "KitchenBathRig.h"

using namespace vantrel;

namespace {

using Rig = vantrel::testing::KitchenBathRig;
constexpr Point kBack = Rig::kBack;
// The bathroom.
constexpr Point kVent = {600, 80}, kVentOff = {540, 420}, kMirror = {280, 100}, kMirrorOff = {285, 400};
constexpr Point kCabinet = {445, 100}, kSink = {300, 230}, kMagazine = {680, 310}, kFan = {70, 130};
constexpr Point kTrash = {130, 380}, kFlower = {445, 200}, kNextPage = {550, 250}, kPreviousPage = {220, 250};
// The cabinet close-up.
constexpr Point kDoorClosed = {400, 250}, kDoorOpen = {90, 250}, kIodine = {240, 150}, kSample = {415, 400};
constexpr Point kUpperShelf = {420, 200}, kBoxes = {290, 420}, kNowhere = {700, 300};

struct BathroomRig : Rig {
    Bathroom& bathroom() const { return *current<Bathroom>(); }
    BathroomCabinet& cabinet() const { return *current<BathroomCabinet>(); }
};

} // namespace

// The covers: locked, the drill and bare hands are refused with their lines (the vent's and the
// mirror's own); the screwdriver takes one off in one touch (both keys saved), after which touches
// swing it back and off, whatever is armed. The open duct and the bare wall lead on; the screwdriver
// goes at its third cover only.
TEST_F(BathroomRig, TheScrewdriverTakesTheCoversOffAndGoesAtTheThird) {
    carry({Item::Screwdriver, Item::Drill});
    resumeIn(room::Bathroom);
    EXPECT_EQ(bathroom().vent_on->alpha(), 1);
    EXPECT_EQ(sayAt(kVent), "The vent cover is screwed into place.");
    EXPECT_TRUE(sfxPlaying("LockedDoorTwo"));
    EXPECT_EQ(sayAt(kMirror), "I can't pull the mirror off the wall with my hands... I'll need to remove the screws.");
    EXPECT_TRUE(sfxPlaying("ThakThree"));
    arm(Item::Drill);
    EXPECT_EQ(sayAt(kVent), "The drill barely makes a dent in the hard steel of vent.");
    EXPECT_TRUE(sfxPlaying("DrillSlow"));
    EXPECT_EQ(bathroom().RONum, 2) << "the drill leaves the counter";
    EXPECT_TRUE(record(room::Bathroom).isNull());

    arm(Item::Screwdriver);
    hideLine();
    tap(kVent);
    EXPECT_TRUE(recordIs(room::Bathroom, R"({"VentUnlocked": "Yes", "Vent": "Open"})"));
    EXPECT_TRUE(sfxPlaying("MetalBoxOpen"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_EQ(bathroom().vent_off->alpha(), 1);
    EXPECT_EQ(bathroom().vent_on->alpha(), 0);
    EXPECT_TRUE(carries(Item::Screwdriver)) << "no satellite record";
    // The taken-off cover goes back (nothing armed needed) and comes off again; the duct is live only
    // while it is off.
    disarm();
    tap(kVentOff);
    EXPECT_EQ(record(room::Bathroom).get("Vent"), SaveValue("Closed"));
    EXPECT_TRUE(sfxPlaying("MetalBoxClose"));
    tap(kVent);
    EXPECT_EQ(record(room::Bathroom).get("Vent"), SaveValue("Open"));
    EXPECT_FALSE(bathroom().isLeaving());

    // The mirror with the satellite's housing off: the third cover takes the screwdriver.
    setRecord(room::RocketRoomSat, R"({"CoverRemoved": "Yes"})");
    arm(Item::Screwdriver);
    tap(kMirror);
    EXPECT_EQ(record(room::Bathroom).get("MirrorUnlocked"), SaveValue("Yes"));
    EXPECT_EQ(record(room::Bathroom).get("Mirror"), SaveValue("Open"));
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Open"));
    EXPECT_FALSE(carries(Item::Screwdriver));
    EXPECT_EQ(bathroom().mirror_off->alpha(), 1);

    // The mirror put back hides the wall; taken off again, the wall leads to its close-up.
    tap(kMirrorOff);
    EXPECT_EQ(record(room::Bathroom).get("Mirror"), SaveValue("Closed"));
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Bunk"));
    tap(kMirror);
    EXPECT_FALSE(bathroom().isLeaving());
    EXPECT_EQ(bathroom().mirror_on->alpha(), 0);
    tap(kMirror);
    arrive();
    EXPECT_EQ(currentName(), room::BathroomWall);
    EXPECT_EQ(notebookHolds("astry"), 1);
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::Bathroom);
    EXPECT_EQ(bathroom().mirror_off->alpha(), 1);

    // The open duct, before the back button and the covers.
    tap(kVent);
    EXPECT_TRUE(sfxPlaying("DuctBangOne"));
    run(0.3);
    EXPECT_TRUE(blackedOut());
    arrive();
    EXPECT_EQ(currentName(), room::BathroomDuct);
}

// The unlocks in the other order: the screwdriver stays until the satellite's record says its housing
// is off too.
TEST_F(BathroomRig, TheScrewdriverStaysWithoutTheSatellite) {
    carry({Item::Screwdriver});
    resumeIn(room::Bathroom, R"({"RocketRoomSat": {"CoverRemoved": "yes"}})");
    arm(Item::Screwdriver);
    tap(kMirror);
    arm(Item::Screwdriver);
    tap(kVent);
    EXPECT_TRUE(recordIs(room::Bathroom,
                         R"({"MirrorUnlocked": "Yes", "Mirror": "Open", "VentUnlocked": "Yes", "Vent": "Open"})"));
    EXPECT_TRUE(carries(Item::Screwdriver));
    // A later visit finds both off: the duct and the wall are live, the covers lie in their places.
    reenter();
    EXPECT_EQ(bathroom().vent_off->alpha(), 1);
    EXPECT_EQ(bathroom().mirror_off->alpha(), 1);
    tap(kVentOff);
    EXPECT_EQ(record(room::Bathroom).get("Vent"), SaveValue("Closed"));
}

// The sink fills an armed empty jar in its slot (armed, "Water" saved), the water runs 2 s with the
// room deaf, the back button too; the fan blows while its sound is not playing; the look-ats share
// one counter; the magazine turns both ways round, kept open across visits.
TEST_F(BathroomRig, TheSinkTheFanTheLinesAndTheMagazine) {
    carry({Item::Stick, Item::Jar});
    resumeIn(room::Bathroom,
             R"({"BathroomCabinet": {"Lid": "Open", "Iodine": "PickedUp"}, "Bathroom": {"Book": "Open"}})");
    EXPECT_EQ(bathroom().cab_off->alpha(), 1);
    EXPECT_EQ(bathroom().cab_on->alpha(), 0);
    EXPECT_EQ(bathroom().cab_iodine->alpha(), 0);
    EXPECT_EQ(bathroom().cab_sample->alpha(), 1);
    EXPECT_FALSE(bathroom().book.isOpen()) << "\"Open\" is not \"open\"";

    arm(Item::Jar);
    tap(kSink);
    EXPECT_TRUE(sfxPlaying("WaterFlow"));
    EXPECT_TRUE(inventory().isArmed(Item::JarFull));
    EXPECT_EQ(carriedSlot("item_JarFull"), 1);
    EXPECT_EQ(record(room::Bathroom).get("Water"), SaveValue("PickedUp"));
    putAway();
    run(0.6);
    tap(kBack);
    EXPECT_FALSE(bathroom().isLeaving()) << "the water still runs";
    run(0.25);
    EXPECT_FALSE(bathroom().Animating);

    EXPECT_EQ(sayAt(kFan), "Hot air blows out of the fan.");
    EXPECT_TRUE(sfxPlaying("BathroomFan"));
    readOut().HideReadOut();
    tap(kFan);
    EXPECT_FALSE(readOut().Toggle) << "not while it blows";
    EXPECT_EQ(sayAt(kTrash), "The trash bin is empty besides a few crumpled paper hand towels.");
    EXPECT_EQ(sayAt(kFlower), "The scent of the flower perfumes the air.");

    tap(kMagazine);
    EXPECT_EQ(record(room::Bathroom).get("Book"), SaveValue("open"));
    run(0.6);
    tap(kPreviousPage);
    EXPECT_EQ(record(room::Bathroom).get("BookCurrentPage"), SaveValue(4));
    EXPECT_TRUE(shows(*bathroom().book.pagePicture(), "madmag_page_04"));
    tap(kNextPage);
    tap(kNextPage);
    EXPECT_EQ(record(room::Bathroom).get("BookCurrentPage"), SaveValue(1));
    tap(kBack);
    run(0.6);
    EXPECT_FALSE(bathroom().book.isOpen());
    EXPECT_FALSE(bathroom().isLeaving());
    tap(kMagazine);
    run(0.6);
    EXPECT_TRUE(shows(*bathroom().book.pagePicture(), "madmag_page_01")) << "it opens where it was left";
    tap(kNextPage);
    reenter();
    EXPECT_TRUE(bathroom().book.isOpen());
    EXPECT_TRUE(shows(*bathroom().book.pagePicture(), "madmag_page_02"));
    EXPECT_GT(bathroom().getChildIndex(bathroom().goback), bathroom().getChildIndex(bathroom().book.layer()));
}

// The cabinet: closed, only the door and the back button answer; open, the iodine and the tweezers
// are taken once each and the shelves answer. The bathroom then draws the open door and what is left.
TEST_F(BathroomRig, TheCabinetOpensAndGivesTheIodineAndTheTweezers) {
    resumeIn(room::BathroomCabinet);
    EXPECT_EQ(cabinet().iodine->alpha(), 0);
    EXPECT_EQ(cabinet().lid_on->alpha(), 1);
    EXPECT_EQ(sayAt(kNowhere), "");
    tap(kIodine); // on the closed door: it opens
    EXPECT_TRUE(sfxPlaying("BoxOpen"));
    EXPECT_TRUE(recordIs(room::BathroomCabinet, R"({"Lid": "Open"})"));
    EXPECT_FALSE(carries(Item::Iodine));
    EXPECT_EQ(cabinet().iodine->alpha(), 1);
    EXPECT_EQ(cabinet().sample->alpha(), 1);
    tap(kIodine);
    EXPECT_TRUE(carries(Item::Iodine));
    EXPECT_EQ(cabinet().iodine->alpha(), 0);
    putAway();
    EXPECT_TRUE(recordIs(room::BathroomCabinet, R"({"Lid": "Open", "Iodine": "PickedUp"})"));
    for (const char* expected : {"bottles, vitamins, medicines, sterilizing equipments",
                                 "There are many first aid supplies in cabinet.",
                                 "bottles, vitamins, medicines, sterilizing equipments"})
        EXPECT_EQ(sayAt(kUpperShelf), expected);
    EXPECT_EQ(sayAt(kBoxes), "Boxes of various medicines.");
    tap(kDoorOpen);
    EXPECT_EQ(record(room::BathroomCabinet).get("Lid"), SaveValue("Closed"));
    EXPECT_EQ(cabinet().sample->alpha(), 0);
    tap(kDoorClosed);
    EXPECT_EQ(cabinet().iodine->alpha(), 0) << "a taken item stays gone";
    EXPECT_EQ(cabinet().sample->alpha(), 1);
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    arrive();
    ASSERT_EQ(currentName(), room::Bathroom);
    EXPECT_EQ(bathroom().cab_off->alpha(), 1);
    EXPECT_EQ(bathroom().cab_iodine->alpha(), 0);
    EXPECT_EQ(bathroom().cab_sample->alpha(), 1);
    hideLine();
    tap(kCabinet);
    arrive();
    EXPECT_EQ(currentName(), room::BathroomCabinet);
    tap(kSample);
    EXPECT_TRUE(carries(Item::SampleTweezers));
}
