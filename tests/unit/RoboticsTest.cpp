#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/TwoDigits.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/robotics/DialNeedles.h"
#include "rooms/robotics/RoboticsBody.h"
#include "rooms/robotics/RoboticsDesk.h"
#include "rooms/robotics/RoboticsRoom.h"
#include "rooms/robotics/RoboticsRoomKoma.h"
#include "rooms/robotics/RoboticsRoomKomaPuzzle.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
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

constexpr double DEGREE = std::numbers::pi / 180;
constexpr Point kBack = {740, 40};
// The lab.
constexpr Point kLabDesk = {200, 180}, kLabRobot = {450, 260}, kLabDoor = {630, 180}, kLabCutters = {150, 350};
constexpr Point kLabLegs = {600, 330}, kLabFloor = {300, 470}, kLabArm = {350, 80}, kLabPulley = {100, 50};
// The robot.
constexpr Point kPanel = {370, 260}, kHoodClosed = {450, 120}, kHoodOpen = {520, 60}, kContainer = {410, 140};
constexpr Point kSupply = {410, 95}, kRobotEye = {320, 410};
// The desk.
constexpr Point kDeskBody = {450, 190}, kClaw = {610, 330}, kCord = {60, 210}, kCabLeftClosed = {695, 115};
constexpr Point kCabLeftOpen = {600, 90}, kFaces = {290, 100}, kParts = {300, 220};
// The android.
constexpr Point kFuse = {600, 320}, kPelvis = {400, 300}, kFace = {200, 330}, kPort = {90, 60}, kHole = {440, 150};
constexpr Point kHoleLidClosed = {440, 130}, kHoleLidOpen = {440, 70}, kChestClosed = {450, 100};
constexpr Point kChestLeft = {290, 100}, kHeadClosed = {150, 200}, kHeadOpen = {95, 150}, kSocket = {160, 205};
constexpr Point kPage = {400, 100}, kQuestion = {520, 330};

// Turns the disk by `events` move events of the finger, each a small step round it (clockwise when
// positive), as a slow drag gives them.
void turn(DialNeedles& needles, int disk, int events) {
    const Point began = DialNeedles::CENTRES[size_t(disk)];
    const Point moved = DialNeedles::MOVE_CENTRES[size_t(disk)];
    needles.begin(disk, began.x + 100, began.y);
    const int sense = events > 0 ? 1 : -1;
    for (int k = 1; k <= std::abs(events); ++k) {
        const double a = sense * k * 0.4 * DEGREE;
        needles.move(moved.x + 100 * std::cos(a), moved.y + 100 * std::sin(a));
    }
    needles.end();
}

double degrees(const DialNeedles& needles, int needle) { return needles.rotation(needle) / DEGREE; }

struct RoboticsRig : vantrel::testing::RoomPlayRig {
    RoboticsRig() : RoomPlayRig({room::BuildingOffice, room::ExteriorRear}) {}

    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    void setRecord(std::string_view room, const char* json) { store().set(std::string(room), saveValueFromJson(json)); }
    bool recordIs(std::string_view room, const char* json) const {
        return record(room).deepEquals(saveValueFromJson(json));
    }
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
    Room* buildNow(std::string_view name) {
        play->UnloadScene(true);
        play->LoadScene(std::string(name));
        return builtRoom(name);
    }
    bool humming() const { return game->AmbientObj->soundManager->soundIsPlaying("ElectricHum"); }
};

// The android complete but for its closed head, the cube programmed.
constexpr const char* kReadyToWake = R"({"RocketRoomComputer": {"WriteSuccess": "Yes"},
    "RoboticsBody": {"FirstTime": "Yes", "Chest": "Open", "ChestHole": "Closed", "PowerSupply": "Attached",
                     "Cord": "Attached", "Lid": "Open", "Cube": "Attached"}})";

} // namespace

// The needles as numbers: the start angles, one degree per move event that changed the finger's
// angle, the backward count across the line left of the centre, the coupling that the solving
// order relies on, and the windows with their bounds.
TEST(DialNeedles, TurnOneDegreeAnEventAndOpenInTheWindowsOfTheAnswers) {
    DialNeedles needles;
    const double starts[] = {45, 90, 135, 180, -135};
    for (int i = 0; i < DialNeedles::COUNT; ++i) EXPECT_NEAR(degrees(needles, i), starts[i], 1e-9) << i;

    // A quarter turn of the finger in one event is one degree; an event without a change is none.
    needles.begin(1, 396 + 100, 146);
    EXPECT_TRUE(needles.move(396, 146 + 100));
    EXPECT_NEAR(degrees(needles, 1), 91, 1e-9);
    EXPECT_FALSE(needles.move(396, 146 + 100));
    EXPECT_NEAR(degrees(needles, 1), 91, 1e-9);
    // Clockwise across the line left of the centre (358 to 2 degrees) counts backwards, once.
    needles.begin(1, 396 - 100 * std::cos(2 * DEGREE), 146 + 100 * std::sin(2 * DEGREE));
    needles.move(396 - 100 * std::cos(2 * DEGREE), 146 - 100 * std::sin(2 * DEGREE));
    EXPECT_NEAR(degrees(needles, 1), 90, 1e-9);
    needles.move(396 - 100 * std::cos(6 * DEGREE), 146 - 100 * std::sin(6 * DEGREE));
    EXPECT_NEAR(degrees(needles, 1), 91, 1e-9);
    needles.end();
    EXPECT_FALSE(needles.move(0, 0)) << "no drag, no turn";

    // The solving order: each disk's needle set, none already set disturbed.
    DialNeedles solving;
    struct Step {
        int disk, events;
        double expected[DialNeedles::COUNT];
    };
    const Step steps[] = {
        {4, -43, {2, 133, 92, -137, -178}},
        {0, -64, {-62, -163, 28, -73, -178}},
        {2, 33, {-62, 164, 61, -106, -178}},
        {3, -12, {-62, 176, 61, -118, -178}},
        {1, -177, {-62, -1, 61, -118, -178}},
    };
    for (const Step& step : steps) {
        EXPECT_FALSE(solving.solves(true));
        turn(solving, step.disk, step.events);
        for (int i = 0; i < DialNeedles::COUNT; ++i)
            EXPECT_NEAR(degrees(solving, i), step.expected[i], 1e-6) << "disk " << step.disk << " needle " << i;
    }
    EXPECT_TRUE(solving.solves(true));
    EXPECT_FALSE(solving.solves(false)) << "no dial, no solve";
    for (int i = 0; i < DialNeedles::COUNT; ++i) {
        const answers::DialWindow& window = answers::KomaDialWindows[size_t(i)];
        EXPECT_TRUE(DialNeedles::inWindow(i, (window.low + window.high) / 2 > 180 ? -180 : (window.low + window.high) / 2));
    }

    struct Bound {
        int needle;
        double degrees;
        bool in;
    };
    const Bound bounds[] = {{0, -68, true},   {0, -56, true},    {0, -68.5, false}, {0, -55.9, false},
                            {4, 176, true},   {4, 180, true},    {4, -180, true},   {4, -176, true},
                            {4, 175.9, false}, {4, -175.9, false}, {3, -111, true},   {3, -124.1, false}};
    for (const Bound& b : bounds) {
        DialNeedles at;
        at.set(b.needle, b.degrees * DEGREE);
        EXPECT_EQ(DialNeedles::inWindow(b.needle, degrees(at, b.needle)), b.in) << b.needle << " at " << b.degrees;
    }
}

