#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/geom/Rectangle.h"
#include "engine/extensions/PexParticleSystem.h"
#include "game/Game.h"
#include "rooms/containment/CalibratorScreens.h"
#include "rooms/containment/ContainmentCalibrator.h"
#include "rooms/containment/ContainmentConsole.h"
#include "rooms/containment/ContainmentHatch.h"
#include "rooms/containment/ContainmentInterior.h"
#include "rooms/containment/ContainmentQuantum.h"
#include "rooms/containment/ContainmentUlam.h"
#include "rooms/kit/Outline.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

using namespace vantrel;
using vantrel::testing::saveValueFromJson;

namespace {

constexpr Point kBack = {740, 40};
// The chamber.
constexpr Point kCalibrator = {100, 180}, kConsole = {650, 280}, kCore = {400, 150};
// The console.
constexpr Point kScreenZero = {590, 220}, kGridScreen = {200, 280}, kLamps = {290, 100}, kUpperScreen = {530, 60};
// The calibrator: a point inside each screen, and the lever.
constexpr Point kScreens[] = {{265, 100}, {393, 115}, {100, 230}, {250, 230},
                              {375, 230}, {470, 235}, {275, 370}, {405, 355}};
constexpr Point kLeverTop = {670, 160}, kLeverLow = {670, 250};
// The quantum core.
constexpr Point kQuantumCore = {400, 240}, kRing = {200, 250}, kMachine = {50, 460};

// The grid's numbers, row by row.
constexpr int kSpiral[] = {37, 36, 35, 34, 33, 32, 31, 38, 17, 16, 15, 14, 13, 30, 39, 18, 5,  4,  3,  12, 29, 40, 19, 6, 1,
                           2,  11, 28, 41, 20, 7,  8,  9,  10, 27, 42, 21, 22, 23, 24, 25, 26, 43, 44, 45, 46, 47, 48, 49};
// The middle of the cell of a number.
Point cellOf(int number) {
    for (int i = 0; i < 49; ++i)
        if (kSpiral[i] == number) return {100.0 + 70 * (i % 7) + 34, 12.0 + 70 * (i / 7) + 34};
    return {0, 0};
}

// The calibrator's record with every screen at the answer but screen 0's letter, one step short.
std::string almostCalibrated() {
    std::string json = "{";
    for (int i = 0; i < 8; ++i) {
        const int letter = i == 0 ? answers::CalibratorLetters[0] - 1 : answers::CalibratorLetters[size_t(i)];
        json += (i ? ", " : "") + std::string("\"") + std::to_string(i) + "_LetterArray\": " + std::to_string(letter) +
                ", \"" + std::to_string(i) + "_ColorArray\": \"" + std::string(answers::CalibratorColours[size_t(i)]) +
                "\"";
    }
    return json + "}";
}

struct ChamberRig : vantrel::testing::RoomPlayRig {
    ContainmentInterior* chamber() const { return current<ContainmentInterior>(); }
    ContainmentConsole* console() const { return current<ContainmentConsole>(); }
    ContainmentCalibrator* calibrator() const { return current<ContainmentCalibrator>(); }
    ContainmentQuantum* quantum() const { return current<ContainmentQuantum>(); }
    ContainmentUlam* grid() const { return current<ContainmentUlam>(); }
    SoundManager& effects() const { return *game->SoundFXObj->soundManager; }
    bool ambientPlaying(const char* id) const { return game->AmbientObj->soundManager->soundIsPlaying(id); }
    std::optional<std::string> song() const { return game->MusicObj->currentSong; }

    void setRecord(std::string_view room, const std::string& json) {
        store().set(std::string(room), saveValueFromJson(json));
    }
    void silence() {
        game->MusicObj->soundManager->stopAllSounds();
        game->MusicObj->Null_CurrentSong();
    }
    // Builds the room anew, its files loaded again when they were freed.
    void visit(std::string_view name) {
        enter(name);
        untilBuilt();
    }
    void swipe(Point from, Point to) {
        down(from.x, from.y);
        up(to.x, to.y);
    }
    // Whether the frame stands round the rectangle, on top of everything else the room holds but the
    // frames after it.
    static ::testing::AssertionResult framesOnTop(const Room& room, const std::shared_ptr<Sprite>& frame,
                                                  const Rectangle& over, int framesAfter = 0) {
        if (!frame) return ::testing::AssertionFailure() << "no frame";
        if (frame->parent() != &room) return ::testing::AssertionFailure() << "not in the room";
        if (room.getChildIndex(frame) != room.numChildren() - 1 - framesAfter)
            return ::testing::AssertionFailure() << "not on top";
        const Rectangle at = frame->getBounds(&room);
        const double w = OUTLINE_WIDTH;
        if (at.x != over.x - w || at.y != over.y - w || at.width != over.width + 2 * w || at.height != over.height + 2 * w)
            return ::testing::AssertionFailure() << "at " << at.x << "," << at.y << " " << at.width << "x" << at.height;
        return ::testing::AssertionSuccess();
    }
};

} // namespace

