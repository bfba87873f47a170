#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "game/Game.h"
#include "platform/Sound.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/rocketroom/RocketRoom.h"
#include "rooms/rocketroom/RocketRoomBoard.h"
#include "rooms/rocketroom/RocketRoomComputer.h"
#include "rooms/rocketroom/RocketRoomComputerDesk.h"
#include "rooms/rocketroom/RocketRoomCreature.h"
#include "rooms/rocketroom/RocketRoomDesk.h"
#include "rooms/rocketroom/RocketRoomSat.h"
#include "rooms/rocketroom/RocketRoomSatStation.h"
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
// The rocket room.
constexpr Point kRoomDesk = {400, 300}, kRoomComputer = {80, 250}, kRoomStation = {260, 160};
constexpr Point kEngine = {740, 200}, kDoor = {610, 200}, kCreature = {600, 350}, kCreatureOverDoor = {590, 280};
// The creature close-up.
constexpr Point kCreatureCover = {330, 260};
// The computer desk.
constexpr Point kMonitor = {400, 230}, kTower = {700, 250}, kSocket = {145, 225}, kMachineBody = {60, 150};
constexpr Point kLargeDrawer = {300, 470}, kSmallDrawer = {480, 430}, kPushBox = {570, 420},
                kSmallDrawerOpen = {560, 495};
// The computer.
constexpr Point kCupidTab = {140, 120}, kRegulusTab = {140, 200}, kMppTab = {140, 278}, kBudgetTab = {140, 355};
constexpr Point kPageControl = {610, 90}, kInstall = {395, 158}, kPage = {500, 300};
// The desk.
constexpr Point kBook = {560, 250}, kKey = {345, 280}, kTopOn = {250, 40}, kTopOff = {130, 135};
constexpr Point kUpper = {130, 300}, kLower = {150, 420}, kLowerAlone = {190, 440}, kHead = {250, 100}, kSlime = {200, 250};
constexpr Point kBlueprint = {760, 330}, kFloor = {250, 470}, kNext = {480, 250}, kPrevious = {200, 250};
// The satellite station.
constexpr Point kSatellite = {180, 240}, kDrill = {480, 380}, kBoard = {680, 260}, kPullie = {200, 90};
constexpr Point kStoolOverGurney = {160, 430}, kGurney = {300, 460}, kDish = {320, 250}, kScreens = {100, 20};
constexpr Point kEnclosure = {50, 300}, kNowhere = {600, 470};
// The satellite.
constexpr Point kMelt = {570, 320}, kSideOne = {600, 200}, kSideTwo = {450, 420}, kSatCover = {120, 360};
constexpr Point kStone = {240, 250};

struct RocketRig : vantrel::testing::RoomPlayRig {
    RocketRig() : RoomPlayRig({room::Office}) {}

    // Builds the room anew and starts the scene clock at its build.
    template <class R>
    R* buildNow(std::string_view name) {
        play->UnloadScene(true);
        play->LoadScene(std::string(name));
        return dynamic_cast<R*>(builtRoom(name));
    }

    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    void setRecord(std::string_view room, const char* json) { store().set(std::string(room), saveValueFromJson(json)); }
    bool recordIs(std::string_view room, const char* json) const {
        return record(room).deepEquals(saveValueFromJson(json));
    }
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
    bool carries(Item item) const { return inventory().item(item) != nullptr; }

    // Runs 16 ms frames for that long and returns when each of the effects was started anew (seconds
    // from now).
    std::map<std::string, std::vector<double>> startsOf(std::initializer_list<const char*> ids, double seconds,
                                                        const std::function<void(double)>& each = {}) {
        std::map<std::string, std::vector<double>> starts;
        std::map<std::string, std::shared_ptr<platform::SoundChannel>> last;
        for (double t = 0.016; t <= seconds + 1e-9; t += 0.016) {
            step(16);
            for (const char* id : ids) {
                if (!effects().soundIsPlaying(id)) continue;
                auto channel = effects().getSoundChannel(id);
                if (channel != last[id]) starts[id].push_back(t);
                last[id] = channel;
            }
            if (each) each(t);
        }
        return starts;
    }
};

void expectNear(const std::vector<double>& starts, std::initializer_list<double> expected, const char* id) {
    ASSERT_EQ(starts.size(), expected.size()) << id;
    size_t i = 0;
    for (double at : expected) {
        EXPECT_GE(starts[i], at - 0.02) << id << " " << i;
        EXPECT_LE(starts[i], at + 0.05) << id << " " << i;
        ++i;
    }
}

} // namespace