// The lab draws its close-ups' progress from their records (only the exact values count), gives the
// cutters once, opens the door and then walks through it, shares one look-at counter, starts
// "SoYoung" on an arrival in silence only, and leaves by its exits.
TEST_F(RoboticsRig, TheLabDrawsTheAreaAndGivesTheCutters) {
    struct Look {
        const char* robot;
        const char* desk;
        const char* body;
        bool hoodUp, holder;
        const char* holderTexture;
        bool chest;
        const char* chestTexture;
        bool lid, claw, cabLeft, cabRight;
    };
    const Look looks[] = {
        {"{}", "{}", "{}", false, false, nullptr, false, nullptr, false, true, false, false},
        {R"({"Hood": "Open"})", R"({"Claw": "PickedUp", "CabLeft": "Open"})", R"({"Chest": "Open", "Lid": "Open"})",
         true, false, nullptr, true, "body_ribs_open", true, false, true, false},
        {R"({"Hood": "Open", "Container": "Open", "PowerSupply": "PickedUp"})", R"({"CabRight": "Open", "CabLeft": "open"})",
         R"({"Chest": "Open", "ChestHole": "Open"})", true, true, "koma_holder_empty", true, "body_ribs_open_hole_open",
         false, true, false, true},
        {R"({"Hood": "open", "Container": "Open"})", "{}", R"({"Chest": "Open", "ChestHole": "Open", "PowerSupply": "Attached"})",
         false, false, nullptr, true, "body_ribs_open_hole_power", false, true, false, false},
        {R"({"Hood": "Open", "Container": "Open"})", "{}", R"({"Chest": "Closed", "ChestHole": "Open", "Lid": "Open"})", true,
         true, "koma_holder_power", false, nullptr, true, true, false, false},
    };
    openIn(room::RoboticsRoom);
    EXPECT_TRUE(recordIs(room::RoboticsRoom, R"({"FirstTime": "Yes"})"));
    run(0.4);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    run(0.2);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SoYoung"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));
    // An arrival while a track plays writes nothing and starts nothing.
    store().remove(std::string(room::RoboticsRoom));
    reenter();
    EXPECT_TRUE(record(room::RoboticsRoom).isNull());
    setRecord(room::RoboticsRoom, R"({"FirstTime": "Yes"})");
    eachRow(looks, [&](const Look& look) {
        SCOPED_TRACE(std::string(look.robot) + " " + look.desk + " " + look.body);
        setRecord(room::RoboticsRoomKoma, look.robot);
        setRecord(room::RoboticsDesk, look.desk);
        setRecord(room::RoboticsBody, look.body);
        reenter();
        const RoboticsRoom* lab = current<RoboticsRoom>();
        ASSERT_NE(lab, nullptr);
        EXPECT_EQ(lab->hood_up->alpha(), look.hoodUp ? 1 : 0);
        EXPECT_EQ(lab->hood_on->alpha(), look.hoodUp ? 0 : 1);
        EXPECT_EQ(lab->hood_holder->alpha(), look.holder ? 1 : 0);
        if (look.holderTexture) {
            EXPECT_TRUE(shows(*lab->hood_holder, look.holderTexture));
        }
        EXPECT_EQ(lab->chest->alpha(), look.chest ? 1 : 0);
        if (look.chestTexture) {
            EXPECT_TRUE(shows(*lab->chest, look.chestTexture));
        }
        EXPECT_EQ(lab->lid->alpha(), look.lid ? 1 : 0);
        EXPECT_EQ(lab->claw->alpha(), look.claw ? 1 : 0);
        EXPECT_EQ(lab->cab_left->alpha(), look.cabLeft ? 1 : 0);
        EXPECT_EQ(lab->cab_right->alpha(), look.cabRight ? 1 : 0);
        EXPECT_EQ(lab->door->alpha(), 1);
        EXPECT_EQ(lab->cutters->alpha(), 1);
    });

    // Later arrivals in silence start nothing; the three look-ats share the counter, the pulley not.
    silence();
    reenter();
    run(0.6);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    EXPECT_EQ(sayAt(kLabFloor.x, kLabFloor.y), "The floor is covered by tiles made of a spongy foam material.");
    EXPECT_EQ(sayAt(kLabPulley.x, kLabPulley.y), "The floor is covered by tiles made of a spongy foam material.");
    EXPECT_EQ(sayAt(kLabLegs.x, kLabLegs.y),
              "Mutiple series of hydralics and servos make of the legs of the hulking bot");
    EXPECT_EQ(sayAt(kLabArm.x, kLabArm.y), "The instrument at the tip of the arm looks designed for fine use.");

    // The cutters, once; their place stays quiet over the floor.
    RoboticsRoom* lab = current<RoboticsRoom>();
    ASSERT_TRUE(lab->hotspots().hit("cutter", kLabCutters.x, kLabCutters.y));
    tap(kLabCutters);
    EXPECT_NE(inventory().item(Item::BoltCutters), nullptr);
    EXPECT_EQ(lab->cutters->alpha(), 0);
    EXPECT_EQ(record(room::RoboticsRoom).get("Cutters"), SaveValue("PickedUp"));
    putAway();
    hideLine();
    tap(kLabCutters);
    EXPECT_FALSE(readOut().Toggle);
    inventory().removeItemFromInventory(Item::BoltCutters);
    reenter();
    tap(kLabCutters);
    EXPECT_EQ(inventory().item(Item::BoltCutters), nullptr) << "given once";

    // The door: opened (the player stays), then walked through.
    tap(kLabDoor);
    EXPECT_TRUE(sfxPlaying("HeavyMetalDoorOpen"));
    EXPECT_EQ(record(room::RoboticsRoom).get("Door"), SaveValue("Open"));
    EXPECT_EQ(current<RoboticsRoom>()->door->alpha(), 0);
    run(0.6);
    EXPECT_EQ(currentName(), room::RoboticsRoom);
    tap(kLabDoor);
    arrive();
    EXPECT_EQ(currentName(), room::ExteriorRear);

    enter(room::RoboticsRoom);
    untilBuilt();
    tap(kLabDesk);
    arrive();
    EXPECT_EQ(currentName(), room::RoboticsDesk);
    enter(room::RoboticsRoom);
    untilBuilt();
    tap(kLabRobot);
    arrive();
    EXPECT_EQ(currentName(), room::RoboticsRoomKoma);
    enter(room::RoboticsRoom);
    untilBuilt();
    tap(kBack);
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::BuildingOffice);
    run(0.6);
    EXPECT_FALSE(blackedOut()) << "the lab lifts the black as it goes";
}

