/*
 * Turns vertical swipes on six sliders into stored positions and compares them with a fixed
 * pattern. The tap table runs when a finger goes down and arms a slider through armSlider; the
 * lift-off comes through onOtherPhase to HandHandler, which moves, redraws, saves and calls Solve.
 * HandFlag carries the held slider between the two and is NO_SLIDER when there is none. A separate
 * status, worked out from this record and the hatch's, picks the picture and the line of the main
 * screen.
 */
#include "rooms/containment/ContainmentControl.h"

#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/TouchPhase.h"
#include "platform/Log.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"containmentControl_01", "ContainmentControl/containmentControl_bg.jpg"},
    {"containmentControl_02", "ContainmentControl/ContainmentControl_Sprite_01.png"},
    {"containmentControl_03", "ContainmentControl/ContainmentControl_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::ContainmentControl, kFiles};

constexpr Point kPos00[] = {{66, 19}, {172, 34}, {206, 98}, {203, 180}, {146, 223}, {45, 188}};
constexpr Point kPos01[] = {{230, 49}, {308, 54}, {343, 85}, {363, 149}, {336, 217}, {296, 233}, {220, 222}};
constexpr Point kPos02[] = {{368, 84}, {428, 96}, {478, 142}, {478, 183}, {424, 230}, {363, 221}};
constexpr Point kPos03[] = {{58, 253}, {161, 249}, {193, 280}, {202, 343}, {158, 424}, {66, 432}};
constexpr Point kPos04[] = {{238, 243}, {322, 245}, {362, 292}, {358, 360}, {304, 398}, {231, 407}};
constexpr Point kPos05[] = {{375, 250}, {431, 249}, {476, 281}, {471, 343}, {419, 383}, {368, 382}};
constexpr Point kConsole[] = {{443, 418}, {492, 329}, {777, 345}, {719, 398}, {598, 451}};
constexpr Point kScreenZero[] = {{477, 47}, {611, 43}, {673, 54}, {697, 126}, {608, 144}, {479, 140}};
constexpr Point kScreenMain[] = {{501, 162}, {742, 142}, {746, 327}, {503, 316}};

// Each slider's record key (also its pictures' prefix: "pos_00_00" low ... "pos_00_02" high) and
// where its picture stands.
struct Slider {
    std::string_view key;
    Point at;
};
// A slider's place in this table is its number throughout: in arm<0> to arm<5>, in positions and
// in the pattern that Solve compares, so the orders must agree.
constexpr Slider kSliders[ContainmentControl::SLIDERS] = {
    {"pos_00", {37, 10}},  {"pos_01", {231, 59}},  {"pos_02", {361, 89}},
    {"pos_03", {38, 238}}, {"pos_04", {228, 245}}, {"pos_05", {360, 249}},
};

// The status screen's picture and the main screen's line, by status; the third line names the
// scientist between its two parts.
struct Status {
    std::string_view picture;
    std::string_view line;
    std::string_view lineAfterName = {};
};
// Indexed by status(), so the rows must stay in the order of the numbers it returns, 0 to 3.
constexpr Status kStatuses[] = {
    {"breach_secure", "The screen indiates the portal is secure."},
    {"breach_awaiting", "The system indicates it needs biometric data input to continue."},
    {"breach_unlocked", "The system believes ", " has just released the lock on hatch."},
    {"breach_open", "The screen shows a warning because the hatch is open."},
};

// Slider 3 at position 2 gives "pos_03" + "_0" + "2", the picture "pos_03_02".
std::string sliderPicture(int slider, int position) {
    return std::string(kSliders[slider].key) + "_0" + std::string(ContainmentControl::POSITIONS[size_t(position)]);
}

} // namespace

// The stop stands between the screens and the sliders on purpose: once solved, the way back, the
// main screen and the two narrated areas still answer, while the sliders below it can't be armed.
const ContainmentControl::Tap ContainmentControl::kTaps[] = {
    back(&ContainmentControl::onBack),
    spot("screen_main", kScreenMain, &ContainmentControl::MainScreenHandler),
    says("screen_00", kScreenZero, "Minute bits of data stream out the giant system..."),
    says("console", kConsole, "The console of gauges and switchs... I'm not sure what they measure and control..."),
    stopIf(&ContainmentControl::isSolved),
    spot("pos_00", kPos00, &ContainmentControl::arm<0>),
    spot("pos_01", kPos01, &ContainmentControl::arm<1>),
    spot("pos_02", kPos02, &ContainmentControl::arm<2>),
    spot("pos_03", kPos03, &ContainmentControl::arm<3>),
    spot("pos_04", kPos04, &ContainmentControl::arm<4>),
    spot("pos_05", kPos05, &ContainmentControl::arm<5>),
};

