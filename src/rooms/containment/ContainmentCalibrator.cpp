/*
 * Rebuilds eight screens, a lever and a mode indicator from saved records, then turns touches into
 * saved changes to them. The constructor fills in starting values, build() lays the stored ones
 * over them and creates the pictures, and enter() staggers the ambient sounds. A screen touch goes
 * from PosAcceptor to one of two swappers, which change the arrays, redraw, save and call Solve. A
 * lever drag is armed in onOtherPhase and settled by LeverHandler and SwitchHandler. ConsoleOn,
 * read once from the console's record, decides whether any of this responds.
 */
#include "rooms/containment/ContainmentCalibrator.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/AssetManager.h"
#include "rooms/containment/CalibratorLayout.h"
#include "rooms/kit/Outline.h"
#include "services/PuzzleAnswers.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

using calibrator::SCREENS;

constexpr RoomFile kFiles[] = {
    {"containmentCalibrator_01", "ContainmentCalibrator/containmentCalibrator_bg.jpg"},
    {"containmentCalibrator_02", "ContainmentCalibrator/ContainmentCalibrator_Sprite_00.png"},
    {"containmentCalibrator_03", "ContainmentCalibrator/ContainmentCalibrator_Sprite_00.xml"},
    {"containmentCalibrator_04", "ContainmentCalibrator/ContainmentCalibrator_Sprite_01.png"},
    {"containmentCalibrator_05", "ContainmentCalibrator/ContainmentCalibrator_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ContainmentCalibrator, kFiles};

// The indicators, the static and the lever come from the preloaded sheet (its name is spelt so).
constexpr std::string_view LEVER_SHEET = "ContaimentCalibratorImages";

constexpr Point kLever[] = {{604, 147}, {646, 121}, {737, 128}, {713, 269}, {606, 283}};
constexpr Point kPos0[] = {{242, 32}, {345, 59}, {298, 154}, {187, 146}};
constexpr Point kPos1[] = {{381, 68}, {457, 87}, {405, 165}, {329, 159}};
constexpr Point kPos2[] = {{36, 148}, {155, 166}, {162, 295}, {39, 307}};
constexpr Point kPos3[] = {{196, 166}, {301, 174}, {307, 290}, {202, 295}};
constexpr Point kPos4[] = {{332, 173}, {411, 182}, {417, 284}, {334, 287}};
constexpr Point kPos5[] = {{432, 184}, {508, 188}, {513, 277}, {434, 282}};
constexpr Point kPos6[] = {{200, 323}, {307, 313}, {355, 411}, {248, 434}};
constexpr Point kPos7[] = {{341, 308}, {421, 300}, {468, 388}, {387, 409}};
// The order here gives the number handed to PosAcceptor: a touch inside kPos3 arrives as screen 3.
// The same number indexes the picture positions, the colour and letter arrays and the record keys,
// so the order must match theirs.
constexpr std::span<const Point> kScreenCorners[] = {kPos0, kPos1, kPos2, kPos3, kPos4, kPos5, kPos6, kPos7};
constexpr HotspotGrid kScreenCells{.polygons = kScreenCorners};

using calibrator::kLetterAt;
using calibrator::kScreenAt;
// build() indexes both position tables by screen number, so a table of another length must not
// compile.
static_assert(kScreenAt.size() == SCREENS && kLetterAt.size() == SCREENS);

constexpr LookLines kStaticLines = {"Static...",
                                    "hmmm... the console is out-putting only a bunch noisy, formless data...",
                                    "The screens are unresponsive."};
constexpr LookLines kSolvedLines = {"I think I'm done with this control console.",
                                    "I think it's better to leave this the way it is for now...",
                                    "I think I'm done with this control console."};
constexpr std::string_view kLeverStuck = "The lever won't move...";

constexpr double SECOND_LOOP_SECONDS = 0.5, DRONE_SECONDS = 1, BEEPS_SECONDS = 0.25;

std::string screenName(int screen) { return "pos_0" + std::to_string(screen); }

} // namespace

const ContainmentCalibrator::Tap ContainmentCalibrator::kTaps[] = {
    back(&ContainmentCalibrator::onBack),
    spot("toggle_switch", kLever, &ContainmentCalibrator::LeverHandler),
    cells("pos_", kScreenCells, &ContainmentCalibrator::PosAcceptor),
};

ContainmentCalibrator::ContainmentCalibrator(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {
    // These starting values are also the fallbacks that build() passes when it reads the record,
    // so they must be in place before it runs.
    for (int i = 0; i < SCREENS; ++i) {
        ColorArray[size_t(i)] = calibrator::kStartColours[size_t(i)];
        LetterArray[size_t(i)] = calibrator::kStartLetters[size_t(i)];
        LetterColorArray[size_t(i)] = calibrator::letterColourOn(ColorArray[size_t(i)]);
    }
}

void ContainmentCalibrator::build() {
    background();
    const AssetManager& sheet = sheetAssets(LEVER_SHEET);
    indicator_letter_mc = clipFrom(sheet, "screen_blue_0", 4, 498, 67);
    indicator_color_mc = clipFrom(sheet, "screen_orange_0", 4, 498, 67, 0);
    if (indicator_color_mc) indicator_color_mc->stop();
    screens_static_mc = clipFrom(sheet, "static_0", 8, 39, 47);

    // The spinner belongs to the console's record, not this one. It is read before the pictures
    // are made because it sets their alpha.
    ConsoleOn = recordOf(room::ContainmentConsole).is("SpinnerOn", "Yes");
    if (ConsoleOn) startSpinLoop();

    // The stored screens, each value checked: it becomes part of a texture name.
    const RoomRecord own = record();
    Solved = own.is("Solved", "Yes");
    ToggleSwitchDown = own.is("ToggleSwitchDown", "Yes");
    for (int i = 0; i < SCREENS; ++i) {
        const size_t at = size_t(i);
        // The range 0 to LETTERS - 1 matches the wrap in PosLetterSwapper, so a stored letter is
        // held to the values a touch can produce.
        LetterArray[at] = int(own.integer(calibrator::letterKey(i), LetterArray[at], 0, calibrator::LETTERS - 1));
        LetterColorArray[at] = own.oneOf(calibrator::letterColourKey(i), {"white", "black"}, LetterColorArray[at]);
        ColorArray[at] = calibrator::storedColour(own, i);
    }

    for (int i = 0; i < SCREENS; ++i) {
        const size_t at = size_t(i);
        // Screens and letters are created even with the console off, at alpha 0, so that the
        // handlers and showSolved() have pictures to work on. The static takes the opposite alpha.
        screens[at] = picture(backgroundOf(i), kScreenAt[at].x, kScreenAt[at].y, ConsoleOn ? 1 : 0);
        letters[at] = picture(letterOf(i), kLetterAt[at].x, kLetterAt[at].y, ConsoleOn ? 1 : 0);
    }
    if (screens_static_mc) screens_static_mc->setAlpha(ConsoleOn ? 0 : 1);
    toggle_switch = pictureFrom(sheet, "lever_up", 635, 132);
    // The lever was created in its up position. This call gives it and the indicator the stored
    // mode, so it has to come after the lever picture exists.
    showMode();
}

// Each screen framed as solved, on top of the close-up, while the screens show (the static hides
// them otherwise).
void ContainmentCalibrator::showSolved() {
    if (!ConsoleOn) return;
    for (const auto& screen : screens) {
        solvedFrames.push_back(solvedOutline(screen->getBounds(this)));
        addChild(solvedFrames.back());
    }
}

// The sounds come in one by one: the quantum drone at once if solved, the hum at 0.5 s, the dread
// loop at 1 s and the beeps at 1.25 s (1 + 0.25, chained through LoadDrone).
void ContainmentCalibrator::enter() {
    if (Solved) showSolved();
    if (Solved) ambient().LoadQuantumDrone(true, 999);
    // The callback captures nothing and gets its services as an argument, so unlike the later()
    // callbacks here it holds no pointer to this room.
    gameAfter(SECOND_LOOP_SECONDS, [](Services& services) { services.AmbientObj->LoadSpaceHumPower(true, 999); });
    later(DRONE_SECONDS, [this] { LoadDrone(); });
}

void ContainmentCalibrator::LoadDrone() {
    ambient().LoadDread(true, 999);
    later(BEEPS_SECONDS, [this] { ambient().LoadControlBeeps(true, 999); });
}

void ContainmentCalibrator::startSpinLoop() {
    // The loop may already be running on arrival, and the test keeps a second copy from starting
    // over it. Ownership is claimed either way.
    if (!sfx().soundManager->soundIsPlaying("SpinLoop")) sfx().PlaySFX_SpinLoop(999);
    ownLoop("SpinLoop", LoopScope::Play);
}

// Screen 3 gives "pos_03_bg_" followed by its colour name, so each stored colour must be one that
// the sheets have a picture for.
std::string ContainmentCalibrator::backgroundOf(int screen) const {
    return screenName(screen) + "_bg_" + ColorArray[size_t(screen)];
}

std::string ContainmentCalibrator::letterOf(int screen) const {
    const size_t at = size_t(screen);
    // The "0" before the letter number is fixed text, so the names hold for one digit only: screen
    // 3 with a white letter 7 gives "pos_03_letter_07_white".
    return screenName(screen) + "_letter_0" + std::to_string(LetterArray[at]) + "_" + LetterColorArray[at];
}

void ContainmentCalibrator::showScreen(int screen) {
    show(*screens[size_t(screen)], backgroundOf(screen));
    show(*letters[size_t(screen)], letterOf(screen));
}

// The lever and the mode indicator: blue and playing for letters, orange and playing for colours.
void ContainmentCalibrator::showMode() {
    const AssetManager& sheet = sheetAssets(LEVER_SHEET);
    // If the sheet lacks the texture, the lever keeps the picture it has.
    if (auto texture = sheet.getTexture(ToggleSwitchDown ? "lever_down" : "lever_up")) toggle_switch->setTexture(texture);
    MovieClip* on = ToggleSwitchDown ? indicator_color_mc.get() : indicator_letter_mc.get();
    MovieClip* off = ToggleSwitchDown ? indicator_letter_mc.get() : indicator_color_mc.get();
    // Either indicator clip may be null, so each is tested before use. The hidden one is stopped
    // as well as made transparent.
    if (on) {
        on->setAlpha(1);
        on->play();
    }
    if (off) {
        off->setAlpha(0);
        off->stop();
    }
}

// ---- touches -------------------------------------------------------------------------------------

void ContainmentCalibrator::dispatch(const Touch& touch, const DisplayObject* target) {
    // The handlers in the tap table are not given the touch, so its height is kept here first for
    // LeverHandler to read as the end of the drag.
    mTouchY = touch.globalY();
    RoomOf::dispatch(touch, target);
}

// A drag on the lever is armed when the finger goes down on it (console on); it stays armed until
// a touch ends on the lever, wherever that touch began.
void ContainmentCalibrator::onOtherPhase(const Touch& touch) {
    if (touch.phase() != TouchPhase::BEGAN || !ConsoleOn) return;
    if (!hotspots().hit("toggle_switch", touch.globalX(), touch.globalY())) return;
    SwitchFlag = true;
    MousePrevAngle = touch.globalY();
}

void ContainmentCalibrator::onBack() {
    if (walk(room::ContainmentInterior, Walk::Cross)) sfx().PlaySFX_MetalSteps();
}

void ContainmentCalibrator::LeverHandler() {
    if (!ConsoleOn) {
        SwitchFlag = false;
        say(kLeverStuck);
        return;
    }
    // Without an armed drag, a touch that merely ends on the lever moves nothing. The flag is
    // cleared afterwards, so one drag is settled once.
    if (SwitchFlag) {
        MouseCurrentAngle = mTouchY;
        SwitchHandler();
    }
    SwitchFlag = false;
}

// The two "angles" are stage heights, and y grows downwards. A drag from 150 to 230 has 150 < 230
// and pulls a raised lever down; 230 to 150 pushes a lowered one up. A drag of equal heights, or
// towards the side where the lever already stands, falls through to the last branch.
void ContainmentCalibrator::SwitchHandler() {
    if (!ToggleSwitchDown && MousePrevAngle < MouseCurrentAngle) {
        sfx().PlaySFX_DrawSlideClosed();
        ToggleSwitchDown = true;
        showMode();
        write("ToggleSwitchDown", "Yes");
    } else if (ToggleSwitchDown && MousePrevAngle > MouseCurrentAngle) {
        sfx().PlaySFX_DrawSlideOpen();
        ToggleSwitchDown = false;
        showMode();
        write("ToggleSwitchDown", "No");
    } else {
        // The lever stays; the record is saved as it stands.
        write(std::span<const std::pair<std::string, SaveValue>>());
    }
}

// Solved is tested first, so a finished calibrator only narrates and its code can't be changed,
// whether or not the console is on. The lever matters only after both other tests have passed.
void ContainmentCalibrator::PosAcceptor(int screen) {
    if (Solved) {
        lookAt(kSolvedLines);
    } else if (!ConsoleOn) {
        lookAt(kStaticLines);
    } else if (ToggleSwitchDown) {
        sfx().PlaySFX_TVBlip();
        PosColorSwapper(screen);
    } else {
        sfx().PlaySFX_ThakOne();
        PosLetterSwapper(screen);
    }
}

void ContainmentCalibrator::PosColorSwapper(int screen) {
    const size_t at = size_t(screen);
    ColorArray[at] = calibrator::nextColour(ColorArray[at]);
    // The letter's colour is worked out from the new background, so this must follow the step to
    // the next colour. Both values are then saved in one write, which keeps the stored pair
    // matched.
    LetterColorArray[at] = calibrator::letterColourOn(ColorArray[at]);
    showScreen(screen);
    write({{calibrator::colourKey(screen), ColorArray[at]}, {calibrator::letterColourKey(screen), LetterColorArray[at]}});
    Solve();
}

void ContainmentCalibrator::PosLetterSwapper(int screen) {
    const size_t at = size_t(screen);
    // The remainder wraps the last letter to the first: with ten letters, 9 becomes (9 + 1) % 10 =
    // 0.
    LetterArray[at] = (LetterArray[at] + 1) % calibrator::LETTERS;
    LetterColorArray[at] = calibrator::letterColourOn(ColorArray[at]);
    showScreen(screen);
    write({{calibrator::letterKey(screen), LetterArray[at]}, {calibrator::letterColourKey(screen), LetterColorArray[at]}});
    Solve();
}

// Both swappers call this after saving. The first wrong letter or colour ends the check, so the
// code below runs only when all the screens match on both.
void ContainmentCalibrator::Solve() {
    for (int i = 0; i < SCREENS; ++i) {
        const size_t at = size_t(i);
        if (LetterArray[at] != answers::CalibratorLetters[at]) return;
        if (ColorArray[at] != answers::CalibratorColours[at]) return;
    }
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_ComputerBeepsTwo();
    Solved = true;
    // Touches wait from here until Return(), so nothing can alter the solved screens during the
    // pause.
    Animating = true;
    write("Solved", "Yes");
    showSolved();
    later(RETURN_SECONDS, [this] { Return(); });
}

void ContainmentCalibrator::Return() {
    // The energy pulse sounds only if the walk is taken. If it is refused, the player stays here,
    // and touches must be let through again.
    if (walk(room::ContainmentInterior, Walk::Cross)) sfx().PlaySFX_EnergyPulse();
    else Animating = false;
}

} // namespace vantrel