// The desk: the android drawn from its record (only the exact values count; what the closed chest
// and the closed head hold does not show); claw and cable taken once (the claw with its gears), the
// cable's place then cycling its lines on the shared counter; the cabinets open and close in their
// outlines; the android and the back button walk.
TEST_F(RoboticsRig, TheDeskGivesClawAndCableAndSwingsItsCabinets) {
    struct Look {
        const char* body;
        bool chest, hole, supply, cube, lid, cord, controller;
    };
    const Look looks[] = {
        {"{}", false, false, false, false, false, false, true},
        {R"({"Chest": "Open", "ChestHole": "Closed", "PowerSupply": "Attached", "Lid": "Open", "CubeDamage": "Attached",
             "Controller": "PickedUp"})", true, false, false, true, true, false, false},
        {R"({"ChestHole": "Open", "PowerSupply": "Attached", "Cube": "Attached", "Lid": "Closed", "Cord": "Attached"})",
         false, true, true, false, false, true, true},
        {R"({"ChestHole": "Open", "PowerSupply": "Nope", "Cube": "PickedUp", "Lid": "Open", "Cord": "attached"})", false,
         true, false, false, true, false, true},
    };
    resumeIn(room::RoboticsDesk);
    RoboticsDesk* desk = nullptr;
    eachRow(looks, [&](const Look& look) {
        SCOPED_TRACE(look.body);
        setRecord(room::RoboticsBody, look.body);
        reenter();
        desk = current<RoboticsDesk>();
        ASSERT_NE(desk, nullptr);
        EXPECT_EQ(desk->body_chest->alpha(), look.chest ? 1 : 0);
        EXPECT_EQ(desk->body_hole->alpha(), look.hole ? 1 : 0);
        EXPECT_EQ(desk->body_power_supply->alpha(), look.supply ? 1 : 0);
        EXPECT_EQ(desk->body_cube->alpha(), look.cube ? 1 : 0);
        EXPECT_EQ(desk->body_lid->alpha(), look.lid ? 1 : 0);
        EXPECT_EQ(desk->body_cord->alpha(), look.cord ? 1 : 0);
        EXPECT_EQ(desk->body_controller->alpha(), look.controller ? 1 : 0);
        EXPECT_EQ(desk->claw->alpha(), 1);
        EXPECT_EQ(desk->cord->alpha(), 1);
    });

    effects().stopAllSounds();
    tap(kClaw);
    EXPECT_TRUE(sfxPlaying("GearsTwo"));
    EXPECT_NE(inventory().item(Item::Claw), nullptr);
    EXPECT_EQ(desk->claw->alpha(), 0);
    putAway();
    hideLine();
    tap(kClaw);
    EXPECT_FALSE(readOut().Toggle);
    EXPECT_EQ(sayAt(kFaces.x, kFaces.y), "Three errie mask are hang above the work desk.");
    tap(kCord);
    EXPECT_NE(inventory().item(Item::Cord), nullptr);
    EXPECT_EQ(desk->cord->alpha(), 0);
    putAway();
    EXPECT_EQ(sayAt(kCord.x, kCord.y),
              "The machine is designed to mimic the human body, and perhaps surpass it in some ways...");
    EXPECT_EQ(sayAt(kParts.x, kParts.y), "The piece of sophisticated machinery somewhat resembles a face..");
    EXPECT_TRUE(recordIs(room::RoboticsDesk, R"({"Claw": "PickedUp", "Cord": "PickedUp"})"));

    tap(kCabLeftClosed);
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(desk->cab_left->alpha(), 1);
    EXPECT_EQ(record(room::RoboticsDesk).get("CabLeft"), SaveValue("Open"));
    EXPECT_FALSE(desk->hotspots().hit("cab_left", kCabLeftClosed.x, kCabLeftClosed.y));
    tap(kCabLeftOpen);
    EXPECT_EQ(desk->cab_left->alpha(), 0);
    EXPECT_EQ(record(room::RoboticsDesk).get("CabLeft"), SaveValue("Closed"));
    tap(kCabLeftClosed);
    reenter();
    desk = current<RoboticsDesk>();
    EXPECT_EQ(desk->claw->alpha(), 0);
    EXPECT_EQ(desk->cab_left->alpha(), 1);
    EXPECT_TRUE(desk->hotspots().hit("cab_left", kCabLeftOpen.x, kCabLeftOpen.y));

    tap(kDeskBody);
    arrive();
    EXPECT_EQ(currentName(), room::RoboticsBody);
    enter(room::RoboticsDesk);
    untilBuilt();
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::RoboticsRoom);
}