// A first arrival with the spinner on: the start-up (saved first, 2 s without touches), then the
// positions, the running spinner and the console's running screen; the music once. The next arrival
// with the calibrator solved: the quanta (busy until 5 s). A calibrator record's colours show, an
// odd one as the start colour.
TEST_F(ChamberRig, TheChamberStartsUpAndLightsTheCore) {
    openIn(room::ContainmentInterior, R"({"ContainmentConsole": {"SpinnerOn": "Yes"},
        "ContainmentCalibrator": {"Solved": "Yes", "3_ColorArray": "plaid", "4_ColorArray": "teal",
                                  "ToggleSwitchDown": "Yes"}})");
    ContainmentInterior* room = chamber();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->Animating);
    EXPECT_TRUE(record(room::ContainmentInterior).deepEquals(saveValueFromJson(R"({"PreviousStartUp": "Yes",
        "FirstTime": "Yes"})")));
    EXPECT_EQ(room->calibrate_static_mc->alpha(), 1);
    EXPECT_EQ(room->calibrate_pos[0]->alpha(), 0);
    EXPECT_TRUE(shows(*room->console_screen_zero_still, "console_screen_zero_starting"));
    EXPECT_EQ(room->blackhole->alpha(), 0);
    EXPECT_EQ(room->quantum_shine->alpha(), 0) << "no quanta on the first arrival";
    EXPECT_TRUE(shows(*room->calibrate_pos[3], "calibrate_pos_03_magenta")) << "\"plaid\" is no colour";
    EXPECT_TRUE(shows(*room->calibrate_pos[4], "calibrate_pos_04_teal"));
    EXPECT_TRUE(shows(*room->calibrate_lever, "calibrate_lever_down"));
    EXPECT_EQ(room->calibrate_indicator_orange->alpha(), 1);
    EXPECT_EQ(room->calibrate_indicator_blue->alpha(), 0);
    tap(kCore);
    run(1.8);
    EXPECT_EQ(currentName(), room::ContainmentInterior);
    EXPECT_TRUE(room->Animating);
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    run(0.3);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(sfxPlaying("SpinLoop"));
    EXPECT_TRUE(sfxPlaying("PowerUp"));
    EXPECT_EQ(room->calibrate_static_mc->alpha(), 0);
    EXPECT_EQ(room->calibrate_pos[0]->alpha(), 1);
    EXPECT_TRUE(room->spinner_mc->isPlaying());
    // The console's screen in the chamber runs with the spinner, as on the next arrival.
    EXPECT_EQ(room->console_screen_zero_still->alpha(), 0);
    EXPECT_EQ(room->console_screen_zero_mc->alpha(), 1);
    EXPECT_EQ(song(), std::optional<std::string>("DeepSpace"));
    EXPECT_TRUE(ambientPlaying("QuantumDrone"));
    EXPECT_TRUE(ambientPlaying("ControlBeeps"));
    EXPECT_EQ(sayAt(kCore.x, kCore.y), "The machine is moving to fast, I can't get near to it..");

    // The next arrival: the spinner runs at once and the quanta start (in silence: the whistle).
    silence();
    reenter();
    room = chamber();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->spinner_mc->isPlaying());
    EXPECT_EQ(room->console_screen_zero_still->alpha(), 0);
    EXPECT_EQ(room->console_screen_zero_mc->alpha(), 1);
    EXPECT_EQ(room->calibrate_pos[0]->alpha(), 1);
    EXPECT_EQ(record(room::ContainmentInterior).get("QuantaOn"), SaveValue("Yes"));
    EXPECT_TRUE(sfxPlaying("PowerPulse"));
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(room->quantum_shine->alpha(), 0);
    run(2.6);
    EXPECT_GT(room->quantum_shine->alpha(), 0.4);
    EXPECT_EQ(room->quanta_mc->alpha(), 0);
    run(1.0); // 3.6 s
    EXPECT_EQ(room->quantum_shine->alpha(), 1);
    EXPECT_GT(room->quanta_mc->alpha(), 0);
    EXPECT_TRUE(room->Animating) << "busy until the quanta are in";
    run(1.5); // 5.1 s
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->quanta_mc->alpha(), 1);
    run(0.3);
    EXPECT_EQ(song(), std::optional<std::string>("SciFiWhistle"));

    // The back arrow stops the spin loop and leads out to the hatch behind the black.
    tap(kBack);
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    EXPECT_TRUE(sfxPlaying("MetalSteps"));
    arrive();
    EXPECT_NE(current<ContainmentHatch>(), nullptr);
}

