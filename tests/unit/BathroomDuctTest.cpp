#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/utils/AssetManager.h"
#include "rooms/kitchenbath/BathroomDuct.h"
#include "rooms/kitchenbath/BathroomDuctExit.h"
#include "rooms/kitchenbath/BathroomDuctFan.h"
#include "services/save/Save.h"
#include "support/EachRow.h"
#include "support/StandInMarks.h"
#include "KitchenBathRig.h"

using namespace vantrel;
using vantrel::testing::eachRow;

namespace {

using Rig = vantrel::testing::KitchenBathRig;
constexpr Point kBack = Rig::kBack;
// The junction.
constexpr Point kVentDoor = {490, 200}, kFanDoor = {290, 190}, kWalls = {100, 450};
// The fan close-up.
constexpr Point kHardDrive = {280, 300}, kFan = {450, 150}, kHousing = {150, 200}, kDuct = {60, 300};
// The grate.
constexpr Point kHole = {275, 290}, kGrate = {450, 150}, kFloor = {350, 450}, kExitWalls = {80, 100};
// The menu button.
constexpr Point kMenu = {747, 460};

struct DuctRig : Rig {
    BathroomDuct& junction() const { return *current<BathroomDuct>(); }
    BathroomDuctFan& fan() const { return *current<BathroomDuctFan>(); }
    BathroomDuctExit& ductExit() const { return *current<BathroomDuctExit>(); }
};

} // namespace

// The junction: the fan turns until the fan's record says "Attach"; the vent leads to the grate until
// the server room has been entered, then into it (its vent cover written off on the way when it was
// on, its other keys kept); the walls bang and answer in turn; back to the bathroom behind the black.
TEST_F(DuctRig, TheJunctionLeadsToTheGrateOrIntoTheServerRoom) {
    resumeIn(room::BathroomDuct);
    ASSERT_NE(junction().fan_mc, nullptr);
    EXPECT_TRUE(junction().fan_mc->isPlaying());
    EXPECT_EQ(junction().stick->alpha(), 0);
    for (const char* expected : {"The metal feels cold.",
                                 "I barely fit through here... I really don't want to get stuck.",
                                 "I must be careful. There's no telling if these ventilation ducts can support me...",
                                 "The metal feels cold."})
        EXPECT_EQ(sayAt(kWalls), expected);
    tap(kVentDoor);
    EXPECT_TRUE(sfxPlaying("DuctBangOne"));
    arrive();
    EXPECT_EQ(currentName(), room::BathroomDuctExit);

    setRecord(room::BathroomDuctFan, R"({"Stick": "Attach"})");
    setRecord(room::ServerRoom, R"({"FirstTime": "Yes", "VentCover": "On", "Lights": "On"})");
    enter(room::BathroomDuct);
    untilBuilt();
    loops().stopAllSounds(); // the grate's hum
    EXPECT_FALSE(junction().fan_mc->isPlaying());
    EXPECT_EQ(junction().stick->alpha(), 1);
    tap(kVentDoor);
    EXPECT_TRUE(sfxPlaying("MetalBoxClose"));
    EXPECT_TRUE(sfxPlaying("DuctBangTwo"));
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"FirstTime": "Yes", "VentCover": "Off", "Lights": "On"})"));
    run(0.3);
    EXPECT_FALSE(blackedOut()) << "a cross-fade";
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoom);
    run(1);
    EXPECT_TRUE(loopPlaying("DuctVibe")) << "the junction's ambience goes on after it has gone";
    EXPECT_FALSE(loopPlaying("MotorFan")) << "the fan is jammed";

    // With the cover off nothing is written; with the fan turning its hum starts at 1 s, the junction
    // left already.
    setRecord(room::BathroomDuctFan, "{}");
    enter(room::BathroomDuct);
    untilBuilt();
    game->SoundFXObj->soundManager->stopAllSounds();
    loops().stopAllSounds();
    tap(kVentDoor);
    EXPECT_FALSE(sfxPlaying("MetalBoxClose"));
    EXPECT_TRUE(recordIs(room::ServerRoom, R"({"FirstTime": "Yes", "VentCover": "Off", "Lights": "On"})"));
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoom);
    run(1);
    EXPECT_TRUE(loopPlaying("MotorFan"));
    enter(room::BathroomDuct);
    untilBuilt();
    tap(kFanDoor);
    arrive();
    EXPECT_EQ(currentName(), room::BathroomDuctFan);
    enter(room::BathroomDuct);
    untilBuilt();
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("DuctBangTwo"));
    run(0.3);
    EXPECT_TRUE(blackedOut());
    arrive();
    EXPECT_EQ(currentName(), room::Bathroom);
}