// The dial lock in play: a bad stored angle reads as the needle's start; a drag turns the needles
// and saves all five at its end; the dial's place takes only the dial; a drag's loops stop with the
// menu button.
TEST_F(RoboticsRig, TheDialLockDragsSavesAndTakesTheDial) {
    const std::string bad[] = {"nan", "huge", "text"};
    eachRow(bad, [&](const std::string& kind) {
        SCOPED_TRACE(kind);
        SaveValue stored = saveValueFromJson(R"({"01": 0.5, "02": -1, "03": 3, "04": 3.14159})");
        if (kind == "nan") stored.set("00", std::numeric_limits<double>::quiet_NaN());
        if (kind == "huge") stored.set("00", 1e300);
        if (kind == "text") stored.set("00", "x");
        store().set(std::string(room::RoboticsRoomKomaPuzzle), stored);
        if (!play) resumeIn(room::RoboticsRoomKomaPuzzle);
        else reenter();
        RoboticsRoomKomaPuzzle* puzzle = current<RoboticsRoomKomaPuzzle>();
        ASSERT_NE(puzzle, nullptr);
        EXPECT_NEAR(puzzle->needle[0]->rotation(), 45 * DEGREE, 1e-9);
        EXPECT_NEAR(puzzle->needle[1]->rotation(), 0.5, 1e-9);
        EXPECT_NEAR(puzzle->needle[3]->rotation(), 3, 1e-9);
        EXPECT_EQ(puzzle->disk[1]->alpha(), 0);
    });

    // A drag on disk 0, five changing moves clockwise (the last off the disk): five degrees.
    store().remove(std::string(room::RoboticsRoomKomaPuzzle));
    reenter();
    RoboticsRoomKomaPuzzle* puzzle = current<RoboticsRoomKomaPuzzle>();
    ASSERT_TRUE(inventory().AddItemToInventory(Item::KomaDial));
    putAway();
    disarm();
    down(146 + 100, 146);
    EXPECT_TRUE(sfxPlaying("RotaryClicks"));
    EXPECT_TRUE(sfxPlaying("WindUp"));
    for (int k = 1; k <= 4; ++k) move(146 + 100 * std::cos(k * 3 * DEGREE), 146 + 100 * std::sin(k * 3 * DEGREE));
    move(700, 500); // off the disk, still disk 0's drag
    EXPECT_TRUE(record(room::RoboticsRoomKomaPuzzle).isNull()) << "saved at the end only";
    up(700, 500);
    EXPECT_FALSE(sfxPlaying("RotaryClicks"));
    EXPECT_FALSE(sfxPlaying("WindUp"));
    const SaveValue angles = record(room::RoboticsRoomKomaPuzzle);
    const double expected[] = {50, 85, 140, 175, -135};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(angles.get(twoDigits(i)).asNumber().value_or(99), expected[i] * DEGREE, 1e-9) << i;
        EXPECT_NEAR(puzzle->needle[size_t(i)]->rotation(), expected[i] * DEGREE, 1e-9) << i;
    }

    // The dial's place: a line without the dial, the dial with it (and no drag).
    hideLine();
    tap(396, 146);
    EXPECT_EQ(line(), "Looks one of the dials here is missing...");
    EXPECT_FALSE(record(room::RoboticsRoomKomaPuzzle).has("Dial"));
    arm(Item::KomaDial);
    effects().stopAllSounds();
    tap(396, 146);
    EXPECT_TRUE(sfxPlaying("GearsThree"));
    EXPECT_FALSE(sfxPlaying("RotaryClicks"));
    EXPECT_EQ(record(room::RoboticsRoomKomaPuzzle).get("Dial"), SaveValue("Attached"));
    EXPECT_EQ(inventory().item(Item::KomaDial), nullptr);
    EXPECT_EQ(puzzle->disk[1]->alpha(), 1);
    EXPECT_EQ(puzzle->needle[1]->alpha(), 1);

    // A drag left mid-way by the menu button: both loops stop with play.
    down(522 + 100, 362);
    move(522 + 100, 362 + 20);
    ASSERT_TRUE(sfxPlaying("RotaryClicks"));
    play->MenuButtonObj->Exit(); // the menu button, pressed with the finger still on the disk
    run(1.5);
    ASSERT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_FALSE(sfxPlaying("RotaryClicks"));
    EXPECT_FALSE(sfxPlaying("WindUp"));
}