// The solved grid opens the vortex: saved at once, nothing waits, the black hole from 2.5 s, the
// vortex from 5.5 s (the spin loop stops), the whole shine shrinks from 7 s, the black-hole loop at
// 9.5 s; from 2.5 s on the exits narrate and the core leads into the ending. An arrival with the
// vortex open shows it at once and starts the particles 0.5 s later.
TEST_F(ChamberRig, TheSolvedGridOpensTheVortex) {
    const std::string records = R"({"ContainmentConsole": {"SpinnerOn": "Yes"},
        "ContainmentCalibrator": {"Solved": "Yes"}, "ContainmentUlam": {"Solved": "Yes"},
        "ContainmentQuantum": {"RedAttached": "Yes", "GreenAttached": "Yes", "BlueAttached": "Yes", "WholeShine": "Yes"},
        "ContainmentInterior": {"PreviousStartUp": "Yes", "QuantaOn": "Yes", "FirstTime": "Yes"}})";
    openIn(room::ContainmentInterior, records);
    ContainmentInterior* room = chamber();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(record(room::ContainmentInterior).get("BlackHoleOn"), SaveValue("Yes"));
    EXPECT_FALSE(room->BlackHoleOn);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(sfxPlaying("SpinLoop"));
    EXPECT_EQ(room->console_screen_ulam_mc->alpha(), 0) << "the grid is open on the console";
    EXPECT_EQ(room->console_fuse_red->alpha(), 1);
    EXPECT_DOUBLE_EQ(room->blackhole->width(), ContainmentInterior::HOLE_START);
    run(2.4);
    EXPECT_FALSE(room->BlackHoleOn);
    EXPECT_FALSE(room->wormHole->isEmitting());
    run(0.5); // 2.9 s
    EXPECT_TRUE(room->BlackHoleOn);
    EXPECT_EQ(song(), std::optional<std::string>("LightBeam"));
    run(2.65); // 5.55 s
    EXPECT_NEAR(room->blackhole->width(), ContainmentInterior::HOLE_OPEN, 0.5);
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    EXPECT_TRUE(room->wormHole->isEmitting());
    EXPECT_EQ(room->quanta_mc->alpha(), 0);
    EXPECT_FALSE(room->spinner_mc->isPlaying());
    EXPECT_FALSE(sfxPlaying("TimeRip"));
    run(1.5); // 7.05 s
    EXPECT_TRUE(sfxPlaying("TimeRip"));
    EXPECT_EQ(room->quantum_shine->alpha(), 0);
    EXPECT_FALSE(ambientPlaying("BlackHole"));
    run(2.75); // 9.8 s
    EXPECT_NEAR(room->quantum_shineWhole->width(), ContainmentInterior::WHOLE_SHRUNK, 0.5);
    EXPECT_TRUE(ambientPlaying("BlackHole"));

    // Open at once on the next arrival; the back arrow cycles its lines, the console narrates.
    reenter();
    room = chamber();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->BlackHoleOn);
    EXPECT_EQ(room->blackhole->alpha(), 1);
    EXPECT_DOUBLE_EQ(room->blackhole->width(), ContainmentInterior::HOLE_OPEN);
    EXPECT_DOUBLE_EQ(room->quantum_shineWhole->width(), ContainmentInterior::WHOLE_SHRUNK);
    EXPECT_EQ(room->spinner_mc->currentFrame(), 23);
    EXPECT_FALSE(room->spinner_mc->isPlaying());
    EXPECT_FALSE(room->wormHole->isEmitting());
    run(0.6);
    EXPECT_TRUE(room->wormHole->isEmitting());
    EXPECT_FALSE(sfxPlaying("SpinLoop")) << "the spinner stays still once the vortex is open";
    const char* backLines[] = {"The vortex... I can't escape it....",
                               "The pull of the anomoly is too great.. I can only go forward....",
                               "I can't go back, the gravity well is sucking more forward...",
                               "The vortex... I can't escape it...."};
    for (const char* expected : backLines) EXPECT_EQ(sayAt(kBack.x, kBack.y), expected);
    for (Point at : {kConsole, kCalibrator})
        EXPECT_EQ(sayAt(at.x, at.y),
                  "The pull of the vortex is too strong... All my strength is use just staying in one place.");
    EXPECT_EQ(currentName(), room::ContainmentInterior);
    tap(kCore);
    untilBuilt();
    EXPECT_EQ(currentName(), room::OuttroWormhole);
}