// The rocket room draws each close-up's part from its record (only the exact values count), starts
// the dread and fades the outdoor loops; the door opens on its first touch and leads out on the
// next; the hotspots lead to the close-ups by cross-fades and back to the office behind a black-out
// that the room lifts.
TEST_F(RocketRig, TheRoomDrawsItsCloseUpsFromTheirRecords) {
    resumeIn(room::RocketRoom);
    ASSERT_NE(current<RocketRoom>(), nullptr);
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Dread"));

    struct Look {
        const char* records;
        bool door, drill, satCover, lower, upper, small, large, screen;
        const char* engine;
        double creature;
        const char* cover; // null: hidden
    };
    const Look looks[] = {
        {"{}", true, true, true, false, false, false, false, false, "engine", 0, nullptr},
        {R"({"RocketRoom": {"Door": "Open"}, "RocketRoomDesk": {"Drawer": "Upper"},
             "RocketRoomComputerDesk": {"ComputerOn": "Yes", "SmallDrawer": "Open", "LargeDrawer": "Closed"},
             "RocketRoomSatStation": {"DrillPickedUp": "Yes"}, "RocketRoomCreature": {"Pearl": "PickedUp"}})",
         false, false, true, false, true, true, false, true, "engine", 0, nullptr},
        {R"({"RocketRoom": {"Creature": "Alive", "Door": "open"}, "RocketRoomDesk": {"Drawer": "Both"},
             "RocketRoomComputerDesk": {"LargeDrawer": "Open", "ComputerOn": "yes"},
             "RocketRoomSat": {"CoverRemoved": "Yes"}, "RocketRoomCreature": {"Cover": "Open"}})",
         true, true, false, true, true, false, true, false, "engine_off", 1, "creature_pearl"},
        {R"({"RocketRoom": {"Creature": "Alive"}, "RocketRoomDesk": {"Drawer": "Lower"},
             "RocketRoomCreature": {"Cover": "Open", "Pearl": "PickedUp"}})",
         true, true, true, true, false, false, false, false, "engine_off", 1, "creature_open"},
        {R"({"RocketRoomDesk": {"Drawer": "Closed"}, "RocketRoomSatStation": {"DrillPickedUp": "No"}})", true, true,
         true, false, false, false, false, false, "engine", 0, nullptr},
    };
    eachRow(looks, [&](const Look& look) {
        SCOPED_TRACE(look.records);
        for (const char* name : {"RocketRoom", "RocketRoomDesk", "RocketRoomComputerDesk", "RocketRoomSatStation",
                                 "RocketRoomSat", "RocketRoomCreature"})
            store().remove(name);
        seed(look.records);
        reenter();
        const RocketRoom* room = current<RocketRoom>();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->door->alpha(), look.door ? 1 : 0);
        EXPECT_EQ(room->drill->alpha(), look.drill ? 1 : 0);
        EXPECT_EQ(room->sat_cover->alpha(), look.satCover ? 1 : 0);
        EXPECT_EQ(room->desk_drawer_lower->alpha(), look.lower ? 1 : 0);
        EXPECT_EQ(room->desk_drawer_upper->alpha(), look.upper ? 1 : 0);
        EXPECT_EQ(room->computer_drawer_small->alpha(), look.small ? 1 : 0);
        EXPECT_EQ(room->computer_drawer_large->alpha(), look.large ? 1 : 0);
        EXPECT_EQ(room->computer_screen->alpha(), look.screen ? 1 : 0);
        EXPECT_TRUE(shows(*room->engine, look.engine));
        ASSERT_NE(room->red_mc, nullptr);
        EXPECT_EQ(room->red_mc->alpha(), look.creature);
        EXPECT_EQ(room->red_mc->numFrames(), look.creature ? 1 : 11);
        EXPECT_EQ(room->fire_mc->alpha(), 0);
        EXPECT_EQ(room->fire_mc->numFrames(), 18);
        EXPECT_EQ(room->creature_cover->alpha(), look.cover ? 1 : 0);
        if (look.cover) {
            EXPECT_TRUE(shows(*room->creature_cover, look.cover));
        }
        EXPECT_TRUE(room->hotspots().hit("door", kCreatureOverDoor.x, kCreatureOverDoor.y));
    });
    // Grown, the creature wins over the door where they meet.
    setRecord(room::RocketRoom, R"({"Creature": "Alive"})");
    reenter();
    tap(kCreatureOverDoor);
    arrive();
    EXPECT_EQ(currentName(), room::RocketRoomCreature);
    store().remove("RocketRoom");
    enter(room::RocketRoom);
    untilBuilt();

    // The door: opened (saved), then the way out.
    tap(kCreatureOverDoor);
    EXPECT_TRUE(recordIs(room::RocketRoom, R"({"Door": "Open"})"));
    EXPECT_TRUE(sfxPlaying("HeavyMetalDoorOpen"));
    EXPECT_EQ(current<RocketRoom>()->door->alpha(), 0);
    tap(kDoor);
    arrive();
    EXPECT_EQ(currentName(), room::ExteriorFireEscape);

    for (auto [at, target] : {std::pair{kRoomDesk, room::RocketRoomDesk}, {kRoomComputer, room::RocketRoomComputerDesk},
                              {kRoomStation, room::RocketRoomSatStation}}) {
        enter(room::RocketRoom);
        untilBuilt();
        tap(at);
        arrive();
        EXPECT_EQ(currentName(), target);
    }
    enter(room::RocketRoom);
    untilBuilt();
    tap(kBack);
    EXPECT_TRUE(sfxPlaying("Powm"));
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black-out";
    arrive();
    EXPECT_EQ(currentName(), room::Office);
    run(0.6);
    EXPECT_FALSE(blackedOut()) << "the rocket room lifts the black as it goes";
}