// Solving: the last needle brought into its window at a drag's end solves (three sounds, "Solved",
// no touch, the walk after 1.5 s); a back touch that also solves walks once. The robot then unlocks
// on its next entry only: the keys saved before anything shows, 2 s without touches, the hood at 2 s
// and the success at 2.5 s; later entries are silent; the hood never closes over the raised
// container; the supply is given once, its place then lowers the container.
TEST_F(RoboticsRig, TheSolvedLockUnlocksTheRobotsHoodOnce) {
    const std::string nearly = R"({"RoboticsRoomKomaPuzzle": {"Dial": "Attached", "00": -1.0821, "01": 0.17453,
        "02": 1.06465, "03": -2.05949, "04": -3.10669}})";
    resumeIn(room::RoboticsRoomKomaPuzzle, nearly);
    down(476, 146);
    for (const Point p : {Point{476, 140}, Point{475, 135}, Point{474, 129}, Point{473, 124}, Point{471, 119},
                          Point{469, 113}, Point{467, 108}, Point{464, 104}})
        move(p.x, p.y);
    effects().stopAllSounds();
    up(464, 104);
    for (const char* sound : {"GearsThree", "SuccessLow", "PowerPulse"}) EXPECT_TRUE(sfxPlaying(sound)) << sound;
    EXPECT_EQ(record(room::RoboticsRoomKomaPuzzle).get("Solved"), SaveValue("Yes"));
    Room* lock = current();
    EXPECT_TRUE(lock->Animating);
    run(1.4);
    EXPECT_FALSE(lock->isLeaving());
    run(0.2);
    EXPECT_TRUE(lock->isLeaving());
    arrive();
    EXPECT_EQ(currentName(), room::RoboticsRoomKoma);

    // A back touch on a lock already solved: the walk once, the late walk refused.
    enter(room::RoboticsRoomKomaPuzzle);
    untilBuilt();
    lock = current();
    tap(kBack);
    EXPECT_TRUE(lock->isLeaving());
    run(2);
    Room* robotAfterBack = current();
    EXPECT_EQ(currentName(), room::RoboticsRoomKoma);
    run(0.5);
    EXPECT_EQ(current(), robotAfterBack) << "no second walk";
    EXPECT_FALSE(robotAfterBack->isLeaving());

    // The robot's unlock, on the entry that finds the lock solved.
    store().remove(std::string(room::RoboticsRoomKoma));
    play->UnloadScene(true);
    play->LoadScene(std::string(room::RoboticsRoomKoma));
    RoboticsRoomKoma* robot = static_cast<RoboticsRoomKoma*>(builtRoom(room::RoboticsRoomKoma));
    ASSERT_NE(robot, nullptr);
    EXPECT_TRUE(recordIs(room::RoboticsRoomKoma, R"({"HoodUnlocked": "Yes", "Hood": "Open"})"));
    EXPECT_EQ(robot->hood->alpha(), 0);
    EXPECT_EQ(robot->disk->alpha(), 1);
    effects().stopAllSounds();
    runTo(1.9);
    tapNow(kBack.x, kBack.y);
    EXPECT_FALSE(robot->isLeaving()) << "no touch for 2 s";
    EXPECT_EQ(robot->hood->alpha(), 0);
    runTo(2.05);
    EXPECT_EQ(robot->hood->alpha(), 1);
    EXPECT_TRUE(sfxPlaying("CosmicDoor"));
    EXPECT_TRUE(sfxPlaying("AirRelease"));
    EXPECT_FALSE(sfxPlaying("SuccessLow"));
    runTo(2.55);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));

    // The container raised, the supply taken once, then its place lowers the container.
    tap(kContainer);
    EXPECT_EQ(record(room::RoboticsRoomKoma).get("Container"), SaveValue("Open"));
    EXPECT_EQ(robot->power_supply->alpha(), 1);
    hideLine();
    tap(kHoodOpen);
    EXPECT_EQ(line(), "I should lower the power container before trying to close the hood.");
    EXPECT_EQ(robot->hood->alpha(), 1);
    EXPECT_EQ(record(room::RoboticsRoomKoma).get("Hood"), SaveValue("Open"));
    tap(kSupply);
    EXPECT_NE(inventory().item(Item::PowerSupply), nullptr);
    EXPECT_EQ(robot->power_supply->alpha(), 0);
    EXPECT_EQ(record(room::RoboticsRoomKoma).get("PowerSupply"), SaveValue("PickedUp"));
    putAway();
    tap(kSupply);
    EXPECT_EQ(record(room::RoboticsRoomKoma).get("Container"), SaveValue("Closed"));
    EXPECT_EQ(robot->container->alpha(), 0);
    tap(kHoodOpen);
    EXPECT_EQ(record(room::RoboticsRoomKoma).get("Hood"), SaveValue("Closed"));
    EXPECT_EQ(sayAt(kPanel.x, kPanel.y), "I think I'm done with dials for now...");

    // A later entry: the hood as left, no sound, touches at once.
    effects().stopAllSounds();
    reenter();
    robot = current<RoboticsRoomKoma>();
    ASSERT_NE(robot, nullptr);
    EXPECT_FALSE(robot->Animating);
    EXPECT_EQ(robot->hood->alpha(), 0);
    run(3);
    for (const char* sound : {"CosmicDoor", "AirRelease", "SuccessLow"}) EXPECT_FALSE(sfxPlaying(sound)) << sound;
    tap(kHoodClosed);
    EXPECT_EQ(robot->hood->alpha(), 1);
    EXPECT_EQ(sayAt(kRobotEye.x, kRobotEye.y), "A portion of a hard sphere protrudes from the front of the machine.");
}