// The console: the first switch-on saves both keys before the walk; with the three pearls a
// switch-on unlocks the grid at once; a switch-off, left within its 1.5 s, stops the spin loop.
TEST_F(ChamberRig, TheConsoleSwitchesTheSpinner) {
    resumeIn(room::ContainmentConsole, R"({"ContainmentQuantum": {"RedAttached": "Yes", "BlueAttached": "Yes"}})");
    ContainmentConsole* room = console();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->fuse_red->alpha(), 1);
    EXPECT_EQ(room->fuse_green->alpha(), 0);
    EXPECT_EQ(sayAt(kLamps.x, kLamps.y), "Two lamps glow blue and red.");
    EXPECT_EQ(sayAt(kUpperScreen.x, kUpperScreen.y), "A cacophony of data flashes across the screens...");
    EXPECT_EQ(sayAt(kGridScreen.x, kGridScreen.y), "A grid of numbers blink on and off randomly...");
    silence();
    tap(kScreenZero);
    EXPECT_TRUE(record(room::ContainmentConsole).deepEquals(saveValueFromJson(R"({"SpinnerOn": "Yes",
        "PreviousStartUp": "Yes", "MusicPlayed": "Yes"})")));
    EXPECT_TRUE(room->isLeaving());
    EXPECT_TRUE(shows(*room->screen_zero_still, "screen_zero_starting"));
    arrive();
    ASSERT_NE(chamber(), nullptr);
    EXPECT_TRUE(chamber()->Animating) << "the chamber runs the start-up";

    // All three pearls, the spinner on: the grid is open; off and on again unlock it at once.
    setRecord(room::ContainmentQuantum, R"({"RedAttached": "Yes", "GreenAttached": "Yes", "BlueAttached": "Yes"})");
    visit(room::ContainmentConsole);
    room = console();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->UlamUnlocked);
    EXPECT_EQ(room->screen_ulam_mc->alpha(), 0);
    EXPECT_TRUE(sfxPlaying("SpinLoop"));
    tap(kScreenZero); // off
    EXPECT_EQ(record(room::ContainmentConsole).get("SpinnerOn"), SaveValue("No"));
    EXPECT_FALSE(room->Animating) << "touches go on while it stops";
    EXPECT_EQ(room->screen_ulam_mc->alpha(), 1);
    EXPECT_TRUE(sfxPlaying("SpinLoop"));
    run(1.6);
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    EXPECT_TRUE(shows(*room->screen_zero_still, "screen_zero_stopped"));
    effects().stopSound("SuccessLow");
    tap(kScreenZero); // on again
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(room->UlamUnlocked);
    EXPECT_TRUE(room->Animating);
    tap(kBack);
    run(1.3);
    EXPECT_EQ(currentName(), room::ContainmentConsole) << "touches wait while it starts";
    run(0.3);
    EXPECT_FALSE(room->Animating);
    EXPECT_TRUE(sfxPlaying("SpinLoop"));
    EXPECT_TRUE(room->spinner_mc->isPlaying());
    EXPECT_EQ(room->screen_zero_still->alpha(), 0);
    tap(kGridScreen);
    arrive();
    ASSERT_NE(grid(), nullptr);

    // Off, and away within the 1.5 s: the loop stops with the walk.
    visit(room::ContainmentConsole);
    room = console();
    ASSERT_NE(room, nullptr);
    tap(kScreenZero);
    run(0.3);
    tap(kBack);
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    arrive();
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    EXPECT_NE(chamber(), nullptr);
}