// The fan close-up: its hum plays while it turns; the claw and the drive before the jam only give
// lines (the counter is shared with the duct); the stick jams it (hum stopped, "Attach", the stick
// used up); then the claw takes the drive (the drive in, the claw out), once. The junction then
// starts no hum.
TEST_F(DuctRig, TheStickJamsTheFanAndTheClawTakesTheDrive) {
    carry({Item::Stick, Item::Claw});
    resumeIn(room::BathroomDuctFan);
    EXPECT_EQ(game->AmbientObj->currentAmbient, std::optional<std::string>("MotorFan"));
    run(1.6);
    EXPECT_TRUE(loopPlaying("MotorFan"));
    EXPECT_TRUE(fan().fan_mc->isPlaying());
    EXPECT_EQ(sayAt(kDuct), "The metal groans and reverberates under my weight");
    EXPECT_EQ(sayAt(kFan), "Dusty air is sucked through the rotating blades.");
    arm(Item::Claw);
    EXPECT_EQ(sayAt(kFan), "Putting that item into the rotating fan doesn't seem like a good idea..");
    EXPECT_EQ(sayAt(kHardDrive), "I think it's a hard drive...") << "the counter the fan left at 2";
    EXPECT_TRUE(carries(Item::Claw));
    EXPECT_EQ(sayAt(kHousing), "The fan's housing is welded into place.");
    EXPECT_EQ(fan().RONum, 0);

    arm(Item::Stick);
    tap(kFan);
    EXPECT_TRUE(sfxPlaying("FanJam"));
    EXPECT_FALSE(loopPlaying("MotorFan"));
    EXPECT_FALSE(fan().fan_mc->isPlaying());
    EXPECT_EQ(fan().fan_mc->currentFrame(), 0);
    EXPECT_EQ(fan().stick->alpha(), 1);
    EXPECT_TRUE(recordIs(room::BathroomDuctFan, R"({"Stick": "Attach"})"));
    EXPECT_FALSE(carries(Item::Stick));
    EXPECT_EQ(sayAt(kHardDrive), "I can't reach the hard drive... It's a just beyond my grasp.");

    arm(Item::Claw);
    tap(kHardDrive);
    EXPECT_TRUE(sfxPlaying("GearsTwo"));
    EXPECT_TRUE(carries(Item::HDD));
    EXPECT_FALSE(carries(Item::Claw));
    EXPECT_EQ(fan().hardDrive->alpha(), 0);
    EXPECT_TRUE(recordIs(room::BathroomDuctFan, R"({"Stick": "Attach", "HardDrive": "PickedUp"})"));
    putAway();
    EXPECT_EQ(sayAt(kHardDrive), "") << "the drive's place stays quiet";

    // Back in the junction the fan stands still and its hum does not start.
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("DuctBangOne"));
    arrive();
    ASSERT_EQ(currentName(), room::BathroomDuct);
    run(1.5);
    EXPECT_FALSE(loopPlaying("MotorFan"));
    EXPECT_TRUE(loopPlaying("WindHowl"));
    EXPECT_TRUE(loopPlaying("DuctVibe"));
}

