/*
 * Runs a two-state switch for a spinner, with timed steps between the states, and shows what three
 * saved records say about pearls, calibrator and power. build() copies those records into flags
 * and sets each picture to match. A touch on screen zero goes to switchOn or switchOff; startUp
 * and switchOff change the flags and the still picture at once, and StartSpinner or StopSpinner
 * finishes the job after a delay. The grid's lock follows the same flags, so it changes along with
 * the switch.
 */
#include "rooms/containment/ContainmentConsole.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"containmentConsole_01", "ContainmentConsole/containmentConsole_bg.jpg"},
    {"containmentConsole_02", "ContainmentConsole/ContainmentConsole_Sprite_01.png"},
    {"containmentConsole_03", "ContainmentConsole/ContainmentConsole_Sprite_01.xml"},
    {"containmentConsole_04", "ContainmentConsole/ContainmentConsole_Sprite_02.png"},
    {"containmentConsole_05", "ContainmentConsole/ContainmentConsole_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::ContainmentConsole, kFiles};

constexpr Point kScreenZero[] = {{462, 137}, {718, 137}, {706, 320}, {460, 284}};
constexpr Point kUlam[] = {{95, 200}, {256, 189}, {320, 329}, {163, 371}};
constexpr Point kLamps[] = {{193, 62}, {218, 19}, {364, 35}, {387, 89}, {375, 186}, {208, 168}};
constexpr Point kScreenExtra[] = {{390, 0}, {663, 0}, {685, 126}, {409, 126}};

// Spoken by UlamHandler as long as the grid is locked, whether pearls or power are lacking.
constexpr LookLines kLockedGrid = {"A grid of numbers blink on and off randomly...",
                                   "The console screen is unresponsive...",
                                   "hmmm.... nothing happens when I touch the screen..."};
constexpr std::string_view kScreens = "A cacophony of data flashes across the screens...";
// What the lamps show, by the pearls placed: red x 4 + green x 2 + blue.
constexpr std::string_view kLampLines[] = {
    "Three lamps adorn the top the console.",   "One of the lamps is glowing blue.",
    "One of the lamps is glowing green.",       "Two lamps glow blue and green.",
    "One of the lamps is glowing red.",         "Two lamps glow blue and red.",
    "Two lamps glow green and red.",            "The three lamps are glowing red, green, blue.",
};

// Screen zero runs 00, 01, 02, 01, 03, 02: five frames after the first.
constexpr ClipFrame kRunningA[] = {{"screen_zero_running_01", 0.125},
                                   {"screen_zero_running_02", 0.125},
                                   {"screen_zero_running_03", 0.125},
                                   {"screen_zero_running_02", 0.125}};
constexpr ClipFrame kRunningB[] = {{"screen_zero_running_01", 0.125}};

constexpr double HARPER_SECONDS = 0.25, SECOND_LOOP_SECONDS = 0.5, DRONE_SECONDS = 1, BEEPS_SECONDS = 0.25;

} // namespace

const ContainmentConsole::Tap ContainmentConsole::kTaps[] = {
    back(&ContainmentConsole::onBack),
    spot("screen_zero", kScreenZero, &ContainmentConsole::ScreenZeroHandler),
    spot("ulam", kUlam, &ContainmentConsole::UlamHandler),
    spot("lamps", kLamps, &ContainmentConsole::LampHandler),
    says("screen_extra", kScreenExtra, kScreens),
};

