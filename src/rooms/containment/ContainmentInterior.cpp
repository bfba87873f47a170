/*
 * Draws the chamber's machine as the records of the neighbouring rooms leave it, and plays a
 * sequence when an arrival finds a new step done. build reads the flags, makes the pictures, then
 * has coreStage and spinnerStage choose between a resting state and a timeline. A stage that
 * starts a timeline first writes its step to the room's record, so the sequence isn't started
 * again on a later visit. The cue methods carry the sequence on and finish in the look that a
 * later arrival gets directly. enter adds the ambient loops and music, whose choice depends on the
 * same flags.
 */
#include "rooms/containment/ContainmentInterior.h"

#include <algorithm>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/utils/AssetManager.h"
#include "rooms/containment/CalibratorScreens.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"containmentInterior_01", "ContainmentInterior/containmentInterior_bg.jpg"},
    {"containmentInterior_02", "ContainmentInterior/ContainmentInterior_Sprite_03.png"},
    {"containmentInterior_03", "ContainmentInterior/ContainmentInterior_Sprite_03.xml"},
    {"containmentInterior_04", "ContainmentInterior/ContainmentInterior_Sprite_02.png"},
    {"containmentInterior_05", "ContainmentInterior/ContainmentInterior_Sprite_02.xml"},
    // The vortex stays loaded for the next visit.
    {"containmentInterior_06", "./media/particles/wormhole2/wormhole.pex", true},
    {"containmentInterior_07", "./media/particles/wormhole2/wormhole.png", true},
};
constexpr RoomSpec kSpec{room::ContainmentInterior, kFiles};

// The core's pictures come from the preloaded sheet.
constexpr std::string_view CORE_SHEET = "ContainmentInteriorImages";

constexpr Point kCalibrator[] = {{0, 106}, {126, 54}, {217, 77}, {226, 176}, {136, 306}, {0, 316}};
// This outline reaches into kQuantum: the corner (482, 243), for one, lies in both. The console's
// rows therefore stand before the quantum's in kTaps.
constexpr Point kConsole[] = {{456, 260}, {482, 243}, {556, 190}, {609, 180}, {632, 120},
                              {741, 129}, {780, 207}, {736, 362}, {465, 385}};
constexpr Point kQuantum[] = {{228, 82}, {309, 4}, {498, 4}, {571, 82}, {556, 212}, {498, 292}, {309, 292}, {228, 212}};

constexpr std::string_view kVortexPull =
    "The pull of the vortex is too strong... All my strength is use just staying in one place.";
constexpr std::string_view kSpinning = "The machine is moving to fast, I can't get near to it..";
constexpr LookLines kCantGoBack = {"The vortex... I can't escape it....",
                                   "The pull of the anomoly is too great.. I can only go forward....",
                                   "I can't go back, the gravity well is sucking more forward..."};

// The calibrator panel's eight colour positions.
constexpr Point kPositions[] = {{47, 140}, {76, 140}, {23, 170}, {47, 168}, {76, 166}, {101, 165}, {52, 202}, {83, 199}};

// Screen zero of the console runs 00, 01, 02, 01, 03, 02: five frames after the first.
constexpr ClipFrame kScreenZeroA[] = {{"console_screen_zero_mc_01", 0.125},
                                      {"console_screen_zero_mc_02", 0.125},
                                      {"console_screen_zero_mc_03", 0.125},
                                      {"console_screen_zero_mc_02", 0.125}};
constexpr ClipFrame kScreenZeroB[] = {{"console_screen_zero_mc_01", 0.125}};

// The spinner rests on this frame.
constexpr int SPINNER_REST = 23;

// The ambient loops of other places that the chamber fades out on arrival.
constexpr const char* kFadedLoops[] = {"Darkness", "BuildingHum", "QuantumBalls"};
constexpr double SECOND_LOOP_SECONDS = 0.5, DRONE_SECONDS = 1, BEEPS_SECONDS = 0.25, MUSIC_SECONDS = 0.5;

// The tweens of the sequences.
constexpr double SHINE_IN_SECONDS = 1, QUANTA_IN_SECONDS = 2;
// These lengths drive both the tweens and the cue times. The hole starts to grow at 2.5 s, the
// shine fades from 5.5 s, the whole shine shrinks from 7 s and the sequence ends at 9.5 s;
// lengthening one tween moves the cues after it by the same amount.
constexpr double HOLE_SECONDS = 3, SHINE_OUT_SECONDS = 1.5, SHRINK_SECONDS = 2.5;

} // namespace