// The engine fired at the cup, on the clock: "Creature" saved and the cup gone at once; 1.8 s of
// blast, 1.5 s of pause, then the growth, each frame's sound once (frame 5 wrecks the engine),
// touches back at its end and "SpeedDial" 0.25 s later in silence; afterwards the engine is
// damaged and the cup does nothing. Plain firings before that are repeatable 1.8 s blasts.
TEST_F(RocketRig, TheEngineGrowsTheCreatureAtTheCup) {
    carry({Item::HandlerCup});
    resumeIn(room::RocketRoom);
    RocketRoom* room = current<RocketRoom>();
    ASSERT_NE(room, nullptr);
    silence();

    // A plain firing: 1.8 s busy, nothing saved.
    tap(kEngine);
    EXPECT_TRUE(sfxPlaying("RocketEngine"));
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(room->fire_mc->alpha(), 1);
    run(1.7);
    EXPECT_TRUE(room->Animating);
    run(0.15);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->fire_mc->alpha(), 0);
    EXPECT_TRUE(record(room::RocketRoom).isNull());

    arm(Item::HandlerCup);
    tap(kEngine);
    EXPECT_TRUE(recordIs(room::RocketRoom, R"({"Creature": "Alive"})"));
    EXPECT_FALSE(carries(Item::HandlerCup));
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(room->red_mc->alpha(), 1);
    EXPECT_EQ(room->red_mc->currentFrame(), 0);
    EXPECT_TRUE(room->hotspots().hit("creature", kCreature.x, kCreature.y));
    double engineOff = -1, touchesBack = -1;
    const auto starts = startsOf({"Ohm", "SlimerTwo", "SlimeMove", "SlimePlop", "MailBox", "ThakThree", "SlimerOne"},
                                 6.2, [&](double t) {
                                     if (engineOff < 0 && shows(*room->engine, "engine_off")) engineOff = t;
                                     if (touchesBack < 0 && !room->Animating) touchesBack = t;
                                     if (t < 1.75) {
                                         EXPECT_EQ(room->fire_mc->alpha(), 1) << t;
                                     }
                                     if (t > 1.9 && t < 3.25) {
                                         EXPECT_EQ(room->fire_mc->alpha(), 0) << t;
                                         EXPECT_EQ(room->red_mc->currentFrame(), 0) << t;
                                     }
                                 });
    // Frames of 0.25 s from 3.3 s: 1 at 3.55 ... 9 at 5.55, the last shown until 6.05.
    expectNear(starts.at("Ohm"), {3.55}, "Ohm");
    expectNear(starts.at("SlimerTwo"), {3.55, 5.55}, "SlimerTwo");
    expectNear(starts.at("SlimeMove"), {4.05, 5.05}, "SlimeMove");
    expectNear(starts.at("SlimePlop"), {4.3, 5.3}, "SlimePlop");
    expectNear(starts.at("MailBox"), {4.55}, "MailBox");
    expectNear(starts.at("ThakThree"), {4.55}, "ThakThree");
    expectNear(starts.at("SlimerOne"), {4.8}, "SlimerOne");
    EXPECT_NEAR(engineOff, 4.55, 0.05);
    EXPECT_NEAR(touchesBack, 6.05, 0.05);
    EXPECT_EQ(room->red_mc->currentFrame(), 10);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    run(0.2);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SpeedDial"));

    // Damaged: the line whatever is armed, except the cup, which does nothing.
    EXPECT_EQ(sayAt(kEngine.x, kEngine.y), "The engine appears damaged, I shouldn't try firing it.");
    inventory().AddItemToInventory(Item::HandlerCup);
    putAway();
    arm(Item::HandlerCup);
    hideLine();
    tap(kEngine);
    EXPECT_EQ(readOut().Toggle, false);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(carries(Item::HandlerCup));
    tap(kCreature);
    arrive();
    EXPECT_EQ(currentName(), room::RocketRoomCreature);
}

// With music playing at the growth's end no track is asked for; leaving through the menu button in
// the middle of a growth ends it with play (no sound, no music once play has gone), and the next
// visit shows the creature grown and the engine wrecked.
TEST_F(RocketRig, AGrowthLeftThroughTheMenuIsGrownOnTheNextVisit) {
    carry({Item::HandlerCup});
    resumeIn(room::RocketRoom);
    game->MusicObj->currentSong = "MainTheme";
    arm(Item::HandlerCup);
    tap(kEngine);
    run(6.4);
    EXPECT_FALSE(current<RocketRoom>()->Animating);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("MainTheme"));

    store().remove("RocketRoom");
    silence();
    inventory().AddItemToInventory(Item::HandlerCup);
    putAway();
    reenter();
    arm(Item::HandlerCup);
    tap(kEngine);
    run(4);
    ASSERT_EQ(current<RocketRoom>()->red_mc->currentFrame(), 2);
    down(747, 460); // the menu button: play goes behind a 1 s black-out
    up(747, 460);
    run(1.2);
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
    const auto starts = startsOf({"SlimeMove", "SlimePlop", "MailBox", "SlimerOne", "SlimerTwo"}, 3);
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_TRUE(recordIs(room::RocketRoom, R"({"Creature": "Alive"})"));

    startPlay();
    RocketRoom* room = current<RocketRoom>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->CreatureAlive);
    EXPECT_TRUE(shows(*room->engine, "engine_off"));
    EXPECT_EQ(room->red_mc->alpha(), 1);
    EXPECT_FALSE(carries(Item::HandlerCup));
}