ContainmentConsole::ContainmentConsole(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ContainmentConsole::build() {
    background();
    const RoomRecord own = record();
    MusicPlayed = own.is("MusicPlayed", "Yes");
    PreviousStartUp = own.is("PreviousStartUp", "Yes");
    SpinnerOn = own.is("SpinnerOn", "Yes");
    const RoomRecord quantum = recordOf(room::ContainmentQuantum);
    QuantumRedAttached = quantum.is("RedAttached", "Yes");
    QuantumGreenAttached = quantum.is("GreenAttached", "Yes");
    QuantumBlueAttached = quantum.is("BlueAttached", "Yes");
    CalibratorSolved = recordOf(room::ContainmentCalibrator).is("Solved", "Yes");
    // The lock is derived from the flags and not stored, so it must be computed after both the
    // pearls and the spinner have been read.
    UlamUnlocked = allPearls() && SpinnerOn;

    spinner_mc = clip("q_spinner_", 16, 0, 0);
    screen_three_mc = clip("screen_three_0", 3, 609, 21);
    screen_two_mc = clip("screen_two_0", 5, 395, 0);
    // This clip is what shows while the grid is locked; alpha 0 takes it away once unlocked.
    // startUp and switchOff flip the same alpha.
    screen_ulam_mc = clip("screen_ulam_batch_0", 2, 106, 195, UlamUnlocked ? 0 : 1);
    screen_zero_mc = clip("screen_zero_running_00", 8, 467, 143);
    if (screen_zero_mc) {
        // The order of the two inserts matters, since the second counts positions in the result of
        // the first. Inserting at 1 turns 00 into 00, 01, 02, 03, 02; inserting 01 at 3 then gives
        // 00, 01, 02, 01, 03, 02. Each added frame lasts 0.125 s, the same as one frame at the
        // clip's rate of 8.
        insertFrames(*screen_zero_mc, 1, kRunningA);
        insertFrames(*screen_zero_mc, 3, kRunningB);
    }
    screen_zero_still = picture("screen_zero_stopped", 467, 143, SpinnerOn ? 0 : 1);
    fuse_blue = picture("fuse_blue", 334, 90, QuantumBlueAttached ? 1 : 0);
    fuse_green = picture("fuse_green", 283, 87, QuantumGreenAttached ? 1 : 0);
    fuse_red = picture("fuse_red", 219, 83, QuantumRedAttached ? 1 : 0);

    // Arriving with the spinner on picks up the running state with no start-up. Otherwise both
    // clips are halted, to be started by StartSpinner.
    if (SpinnerOn) {
        startSpinLoop();
    } else {
        if (spinner_mc) spinner_mc->stop();
        if (screen_zero_mc) screen_zero_mc->stop();
    }
}

void ContainmentConsole::enter() {
    ambient().LoadDread(true, 999);
    gameAfter(SECOND_LOOP_SECONDS, [](Services& services) { services.AmbientObj->LoadSpaceHumPower(true, 999); });
    later(DRONE_SECONDS, [this] { LoadDrone(); });
}

// Called 1 s after arrival, so the beeps follow at 1.25 s. The quantum drone, if the calibrator is
// solved, starts at once.
void ContainmentConsole::LoadDrone() {
    later(BEEPS_SECONDS, [this] { ambient().LoadControlBeeps(true, 999); });
    if (CalibratorSolved) ambient().LoadQuantumDrone(true, 999);
}

// Leaving while the spinner stops (switched off, its 1.5 s not over) stops the loop at once.
void ContainmentConsole::onLeave() {
    if (!SpinnerOn) stopEffect(sfx(), "SpinLoop");
}

void ContainmentConsole::startSpinLoop() {
    // The chamber's rooms may hand over a loop that is already playing, so it is started only if
    // silent and then claimed in both cases.
    if (!sfx().soundManager->soundIsPlaying("SpinLoop")) sfx().PlaySFX_SpinLoop(999);
    ownLoop("SpinLoop", LoopScope::Play);
}

void ContainmentConsole::onBack() {
    leaveTo(room::ContainmentInterior);
}

void ContainmentConsole::ScreenZeroHandler() {
    if (SpinnerOn) switchOff();
    else switchOn();
}

void ContainmentConsole::switchOn() {
    // Only a console that has been started before runs the spinner here. The flag is set below
    // inside the walk, so a refused first attempt is treated as a first attempt again.
    if (PreviousStartUp) {
        startUp();
        write("SpinnerOn", "Yes");
        later(SWITCH_SECONDS, [this] { StartSpinner(); });
        return;
    }
    // The first switch-on goes back to the chamber, which runs the start-up. All of it (sounds,
    // records, the starting screen) comes with that walk, so that a refused one leaves the console as
    // it was; saved as the walk is taken, so that the chamber finds it.
    walk(room::ContainmentInterior, Walk::Cross, [this] {
        startUp();
        PreviousStartUp = true;
        write({{"SpinnerOn", "Yes"}, {"PreviousStartUp", "Yes"}});
    });
}

void ContainmentConsole::startUp() {
    // With a song already playing, the flag stays unset and a later switch-on can still bring the
    // track. It is saved before the delayed start, so the track counts as played even if the
    // player leaves within that quarter second.
    if (!MusicPlayed && !music().currentSong) {
        MusicPlayed = true;
        write("MusicPlayed", "Yes");
        gameAfter(HARPER_SECONDS, [](Services& services) { services.MusicObj->LoadHarper(true, 3); });
    }
    sfx().PlaySFX_ClickSciFiThree();
    sfx().PlaySFX_EnergyPulse();
    // Touches are held from here. On a later switch-on StartSpinner releases them; on the first
    // one the room is being left.
    Animating = true;
    SpinnerOn = true;
    show(*screen_zero_still, "screen_zero_starting");
    screen_zero_still->setAlpha(1);
    // The pearl flags were read in build(), and SpinnerOn has just become true, so this gives the
    // same result as the rule there.
    if (allPearls()) {
        sfx().PlaySFX_SuccessLow();
        UlamUnlocked = true;
        if (screen_ulam_mc) screen_ulam_mc->setAlpha(0);
    }
}

// Ends the wait begun in startUp: touches are released, and the still gives way to the running
// clip. The clip's alpha is set before it plays.
void ContainmentConsole::StartSpinner() {
    sfx().PlaySFX_PowerUp();
    sfx().PlaySFX_OhmTwo();
    Animating = false;
    screen_zero_still->setAlpha(0);
    if (spinner_mc) spinner_mc->play();
    if (screen_zero_mc) {
        screen_zero_mc->setAlpha(1);
        screen_zero_mc->play();
    }
    startSpinLoop();
}

// The flags and the record change at once, while the spinner clip and its loop run on for 1.5 s
// until StopSpinner. Touches are not held, so the player can leave in between, which onLeave
// provides for.
void ContainmentConsole::switchOff() {
    sfx().PlaySFX_ClickSciFiTwo();
    UlamUnlocked = false;
    if (screen_ulam_mc) screen_ulam_mc->setAlpha(1);
    // Saved straight away and not when the spinner has stopped, so rooms that read this record
    // find it off even if the player leaves early.
    write("SpinnerOn", "No");
    Animating = false;
    SpinnerOn = false;
    show(*screen_zero_still, "screen_zero_stopping");
    screen_zero_still->setAlpha(1);
    if (screen_zero_mc) screen_zero_mc->stop();
    later(SWITCH_SECONDS, [this] { StopSpinner(); });
    sfx().PlaySFX_EnergyPulse();
}

void ContainmentConsole::StopSpinner() {
    sfx().PlaySFX_PowerUp();
    sfx().PlaySFX_OhmTwo();
    stopEffect(sfx(), "SpinLoop");
    Animating = false;
    show(*screen_zero_still, "screen_zero_stopped");
    if (spinner_mc) spinner_mc->stop();
}

void ContainmentConsole::UlamHandler() {
    if (UlamUnlocked) walk(room::ContainmentUlam, Walk::Cross);
    else lookAt(kLockedGrid);
}

void ContainmentConsole::LampHandler() {
    // The sum picks the line: red and blue without green give 4 + 0 + 1 = 5, "Two lamps glow blue
    // and red." No pearls give 0 and all three give 7, so the table needs its eight entries in
    // this order.
    say(kLampLines[(QuantumRedAttached ? 4 : 0) + (QuantumGreenAttached ? 2 : 0) + (QuantumBlueAttached ? 1 : 0)]);
}

} // namespace vantrel