ContainmentControl::ContainmentControl(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

void ContainmentControl::build() {
    background();
    const RoomRecord hatch = recordOf(room::ContainmentHatch);
    HandAttached = hatch.is("Hand", "Attached");
    HatchOpen = hatch.is("Hatch", "Open");
    const RoomRecord panel = record();
    Solved = panel.is("Solved", "Yes");
    for (int i = 0; i < SLIDERS; ++i) {
        const std::string stored = panel.oneOf(std::string(kSliders[i].key), {POSITIONS[0], POSITIONS[1], POSITIONS[2]},
                                                 POSITIONS[START_POSITION]);
        // The positions are stored as single digits equal to their index, so the first character
        // less '0' is the index: "2" gives 2. oneOf has limited the value to the three known ones,
        // which keeps the index in range.
        positions[size_t(i)] = stored[0] - '0';
    }

    // The picture depends on status(), so Solved, HandAttached and HatchOpen must be read before
    // this.
    breachScreen = picture(std::string(kStatuses[status()].picture), 504, 147);
    screen_one = clip("screen_one_0", 0.5, 478, 46);
    screen_two = clip("screen_two_0", 1, 626, 52);
    for (int i = 0; i < SLIDERS; ++i)
        sliders[size_t(i)] = picture(sliderPicture(i, positions[size_t(i)]), kSliders[i].at.x, kSliders[i].at.y);
}

// The tests go in order, and each later one counts only if the earlier ones passed. An open hatch
// with no hand attached still gives 1, and an unsolved panel gives 0 whatever the hatch's record
// says.
int ContainmentControl::status() const {
    if (!Solved) return 0;
    if (!HandAttached) return 1;
    return HatchOpen ? 3 : 2;
}

// Every touch-down lets go of a slider held before (its lift-off never came), then runs the table.
void ContainmentControl::dispatch(const Touch& touch, const DisplayObject* target) {
    HandFlag = NO_SLIDER;
    // Kept before the table runs, because armSlider is called from it without the touch and takes
    // the swipe's starting height from here.
    mDownY = touch.globalY();
    RoomOf::dispatch(touch, target);
}

void ContainmentControl::onOtherPhase(const Touch& touch) {
    // A lift-off counts only if a slider is held. It need not happen over that slider, since the
    // finger may well have left it by the end of a swipe.
    if (touch.phase() != TouchPhase::ENDED || Solved || HandFlag == NO_SLIDER) return;
    MouseCurrentAngle = touch.globalY();
    HandHandler();
}

void ContainmentControl::armSlider(int slider) {
    HandFlag = slider;
    MousePrevAngle = mDownY;
}

void ContainmentControl::onBack() {
    if (walk(room::Containment, Walk::Cross)) sfx().PlaySFX_MetalSteps();
}

void ContainmentControl::MainScreenHandler() {
    const Status& s = kStatuses[status()];
    // A status without a second part is spoken as it stands; otherwise the name goes between the
    // two parts, whose spaces are already in the table.
    if (s.lineAfterName.empty()) say(s.line);
    else say(std::string(s.line) + std::string(answers::ScientistName) + std::string(s.lineAfterName));
}

// One step at most per swipe, in the direction the finger went; the ends do not wrap.
void ContainmentControl::HandHandler() {
    const int slider = HandFlag;
    int& position = positions[size_t(slider)];
    // Stage y grows downwards, so a smaller end height means an upward swipe. Down at 300 and up
    // at 240 takes position 1 to 2; the same swipe at position 2 changes nothing. Equal heights
    // match neither test, so a plain tap leaves the slider alone.
    if (MouseCurrentAngle < MousePrevAngle && position < int(POSITIONS.size()) - 1) {
        ++position;
        sfx().PlaySFX_DrawSlideOpen();
    } else if (MouseCurrentAngle > MousePrevAngle && position > 0) {
        --position;
        sfx().PlaySFX_DrawSlideClosed();
    }
    show(*sliders[size_t(slider)], sliderPicture(slider, position));
    SaveHandVal(slider);
    // Let go before the check, so that another lift-off can't move the same slider again.
    HandFlag = NO_SLIDER;
    Solve();
}

void ContainmentControl::SaveHandVal(int slider) {
    write(std::string(kSliders[slider].key), std::string(POSITIONS[size_t(positions[size_t(slider)])]));
}

void ContainmentControl::Solve() {
    for (int i = 0; i < SLIDERS; ++i) {
        // Compares the digits as text, slider by slider, and gives up at the first that differs.
        if (POSITIONS[size_t(positions[size_t(i)])] != answers::SliderPattern[size_t(i)]) {
            platform::debug("[ContainmentControl] Not Solved");
            return;
        }
    }
    Animating = true;
    sfx().PlaySFX_PowerUp();
    sfx().PlaySFX_SuccessLow();
    write("Solved", "Yes");
    // Must be set before the picture is chosen, because status() returns 0 until then. The screen
    // then shows the status that the hatch's flags call for, usually awaiting.
    Solved = true;
    show(*breachScreen, std::string(kStatuses[status()].picture));
    // Touches wait for this pause and are released just before the walk, so the panel is not left
    // locked if the walk is refused.
    later(RETURN_SECONDS, [this] {
        Animating = false;
        if (walk(room::Containment, Walk::Cross)) sfx().PlaySFX_EnergyPulse();
    });
}

} // namespace vantrel