// The creature close-up: the first arrival in silence starts "Phantom" 0.5 s later (once in a game);
// the first touch peels the cover for 3.5 s ("Cover" saved at once, touches dropped), the next takes
// the pearl; the rocket room then shows the opened cover without it.
TEST_F(RocketRig, TheCreatureIsPeeledAndGivesThePearl) {
    seed(R"({"RocketRoom": {"Creature": "Alive"}})");
    openIn(room::RocketRoomCreature);
    RocketRoomCreature* room = current<RocketRoomCreature>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(recordIs(room::RocketRoomCreature, R"({"FirstTime": "Yes"})"));
    run(0.4);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value());
    run(0.2);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("Phantom"));
    run(GamePlayHandler::RESUME_FADE_SECONDS);

    tap(kCreatureCover);
    EXPECT_TRUE(recordIs(room::RocketRoomCreature, R"({"FirstTime": "Yes", "Cover": "Open"})"));
    EXPECT_TRUE(room->Animating);
    EXPECT_TRUE(sfxPlaying("OhmTwo"));
    run(1.6);
    EXPECT_EQ(room->cover_full->alpha(), 0);
    EXPECT_GT(room->cover->alpha(), 0.8);
    EXPECT_TRUE(sfxPlaying("ThumpTwo"));
    run(1.8);
    EXPECT_TRUE(room->Animating);
    run(0.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->cover->alpha(), 0);
    EXPECT_EQ(room->pearl->alpha(), 1);
    tap(kCreatureCover);
    EXPECT_TRUE(carries(Item::PearlRed));
    EXPECT_TRUE(sfxPlaying("CrystalWaveTwo"));
    EXPECT_EQ(room->pearl->alpha(), 0);
    EXPECT_EQ(record(room::RocketRoomCreature).get("Pearl"), SaveValue("PickedUp"));
    putAway();

    silence();
    reenter();
    room = current<RocketRoomCreature>();
    EXPECT_EQ(room->cover->alpha(), 0);
    EXPECT_EQ(room->pearl->alpha(), 0);
    run(0.6);
    EXPECT_FALSE(game->MusicObj->currentSong.has_value()) << "once in a game";
    tap(kBack);
    arrive();
    RocketRoom* hub = current<RocketRoom>();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->creature_cover->alpha(), 1);
    EXPECT_TRUE(shows(*hub->creature_cover, "creature_open"));
}

// The computer desk: drawers (saved, outlines following), the push box (then the open drawer closes
// wherever it is touched), the machine's look-ats on one counter with the body, the damaged cube
// in and out, the drive in, out and back, and the computer switched on (2 s, touches waiting) before
// it leads to the screen.
TEST_F(RocketRig, TheComputerDeskDrawersMachineTowerAndMonitor) {
    carry({Item::HDD, Item::CubeDamage, Item::Cube});
    resumeIn(room::RocketRoomComputerDesk);
    RocketRoomComputerDesk* room = current<RocketRoomComputerDesk>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(record(room::RocketRoomComputerDesk).isNull());

    tap(kLargeDrawer);
    EXPECT_TRUE(sfxPlaying("DrawerOpen"));
    EXPECT_EQ(room->large_drawer->alpha(), 1);
    tap(kLargeDrawer);
    EXPECT_TRUE(sfxPlaying("DrawerClose"));
    EXPECT_TRUE(recordIs(room::RocketRoomComputerDesk, R"({"LargeDrawer": "Closed"})"));
    tap(kPushBox); // the closed small drawer
    EXPECT_EQ(room->push_box->alpha(), 1);
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("SmallDrawer"), SaveValue("Open"));
    tap(kPushBox);
    EXPECT_TRUE(carries(Item::PushBox));
    EXPECT_EQ(room->push_box->alpha(), 0);
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("PushBox"), SaveValue("PickedUp"));
    EXPECT_TRUE(room->SmallDrawerOpen);
    putAway();
    tap(kPushBox);
    EXPECT_FALSE(room->SmallDrawerOpen);
    EXPECT_EQ(room->small_drawer->alpha(), 0);
    tap(kSmallDrawer);
    tap(kSmallDrawerOpen);
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("SmallDrawer"), SaveValue("Closed"));

    // The look-ats: the socket's third line sparks.
    effects().stopAllSounds();
    EXPECT_EQ(sayAt(kSocket.x, kSocket.y), "Strong magentic fields focus at the center of the device.");
    EXPECT_EQ(sayAt(kMachineBody.x, kMachineBody.y),
              "The machine has cabling running through and over multiple metal cylanders.");
    EXPECT_EQ(sayAt(kSocket.x, kSocket.y), "Yow! ... A strong electrical current runs through the machine.");
    EXPECT_TRUE(sfxPlaying("SparksThree"));

    arm(Item::CubeDamage);
    tap(kSocket);
    EXPECT_FALSE(carries(Item::CubeDamage));
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("CubeDamage"), SaveValue("Attached"));
    EXPECT_TRUE(shows(*room->cube, "cube_damage"));
    arm(Item::Cube);
    tap(kSocket);
    EXPECT_TRUE(carries(Item::CubeDamage)) << "out again, whatever is armed";
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("CubeDamage"), SaveValue("PickedUp"));
    putAway();
    arm(Item::Cube);
    tap(kSocket);
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("Cube"), SaveValue("Attached"));
    EXPECT_TRUE(shows(*room->cube, "cube"));

    EXPECT_EQ(sayAt(kTower.x, kTower.y), "A large computer tower....");
    arm(Item::HDD);
    tap(kTower);
    EXPECT_TRUE(sfxPlaying("TVBlip"));
    EXPECT_EQ(line(), "I've inserted the hard drive into the computer tower.");
    EXPECT_FALSE(carries(Item::HDD));
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("HDD"), SaveValue("Attached"));
    tap(kTower);
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("HDD"), SaveValue("Out"));
    EXPECT_EQ(room->hdd->alpha(), 1);
    tap(kTower);
    EXPECT_TRUE(carries(Item::HDD));
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("HDD"), SaveValue("No"));
    EXPECT_EQ(room->hdd->alpha(), 0);
    putAway();

    tap(kMonitor);
    EXPECT_TRUE(sfxPlaying("BootUp"));
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("ComputerOn"), SaveValue("Yes"));
    EXPECT_TRUE(room->Animating);
    tap(kMonitor);
    run(1.5);
    EXPECT_EQ(currentName(), room::RocketRoomComputerDesk);
    EXPECT_TRUE(shows(*room->screen, "computer_screen_startup"));
    run(0.6);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(shows(*room->screen, "computer_screen_on"));
    EXPECT_EQ(room->screen->alpha(), 1);
    tap(kMonitor);
    arrive();
    EXPECT_EQ(currentName(), room::RocketRoomComputer);
}