// The grate on a manual clock: the robot on the hole saves both keys at once and walks (its steps at
// 6.48 s, its clicks at 9.88 s), crawls and settles by 16.1 s, touches waiting meanwhile; then it
// snores. One touch kicks the grate open, the next walks into the server room.
TEST_F(DuctRig, TheRobotWalksThroughTheHoleAndTheGrateIsKickedOpen) {
    carry({Item::Splat});
    resumeIn(room::BathroomDuctExit);
    EXPECT_EQ(ductExit().grate->alpha(), 1);
    EXPECT_EQ(ductExit().spider_mc->alpha(), 0);
    EXPECT_EQ(sayAt(kHole), "Part of vent is bent, forming a small hole.");
    EXPECT_EQ(sayAt(kGrate), "The vent cover must be secured some how on the other side.");
    EXPECT_TRUE(sfxPlaying("LockedDoorTwo"));
    EXPECT_EQ(sayAt(kFloor), "It's so chilly; the climate control must be malfunctioning....");
    hideLine();

    arm(Item::Splat);
    sceneTime = 0;
    tapNow(kHole.x, kHole.y);
    const double start = sceneTime;
    EXPECT_TRUE(recordIs(room::BathroomDuctExit, R"({"Splat": "Attached", "GrateUnlocked": "Yes"})"));
    EXPECT_FALSE(carries(Item::Splat));
    EXPECT_TRUE(ductExit().Animating);
    EXPECT_TRUE(sfxPlaying("Servos"));
    EXPECT_TRUE(sfxPlaying("RotaryClicks"));
    runTo(start + 6.40, 4);
    EXPECT_FALSE(sfxPlaying("WalkyBot"));
    runTo(start + 6.56, 4);
    EXPECT_TRUE(sfxPlaying("WalkyBot"));
    runTo(start + 9.80, 4);
    EXPECT_FALSE(sfxPlaying("ClickyBot"));
    runTo(start + 9.96, 4);
    EXPECT_TRUE(sfxPlaying("ClickyBot"));
    runTo(start + 15.9);
    tapNow(kBack.x, kBack.y);
    EXPECT_FALSE(ductExit().isLeaving()) << "the robot is still on its way";
    runTo(start + 16.3);
    EXPECT_FALSE(ductExit().Animating);
    for (const char* loop : {"Servos", "RotaryClicks", "ClickyBot"}) EXPECT_FALSE(sfxPlaying(loop)) << loop;
    EXPECT_TRUE(sfxPlaying("SnoryBot"));
    EXPECT_EQ(ductExit().spider_out_mc->alpha(), 1);
    EXPECT_NEAR(ductExit().spider_out_mc->x(), 385, 0.5);
    EXPECT_EQ(ductExit().spider_mc->alpha(), 0);

    // Asleep on a later visit, turned 45 degrees; the floor is quiet, the walls still answer.
    reenter();
    EXPECT_EQ(ductExit().spider_out_mc->alpha(), 1);
    EXPECT_NEAR(ductExit().spider_out_mc->rotation(), 45 * 3.14159265 / 180, 1e-3);
    EXPECT_EQ(sayAt(kFloor), "");
    EXPECT_EQ(sayAt(kExitWalls), "The metal feels cold.");
    hideLine();
    tap(kGrate);
    EXPECT_TRUE(sfxPlaying("BarrelKickLight"));
    EXPECT_FALSE(sfxPlaying("SnoryBot"));
    EXPECT_EQ(record(room::BathroomDuctExit).get("GrateOpen"), SaveValue("Yes"));
    EXPECT_EQ(ductExit().grate->alpha(), 0);
    EXPECT_EQ(ductExit().spider_out_mc->alpha(), 0);
    EXPECT_FALSE(ductExit().isLeaving());
    run(1.1);
    EXPECT_TRUE(sfxPlaying("RobotWail"));
    tap(kGrate);
    EXPECT_TRUE(sfxPlaying("DuctBangTwo"));
    arrive();
    EXPECT_EQ(currentName(), room::ServerRoom);
}

// A record holding "Splat" alone (left between two saves by older games): the floor starts the walk
// and the record gains "GrateUnlocked". The menu button mid-walk leaves play with no robot loop on.
TEST_F(DuctRig, APlacedRobotWalksAndTheMenuStopsItsLoops) {
    resumeIn(room::BathroomDuctExit, R"({"BathroomDuctExit": {"Splat": "Attached"}})");
    EXPECT_EQ(ductExit().spider_mc->alpha(), 1);
    tap(kFloor);
    EXPECT_TRUE(recordIs(room::BathroomDuctExit, R"({"Splat": "Attached", "GrateUnlocked": "Yes"})"));
    EXPECT_TRUE(ductExit().Animating);
    run(10.5);
    EXPECT_TRUE(sfxPlaying("Servos"));
    EXPECT_TRUE(sfxPlaying("ClickyBot"));
    const size_t menusBefore = menus.size();
    down(kMenu.x, kMenu.y);
    up(kMenu.x, kMenu.y);
    run(1.5);
    ASSERT_EQ(menus.size(), menusBefore + 1);
    for (const char* loop : {"Servos", "RotaryClicks", "ClickyBot", "SnoryBot"}) EXPECT_FALSE(sfxPlaying(loop)) << loop;
    run(6);
    for (const char* loop : {"Servos", "RotaryClicks", "ClickyBot", "SnoryBot"}) EXPECT_FALSE(sfxPlaying(loop)) << loop;
}

