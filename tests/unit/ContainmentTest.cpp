#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "game/Game.h"
#include "platform/Sound.h"
#include "rooms/containment/Containment.h"
#include "rooms/containment/ContainmentControl.h"
#include "rooms/containment/ContainmentHatch.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/officeback/LiftElevator.h"
#include "rooms/play/GamePlayHandler.h"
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

// The cave.
constexpr Point kCaveHatch = {390, 300}, kCaveControl = {70, 220}, kCaveLift = {700, 300};
constexpr Point kStatic = {380, 100}, kDome = {250, 300}, kTop = {550, 100}, kFloor = {400, 460};
// The panel: a point of each slider, and of the screens and the console.
constexpr Point kSliders[] = {{130, 110}, {290, 140}, {420, 160}, {120, 330}, {295, 320}, {420, 315}};
constexpr Point kMainScreen = {620, 240}, kDataScreen = {580, 90}, kConsole = {600, 390};
// The hatch close-up.
constexpr Point kPalm = {400, 230}, kHatchDoor = {250, 400}, kLid = {400, 40}, kHole = {400, 300};
constexpr Point kSide = {100, 100}, kLight = {400, 30};
constexpr Point kBack = {740, 40};

struct CaveRig : vantrel::testing::RoomPlayRig {
    CaveRig() : RoomPlayRig({room::ContainmentInterior}) {}

    Containment* cave() const { return current<Containment>(); }
    ContainmentControl* panel() const { return current<ContainmentControl>(); }
    ContainmentHatch* hatch() const { return current<ContainmentHatch>(); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }

    void setRecord(const char* room, const char* json) { store().set(room, saveValueFromJson(json)); }
    void dropRecord(std::string_view room) { store().remove(std::string(room)); }
    // Stops every track, so that the next cue finds none current.
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
    // A swipe: down at one point, lifted at another.
    void swipe(Point from, Point to) {
        down(from.x, from.y);
        up(to.x, to.y);
    }
    // Runs 16 ms frames for that long; the times (from now) at which an effect was started anew.
    std::vector<double> startsOf(const char* id, double seconds) {
        std::vector<double> starts;
        std::shared_ptr<platform::SoundChannel> last;
        for (double t = 0.016; t <= seconds; t += 0.016) {
            step(16);
            if (!effects().soundIsPlaying(id)) continue;
            auto channel = effects().getSoundChannel(id);
            if (channel != last) starts.push_back(t);
            last = channel;
        }
        return starts;
    }
};

// What the cave shows of each view.
struct CaveLook {
    Containment::View view;
    const char* hatch;
    double hatchAlpha, openAlpha;
    const char* lock;
    double lockAlpha, orangeLockAlpha;
    const char* screen;
    double screenAlpha;
};
constexpr CaveLook kSecure{Containment::View::Secure, "hatch_hatch_green", 1, 0, "hatch_lock_green", 1, 0,
                           "control_screen_awating", 0};
constexpr CaveLook kAwaiting{Containment::View::Awaiting, "hatch_hatch_orange", 1, 0, "hatch_lock_green", 0, 1,
                             "control_screen_awating", 1};
constexpr CaveLook kUnlocked{Containment::View::Unlocked, "hatch_hatch_red", 1, 0, "hatch_lock_red", 1, 0,
                             "control_screen_unlocked", 1};
constexpr CaveLook kOpen{Containment::View::Open, "hatch_hatch_red", 0, 1, "hatch_lock_green", 0, 0,
                         "control_screen_open", 1};