// The computer: tabs (a tab's own document plays the tiny click only), turns that add the notebook's
// Regulus pages (Cupid's the first), the page kept across visits, the look-ats on one counter.
TEST_F(RocketRig, TheComputerDocumentsAndTheirNotebookPages) {
    openIn(room::RocketRoomComputer);
    RocketRoomComputer* room = current<RocketRoomComputer>();
    ASSERT_NE(room, nullptr);
    run(GamePlayHandler::RESUME_FADE_SECONDS + 0.05);
    EXPECT_EQ(room->pages.current(), "cupid_00");
    EXPECT_EQ(room->installer.console->alpha(), 0);
    EXPECT_TRUE(record(room::RocketRoomComputer).isNull());

    tap(kCupidTab);
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    EXPECT_TRUE(record(room::RocketRoomComputer).isNull());
    tap(kPageControl);
    tap(kPageControl);
    tap(kPageControl);
    EXPECT_EQ(room->pages.current(), "cupid_01");
    EXPECT_EQ(notebookHolds("regulas_page_00"), 1);
    EXPECT_EQ(notebookHolds("regulas_page_01"), 0);
    tap(kRegulusTab);
    EXPECT_EQ(room->pages.current(), "regulus_00");
    tap(kPageControl);
    EXPECT_EQ(notebookHolds("regulas_page_01"), 1);
    EXPECT_TRUE(shows(*room->pages.picture, "page_regulus_01"));
    EXPECT_TRUE(recordIs(room::RocketRoomComputer, R"({"currentPage": "regulus_01"})"));

    // One counter: two lines here, then the MPP page's third (its first again).
    EXPECT_EQ(sayAt(kPage.x, kPage.y), "On the screen is a granular piece of data returned from the satellite.");
    EXPECT_EQ(sayAt(kPage.x, kPage.y),
              "Hmm... appearently and an artificial intelligence found a pattern of prime numbers?");
    tap(kMppTab);
    EXPECT_EQ(room->installer.console->alpha(), 1);
    EXPECT_EQ(sayAt(kPageControl.x, kPageControl.y), "There is a picture of the device to the left.");
    tap(kBudgetTab);
    EXPECT_EQ(sayAt(kPage.x, kPage.y),
              "hmmm... Seems like Vantrel Corp would like to keep at least a few things secret.");
    EXPECT_EQ(room->installer.console->alpha(), 0);

    tap(kRegulusTab);
    tap(kPageControl);
    reenter();
    room = current<RocketRoomComputer>();
    EXPECT_EQ(room->pages.current(), "regulus_01");
    EXPECT_EQ(room->pages.knubs[RocketRoomComputer::Regulus]->alpha(), 1);
    EXPECT_EQ(room->pages.knubs[RocketRoomComputer::Cupid]->alpha(), 0);
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::RocketRoomComputerDesk);
}