// The hard drive as the stand-in draws it: a tap with the claw anywhere on its drawn box (its
// corners, the middles of its edges, its middle) takes it, since the box lies inside the drive's
// touch area; where the drive was, the stand-in's empty spot lies wholly under it.
TEST_F(DuctRig, TheClawTakesTheDriveFromAnywhereOnItsDrawnBox) {
    carry({Item::Claw});
    resumeIn(room::BathroomDuctFan, R"({"BathroomDuctFan": {"Stick": "Attach"}})");
    const Rectangle drawn = vantrel::testing::drawnOnStage(*fan().hardDrive);
    ASSERT_GT(drawn.width, 20);
    const Rectangle spot = vantrel::testing::standInArea("bathroomDuctFan_bg", "bathroomDuctFan_bg", "empty spot");
    EXPECT_TRUE(drawn.containsRect(spot)) << "the empty spot shows only once the drive has gone";
    const double l = drawn.x + 1, t = drawn.y + 1, r = drawn.right() - 1, b = drawn.bottom() - 1;
    const double mx = (l + r) / 2, my = (t + b) / 2;
    const struct {
        const char* name;
        Point at;
    } rows[] = {{"top left", {l, t}},    {"top", {mx, t}},       {"top right", {r, t}},
                {"left", {l, my}},       {"middle", {mx, my}},   {"right", {r, my}},
                {"bottom left", {l, b}}, {"bottom", {mx, b}},    {"bottom right", {r, b}}};
    eachRow(rows, [&](const auto& row) {
        SCOPED_TRACE(row.name);
        if (carries(Item::HDD)) inventory().removeItemFromInventory(Item::HDD);
        if (!carries(Item::Claw)) inventory().AddItemToInventory(Item::Claw);
        putAway();
        setRecord(room::BathroomDuctFan, R"({"Stick": "Attach"})");
        reenter();
        arm(Item::Claw);
        tap(row.at);
        EXPECT_TRUE(carries(Item::HDD));
        EXPECT_EQ(fan().hardDrive->alpha(), 0);
    });
}

// With every slot taken the hard drive is refused: it stays behind the jammed fan, the claw is kept
// and nothing is saved.
TEST_F(DuctRig, AFullInventoryLeavesTheDriveBehindTheFan) {
    SaveValue carried = SaveValue::list();
    carried.push(SaveValue::list({"item_Claw", "inven_claw_sm", 0, 1}));
    for (int i = 0, slot = 1; slot < Inventory::POSITIONS; ++i) {
        const ItemInfo& row = itemInfo(static_cast<Item>(i));
        if (static_cast<Item>(i) == Item::Claw || static_cast<Item>(i) == Item::HDD) continue;
        carried.push(SaveValue::list({std::string(row.name), std::string(row.smallTexture), slot, slot / 6 + 1}));
        ++slot;
    }
    game->SavedGame->SaveInventoryData(carried);
    resumeIn(room::BathroomDuctFan, R"({"BathroomDuctFan": {"Stick": "Attach"}})");
    arm(Item::Claw);
    tap(kHardDrive);
    EXPECT_FALSE(carries(Item::HDD));
    EXPECT_TRUE(carries(Item::Claw));
    EXPECT_EQ(fan().hardDrive->alpha(), 1);
    EXPECT_FALSE(fan().HardDrivePickedUp);
    EXPECT_TRUE(recordIs(room::BathroomDuctFan, R"({"Stick": "Attach"})"));
}