// Where a spot has two rows, the guarded one for the open vortex comes first and the plain one
// serves the rest of the time. Swapping them would let the plain row take the touch.
const ContainmentInterior::Tap ContainmentInterior::kTaps[] = {
    back(&ContainmentInterior::VortexBackLines, &ContainmentInterior::vortexOpen),
    back(&ContainmentInterior::onBack),
    says("calibrator", kCalibrator, kVortexPull, &ContainmentInterior::vortexOpen),
    spot("calibrator", kCalibrator, &ContainmentInterior::toCalibrator),
    says("console", kConsole, kVortexPull, &ContainmentInterior::vortexOpen),
    spot("console", kConsole, &ContainmentInterior::toConsole),
    spot("quantum", kQuantum, &ContainmentInterior::vortexOpen, &ContainmentInterior::toEnding),
    spot("quantum", kQuantum, &ContainmentInterior::toQuantum),
};

// From the arrival that finds the console switched on for the first time.
const ContainmentInterior::Cue ContainmentInterior::kStartUp[] = {{2.0, &ContainmentInterior::TurnSpinnerOn}};
// From the arrival that finds the calibrator solved for the first time: the shine fades in over a
// second, then the quanta over two.
const ContainmentInterior::Cue ContainmentInterior::kQuanta[] = {
    {2.0, &ContainmentInterior::FadeInQuanta},
    {2.0 + SHINE_IN_SECONDS, &ContainmentInterior::FadeInQuantaMc},
    {2.0 + SHINE_IN_SECONDS + QUANTA_IN_SECONDS, &ContainmentInterior::FadeInQuantaMcOnComplete},
};
// From the arrival that finds the grid solved: the black hole grows (3 s), the vortex starts while
// the shine fades out growing (1.5 s), the whole shine shrinks (2.5 s).
const ContainmentInterior::Cue ContainmentInterior::kVortex[] = {
    {2.5, &ContainmentInterior::FadeInBlackHole},
    {2.5 + HOLE_SECONDS, &ContainmentInterior::FadeInOutQuanta},
    {2.5 + HOLE_SECONDS + SHINE_OUT_SECONDS, &ContainmentInterior::ShrinkWhole},
    {2.5 + HOLE_SECONDS + SHINE_OUT_SECONDS + SHRINK_SECONDS, &ContainmentInterior::BlackHoleOpen},
};