// The installer on the clock, by what the desk held at the screen's build: no drive cancels at
// 2.4 s, the damaged cube at 3.6 s (nothing saved, touches back, runnable again); the drive and the
// working cube save "WriteSuccess" at 3.6 s and walk to the desk at 6.3 s. The desk then notices
// the write once: 9 s without touches ending in a ding; the cube comes out as the working cube. Back
// at the computer, its console shows the finished run.
TEST_F(RocketRig, TheInstallerWritesTheCubeAndTheDeskNoticesItOnce) {
    struct Run {
        const char* desk;
        double cancelAt; // 0: succeeds
        const char* cancelLine;
    };
    const Run runs[] = {
        {R"({"Cube": "Attached"})", 2.4, "line_02_cancel"},
        {R"({"HDD": "Attached", "Cube": "Attached", "CubeDamage": "Attached"})", 3.6, "line_03_cancel"},
    };
    seed(R"({"RocketRoomComputer": {"currentPage": "mpp"}})");
    resumeIn(room::RocketRoomComputer);
    eachRow(runs, [&](const Run& run) {
        SCOPED_TRACE(run.desk);
        setRecord(room::RocketRoomComputerDesk, run.desk);
        RocketRoomComputer* room = buildNow<RocketRoomComputer>(room::RocketRoomComputer);
        ASSERT_NE(room, nullptr);
        tapNow(kInstall.x, kInstall.y);
        EXPECT_TRUE(room->Animating);
        EXPECT_EQ(room->installer.button->alpha(), 1);
        runTo(run.cancelAt - 0.05, 4);
        EXPECT_TRUE(room->Animating);
        runTo(run.cancelAt + 0.05, 4);
        EXPECT_FALSE(room->Animating);
        EXPECT_EQ(room->installer.button->alpha(), 0);
        EXPECT_TRUE(shows(*room->installer.lines[run.cancelAt < 3 ? 2 : 3], run.cancelLine));
        EXPECT_TRUE(recordIs(room::RocketRoomComputer, R"({"currentPage": "mpp"})"));
    });

    // Finer frames: each step waits from the frame the one before ran in.
    setRecord(room::RocketRoomComputerDesk, R"({"HDD": "Attached", "Cube": "Attached", "ComputerOn": "Yes"})");
    RocketRoomComputer* room = buildNow<RocketRoomComputer>(room::RocketRoomComputer);
    ASSERT_NE(room, nullptr);
    tapNow(kInstall.x, kInstall.y);
    runTo(3.55, 4);
    EXPECT_FALSE(record(room::RocketRoomComputer).has("WriteSuccess"));
    runTo(3.65, 4);
    EXPECT_EQ(record(room::RocketRoomComputer).get("WriteSuccess"), SaveValue("Yes"));
    tapNow(kBack.x, kBack.y);
    runTo(6.25, 4);
    EXPECT_FALSE(room->isLeaving()) << "the back button waited";
    runTo(6.35, 4);
    EXPECT_TRUE(room->isLeaving());
    EXPECT_TRUE(sfxPlaying("Machine"));

    auto* desk = dynamic_cast<RocketRoomComputerDesk*>(builtRoom(room::RocketRoomComputerDesk));
    ASSERT_NE(desk, nullptr);
    EXPECT_TRUE(recordIs(room::RocketRoomComputerDesk, R"({"HDD": "Attached", "Cube": "Attached",
        "ComputerOn": "Yes", "CubeWritten": "Yes", "CubeDamage": "Gone"})"));
    EXPECT_TRUE(desk->Animating);
    runTo(2.1);
    EXPECT_TRUE(sfxPlaying("Electofy"));
    runTo(8.9);
    EXPECT_TRUE(desk->Animating);
    EXPECT_FALSE(sfxPlaying("OvenDing"));
    runTo(9.05);
    EXPECT_FALSE(desk->Animating);
    EXPECT_TRUE(sfxPlaying("OvenDing"));
    run(1.5);
    EXPECT_EQ(desk->glow_cube->alpha(), 0);
    EXPECT_EQ(sayAt(kTower.x, kTower.y), "I think I'll leave the hard drive in the tower for now.");
    tap(kSocket);
    EXPECT_TRUE(carries(Item::Cube));
    EXPECT_EQ(record(room::RocketRoomComputerDesk).get("Cube"), SaveValue("PickedUp"));
    putAway();

    reenter();
    EXPECT_FALSE(current<RocketRoomComputerDesk>()->Animating) << "noticed once";

    // Back at the computer, its console shows the run that wrote the cube, not the wait.
    enter(room::RocketRoomComputer);
    const RocketRoomComputer* again = current<RocketRoomComputer>();
    ASSERT_NE(again, nullptr);
    const char* const done[] = {"line_00_looking", "line_01_detecting", "line_02_establish", "line_03_installing",
                                "line_04_success"};
    for (size_t line = 0; line < std::size(done); ++line) {
        EXPECT_TRUE(shows(*again->installer.lines[line], done[line])) << line;
        EXPECT_EQ(again->installer.lines[line]->alpha(), 1) << line;
    }
    EXPECT_FALSE(again->Animating);
}