void expectLook(const CaveRig& rig, const CaveLook& look) {
    const Containment* cave = rig.cave();
    ASSERT_NE(cave, nullptr);
    EXPECT_EQ(cave->view, look.view);
    EXPECT_TRUE(rig.shows(*cave->hatch, look.hatch));
    EXPECT_EQ(cave->hatch->alpha(), look.hatchAlpha);
    EXPECT_EQ(cave->hatch_open->alpha(), look.openAlpha);
    if (look.lockAlpha > 0) {
        EXPECT_TRUE(rig.shows(*cave->hatch_screen, look.lock));
    }
    EXPECT_EQ(cave->hatch_screen->alpha(), look.lockAlpha);
    EXPECT_EQ(cave->hatch_screen_mc->alpha(), look.orangeLockAlpha);
    EXPECT_TRUE(rig.shows(*cave->control_screen, look.screen));
    EXPECT_EQ(cave->control_screen->alpha(), look.screenAlpha);
    EXPECT_EQ(cave->sparks_mc->alpha(), 1);
    EXPECT_EQ(cave->control_blip_mc->alpha(), 1);
}

} // namespace

// A first arrival: the music starts once, the sparks sound once per burst, the look-at lines share
// one counter (the floor's line leaves it), and the view follows the records: the arrival after the
// panel is solved turns the hatch orange once (saved first, 2 s without touches, the tune only in
// silence), later ones show it at once; the hand and the open hatch count only in order. The three
// walks, and the cage's exit back into the cave.
TEST_F(CaveRig, TheCaveFollowsTheRecordsAndTurnsTheHatchOnce) {
    ASSERT_FALSE(game->MusicObj->currentSong);
    openIn(room::Containment);
    ASSERT_NE(cave(), nullptr);
    EXPECT_TRUE(record(room::Containment).deepEquals(saveValueFromJson(R"({"FirstTime": "Yes"})")));
    EXPECT_FALSE(cave()->Animating);
    expectLook(*this, kSecure);

    // One start of "SparksFour" a burst, 2.5, 4.3, 5.6 and 9.4 s into the loop (a frame late at most).
    const std::vector<double> starts = startsOf("SparksFour", 10);
    const double bursts[] = {2.5, 4.3, 5.6, 9.4};
    ASSERT_EQ(starts.size(), std::size(bursts));
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_GE(starts[i], bursts[i] - 0.001) << i;
        EXPECT_LE(starts[i], bursts[i] + 0.05) << i;
    }
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("Ezekiel"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Darkness"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("BuildingHum"));

    const std::pair<Point, const char*> lines[] = {
        {kStatic, "Powerful busts of electricty discharge in the cold air."},
        {kFloor, "The floor is made coarse stone."},
        {kStatic, "The huge quantity of power running the through structure is palpable."},
        {kDome, "All manner of pipe, conduit and cable weave over the structures surface.."},
        {kTop, "The structure is built directly into the granite bedrock."},
        {kDome, "The metal dome is spherical and vibrates a deep hum."},
    };
    for (const auto& [at, expected] : lines) EXPECT_EQ(sayAt(at.x, at.y), expected) << at.x << "," << at.y;
    tap(10, 10);
    EXPECT_EQ(currentName(), room::Containment);

    // The panel solved, no track current: the turn, saved before it shows.
    setRecord("ContainmentControl", R"({"Solved": "Yes"})");
    silence();
    reenter();
    EXPECT_EQ(cave()->view, Containment::View::Turning);
    EXPECT_EQ(record(room::Containment).get("HatchOrange"), SaveValue("Yes"));
    EXPECT_TRUE(cave()->Animating);
    expectLook(*this, {Containment::View::Turning, "hatch_hatch_green", 1, 0, "hatch_lock_green", 1, 0,
                       "control_screen_awating", 0});
    tap(kCaveHatch);
    run(1.6);
    EXPECT_EQ(currentName(), room::Containment) << "touches wait during the turn";
    EXPECT_FALSE(sfxPlaying("TVBlip"));
    EXPECT_TRUE(cave()->Animating);
    run(0.3); // 2 s
    EXPECT_FALSE(cave()->Animating);
    EXPECT_TRUE(sfxPlaying("TVBlip"));
    EXPECT_TRUE(sfxPlaying("Note03"));
    expectLook(*this, kAwaiting);
    EXPECT_FALSE(game->MusicObj->currentSong);
    run(0.7);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("SubBop"));

    // The turn again, with a track current: no tune after it.
    dropRecord(room::Containment);
    silence();
    game->MusicObj->currentSong = "Harper";
    reenter();
    EXPECT_EQ(cave()->view, Containment::View::Turning);
    EXPECT_FALSE(record(room::Containment).has("FirstTime")) << "a track was current";
    run(2.8);
    expectLook(*this, kAwaiting);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("Harper"));

    // Later arrivals: at once, silently.
    struct Visit {
        const char* panel;
        const char* hatch;
        const CaveLook& look;
    };
    const Visit visits[] = {
        {R"({"Solved": "Yes"})", "{}", kAwaiting},
        {R"({"Solved": "Yes"})", R"({"Hand": "Attached"})", kUnlocked},
        {R"({"Solved": "Yes"})", R"({"Hand": "Attached", "Hatch": "Open"})", kOpen},
        {R"({"Solved": "Yes"})", R"({"Hand": "Attached", "Hatch": "Closed"})", kUnlocked},
        {R"({"Solved": "Yes"})", R"({"Hatch": "Open"})", kAwaiting},
        {R"({"Solved": "yes"})", R"({"Hand": "Attached", "Hatch": "Open"})", kSecure},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(std::string(visit.panel) + " " + visit.hatch);
        setRecord("ContainmentControl", visit.panel);
        setRecord("ContainmentHatch", visit.hatch);
        effects().stopSound("TVBlip");
        reenter();
        expectLook(*this, visit.look);
        EXPECT_FALSE(cave()->Animating);
        if (&visit.look != &kAwaiting) continue;
        run(2.2); // no second turn
        EXPECT_FALSE(sfxPlaying("TVBlip"));
        expectLook(*this, visit.look);
    }

    // The walks: the hatch and the panel (with steps), back, and into the cage and out again.
    setRecord("LiftElevator", R"({"ElevatorDown": "Yes"})");
    tap(kCaveHatch);
    arrive();
    ASSERT_NE(hatch(), nullptr);
    tap(kBack);
    arrive();
    ASSERT_NE(cave(), nullptr);
    tap(kCaveControl);
    EXPECT_TRUE(sfxPlaying("MetalSteps"));
    arrive();
    ASSERT_NE(panel(), nullptr);
    down(kBack.x, kBack.y); // the panel's arrow answers at once
    up(kBack.x, kBack.y);
    arrive();
    ASSERT_NE(cave(), nullptr);
    tap(kCaveLift);
    arrive();
    ASSERT_NE(current<LiftElevator>(), nullptr);
    tap(80, 250); // the cage's exit, at the bottom
    arrive();
    EXPECT_NE(cave(), nullptr);
}