// The android wakes when the programmed working cube sits in its closed head with everything else
// in place: on the manual clock, "VerezActive" and "Book" at once, the closed eyes gone at 1.5 s,
// the blue eyes fading in from 3 s to 5 s, the dialogue up by 5.5 s. Never without the program,
// never with the damaged cube.
TEST_F(RoboticsRig, TheCompleteAndroidWakesOnlyProgrammedAndWithTheWorkingCube) {
    struct Case {
        const char* name;
        const char* computer;
        bool damaged;
        bool wakes;
    };
    const Case cases[] = {
        {"programmed", R"({"WriteSuccess": "Yes"})", false, true},
        {"not programmed", R"({"WriteSuccess": "No"})", false, false},
        {"damaged cube", R"({"WriteSuccess": "Yes"})", true, false},
    };
    resumeIn(room::RoboticsDesk, kReadyToWake);
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        seed(kReadyToWake);
        setRecord(room::RocketRoomComputer, c.computer);
        if (c.damaged) {
            SaveValue body = record(room::RoboticsBody);
            body.set("CubeDamage", "Attached");
            store().set(std::string(room::RoboticsBody), body);
        }
        game->AmbientObj->soundManager->stopAllSounds();
        auto* body = static_cast<RoboticsBody*>(buildNow(room::RoboticsBody));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->cube->alpha(), 1);
        if (c.damaged) {
            EXPECT_TRUE(shows(*body->cube, "cube_damage"));
        }
        tapNow(kHeadOpen.x, kHeadOpen.y);
        EXPECT_EQ(record(room::RoboticsBody).get("Lid"), SaveValue("Closed"));
        EXPECT_EQ(record(room::RoboticsBody).has("VerezActive"), c.wakes);
        EXPECT_EQ(body->Animating, c.wakes);
        if (!c.wakes) {
            runTo(6);
            EXPECT_EQ(body->eyes->alpha(), 1);
            EXPECT_FALSE(body->book.isOpen());
            EXPECT_FALSE(humming());
            return;
        }
        EXPECT_EQ(record(room::RoboticsBody).get("Book"), SaveValue("Open"));
        runTo(1.45);
        EXPECT_TRUE(humming());
        EXPECT_EQ(body->eyes->alpha(), 1);
        runTo(1.55);
        EXPECT_EQ(body->eyes->alpha(), 0);
        runTo(2.95);
        EXPECT_EQ(body->eyes_mc->alpha(), 0);
        runTo(4);
        EXPECT_NEAR(body->eyes_mc->alpha(), 0.5, 0.05);
        EXPECT_FALSE(body->eyes_mc->isPlaying());
        runTo(4.95);
        EXPECT_FALSE(body->book.isOpen());
        runTo(5.05);
        EXPECT_TRUE(body->book.isOpen());
        EXPECT_TRUE(body->eyes_mc->isPlaying());
        EXPECT_EQ(body->mouth_mc->alpha(), 1);
        EXPECT_TRUE(body->Animating);
        EXPECT_TRUE(sfxPlaying("Verez_00"));
        runTo(5.55);
        EXPECT_EQ(body->book.layer()->alpha(), 1);
        EXPECT_FALSE(body->Animating);
        // The backdrop: the dialogue's own dimming picture over the whole stage, at half strength.
        auto* backdrop = dynamic_cast<Image*>(body->book.layer()->getChildAt(0).get());
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(shows(*backdrop, "book_bg"));
        EXPECT_EQ(backdrop->width(), 800);
        EXPECT_EQ(backdrop->alpha(), 0.5);
        EXPECT_TRUE(recordIs(room::RoboticsBody, R"({"FirstTime": "Yes", "Chest": "Open", "ChestHole": "Closed",
            "PowerSupply": "Attached", "Cord": "Attached", "Lid": "Closed", "Cube": "Attached", "VerezActive": "Yes",
            "Book": "Open", "CurrentPage": 0})"));
    });
}

// The assembly piece by piece, after the first arrival's "Solo": the fuse once, the spine socket taking only the leg cable, the rib
// cage refusing to shut over the open cavity, the supply in and out ("Nope"), the skull socket's
// lines and both cubes in and out, and the port's touch going on to the opened head lid under it.
TEST_F(RoboticsRig, TheAndroidIsAssembledPieceByPiece) {
    carry({Item::PowerSupply, Item::Cord, Item::Cube, Item::CubeDamage, Item::Ethernet});
    resumeIn(room::RoboticsBody);
    RoboticsBody* body = current<RoboticsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->controller->alpha(), 1);
    EXPECT_EQ(body->eyes->alpha(), 1);
    EXPECT_TRUE(recordIs(room::RoboticsBody, R"({"FirstTime": "Yes"})"));
    run(0.6);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("Solo"));

    tap(kFuse);
    EXPECT_NE(inventory().item(Item::FuseRed), nullptr);
    EXPECT_EQ(record(room::RoboticsBody).get("Controller"), SaveValue("PickedUp"));
    putAway();
    inventory().removeItemFromInventory(Item::FuseRed);
    tap(kFuse);
    EXPECT_EQ(inventory().item(Item::FuseRed), nullptr) << "taken once";

    EXPECT_EQ(sayAt(kPelvis.x, kPelvis.y), "There appears to be a socket at the base of the android's spinal column.");
    arm(Item::Cord);
    tap(kPelvis);
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(body->cord->alpha(), 1);
    EXPECT_EQ(inventory().item(Item::Cord), nullptr);
    EXPECT_EQ(sayAt(kPelvis.x, kPelvis.y), "I've used the cable from the leg to connect the head to the spinal column");

    tap(kChestClosed);
    EXPECT_TRUE(sfxPlaying("DrawerOpen"));
    EXPECT_EQ(body->chest_open->alpha(), 1);
    tap(kHoleLidClosed);
    EXPECT_TRUE(sfxPlaying("BoxOpen"));
    EXPECT_EQ(body->hole_open->alpha(), 1);
    EXPECT_EQ(sayAt(kHole.x, kHole.y), "There is a circular cavity in center of the chest.");
    arm(Item::PowerSupply);
    tap(kHole);
    EXPECT_EQ(body->power_supply->alpha(), 1);
    EXPECT_EQ(record(room::RoboticsBody).get("PowerSupply"), SaveValue("Attached"));
    EXPECT_EQ(sayAt(kChestLeft.x, kChestLeft.y),
              "I must close the lid to the 'heart' cavity before the rib cage can be shut.");
    EXPECT_EQ(body->chest_open->alpha(), 1);
    tap(kHole);
    EXPECT_TRUE(inventory().isArmed(Item::PowerSupply));
    EXPECT_EQ(record(room::RoboticsBody).get("PowerSupply"), SaveValue("Nope"));
    putAway();
    arm(Item::PowerSupply);
    tap(kHole);
    tap(kHoleLidOpen);
    EXPECT_TRUE(sfxPlaying("BoxClose"));
    EXPECT_EQ(body->power_supply->alpha(), 0);
    EXPECT_EQ(record(room::RoboticsBody).get("ChestHole"), SaveValue("Closed"));

    tap(kHeadClosed);
    EXPECT_EQ(body->lid_open->alpha(), 1);
    EXPECT_TRUE(shows(*body->cap, "cap_nake"));
    EXPECT_EQ(sayAt(kSocket.x, kSocket.y), "A square hollow gapes in the center of the cybernetic skull.");
    EXPECT_EQ(sayAt(kSocket.x, kSocket.y), "There is what looks like a protuding ethernet port...");
    arm(Item::CubeDamage);
    tap(kSocket);
    EXPECT_TRUE(shows(*body->cube, "cube_damage"));
    EXPECT_EQ(record(room::RoboticsBody).get("CubeDamage"), SaveValue("Attached"));
    tap(kSocket);
    EXPECT_TRUE(inventory().isArmed(Item::CubeDamage));
    EXPECT_EQ(record(room::RoboticsBody).get("CubeDamage"), SaveValue("PickedUp"));
    putAway();
    arm(Item::Cube);
    tap(kSocket);
    EXPECT_TRUE(shows(*body->cube, "cube"));
    EXPECT_EQ(body->cube->alpha(), 1);
    EXPECT_TRUE(body->CubeAttached);

    // Where the port and the opened head lid overlap: the cable goes in and the lid closes.
    EXPECT_EQ(sayAt(kPort.x, kPort.y), "An ethernet port here.");
    arm(Item::Ethernet);
    tap(100, 110);
    EXPECT_EQ(inventory().item(Item::Ethernet), nullptr);
    EXPECT_EQ(body->ethernet->alpha(), 1);
    EXPECT_TRUE(shows(*body->ethernet, "ethernet"));
    EXPECT_EQ(body->lid_open->alpha(), 0);
    EXPECT_EQ(body->cube->alpha(), 0);
    EXPECT_FALSE(body->VerezActive) << "the cube was never programmed";
    EXPECT_EQ(sayAt(kPort.x, kPort.y), "I've placed the ethernet cable into the port.");
    EXPECT_EQ(sayAt(kFace.x, kFace.y), "The face mask has a blank, peaceful expression...");
    EXPECT_TRUE(recordIs(room::RoboticsBody, R"({"FirstTime": "Yes", "Controller": "PickedUp", "Cord": "Attached",
        "Chest": "Open", "ChestHole": "Closed", "PowerSupply": "Attached", "Lid": "Closed", "CubeDamage": "PickedUp",
        "Cube": "Attached", "Ethernet": "Attached"})"));
}