// The desk: the key (tested before all it overlaps), the top both ways, the drawers' four states
// (their picture and outlines), the look-ats on one counter, the floor's fixed line. The book: opened
// with the notebook's pair, turned round the ring both ways (saved), the back button closes it
// (sparing the read-out's slide) and then leaves; a visit finding it open at page 7 shows page 0.
TEST_F(RocketRig, TheDeskDrawersTopKeyAndCipherBook) {
    resumeIn(room::RocketRoomDesk);
    RocketRoomDesk* room = current<RocketRoomDesk>();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(record(room::RocketRoomDesk).isNull());
    EXPECT_EQ(room->drawer->alpha(), 0);

    tap(kKey);
    EXPECT_TRUE(carries(Item::SmallKey));
    EXPECT_EQ(room->key->alpha(), 0);
    EXPECT_TRUE(recordIs(room::RocketRoomDesk, R"({"Key": "PickedUp"})"));
    putAway();
    hideLine();
    tap(kKey);
    EXPECT_FALSE(readOut().Toggle);

    tap(kTopOn);
    EXPECT_TRUE(sfxPlaying("ClinkOne"));
    EXPECT_TRUE(sfxPlaying("Thump"));
    EXPECT_EQ(record(room::RocketRoomDesk).get("Top"), SaveValue("Off"));
    EXPECT_EQ(room->top_off->alpha(), 1);
    tap(kTopOff);
    EXPECT_EQ(record(room::RocketRoomDesk).get("Top"), SaveValue("On"));
    EXPECT_EQ(room->top_on->alpha(), 1);

    struct Move {
        Point at;
        const char* drawer;
        const char* picture; // null: hidden
    };
    const Move moves[] = {
        {kUpper, "Upper", "drawer_upper"}, {kLower, "Closed", nullptr}, // the upper's open outline wins
        {kLower, "Lower", "drawer_lower"}, {kUpper, "Both", "drawer_both"},
        {kUpper, "Lower", "drawer_lower"}, {kUpper, "Both", "drawer_both"},
        {kLowerAlone, "Upper", "drawer_upper"},
    };
    for (const Move& move : moves) {
        tap(move.at);
        EXPECT_EQ(record(room::RocketRoomDesk).get("Drawer"), SaveValue(move.drawer)) << move.drawer;
        EXPECT_EQ(room->drawer->alpha(), move.picture ? 1 : 0) << move.drawer;
        if (move.picture) {
            EXPECT_TRUE(shows(*room->drawer, move.picture)) << move.drawer;
        }
    }
    EXPECT_EQ(sayAt(kHead.x, kHead.y), "The broken and burnt animatronic human head.");
    EXPECT_EQ(sayAt(kBlueprint.x, kBlueprint.y), "The blueprints depicts mechanical parts of dizzying complexity.");
    EXPECT_EQ(sayAt(kSlime.x, kSlime.y), "The oily ooze is thick and viscous; it sticks to my fingers.");
    EXPECT_EQ(sayAt(kFloor.x, kFloor.y), "The oily fluid has dripped onto the floor.");

    // The book.
    tap(kBook);
    EXPECT_TRUE(sfxPlaying("PageTurn"));
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(record(room::RocketRoomDesk).get("Book"), SaveValue("open"));
    EXPECT_EQ(notebookHolds("crypto_book_page_00"), 1);
    EXPECT_EQ(notebookHolds("crypto_book_page_01"), 1);
    run(0.6);
    for (int page : {4, 3}) {
        tap(kPrevious);
        EXPECT_EQ(record(room::RocketRoomDesk).get("BookCurrentPage"), SaveValue(page));
        EXPECT_TRUE(shows(*room->book.pagePicture(), "CryptoBook_page_" + std::to_string(page)));
    }
    for (int page : {4, 0, 1}) {
        tap(kNext);
        EXPECT_EQ(record(room::RocketRoomDesk).get("BookCurrentPage"), SaveValue(page));
    }
    tap(kTopOn); // nothing but the pages answers
    EXPECT_EQ(record(room::RocketRoomDesk).get("Top"), SaveValue("On"));
    tap(kBack);
    readOut().ToggleReadOut("A line sliding in");
    EXPECT_EQ(record(room::RocketRoomDesk).get("Book"), SaveValue("closed"));
    run(0.6);
    EXPECT_FALSE(room->book.isOpen());
    EXPECT_EQ(currentName(), room::RocketRoomDesk);
    EXPECT_TRUE(readOut().Toggle);
    EXPECT_EQ(readOut().containerSprite->y(), ReadOut::SHOWN_Y) << "the read-out finished its slide";
    tap(kBook);
    run(0.6);
    EXPECT_EQ(room->book.page(), 1) << "the page stays for the visit";
    EXPECT_EQ(notebookHolds("crypto_book_page_00"), 1);
    tap(kBack);
    run(0.6);
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::RocketRoom);

    setRecord(room::RocketRoomDesk, R"({"Book": "open", "BookCurrentPage": 7, "Drawer": "Both", "Top": "Off"})");
    enter(room::RocketRoomDesk);
    untilBuilt();
    room = current<RocketRoomDesk>();
    ASSERT_TRUE(room->book.isOpen());
    EXPECT_EQ(room->book.layer()->alpha(), 1);
    EXPECT_EQ(room->book.page(), 0);
    EXPECT_TRUE(shows(*room->drawer, "drawer_both"));
    EXPECT_TRUE(room->hotspots().hit("top", kTopOff.x, kTopOff.y));
}