// The six sliders: a swipe moves the one it began on a step (up raises, down lowers, the ends hold,
// a tap keeps it) wherever it is lifted, and saves it; a swipe begun elsewhere moves none. The pattern
// solves the panel, whose status screen at once asks for the palm, and which goes back to the cave
// 1.5 s later (touches waiting), and the cave turns the hatch. A solved panel's sliders are frozen;
// its screens follow the hatch.
TEST_F(CaveRig, TheSlidersSolveThePanel) {
    resumeIn(room::ContainmentControl);
    ContainmentControl* room = panel();
    ASSERT_NE(room, nullptr);
    for (int i = 0; i < ContainmentControl::SLIDERS; ++i)
        EXPECT_TRUE(shows(*room->sliders[size_t(i)], "pos_0" + std::to_string(i) + "_01")) << i;
    EXPECT_TRUE(shows(*room->breachScreen, "breach_secure"));
    EXPECT_EQ(sayAt(kMainScreen.x, kMainScreen.y), "The screen indiates the portal is secure.");
    EXPECT_EQ(sayAt(kDataScreen.x, kDataScreen.y), "Minute bits of data stream out the giant system...");
    EXPECT_EQ(sayAt(kConsole.x, kConsole.y),
              "The console of gauges and switchs... I'm not sure what they measure and control...");
    EXPECT_TRUE(record(room::ContainmentControl).isNull());

    const Point up0 = {kSliders[0].x, kSliders[0].y - 60};
    swipe(kSliders[0], up0);
    EXPECT_EQ(record(room::ContainmentControl).get("pos_00"), SaveValue("2"));
    EXPECT_TRUE(shows(*room->sliders[0], "pos_00_02"));
    EXPECT_TRUE(sfxPlaying("DrawSlideOpen"));
    effects().stopSound("DrawSlideOpen");
    swipe(kSliders[0], up0); // at the top already
    EXPECT_FALSE(sfxPlaying("DrawSlideOpen"));
    EXPECT_EQ(record(room::ContainmentControl).get("pos_00"), SaveValue("2"));
    swipe(kSliders[2], kSliders[2]); // a tap: saved as it stands
    EXPECT_EQ(record(room::ContainmentControl).get("pos_02"), SaveValue("1"));
    EXPECT_FALSE(sfxPlaying("DrawSlideOpen"));
    EXPECT_FALSE(sfxPlaying("DrawSlideClosed"));
    swipe(kConsole, kSliders[4]); // begun on the console: no slider
    swipe({10, 480}, {10, 400});  // begun outside everything
    EXPECT_FALSE(record(room::ContainmentControl).has("pos_04"));

    // The rest of the pattern; slider 3 is lifted over the main screen.
    swipe(kSliders[1], {kSliders[1].x, kSliders[1].y + 60});
    EXPECT_TRUE(sfxPlaying("DrawSlideClosed"));
    swipe(kSliders[3], kMainScreen);
    swipe(kSliders[4], {kSliders[4].x, kSliders[4].y - 60});
    EXPECT_FALSE(room->Solved);
    EXPECT_TRUE(vantrel::testing::saveValueFromJson(R"({"pos_00": "2", "pos_02": "1", "pos_01": "0", "pos_03": "2",
                                                        "pos_04": "2"})")
                    .deepEquals(record(room::ContainmentControl)));
    swipe(kSliders[5], {kSliders[5].x, kSliders[5].y + 60});
    EXPECT_TRUE(room->Solved);
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(record(room::ContainmentControl).get("Solved"), SaveValue("Yes"));
    EXPECT_EQ(record(room::ContainmentControl).get("pos_05"), SaveValue("0"));
    EXPECT_TRUE(sfxPlaying("PowerUp"));
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(shows(*room->breachScreen, "breach_awaiting")) << "the solved panel's status, at once";
    down(kBack.x, kBack.y);
    up(kBack.x, kBack.y);
    run(1.3);
    EXPECT_EQ(currentName(), room::ContainmentControl) << "touches wait after the solve";
    EXPECT_FALSE(sfxPlaying("EnergyPulse"));
    run(0.2);
    EXPECT_TRUE(sfxPlaying("EnergyPulse"));
    arrive();
    ASSERT_NE(cave(), nullptr);
    EXPECT_EQ(cave()->view, Containment::View::Turning);

    // Again: the sliders stand in the pattern and ignore every touch.
    struct Visit {
        const char* hatch;
        const char* status;
        std::string line;
    };
    const Visit visits[] = {
        {"{}", "breach_awaiting", "The system indicates it needs biometric data input to continue."},
        {R"({"Hand": "Attached"})", "breach_unlocked",
         "The system believes Dr. Orin Vasek has just released the lock on hatch."},
        {R"({"Hand": "Attached", "Hatch": "Open"})", "breach_open",
         "The screen shows a warning because the hatch is open."},
    };
    eachRow(visits, [&](const Visit& visit) {
        SCOPED_TRACE(visit.hatch);
        setRecord("ContainmentHatch", visit.hatch);
        enter(room::ContainmentControl);
        room = panel();
        ASSERT_NE(room, nullptr);
        EXPECT_TRUE(room->Solved);
        EXPECT_TRUE(shows(*room->sliders[0], "pos_00_02"));
        EXPECT_TRUE(shows(*room->sliders[5], "pos_05_00"));
        EXPECT_TRUE(shows(*room->breachScreen, visit.status));
        EXPECT_EQ(sayAt(kMainScreen.x, kMainScreen.y), visit.line);
        swipe(kSliders[2], {kSliders[2].x, kSliders[2].y - 60});
        EXPECT_TRUE(shows(*room->sliders[2], "pos_02_01"));
        EXPECT_EQ(record(room::ContainmentControl).get("pos_02"), SaveValue("1"));
    });
}