// Every walk of the kitchen, the bathroom and the duct whose touch has a sound (or stops the robot's
// snore), first taken: the touch plays its sound and walks to its room. Then refused as play refuses
// it: the touch began, then play is being left (the menu's `FadeOut`) before it ends. The refused
// walk plays no sound and the room stays. The snore, which leaving play stops anyway, goes on when
// the walk is refused for want of its room.
TEST_F(DuctRig, ARefusedWalkPlaysNoSoundAndStopsNoLoop) {
    constexpr Point kBathroomVent = {600, 80};
    constexpr const char* kAsleep = R"({"BathroomDuctExit": {"Splat": "Attached", "GrateUnlocked": "Yes"}})";
    struct Site {
        std::string_view room;
        const char* records;
        Point at;
        const char* sound;
        std::string_view target;
    };
    const Site sites[] = {
        {room::OfficeKitchen, "{}", kBack, "Powm", room::Office},
        {room::OfficeKitchenSink, "{}", kBack, "Powm", room::OfficeKitchen},
        {room::Bathroom, "{}", kBack, "Powm", room::OfficeKitchen},
        {room::Bathroom, R"({"Bathroom": {"VentUnlocked": "Yes", "Vent": "Open"}})", kBathroomVent, "DuctBangOne",
         room::BathroomDuct},
        {room::BathroomCabinet, "{}", kBack, "Powm", room::Bathroom},
        {room::BathroomWall, "{}", kBack, "Powm", room::Bathroom},
        {room::BathroomDuct, "{}", kBack, "DuctBangTwo", room::Bathroom},
        {room::BathroomDuct, "{}", kVentDoor, "DuctBangOne", room::BathroomDuctExit},
        {room::BathroomDuct, "{}", kFanDoor, "DuctBangTwo", room::BathroomDuctFan},
        {room::BathroomDuctFan, "{}", kBack, "DuctBangOne", room::BathroomDuct},
        {room::BathroomDuctExit, kAsleep, kBack, "DuctBangOne", room::BathroomDuct},
        {room::BathroomDuctExit,
         R"({"BathroomDuctExit": {"Splat": "Attached", "GrateUnlocked": "Yes", "GrateOpen": "Yes"}})", kGrate,
         "DuctBangTwo", room::ServerRoom},
    };
    eachRow(sites, [&](const Site& site) {
        SCOPED_TRACE(std::string(site.room) + " at " + std::to_string(int(site.at.x)) + "," + std::to_string(int(site.at.y)));
        resumeIn(site.room, site.records);
        game->SoundFXObj->soundManager->stopSound(site.sound);
        tap(site.at);
        EXPECT_TRUE(sfxPlaying(site.sound)) << "the walk taken";
        arrive();
        EXPECT_EQ(currentName(), site.target);
        ASSERT_TRUE(play->FadeOut());
        run(GamePlayHandler::LEAVE_FADE_SECONDS + 0.1);

        resumeIn(site.room, site.records);
        Room* room = current();
        ASSERT_NE(room, nullptr);
        game->SoundFXObj->soundManager->stopSound(site.sound);
        const size_t menusBefore = menus.size();
        down(site.at.x, site.at.y);
        ASSERT_TRUE(play->FadeOut());
        up(site.at.x, site.at.y);
        EXPECT_FALSE(sfxPlaying(site.sound));
        EXPECT_FALSE(room->isLeaving());
        EXPECT_EQ(current(), room);
        run(GamePlayHandler::LEAVE_FADE_SECONDS + 0.1);
        ASSERT_EQ(menus.size(), menusBefore + 1);
    });

    rooms.add(room::BathroomDuct, nullptr);
    resumeIn(room::BathroomDuctExit, kAsleep);
    ASSERT_TRUE(sfxPlaying("SnoryBot"));
    tap(kBack);
    EXPECT_FALSE(ductExit().isLeaving());
    EXPECT_TRUE(sfxPlaying("SnoryBot"));
    EXPECT_FALSE(sfxPlaying("DuctBangOne"));
}

// The grate's files by their tracking names: "BathroomDuctExit_02" is the first sheet's descriptor and
// "BathroomDuctExit_03" its picture, so a descriptor marked as loaded is not queued again while the
// picture is.
TEST_F(DuctRig, TheGrateQueuesItsFilesByTheirTrackingNames) {
    game->TrackAssets("BathroomDuctExit_02");
    resumeIn(room::BathroomDuctExit);
    ASSERT_EQ(currentName(), room::BathroomDuctExit);
    EXPECT_NE(game->assets->getTexture("BathroomDuctExit_Sprite_01"), nullptr);
    EXPECT_EQ(game->assets->getTextureAtlas("BathroomDuctExit_Sprite_01"), nullptr);
}