// The satellite station: the drill alone makes the record, taken once; the look-ats share one
// counter; fixed lines by outline order; the ways to the satellite and the board. The satellite:
// the screwdriver stays without both bathroom jobs, goes with them; the cover comes off at 3 s
// (saved at the start, touches waiting; a close-up left meanwhile does nothing more); the tongs take
// the stone as the orb. The board: the first visit writes the seen mark, the notebook page comes once.
TEST_F(RocketRig, TheSatelliteStationSatelliteAndWhiteboard) {
    carry({Item::Screwdriver, Item::LabTongs, Item::Drill});
    resumeIn(room::RocketRoomSatStation);
    RocketRoomSatStation* station = current<RocketRoomSatStation>();
    ASSERT_NE(station, nullptr);
    ASSERT_NE(station->screens_mc, nullptr);
    EXPECT_EQ(station->screens_mc->numFrames(), 4);
    inventory().removeItemFromInventory(Item::Drill);

    tap(kDrill);
    EXPECT_TRUE(carries(Item::Drill));
    EXPECT_TRUE(sfxPlaying("DrillQuick"));
    EXPECT_TRUE(recordIs(room::RocketRoomSatStation, R"({"DrillPickedUp": "Yes"})"));
    putAway();
    hideLine();
    tap(kDrill);
    EXPECT_FALSE(readOut().Toggle);
    EXPECT_EQ(sayAt(kDish.x, kDish.y), "The satellite dish is damaged beyond use...");
    EXPECT_EQ(sayAt(kScreens.x, kScreens.y),
              "I assume this information has something to do with the satellite or its' mission.");
    EXPECT_EQ(sayAt(kEnclosure.x, kEnclosure.y), "The beams form a large re-enforced box.");
    EXPECT_EQ(sayAt(kStoolOverGurney.x, kStoolOverGurney.y), "A work stool is placed beside the satellite.");
    EXPECT_EQ(sayAt(kGurney.x, kGurney.y), "On the floor is the gurney the satellite was rolled into place with.");
    EXPECT_EQ(sayAt(kPullie.x, kPullie.y),
              "A pullie and cable system holds the hulking satellite floating about the ground.");
    hideLine();
    tap(kNowhere);
    EXPECT_FALSE(readOut().Toggle);

    tap(kSatellite);
    arrive();
    RocketRoomSat* sat = current<RocketRoomSat>();
    ASSERT_NE(sat, nullptr) << currentName();
    EXPECT_EQ(sayAt(kMelt.x, kMelt.y), "Pieces of satellite must have melted and suddenly froze near the time of impact.");
    EXPECT_EQ(sayAt(kSideOne.x, kSideOne.y),
              "Various pieces of the house have fused together here. I doubt I'll be able to remove any.");
    EXPECT_TRUE(sfxPlaying("Thump"));
    disarm();
    EXPECT_EQ(sayAt(kSatCover.x, kSatCover.y), "Four screws hold the scarred metal cover in place.");
    arm(Item::Drill);
    EXPECT_EQ(sayAt(kSatCover.x, kSatCover.y),
              "This component's screws seems relativelty intact. I should try unscrewing them first.");
    arm(Item::LabTongs);
    EXPECT_EQ(sayAt(kStone.x, kStone.y), "A charred hole penetrates the exterior housing of the satellite");
    EXPECT_EQ(sat->sideMelt->alpha(), 0);

    // Without both bathroom jobs the screwdriver stays.
    setRecord(room::Bathroom, R"({"MirrorUnlocked": "Yes"})");
    arm(Item::Screwdriver);
    tap(kSatCover);
    EXPECT_TRUE(recordIs(room::RocketRoomSat, R"({"CoverRemoved": "Yes"})"));
    EXPECT_TRUE(sfxPlaying("RemoveNail3x"));
    EXPECT_TRUE(carries(Item::Screwdriver));
    EXPECT_TRUE(sat->Animating);
    run(2.9);
    EXPECT_EQ(sat->cover->alpha(), 1);
    run(0.2);
    EXPECT_FALSE(sat->Animating);
    EXPECT_EQ(sat->cover->alpha(), 0);
    EXPECT_TRUE(sfxPlaying("MetalBoxTwo_Open"));
    EXPECT_EQ(sayAt(kSatCover.x, kSatCover.y), "The poor satellite has really had it hard...");
    arm(Item::LabTongs);
    tap(kStone);
    EXPECT_TRUE(carries(Item::Orb));
    EXPECT_FALSE(carries(Item::LabTongs));
    EXPECT_EQ(sat->ball->alpha(), 0);
    EXPECT_TRUE(recordIs(room::RocketRoomSat, R"({"CoverRemoved": "Yes", "OrbPickedUp": "Yes"})"));
    putAway();
    EXPECT_EQ(sayAt(kStone.x, kStone.y), "The hole caused by the sphereical stone's impact with the satellite.");

    // With both jobs done the screwdriver goes at once; "SideMeltRemoved" shows the side's cover.
    setRecord(room::Bathroom, R"({"MirrorUnlocked": "Yes", "VentUnlocked": "Yes"})");
    setRecord(room::RocketRoomSat, R"({"SideMeltRemoved": "Yes"})");
    reenter();
    sat = current<RocketRoomSat>();
    EXPECT_EQ(sat->sideMelt->alpha(), 1);
    arm(Item::Screwdriver);
    tap(kSatCover);
    EXPECT_FALSE(carries(Item::Screwdriver));
    EXPECT_EQ(sat->cover->alpha(), 1);
    // Left mid-way: the unscrewing ends with the close-up, the record already says the cover is off.
    effects().stopAllSounds();
    enter(room::RocketRoomSatStation);
    untilBuilt();
    EXPECT_TRUE(startsOf({"MetalBoxTwo_Open"}, 3.2).empty());
    EXPECT_EQ(record(room::RocketRoomSat).get("CoverRemoved"), SaveValue("Yes"));
    station = current<RocketRoomSatStation>();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->sat_cover->alpha(), 0);
    EXPECT_EQ(station->drill->alpha(), 0);

    tap(kBoard);
    arrive();
    ASSERT_NE(current<RocketRoomBoard>(), nullptr);
    EXPECT_TRUE(recordIs(room::RocketRoomBoard, R"({"SeenIt": "Yes"})"));
    EXPECT_EQ(notebookHolds("whiteboard"), 1);
    EXPECT_EQ(sayAt(304, 260), "5/2: CUPID is deployed successfully into orbit...");
    EXPECT_EQ(sayAt(480, 110), "10/17: The satellite is impacted by an unidentified object...");
    reenter();
    EXPECT_EQ(notebookHolds("whiteboard"), 1);
    tap(kBack);
    arrive();
    EXPECT_EQ(currentName(), room::RocketRoomSatStation);
}