// Two quick taps 0.45 s apart: the chamber's console, then its screen zero while the console still
// fades in. The first switch-on is accepted at once (its sounds and records) and its walk taken as
// the fade ends: back in the chamber, which finds the console on and runs the start-up.
TEST_F(ChamberRig, TheConsoleSwitchedOnDuringItsFadeInGoesBackToTheChamber) {
    resumeIn(room::ContainmentInterior);
    silence();
    tap(kConsole);
    run(0.45 - 0.032);
    ContainmentConsole* room = console();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->isBuilt());
    ASSERT_TRUE(play->switchRunningOrWalkHeld()) << "the console still fades in";
    tap(kScreenZero);
    EXPECT_TRUE(room->isLeaving());
    EXPECT_TRUE(sfxPlaying("EnergyPulse"));
    EXPECT_TRUE(recordIs(room::ContainmentConsole, R"({"MusicPlayed": "Yes", "SpinnerOn": "Yes",
        "PreviousStartUp": "Yes"})"));
    EXPECT_EQ(console(), room) << "until the fade ends";
    arrive();
    ASSERT_NE(chamber(), nullptr);
    EXPECT_TRUE(chamber()->ConsoleOn);
    EXPECT_TRUE(chamber()->Animating) << "the chamber runs the start-up";
    EXPECT_TRUE(shows(*chamber()->console_screen_zero_still, "console_screen_zero_starting"));
}

// The way to the pearls: with the spinner running the core only narrates; switched off at the
// console, the chamber shows the calibrator's static over the hidden positions, the spinner and its
// loop stand still, and the core opens its close-up, which takes a pearl.
TEST_F(ChamberRig, TheSpinnerSwitchedOffOpensTheWayToTheCore) {
    carry({Item::PearlRed});
    resumeIn(room::ContainmentInterior, R"({"ContainmentConsole": {"SpinnerOn": "Yes", "PreviousStartUp": "Yes"},
        "ContainmentCalibrator": {"Solved": "Yes"},
        "ContainmentInterior": {"PreviousStartUp": "Yes", "QuantaOn": "Yes", "FirstTime": "Yes"}})");
    ASSERT_NE(chamber(), nullptr);
    EXPECT_TRUE(chamber()->spinner_mc->isPlaying());
    EXPECT_EQ(sayAt(kCore.x, kCore.y), "The machine is moving to fast, I can't get near to it..");
    EXPECT_EQ(currentName(), room::ContainmentInterior);

    hideLine();
    tap(kConsole);
    arrive();
    ASSERT_NE(console(), nullptr);
    tap(kScreenZero);
    EXPECT_EQ(record(room::ContainmentConsole).get("SpinnerOn"), SaveValue("No"));
    run(1.6);
    tap(kBack);
    arrive();
    ContainmentInterior* room = chamber();
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->ConsoleOn);
    EXPECT_FALSE(room->Animating);
    EXPECT_EQ(room->calibrate_static_mc->alpha(), 1);
    for (const auto& position : room->calibrate_pos) EXPECT_EQ(position->alpha(), 0);
    EXPECT_EQ(room->console_screen_zero_still->alpha(), 1);
    EXPECT_TRUE(shows(*room->console_screen_zero_still, "console_screen_zero_stopped"));
    EXPECT_FALSE(room->spinner_mc->isPlaying());
    EXPECT_FALSE(sfxPlaying("SpinLoop"));
    EXPECT_EQ(room->quantum_shine->alpha(), 1) << "the core stays lit";

    tap(kCore);
    arrive();
    ASSERT_NE(quantum(), nullptr);
    arm(Item::PearlRed);
    tap(kQuantumCore);
    EXPECT_EQ(inventory().item(Item::PearlRed), nullptr);
    EXPECT_EQ(record(room::ContainmentQuantum).get("RedAttached"), SaveValue("Yes"));
}