// The hatch close-up: secure, the screen refuses (the armed hand too) and shares the look-at counter
// with the sides; once the panel is solved the armed hand unlocks it (saved, used up, 2 s without
// touches, the back arrow too), then the hatch opens and closes, its tint following the lid, and the
// opening leads into the chamber behind a black fade. A visit with the hatch open shows it open.
TEST_F(CaveRig, TheHandUnlocksTheHatch) {
    carry({Item::Hand});
    resumeIn(room::ContainmentHatch);
    ContainmentHatch* room = hatch();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(shows(*room->hatch_closed, "hatch_green"));
    EXPECT_TRUE(shows(*room->hatch_screen, "screen_green_lock"));
    EXPECT_EQ(room->bg_light->alpha(), 0);
    EXPECT_EQ(room->screen_hand_mc->alpha(), 0);
    EXPECT_EQ(room->hatch_open->alpha(), 0);
    const auto tint = room->hotspots().shape("hatch");
    ASSERT_NE(tint, nullptr);
    EXPECT_DOUBLE_EQ(tint->alpha(), ContainmentHatch::HATCH_TINT_ALPHA);
    EXPECT_EQ(record(room::ContainmentHatch).get("FirstTime"), SaveValue("Yes"));
    run(1);
    EXPECT_EQ(game->MusicObj->currentSong, std::optional<std::string>("ErrieAlley"));
    EXPECT_TRUE(game->AmbientObj->soundManager->soundIsPlaying("Darkness"));

    EXPECT_EQ(sayAt(kSide.x, kSide.y), "Large pipes connect into the structure.");
    EXPECT_EQ(sayAt(kPalm.x, kPalm.y), "What is in there?");
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessDenied"));
    arm(Item::Hand);
    effects().stopSound("DoorBeepsAccessDenied");
    EXPECT_EQ(sayAt(kPalm.x, kPalm.y), "I can't see any way to open the hatch here...");
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessDenied"));
    EXPECT_TRUE(inventory().isArmed(Item::Hand)) << "the hand is kept";
    EXPECT_EQ(sayAt(kHatchDoor.x, kHatchDoor.y), "The hatch to the chamber is tighly sealed...");
    EXPECT_EQ(sayAt(kLight.x, kLight.y), "A green light.");
    EXPECT_FALSE(record(room::ContainmentHatch).has("Hand"));

    // The panel solved: awaiting the palm.
    setRecord("ContainmentControl", R"({"Solved": "Yes"})");
    reenter();
    room = hatch();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(shows(*room->hatch_closed, "hatch_orange"));
    EXPECT_TRUE(shows(*room->bg_light, "light_orange"));
    EXPECT_EQ(room->bg_light->alpha(), 1);
    EXPECT_EQ(room->screen_hand_mc->alpha(), 1);
    EXPECT_EQ(room->screen_hand_mc->currentFrame(), 0);
    run(1.05);
    EXPECT_EQ(room->screen_hand_mc->currentFrame(), 1) << "the hand after a second";
    EXPECT_EQ(sayAt(kLight.x, kLight.y), "A light shines a cautionary orange over the hatch.");
    disarm();
    EXPECT_EQ(sayAt(kPalm.x, kPalm.y), "Locked...");
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessDenied"));

    arm(Item::Hand);
    hideLine();
    tap(kPalm);
    EXPECT_EQ(record(room::ContainmentHatch).get("Hand"), SaveValue("Attached"));
    EXPECT_EQ(inventory().item(Item::Hand), nullptr);
    EXPECT_FALSE(inventory().armed().has_value());
    EXPECT_TRUE(sfxPlaying("DoorBeepsAccessGranted"));
    EXPECT_TRUE(sfxPlaying("AirRelease"));
    EXPECT_TRUE(shows(*room->hatch_screen, "screen_red_disc"));
    EXPECT_TRUE(shows(*room->bg_light, "light_red"));
    EXPECT_EQ(room->screen_hand_mc->alpha(), 0);
    EXPECT_TRUE(room->Animating);
    tap(kBack);
    run(1.8);
    EXPECT_EQ(currentName(), room::ContainmentHatch) << "the back arrow waits too";
    EXPECT_FALSE(room->isLeaving());
    EXPECT_TRUE(room->Animating);
    run(0.2);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(shows(*room->hatch_screen, "screen_red_unlock"));
    EXPECT_TRUE(sfxPlaying("TVBlip"));
    EXPECT_TRUE(sfxPlaying("EnergyPulse"));
    EXPECT_TRUE(shows(*room->hatch_closed, "hatch_orange")) << "until the close-up is built again";
    EXPECT_EQ(sayAt(kLight.x, kLight.y), "A red warning light shines over hatch.");

    tap(kHatchDoor);
    EXPECT_TRUE(room->HatchOpen);
    EXPECT_EQ(record(room::ContainmentHatch).get("Hatch"), SaveValue("Open"));
    EXPECT_TRUE(sfxPlaying("MetalBoxOpen"));
    EXPECT_TRUE(sfxPlaying("AirRelease"));
    EXPECT_EQ(room->hatch_open->alpha(), 1);
    EXPECT_EQ(room->hatch_closed->alpha(), 0);
    EXPECT_EQ(room->hatch_screen->alpha(), 0);
    EXPECT_DOUBLE_EQ(tint->alpha(), ContainmentHatch::HATCH_TINT_ALPHA);
    EXPECT_TRUE(room->hotspots().hit("hatch", kLid.x, kLid.y)) << "the lid";
    const int counter = room->RONum;
    tap(kSide);
    EXPECT_EQ(room->RONum, counter) << "the sides keep still while the hatch is open";
    tap(kLid);
    EXPECT_FALSE(room->HatchOpen);
    EXPECT_EQ(record(room::ContainmentHatch).get("Hatch"), SaveValue("Closed"));
    EXPECT_TRUE(sfxPlaying("MetalBoxClose"));
    EXPECT_EQ(room->hatch_closed->alpha(), 1);
    tap(kPalm); // unlocked, the screen opens it too
    EXPECT_TRUE(room->HatchOpen);

    // Built again open: the open hatch and the lid at once.
    reenter();
    room = hatch();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->HatchOpen);
    EXPECT_EQ(room->hatch_open->alpha(), 1);
    EXPECT_TRUE(shows(*room->hatch_closed, "hatch_red"));
    EXPECT_TRUE(shows(*room->hatch_screen, "screen_red_unlock"));
    EXPECT_TRUE(room->hotspots().hit("hatch", kLid.x, kLid.y));
    tap(kHole);
    EXPECT_TRUE(sfxPlaying("MetalSteps"));
    run(0.3);
    EXPECT_TRUE(blackedOut()) << "a black fade";
    arrive();
    EXPECT_EQ(currentName(), room::ContainmentInterior);
    run(0.6);
    EXPECT_FALSE(blackedOut()) << "the hatch lifts the black as it goes";
}