ContainmentInterior::ContainmentInterior(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

// The order matters: makeCore needs BlackHoleOn to place the spinner, makeCalibrator sets
// CalibratorSolved for coreStage, and both stages change pictures that the three make methods
// create.
void ContainmentInterior::build() {
    background();
    UlamSolved = recordOf(room::ContainmentUlam).is("Solved", "Yes");
    ConsoleOn = recordOf(room::ContainmentConsole).is("SpinnerOn", "Yes");
    const RoomRecord quantum = recordOf(room::ContainmentQuantum);
    QuantumRedAttached = quantum.is("RedAttached", "Yes");
    QuantumGreenAttached = quantum.is("GreenAttached", "Yes");
    QuantumBlueAttached = quantum.is("BlueAttached", "Yes");
    const RoomRecord own = record();
    // Kept as a value taken on arrival, because the stages below may write to the record and both
    // choices further down mean the state before that.
    const bool recordExists = own.exists();
    if (recordExists) {
        BlackHoleOn = own.is("BlackHoleOn", "Yes");
        PreviousStartUp = own.is("PreviousStartUp", "Yes");
        QuantaOn = own.is("QuantaOn", "Yes");
    }

    makeCore();
    makeCalibrator();
    makeConsole();
    wormHole = particles("wormhole", "wormhole", 400, 151);
    // The particle system is made idle; FadeInOutQuanta or the delayed call in coreStage starts it
    // once the vortex is due.
    if (wormHole) wormHole->stop(false);

    // The machine: the core (only once the record exists), then the spinner.
    if (recordExists) {
        coreStage();
    } else {
        // Without a record the core stays dark on this arrival, whatever the calibrator's record
        // says; coreStage, which would start the quanta, is not asked.
        blackhole->setAlpha(0);
        quantum_shine->setAlpha(0);
        if (quanta_mc) quanta_mc->setAlpha(0);
    }
    spinnerStage(recordExists);

    quantum_shineWhole->setAlpha(quantum.is("WholeShine", "Yes") ? 1 : 0);
    console_fuse_red->setAlpha(QuantumRedAttached ? 1 : 0);
    console_fuse_green->setAlpha(QuantumGreenAttached ? 1 : 0);
    console_fuse_blue->setAlpha(QuantumBlueAttached ? 1 : 0);
    // The ulam clip is hidden only when all three fuses are attached and the console is on. Two
    // fuses with the console on, or three with it off, leave it showing.
    const bool gridOpen = QuantumRedAttached && QuantumGreenAttached && QuantumBlueAttached && ConsoleOn;
    if (console_screen_ulam_mc) console_screen_ulam_mc->setAlpha(gridOpen ? 0 : 1);
}

// The core: the black hole, the whole shine, the shine, the quanta and the spinner, bottom to top
// (the spinner lies under the black hole once the vortex is open).
void ContainmentInterior::makeCore() {
    const AssetManager& sheet = sheetAssets(CORE_SHEET);
    blackhole = pictureFrom(sheet, "blackhole", 400, 151);
    // The pivot puts the picture's own point (177, 177) on (400, 151), so the hole grows around
    // that spot when its width and height are animated, not away from a corner.
    blackhole->setPivotX(177);
    blackhole->setPivotY(177);
    blackhole->setWidth(HOLE_START);
    blackhole->setHeight(HOLE_START);
    quantum_shineWhole = pictureFrom(sheet, "quantum_shine_whole", 399.5, 151.5);
    quantum_shineWhole->setPivotX(61.5);
    quantum_shineWhole->setPivotY(61.5);
    quantum_shine = pictureFrom(sheet, "quantum_shine", 396, 150.5);
    quantum_shine->setPivotX(120);
    quantum_shine->setPivotY(121.5);
    quanta_mc = clipFrom(sheet, "quantum_quanta_ball_", 12, 350, 103);

    // The spinner's frames run backwards.
    auto frames = sheet.getTextures("quantum_spinner_");
    std::reverse(frames.begin(), frames.end());
    // When the sheet has no such frames spinner_mc stays null, which is why its users check it
    // first.
    if (!frames.empty()) {
        spinner_mc = std::make_shared<MovieClip>(frames, 16);
        spinner_mc->setTouchable(false);
        spinner_mc->setX(254);
        spinner_mc->setY(6);
        // Taking the hole's index pushes the hole up by one and leaves the spinner right beneath
        // it. The other choice, numChildren(), puts the spinner on top of what has been added so
        // far.
        addChildAt(spinner_mc, BlackHoleOn ? getChildIndex(blackhole) : numChildren());
        animations().add(spinner_mc);
        spinner_mc->stop();
        // The clamp keeps the index in range for a shorter strip: 24 frames or more rest on 23,
        // while 20 frames would rest on 19.
        spinner_mc->setCurrentFrame(std::min(SPINNER_REST, spinner_mc->numFrames() - 1));
    }
}

// The calibrator panel as its record stands: the lever and the mode, and the eight colours.
void ContainmentInterior::makeCalibrator() {
    calibrate_screen_zero_mc = clip("calibrate_screen_zero_", 3, 12, 137);
    calibrate_screen_two_mc = clip("calibrate_screen_two_", 2, 101, 105);
    calibrate_screen_one_mc = clip("calibrate_screen_one_", 1, 65, 99);
    calibrate_static_mc = clip("calibrate_static_", 16, 23, 139);
    const RoomRecord calibrator = recordOf(room::ContainmentCalibrator);
    CalibratorSolved = calibrator.is("Solved", "Yes");
    const bool leverDown = calibrator.is("ToggleSwitchDown", "Yes");
    // Both indicators are made and the lever decides which one shows, while the lever itself is a
    // single picture chosen by name.
    calibrate_indicator_blue = clip("calibrate_indicator_blue_", 4, 119, 134, leverDown ? 0 : 1);
    calibrate_indicator_orange = clip("calibrate_indicator_orange_", 4, 119, 134, leverDown ? 1 : 0);
    calibrate_lever = picture(leverDown ? "calibrate_lever_down" : "calibrate_lever_up", 159, 150);
    for (size_t i = 0; i < calibrate_pos.size(); ++i) {
        // The stored colour becomes the end of the texture name: position 2 asks for
        // "calibrate_pos_02_" followed by its colour. A colour without a matching texture has no
        // picture to show.
        ColorArray[i] = calibrator::storedColour(calibrator, int(i));
        calibrate_pos[i] = picture("calibrate_pos_0" + std::to_string(i) + "_" + ColorArray[i], kPositions[i].x,
                                   kPositions[i].y);
    }
}

// The console's lamps and screens.
void ContainmentInterior::makeConsole() {
    console_fuse_blue = picture("console_fuse_blue", 600, 209);
    console_fuse_green = picture("console_fuse_green", 576, 210);
    console_fuse_red = picture("console_fuse_red", 551, 211);
    console_screen_four_mc = clip("console_screen_four_mc_", 1, 665, 138);
    console_screen_three_mc = clip("console_screen_three_", 3, 689, 200);
    console_screen_two_mc = clip("console_screen_two_mc_", 5, 621, 184);
    console_screen_ulam_mc = clip("console_screen_ulam_", 2, 507, 250);
    console_screen_zero_mc = clip("console_screen_zero_mc_00", 8, 645, 233);
    if (console_screen_zero_mc) {
        // The clip begins with frame 00 alone. The first insert makes it 00, 01, 02, 03, 02, and
        // the second puts another 01 at index 3, giving 00, 01, 02, 01, 03, 02. The second index
        // counts the frames already inserted, so the two calls can't be swapped.
        insertFrames(*console_screen_zero_mc, 1, kScreenZeroA);
        insertFrames(*console_screen_zero_mc, 3, kScreenZeroB);
    }
    // Shares the clip's place on the console; spinnerStage and TurnSpinnerOn set the alphas of the
    // two together.
    console_screen_zero_still = picture("console_screen_zero_stopped", 645, 233);
}

// The static and the eight colours replace each other: one side is at alpha 1 while the other is
// at 0.
void ContainmentInterior::showPositions(bool shown) {
    if (calibrate_static_mc) calibrate_static_mc->setAlpha(shown ? 0 : 1);
    for (const auto& position : calibrate_pos) position->setAlpha(shown ? 1 : 0);
}

// The spinner's part of the machine: off, starting up (the first arrival after the switch-on), or
// running (still, once the vortex is open).
void ContainmentInterior::spinnerStage(bool recordExists) {
    // With the console off nothing starts here: the spinner keeps the rest frame from makeCore and
    // the calibrator shows static.
    if (!ConsoleOn) {
        showPositions(false);
        if (console_screen_zero_mc) console_screen_zero_mc->setAlpha(recordExists ? 1 : 0);
        console_screen_zero_still->setAlpha(1);
        return;
    }
    if (!recordExists || !PreviousStartUp) {
        showPositions(false);
        show(*console_screen_zero_still, "console_screen_zero_starting");
        if (console_screen_zero_mc) console_screen_zero_mc->setAlpha(0);
        console_screen_zero_still->setAlpha(1);
        Animating = true;
        // Saved before the timeline runs, so a player who leaves within the two seconds finds the
        // spinner running next time instead of a second start-up.
        PreviousStartUp = true;
        write("PreviousStartUp", "Yes");
        runTimeline(kStartUp);
        return;
    }
    showPositions(true);
    if (console_screen_zero_mc) console_screen_zero_mc->setAlpha(1);
    console_screen_zero_still->setAlpha(0);
    // An open vortex keeps the running screens but gets neither the sound loop nor a turning
    // spinner.
    if (BlackHoleOn) return;
    startSpinLoop();
    if (spinner_mc) spinner_mc->play();
}

// The core's part: dark, the quanta starting or on, the vortex starting or open.
void ContainmentInterior::coreStage() {
    blackhole->setAlpha(0);
    // Covers two cases with the same dark start: an unsolved calibrator stops here, while a
    // calibrator found solved for the first time goes on to the quanta sequence.
    if (!CalibratorSolved || !QuantaOn) {
        quantum_shine->setAlpha(0);
        if (quanta_mc) quanta_mc->setAlpha(0);
        if (!CalibratorSolved) return;
        QuantaOn = true;
        Animating = true;
        write("QuantaOn", "Yes");
        sfx().PlaySFX_PowerPulse();
        runTimeline(kQuanta);
        return;
    }
    quantum_shine->setAlpha(1);
    if (quanta_mc) quanta_mc->setAlpha(1);
    if (!UlamSolved) return;
    // Only the record changes now. The member BlackHoleOn stays false until FadeInBlackHole, so
    // spinnerStage, which runs after this, can still start the spinner and its loop for the vortex
    // to stop later.
    if (!BlackHoleOn) {
        // Saved before it plays: leaving meanwhile finds the vortex open on the next arrival.
        write("BlackHoleOn", "Yes");
        runTimeline(kVortex);
        return;
    }
    if (spinner_mc) {
        spinner_mc->stop();
        spinner_mc->setCurrentFrame(std::min(SPINNER_REST, spinner_mc->numFrames() - 1));
    }
    // These sizes and alphas are the ones the vortex sequence ends on, so an arrival after it
    // looks the same as having watched it. A change to the end of the sequence belongs here as
    // well.
    quantum_shineWhole->setWidth(WHOLE_SHRUNK);
    quantum_shineWhole->setHeight(WHOLE_SHRUNK);
    quantum_shine->setAlpha(0);
    blackhole->setWidth(HOLE_OPEN);
    blackhole->setHeight(HOLE_OPEN);
    blackhole->setAlpha(1);
    if (quanta_mc) {
        quanta_mc->stop();
        quanta_mc->setAlpha(0);
    }
    later(PARTICLES_SECONDS, [this] {
        if (wormHole) wormHole->start();
    });
}

// "SpinLoop" runs on across the chamber's close-ups until the chamber's back arrow, the console's
// switch-off or the vortex stops it, or play ends.
void ContainmentInterior::startSpinLoop() {
    // The loop may still be sounding on the way back from a close-up, and the check keeps a second
    // copy from starting over it. Ownership is declared in both cases.
    if (!sfx().soundManager->soundIsPlaying("SpinLoop")) sfx().PlaySFX_SpinLoop(999);
    ownLoop("SpinLoop", LoopScope::Play);
}

void ContainmentInterior::enter() {
    for (const char* loop : kFadedLoops) ambient().soundManager->tweenVolumeComplex(loop, 0, 0.5, "stop");
    ambient().LoadDread(true, 999);
    gameAfter(SECOND_LOOP_SECONDS, [](Services& services) { services.AmbientObj->LoadSpaceHumPower(true, 999); });
    // Kept in mDrone so that onLeave can cancel it: the callback uses this room. The delayed calls
    // through gameAfter work on the services they are handed instead.
    mDrone = later(DRONE_SECONDS, [this] { LoadDrone(); });

    // The entry music, once in a game, on the first arrival that finds no track current.
    if (music().currentSong) return;
    const RoomRecord own = record();
    if (own.exists() && own.is("FirstTime", "Yes")) return;
    // Chosen before the write below, which can itself bring the record into being. A chamber with
    // no record gets 3 repeats, one that has a record but no "FirstTime" gets 2.
    const int repeats = own.exists() ? 2 : 3;
    write("FirstTime", "Yes");
    gameAfter(MUSIC_SECONDS, [repeats](Services& services) { services.MusicObj->LoadDeepSpace(true, repeats); });
}

void ContainmentInterior::LoadDrone() {
    if (CalibratorSolved) ambient().LoadQuantumDrone(true, 999);
    else ambient().LoadDuctVibe(true, 999);
    // BlackHoleOn is read when this fires and not when it is set up. On the arrival that starts
    // the vortex, that is about 1.25 s in, ahead of the hole's cue at 2.5 s, so the beeps still
    // start and FadeInBlackHole then fades them.
    later(BEEPS_SECONDS, [this] {
        if (BlackHoleOn) ambient().LoadBlackHole(true, 999);
        else ambient().LoadControlBeeps(true, 999);
    });
}

// Cancels a drone that hasn't begun yet, so a visit shorter than a second doesn't start it in the
// next room.
void ContainmentInterior::onLeave() {
    if (mDrone) animations().remove(mDrone);
    mDrone = nullptr;
}

// ---- touches -------------------------------------------------------------------------------------

void ContainmentInterior::onBack() {
    // Of the ways out of the chamber, this one alone ends "SpinLoop"; the walks to the close-ups
    // leave it sounding.
    if (walk(room::ContainmentHatch, Walk::Black, [this] { stopEffect(sfx(), "SpinLoop"); }))
        sfx().PlaySFX_MetalSteps();
}

void ContainmentInterior::VortexBackLines() { lookAt(kCantGoBack); }

void ContainmentInterior::toCalibrator() {
    if (walk(room::ContainmentCalibrator, Walk::Cross)) sfx().PlaySFX_MetalSteps();
}

void ContainmentInterior::toConsole() { walk(room::ContainmentConsole, Walk::Cross); }

void ContainmentInterior::toQuantum() {
    // The switched-on console bars the way to the quantum close-up, so its fuses can be reached
    // only while the spinner is off.
    if (ConsoleOn) say(kSpinning);
    else walk(room::ContainmentQuantum, Walk::Cross);
}

void ContainmentInterior::toEnding() { walk(room::OuttroWormhole, Walk::Cross); }

// ---- the machine's sequences ---------------------------------------------------------------------

void ContainmentInterior::TurnSpinnerOn() {
    // Brings the screens, spinner and loop to the state that spinnerStage sets directly on later
    // arrivals, then gives touches back by clearing Animating.
    sfx().PlaySFX_PowerUp();
    sfx().PlaySFX_OhmTwo();
    showPositions(true);
    if (console_screen_zero_mc) console_screen_zero_mc->setAlpha(1);
    console_screen_zero_still->setAlpha(0);
    if (spinner_mc) spinner_mc->play();
    Animating = false;
    startSpinLoop();
}

void ContainmentInterior::FadeInQuanta() {
    sfx().PlaySFX_Ohm();
    // Fades up from the alpha of 0 that coreStage set before starting the timeline.
    tween(quantum_shine, SHINE_IN_SECONDS)->fadeTo(1);
}

void ContainmentInterior::FadeInQuantaMc() {
    sfx().PlaySFX_CrystalWave();
    if (quanta_mc) tween(quanta_mc, QUANTA_IN_SECONDS)->fadeTo(1);
}

void ContainmentInterior::FadeInQuantaMcOnComplete() {
    // Music that is already playing is left alone; the whistle fills silence only.
    if (!music().currentSong) music().LoadSciFiWhistle(true, 2);
    Animating = false;
}

void ContainmentInterior::FadeInBlackHole() {
    ambient().soundManager->tweenVolumeComplex("ControlBeeps", 0, 0.5, "stop");
    // From here on the room counts as having its vortex open, although the hole is still growing
    // and the record has said so since the arrival.
    BlackHoleOn = true;
    music().LoadLightBeam(true, 1);
    // The spinner was made above the hole. Moving it to the hole's index puts it just below, so
    // the growing hole covers it.
    if (spinner_mc) addChildAt(spinner_mc, getChildIndex(blackhole));
    auto grow = tween(blackhole, HOLE_SECONDS, Transitions::EASE_OUT);
    grow->fadeTo(1);
    grow->animate("width", HOLE_OPEN);
    grow->animate("height", HOLE_OPEN);
}

void ContainmentInterior::FadeInOutQuanta() {
    sfx().PlaySFX_Ohm();
    stopEffect(sfx(), "SpinLoop");
    if (wormHole) wormHole->start();
    if (quanta_mc) {
        quanta_mc->stop();
        quanta_mc->setAlpha(0);
    }
    // Stops on the same frame that makeCore and coreStage use, so the spinner doesn't look
    // different on the next arrival.
    if (spinner_mc) {
        spinner_mc->stop();
        spinner_mc->setCurrentFrame(std::min(SPINNER_REST, spinner_mc->numFrames() - 1));
    }
    auto fade = tween(quantum_shine, SHINE_OUT_SECONDS);
    fade->fadeTo(0);
    // The target is worked out from the size at this moment, so a shine 200 wide ends at 800 while
    // it fades.
    fade->animate("width", quantum_shine->width() * 4);
    fade->animate("height", quantum_shine->height() * 4);
}

void ContainmentInterior::ShrinkWhole() {
    // This cue falls at the very moment the 1.5 s fade should end, so the alpha is set outright
    // and no trace of the enlarged shine depends on which of the two comes first.
    quantum_shine->setAlpha(0);
    sfx().PlaySFX_TimeRip();
    auto shrink = tween(quantum_shineWhole, SHRINK_SECONDS, Transitions::EASE_OUT);
    shrink->animate("width", WHOLE_SHRUNK);
    shrink->animate("height", WHOLE_SHRUNK);
}

// Starts the loop that LoadDrone chooses on later arrivals; by now the beeps it replaces were
// faded out by FadeInBlackHole, seven seconds earlier.
void ContainmentInterior::BlackHoleOpen() {
    ambient().LoadBlackHole(true, 999);
    Animating = false;
}

} // namespace vantrel