// The calibrator: with the spinner off, static lines and a lever that will not move; with it on, a
// drag down the lever enters colour mode (saved), colours step on with the letter's colour, letters
// step round, and the code solves it (each screen framed as solved, 1.5 s without touches, then
// back; framed again on a visit while the spinner runs). Odd stored values show the start values.
TEST_F(ChamberRig, TheCalibratorTakesTheCode) {
    resumeIn(room::ContainmentCalibrator);
    ContainmentCalibrator* room = calibrator();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->screens_static_mc->alpha(), 1);
    EXPECT_EQ(room->screens[0]->alpha(), 0);
    const char* lines[] = {"Static...", "hmmm... the console is out-putting only a bunch noisy, formless data...",
                           "The screens are unresponsive.", "Static..."};
    for (size_t i = 0; i < std::size(lines); ++i) EXPECT_EQ(sayAt(kScreens[i].x, kScreens[i].y), lines[i]);
    hideLine();
    swipe(kLeverTop, kLeverLow);
    EXPECT_EQ(line(), "The lever won't move...");
    EXPECT_FALSE(room->ToggleSwitchDown);
    EXPECT_TRUE(record(room::ContainmentCalibrator).isNull());

    // The spinner on; screen 2 stored with an odd letter and letter colour, screen 5 an odd colour.
    setRecord(room::ContainmentConsole, R"({"SpinnerOn": "Yes"})");
    setRecord(room::ContainmentCalibrator, R"({"2_LetterArray": 12, "2_LetterColorArray": "plaid",
        "5_ColorArray": "plaid", "1_LetterArray": 9})");
    reenter();
    room = calibrator();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(sfxPlaying("SpinLoop"));
    EXPECT_EQ(room->screens_static_mc->alpha(), 0);
    EXPECT_EQ(room->screens[0]->alpha(), 1);
    EXPECT_TRUE(shows(*room->letters[2], "pos_02_letter_02_black"));
    EXPECT_TRUE(shows(*room->screens[5], "pos_05_bg_puke"));
    EXPECT_EQ(room->indicator_letter_mc->alpha(), 1);
    tap(kScreens[1]); // letter 9 -> 0
    EXPECT_TRUE(sfxPlaying("ThakOne"));
    EXPECT_TRUE(shows(*room->letters[1], "pos_01_letter_00_black"));
    EXPECT_EQ(record(room::ContainmentCalibrator).get("1_LetterArray"), SaveValue(0));

    swipe(kLeverLow, kLeverTop); // up while up: nothing moves, the record is saved as it stands
    EXPECT_FALSE(room->ToggleSwitchDown);
    swipe(kLeverTop, kLeverLow);
    EXPECT_TRUE(room->ToggleSwitchDown);
    EXPECT_TRUE(sfxPlaying("DrawSlideClosed"));
    EXPECT_EQ(record(room::ContainmentCalibrator).get("ToggleSwitchDown"), SaveValue("Yes"));
    EXPECT_EQ(room->indicator_color_mc->alpha(), 1);
    EXPECT_EQ(room->indicator_letter_mc->alpha(), 0);
    EXPECT_TRUE(shows(*room->toggle_switch, "lever_down"));
    // An armed drag waits through a touch that ends elsewhere.
    down(kLeverLow.x, kLeverLow.y);
    up(550, 450);
    swipe({560, 300}, kLeverTop);
    EXPECT_FALSE(room->ToggleSwitchDown);
    EXPECT_TRUE(sfxPlaying("DrawSlideOpen"));
    swipe(kLeverTop, kLeverLow);

    tap(kScreens[3]); // magenta -> red: the letter turns white
    EXPECT_TRUE(sfxPlaying("TVBlip"));
    EXPECT_TRUE(shows(*room->screens[3], "pos_03_bg_red"));
    EXPECT_TRUE(shows(*room->letters[3], "pos_03_letter_03_white"));
    EXPECT_EQ(record(room::ContainmentCalibrator).get("3_ColorArray"), SaveValue("red"));
    EXPECT_EQ(record(room::ContainmentCalibrator).get("3_LetterColorArray"), SaveValue("white"));
    tap(kScreens[3]); // red -> orange: black again
    EXPECT_TRUE(shows(*room->letters[3], "pos_03_letter_03_black"));

    // One letter short of the code.
    setRecord(room::ContainmentCalibrator, almostCalibrated());
    reenter();
    room = calibrator();
    ASSERT_NE(room, nullptr);
    hideLine();
    EXPECT_TRUE(room->solvedFrames.empty());
    tap(kScreens[0]);
    EXPECT_TRUE(room->Solved);
    EXPECT_TRUE(room->Animating);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    EXPECT_EQ(record(room::ContainmentCalibrator).get("Solved"), SaveValue("Yes"));
    const auto everyScreenFramed = [&](const ContainmentCalibrator& solved) {
        ASSERT_EQ(solved.solvedFrames.size(), 8u);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_TRUE(framesOnTop(solved, solved.solvedFrames[i], solved.screens[i]->getBounds(&solved), int(7 - i)))
                << "screen " << i;
    };
    everyScreenFramed(*room);
    tap(kBack);
    run(1.3);
    EXPECT_EQ(currentName(), room::ContainmentCalibrator);
    run(0.3);
    EXPECT_TRUE(sfxPlaying("EnergyPulse"));
    arrive();
    ASSERT_NE(chamber(), nullptr);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(shows(*chamber()->calibrate_pos[i], "calibrate_pos_0" + std::to_string(i) + "_" +
                                                            std::string(answers::CalibratorColours[i])));

    // Solved, it shows so on every visit while its screens show; static hides them with the rest.
    visit(room::ContainmentCalibrator);
    ASSERT_NE(calibrator(), nullptr);
    everyScreenFramed(*calibrator());
    setRecord(room::ContainmentConsole, R"({"SpinnerOn": "No"})");
    visit(room::ContainmentCalibrator);
    ASSERT_NE(calibrator(), nullptr);
    EXPECT_TRUE(calibrator()->solvedFrames.empty());
}