// The dialogue to its end, on the manual clock from the cable plugged on page 2: "VerezFried" at
// 0.5 s, the success at 5 s, the static at 7 s, the burn-out at 10 s, touches again at 19 s. An
// opening with fade on page 2 with the cable in saves "VerezFried" too; the burnt-out android never
// reopens its dialogue, keeps its blood mark, no hum, and answers with its lines.
TEST_F(RoboticsRig, TheDialogueEndsInTheBurnOut) {
    const std::string awake = R"({"RocketRoomComputer": {"WriteSuccess": "Yes"}, "RoboticsBody": {"FirstTime": "Yes",
        "PowerSupply": "Attached", "Cord": "Attached", "Cube": "Attached", "Lid": "Closed", "VerezActive": "Yes",
        "Book": "Open", "CurrentPage": 2}})";
    carry({Item::Ethernet});
    resumeIn(room::RoboticsDesk, awake);
    auto* body = static_cast<RoboticsBody*>(buildNow(room::RoboticsBody));
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->book.isOpen());
    EXPECT_TRUE(shows(*body->book.pagePicture(), "please_connect_me"));
    EXPECT_TRUE(sfxPlaying("Verez_02"));
    EXPECT_TRUE(body->mouth_mc->isPlaying());
    tapNow(kPage.x, kPage.y); // nothing on page 2
    EXPECT_EQ(body->openBookcurrentPage, 2);
    arm(Item::Ethernet);
    tapNow(kHeadClosed.x, kHeadClosed.y);
    const double t0 = sceneTime;
    EXPECT_EQ(body->openBookcurrentPage, 3);
    EXPECT_EQ(record(room::RoboticsBody).get("Ethernet"), SaveValue("Attached"));
    runTo(t0 + 0.45);
    EXPECT_FALSE(record(room::RoboticsBody).has("VerezFried"));
    runTo(t0 + 0.55);
    EXPECT_EQ(record(room::RoboticsBody).get("VerezFried"), SaveValue("Yes"));
    EXPECT_EQ(record(room::RoboticsBody).get("Book"), SaveValue("Closed"));
    EXPECT_TRUE(shows(*body->book.pagePicture(), "now_attempting_to"));
    EXPECT_TRUE(humming());
    runTo(t0 + 3.6);
    EXPECT_TRUE(shows(*body->book.pagePicture(), "the_door_is"));
    runTo(t0 + 4.95);
    EXPECT_FALSE(sfxPlaying("SuccessLow"));
    EXPECT_FALSE(body->Animating);
    runTo(t0 + 5.05);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    runTo(t0 + 6.95);
    EXPECT_FALSE(sfxPlaying("Verez_06"));
    runTo(t0 + 7.05);
    EXPECT_TRUE(sfxPlaying("Verez_06"));
    EXPECT_TRUE(shows(*body->openBookQuestion, "static"));
    EXPECT_TRUE(body->Animating);
    runTo(t0 + 9.95);
    EXPECT_TRUE(body->BookIsOpen);
    EXPECT_EQ(body->spark[0]->alpha(), 0);
    runTo(t0 + 10.1);
    EXPECT_FALSE(body->BookIsOpen);
    EXPECT_TRUE(body->VerezFried);
    EXPECT_GT(body->spark[0]->alpha(), 0);
    runTo(t0 + 16.5);
    EXPECT_FALSE(body->book.isOpen());
    runTo(t0 + 18.9);
    EXPECT_TRUE(body->Animating);
    runTo(t0 + 19.05);
    EXPECT_FALSE(body->Animating);
    EXPECT_EQ(body->blood->alpha(), 1);
    EXPECT_EQ(body->smoke->alpha(), 0);
    EXPECT_EQ(body->eyes_mc->alpha(), 0);
    EXPECT_EQ(body->mouth_mc->alpha(), 0);
    EXPECT_EQ(sayAt(kFace.x, kFace.y), "I think VEREZ's circuits fried...");
    EXPECT_EQ(sayAt(kHeadClosed.x, kHeadClosed.y), "The head casing has fused shut...");

    // Built again: burnt out, whatever "Book" says.
    SaveValue fried = record(room::RoboticsBody);
    fried.set("Book", "Open");
    store().set(std::string(room::RoboticsBody), fried);
    game->AmbientObj->soundManager->stopAllSounds();
    reenter();
    body = current<RoboticsBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->book.isOpen());
    EXPECT_EQ(body->blood->alpha(), 1);
    EXPECT_EQ(body->eyes->alpha(), 0);
    EXPECT_EQ(body->eyes_mc->alpha(), 0);
    EXPECT_FALSE(humming());
    EXPECT_EQ(sayAt(kFace.x, kFace.y), "I think VEREZ's circuits fried...");

    // The cable plugged through the closed head while the dialogue was shut on page 2, then the face:
    // the page skips the attempt, yet the burn-out saves "VerezFried".
    setRecord(room::RoboticsBody, R"({"FirstTime": "Yes", "PowerSupply": "Attached", "Cord": "Attached",
        "Cube": "Attached", "Lid": "Closed", "VerezActive": "Yes", "Book": "Closed", "CurrentPage": 2,
        "Ethernet": "Attached"})");
    body = static_cast<RoboticsBody*>(buildNow(room::RoboticsBody));
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->book.isOpen());
    tapNow(kFace.x, kFace.y);
    ASSERT_TRUE(body->book.isOpen());
    EXPECT_TRUE(shows(*body->book.pagePicture(), "i_will_try"));
    EXPECT_EQ(record(room::RoboticsBody).get("CurrentPage"), SaveValue(3));
    runTo(20);
    EXPECT_EQ(record(room::RoboticsBody).get("VerezFried"), SaveValue("Yes"));
    EXPECT_EQ(record(room::RoboticsBody).get("Book"), SaveValue("Closed"));
    EXPECT_EQ(body->blood->alpha(), 1);
    EXPECT_FALSE(body->Animating);
}