// The quantum core: dark until the calibrator is solved (void lines, an armed pearl kept); lit, it
// takes the pearls on the core or the ring; the third completes it: "WholeShine" at once, 6 s without
// touches, each ball gone by its frame 11, "LightBeam" at 2.5 s, the whole shine grown.
TEST_F(ChamberRig, TheCoreTakesThePearls) {
    carry({Item::PearlRed, Item::PearlGreen, Item::PearlBlue});
    resumeIn(room::ContainmentQuantum);
    ContainmentQuantum* room = quantum();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->shine->alpha(), 0);
    arm(Item::PearlRed);
    EXPECT_EQ(sayAt(kQuantumCore.x, kQuantumCore.y), "There is only a void at the center of the machine..");
    EXPECT_EQ(sayAt(kRing.x, kRing.y), "It feels unsually cold here.");
    EXPECT_EQ(sayAt(kMachine.x, kMachine.y), "This machine must be the focus of all Vantrel's research...");
    EXPECT_NE(inventory().item(Item::PearlRed), nullptr) << "the pearl is kept";
    EXPECT_TRUE(record(room::ContainmentQuantum).isNull());

    setRecord(room::ContainmentCalibrator, R"({"Solved": "Yes"})");
    reenter();
    room = quantum();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->shine->alpha(), 1);
    const double turned = room->shine->rotation();
    run(0.1);
    EXPECT_NE(room->shine->rotation(), turned) << "the shine turns";
    disarm();
    EXPECT_EQ(sayAt(kQuantumCore.x, kQuantumCore.y), "A anomaly has materialized at the epicenter of the large device.");
    EXPECT_EQ(sayAt(kRing.x, kRing.y), "The space around the anomaly distorts when I move my hand through it.");
    EXPECT_EQ(sayAt(kMachine.x, kMachine.y), "The great rings wait nearby, surrounding the anomaly...");
    arm(Item::PearlGreen);
    tap(kRing);
    EXPECT_EQ(room->green_ball_mc->alpha(), 1);
    EXPECT_TRUE(sfxPlaying("CrystalWaveTwo"));
    EXPECT_EQ(inventory().item(Item::PearlGreen), nullptr);
    EXPECT_EQ(record(room::ContainmentQuantum).get("GreenAttached"), SaveValue("Yes"));
    EXPECT_EQ(sayAt(kRing.x, kRing.y), "The glowing green ball orbits the quivering plasma... ");
    arm(Item::PearlBlue);
    tap(kQuantumCore);

    // Placed earlier: dimmer; the third pearl completes the core.
    reenter();
    room = quantum();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->blue_ball_mc->alpha(), 0.75);
    EXPECT_EQ(room->red_ball_mc->alpha(), 0);
    run(0.6);
    EXPECT_TRUE(ambientPlaying("QuantumBalls"));
    silence();
    arm(Item::PearlRed);
    tap(kQuantumCore);
    EXPECT_EQ(record(room::ContainmentQuantum).get("WholeShine"), SaveValue("Yes"));
    EXPECT_TRUE(room->Animating);
    tap(kBack);
    run(1.2);
    for (const MovieClip* ball : {room->red_ball_mc.get(), room->green_ball_mc.get(), room->blue_ball_mc.get()})
        EXPECT_EQ(ball->alpha(), 0) << "each gone by its frame 11";
    run(1.2); // 2.4 s
    EXPECT_FALSE(song());
    run(0.4); // 2.8 s
    EXPECT_EQ(song(), std::optional<std::string>("LightBeam"));
    run(3.0); // 5.8 s
    EXPECT_TRUE(room->Animating);
    EXPECT_EQ(currentName(), room::ContainmentQuantum);
    run(0.3);
    EXPECT_FALSE(room->Animating);
    EXPECT_NEAR(room->shineWhole->width(), ContainmentQuantum::WHOLE_FULL, 0.5);
    EXPECT_EQ(sayAt(kRing.x, kRing.y), "The three glowing balls orbit the plasma field....");
}

// The grid: a tap switches a cell (saved, 49 long); the primes in any order solve it (three sounds,
// "Solved", the board framed as solved from then on, back 1.5 s later); the primes with cell 1 do not; the gap between cells misses; a short
// stored board loads its cells and the rest off. The faint blue mark on cell 24.
TEST_F(ChamberRig, ThePrimesSolveTheGrid) {
    resumeIn(room::ContainmentUlam, R"({"ContainmentUlam": {"posArray": [false, true, true, false, "true",
        false, true, false, false, false, true, false, false, false, false, false, false, false, false,
        false, false, false, false, false, false, false, false, false, false, true]}})");
    ContainmentUlam* room = grid();
    ASSERT_NE(room, nullptr);
    for (int n : {2, 3, 7, 11, 30}) EXPECT_EQ(room->pos[size_t(n - 1)]->alpha(), 1) << n;
    for (int n : {1, 5, 31, 49}) EXPECT_EQ(room->pos[size_t(n - 1)]->alpha(), 0) << n;
    const auto mark = room->hotspots().shape("pos_24");
    ASSERT_NE(mark, nullptr);
    EXPECT_DOUBLE_EQ(mark->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(room->hotspots().shape("pos_23")->alpha(), 0);

    tap(379.5, 250); // between cells 1 and 2
    EXPECT_EQ(record(room::ContainmentUlam).get("posArray").size(), 30u);
    tap(cellOf(30));
    EXPECT_TRUE(sfxPlaying("ClickTiny"));
    const SaveValue board = record(room::ContainmentUlam).get("posArray");
    ASSERT_EQ(board.size(), 49u);
    EXPECT_EQ(board.at(29), SaveValue(false));
    EXPECT_EQ(board.at(4), SaveValue(false)) << "stored as a Boolean";

    // Cell 1 and the rest of the primes, highest first: not solved until cell 1 is off.
    tap(cellOf(1));
    EXPECT_TRUE(sfxPlaying("InputTiny"));
    for (auto it = answers::NumberGridPrimes.rbegin(); it != answers::NumberGridPrimes.rend(); ++it)
        if (!room->posArray[size_t(*it - 1)]) tap(cellOf(*it));
    EXPECT_FALSE(record(room::ContainmentUlam).has("Solved"));
    const Rectangle boardBounds(100, 12, 489, 489);
    EXPECT_EQ(room->solvedFrame, nullptr);
    tap(cellOf(1));
    EXPECT_EQ(record(room::ContainmentUlam).get("Solved"), SaveValue("Yes"));
    EXPECT_TRUE(framesOnTop(*room, room->solvedFrame, boardBounds));
    EXPECT_TRUE(room->Animating);
    EXPECT_TRUE(sfxPlaying("SuccessLow"));
    EXPECT_TRUE(sfxPlaying("ComputerBeepsTwo"));
    EXPECT_TRUE(sfxPlaying("InputAccept"));
    tap(kBack);
    run(1.2);
    EXPECT_EQ(currentName(), room::ContainmentUlam);
    run(0.4);
    arrive();
    EXPECT_NE(chamber(), nullptr) << currentName();

    // Never locked: solved, it plays on; the back arrow leads to the console.
    visit(room::ContainmentUlam);
    room = grid();
    ASSERT_NE(room, nullptr);
    for (int n : answers::NumberGridPrimes) EXPECT_EQ(room->pos[size_t(n - 1)]->alpha(), 1) << n;
    EXPECT_TRUE(framesOnTop(*room, room->solvedFrame, boardBounds));
    tap(cellOf(4));
    EXPECT_EQ(room->pos[3]->alpha(), 1);
    EXPECT_TRUE(framesOnTop(*room, room->solvedFrame, boardBounds)) << "solved it stays";
    tap(kBack);
    arrive();
    EXPECT_NE(console(), nullptr);
}