// The dialogue's paging and its edges: a bad stored page opens on the greeting; the page turns,
// the question comes and is answered; the back button closes the dialogue (the close-up stays) and
// the face reopens it; closed in the 3 s after the outcome, the static and the burn-out leave the
// gone dialogue alone and the android still burns out.
TEST_F(RoboticsRig, TheDialoguePagesAndSurvivesBeingClosedEarly) {
    eachRow({R"("x")", "2.5", "99", "-1"}, [&](const char* page) {
        SCOPED_TRACE(page);
        const std::string records = std::string(R"({"RocketRoomComputer": {"WriteSuccess": "Yes"}, "RoboticsBody":
            {"FirstTime": "Yes", "VerezActive": "Yes", "Book": "Open", "CurrentPage": )") + page + "}}";
        if (!play) resumeIn(room::RoboticsBody, records);
        else {
            seed(records);
            reenter();
        }
        auto* body = current<RoboticsBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->openBookcurrentPage, 0);
        EXPECT_TRUE(shows(*body->book.pagePicture(), "hello_my_name"));
        EXPECT_EQ(record(room::RoboticsBody).get("CurrentPage"), SaveValue(0));
    });
    auto* body = current<RoboticsBody>();
    tap(kPage);
    run(1.1);
    EXPECT_TRUE(shows(*body->book.pagePicture(), "how_may_i"));
    EXPECT_EQ(body->openBookQuestion->alpha(), 0);
    tap(kQuestion);
    EXPECT_FALSE(body->QuestionActive) << "not answerable before the page is touched";
    tap(kPage);
    EXPECT_TRUE(body->QuestionActive);
    run(0.6);
    EXPECT_EQ(body->openBookQuestion->alpha(), 1);

    // Closed and reopened by the face: the page kept in memory.
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_EQ(record(room::RoboticsBody).get("Book"), SaveValue("Closed"));
    run(0.6);
    EXPECT_FALSE(body->book.isOpen());
    EXPECT_EQ(body->mouth_mc->alpha(), 0);
    EXPECT_EQ(currentName(), room::RoboticsBody);
    tap(kFace);
    run(0.6);
    ASSERT_TRUE(body->book.isOpen());
    EXPECT_TRUE(shows(*body->book.pagePicture(), "how_may_i"));
    tap(kQuestion);
    run(1.6);
    EXPECT_TRUE(shows(*body->book.pagePicture(), "please_connect_me"));

    // The cable armed at the head: the attempt and the outcome, then the back button within the 3 s.
    ASSERT_TRUE(inventory().AddItemToInventory(Item::Ethernet));
    putAway();
    arm(Item::Ethernet);
    tap(kHeadClosed);
    run(4.2);
    ASSERT_EQ(body->openBookcurrentPage, 6);
    ASSERT_FALSE(body->Animating);
    tap(kBack);
    run(0.6);
    EXPECT_FALSE(body->book.isOpen());
    run(2.6); // the static, with no dialogue to show it in
    EXPECT_TRUE(body->Animating);
    run(3);
    EXPECT_TRUE(body->VerezFried);
    run(9.5);
    EXPECT_FALSE(body->Animating);
    EXPECT_EQ(body->blood->alpha(), 1);
    EXPECT_EQ(record(room::RoboticsBody).get("VerezFried"), SaveValue("Yes"));
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::RoboticsDesk);
}
