/*
 * Shows the core as the saved records leave it and takes pearls into it. build() reads this room's
 * record and the calibrator's into flags, and enter() and the tap handlers go by those flags. A
 * tap on the core or the ring goes through CenterHandler() to place(), which saves the pearl and
 * calls CheckBalls(). With all three placed, that saves the completion, sets the balls to vanish
 * and schedules WholeShineFadeIn(). Animating stays set from CheckBalls() until that tween
 * completes, so a change to either method must keep the pair matched.
 */
#include "rooms/containment/ContainmentQuantum.h"

#include <algorithm>

#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/utils/MathUtil.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/Inventory.h"
#include "screens/inventory/ItemTable.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"containmentQuantum_01", "ContainmentQuantum/containmentQuantum_bg.jpg"},
    {"containmentQuantum_02", "ContainmentQuantum/ContainmentQuantum_Sprite_00.png"},
    {"containmentQuantum_03", "ContainmentQuantum/ContainmentQuantum_Sprite_00.xml"},
    {"containmentQuantum_04", "ContainmentQuantum/ContainmentQuantum_Sprite_02.png"},
    {"containmentQuantum_05", "ContainmentQuantum/ContainmentQuantum_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::ContainmentQuantum, kFiles};

// The quanta's frames come from the preloaded sheet.
constexpr std::string_view QUANTA_SHEET = "ContainmentQuantumImages";

// The core (a nonagon) inside the ring (an octagon), inside the whole picture; tested in that order.
constexpr Point kCenter[] = {{264, 253}, {266, 182}, {346, 108}, {468, 116}, {533, 194},
                             {534, 282}, {465, 366}, {335, 366}, {272, 287}};
constexpr Point kHole[] = {{139, 147}, {266, 0}, {532, 0}, {666, 147}, {666, 368}, {528, 512}, {274, 512}, {139, 368}};
constexpr Point kMachine[] = {{0, 0}, {800, 0}, {800, 512}, {0, 512}};

// The core's centre, and the point the balls' orbits turn about.
constexpr double CORE_X = 400, CORE_Y = 246;
constexpr double BALL_PIVOT_X = 314.5, BALL_PIVOT_Y = 196.5;
// Placed on an earlier visit, a ball shows dimmer.
constexpr double BALL_EARLIER = 0.75;
// The shine turns this much a frame.
constexpr double SHINE_TURN_DEGREES = 2;
// The wait before a sound loop is loaded on arrival, not the length of a loop.
constexpr double LOOP_SECONDS = 0.5;

constexpr LookLines kMachineLines = {"The great rings of the machine rest...", "The large device is icy cold to the touch...",
                                     "This machine must be the focus of all Vantrel's research..."};
constexpr LookLines kEmptyLines = {"There is only a void at the center of the machine..", "It feels unsually cold here.",
                                   "hmm..."};
constexpr LookLines kCoreLines = {
    "A anomaly has materialized at the epicenter of the large device.",
    "Light energy is pouring out... a plasma field hovers over the source...",
    "A strong energy pushes me back with stronger and stronger force the closer I get to the field"};
constexpr LookLines kEmptyOrbitLines = {"I can't tell what the source this energy is... where is it coming from ??",
                                        "The space around the anomaly distorts when I move my hand through it.",
                                        "...I feel a bit dizzy..."};
constexpr std::string_view kRingsWait = "The great rings wait nearby, surrounding the anomaly...";
// The ring's line for the balls placed: red x 4 + green x 2 + blue (none: the empty orbit's lines).
constexpr std::string_view kBallLines[] = {
    "",
    "The glowing blue ball orbits the quivering plasma... ",
    "The glowing green ball orbits the quivering plasma... ",
    "The blue and green orbs spin around at a great velocity... ",
    "The glowing red ball orbits the quivering plasma... ",
    "The red and blue orbs spin around at a great velocity... ",
    "The red and green orbs spin around at a great velocity... ",
    "The three glowing balls orbit the plasma field....",
};

} // namespace

// The outlines overlap, so the inner ones have to stand first: the point (400, 246) lies in all
// three, and with "machine" ahead of them the core and the ring would get no taps.
const ContainmentQuantum::Tap ContainmentQuantum::kTaps[] = {
    back(&ContainmentQuantum::onBack),
    spot("center", kCenter, &ContainmentQuantum::CoreHandler),
    spot("hole", kHole, &ContainmentQuantum::RingHandler),
    spot("machine", kMachine, &ContainmentQuantum::MachineHandler),
};

ContainmentQuantum::ContainmentQuantum(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void ContainmentQuantum::build() {
    background();
    const RoomRecord own = record();
    WholeShine = own.is("WholeShine", "Yes");
    RedAttached = own.is("RedAttached", "Yes");
    GreenAttached = own.is("GreenAttached", "Yes");
    BlueAttached = own.is("BlueAttached", "Yes");
    // Zero covers two cases: a pearl not yet placed, and a completed core, whose balls have
    // already vanished. With only red saved, red gets 0.75 and the others 0; with "WholeShine"
    // saved all three get 0. The lambda reads WholeShine, so that flag has to be loaded before the
    // balls are made.
    const auto earlier = [this](bool attached) { return attached && !WholeShine ? BALL_EARLIER : 0; };
    blue_ball_mc = ball("blue_ball_", 430, 270, -60, 6, earlier(BlueAttached));
    green_ball_mc = ball("green_ball_", 370, 270, 60, 13, earlier(GreenAttached));
    red_ball_mc = ball("red_ball_", 400, 290, 0, 0, earlier(RedAttached));
    shineWhole = picture("shine_whole", CORE_X, CORE_Y, WholeShine ? 1 : 0);
    // 185 is half of WHOLE_FULL. The pivot sits on the core's centre, so WholeShineFadeIn() can
    // change width and height without moving the picture.
    shineWhole->setPivotX(185);
    shineWhole->setPivotY(185);
    shineWhole->setWidth(WholeShine ? WHOLE_FULL : WHOLE_SMALL);
    shineWhole->setHeight(WholeShine ? WHOLE_FULL : WHOLE_SMALL);

    // This flag belongs to the calibrator's record and is only read here. It lights the shine, the
    // core and the quanta together, and later decides whether taps can place pearls at all.
    CalibratorSolved = recordOf(room::ContainmentCalibrator).is("Solved", "Yes");
    const double lit = CalibratorSolved ? 1 : 0;
    shine = picture("shine", CORE_X, CORE_Y, lit);
    shine->setPivotX(242.5);
    shine->setPivotY(242.5);
    shine_core = picture("shine_core", CORE_X, CORE_Y, lit);
    shine_core->setPivotX(135);
    shine_core->setPivotY(135);
    quanta_mc = clipFrom(sheetAssets(QUANTA_SHEET), "quanta_ball_", 12, CORE_X, CORE_Y, lit);
    // The quanta come from another sheet than the room's own pictures, and the clip may be null;
    // the room then goes on without them.
    if (quanta_mc) {
        quanta_mc->setPivotX(132.5);
        quanta_mc->setPivotY(131.5);
    }
}

// Makes one orbit clip, invisible or dimmed according to alpha. The three calls differ in tilt
// (-60, 60 and 0 degrees) and in start frame (6, 13 and 0), which keeps the balls apart on their
// paths. The result can be null, so users of the clip have to test it.
std::shared_ptr<MovieClip> ContainmentQuantum::ball(const char* prefix, double x, double y, double degrees, int frame,
                                                    double alpha) {
    auto orbit = clip(prefix, 24, x, y, alpha);
    if (!orbit) return orbit;
    orbit->setPivotX(BALL_PIVOT_X);
    orbit->setPivotY(BALL_PIVOT_Y);
    orbit->setRotation(deg2rad(degrees));
    // The start frame is held to the last one the clip has: asked for 13, a clip of 10 frames
    // starts on 9.
    orbit->setCurrentFrame(std::min(frame, orbit->numFrames() - 1));
    return orbit;
}

void ContainmentQuantum::enter() {
    // Registered before the early return, so the shine turns even while its alpha is 0. The step
    // is per frame, not per second: at 2 degrees a full turn takes 180 frames.
    onEachFrame([this] { shine->setRotation(shine->rotation() + deg2rad(SHINE_TURN_DEGREES)); });
    if (!CalibratorSolved) {
        // The callback gets Services as its argument and captures nothing, so it holds no pointer
        // to this room.
        gameAfter(LOOP_SECONDS, [](Services& services) { services.AmbientObj->LoadControlBeeps(true, 999); });
        return;
    }
    ambient().LoadQuantumDrone(true, 999);
    // The beeps of the dark state are faded out over half a second and stopped as the drone takes
    // over.
    ambient().soundManager->tweenVolumeComplex("ControlBeeps", 0, 0.5, "stop");
    if (RedAttached || GreenAttached || BlueAttached)
        gameAfter(LOOP_SECONDS, [](Services& services) { services.AmbientObj->LoadQuantumBalls(true, 999); });
}

void ContainmentQuantum::onBack() {
    leaveTo(room::ContainmentInterior);
}

// Until the calibrator is solved, neither this handler nor RingHandler() looks at the inventory,
// so an armed pearl stays there and the tap only narrates.
void ContainmentQuantum::CoreHandler() {
    if (CalibratorSolved) CenterHandler(false);
    else lookAt(kEmptyLines);
}

void ContainmentQuantum::RingHandler() {
    if (CalibratorSolved) CenterHandler(true);
    else lookAt(kEmptyLines);
}

void ContainmentQuantum::MachineHandler() {
    if (CalibratorSolved) say(kRingsWait);
    else lookAt(kMachineLines);
}

// An armed pearl is placed, on the core or the ring alike; without one, narration.
void ContainmentQuantum::CenterHandler(bool ring) {
    // The || chain stops at the first pearl that is placed, so one tap places one at most, and a
    // placed pearl replaces the narration. Each flag is passed by reference: place() sets the very
    // member that CheckBalls() tests.
    if (place(Item::PearlRed, RedAttached, red_ball_mc.get(), "RedAttached") ||
        place(Item::PearlGreen, GreenAttached, green_ball_mc.get(), "GreenAttached") ||
        place(Item::PearlBlue, BlueAttached, blue_ball_mc.get(), "BlueAttached"))
        return;
    if (ring) BallTextHandler();
    else lookAt(kCoreLines);
}

// Returns false, with nothing changed, when this pearl is not armed. Otherwise it marks the pearl
// as placed, saves it and takes it out of the inventory. The flag must be set before CheckBalls()
// runs, or the third pearl would not be counted.
bool ContainmentQuantum::place(Item pearl, bool& attached, MovieClip* orbit, const char* key) {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(pearl)) return false;
    sfx().PlaySFX_CrystalWaveTwo();
    sfx().PlaySFX_Ping();
    ambient().LoadQuantumBalls(true, 999);
    attached = true;
    // The clip has been there since build() at alpha 0, so placing only reveals it, at full
    // strength rather than BALL_EARLIER. Without a clip the pearl still counts and is saved.
    if (orbit) orbit->setAlpha(1);
    write(key, "Yes");
    inventory.removeItemFromInventory(pearl);
    CheckBalls();
    return true;
}

// The third pearl completes the core: saved at once; each ball vanishes as its clip reaches its
// vanishing frame (a long step that passes it counts), and the whole shine follows.
void ContainmentQuantum::CheckBalls() {
    // Runs after each placement, so the order of the pearls does not matter: with red and blue in,
    // it returns here, and green then completes the set.
    if (!RedAttached || !GreenAttached || !BlueAttached) return;
    write("WholeShine", "Yes");
    Animating = true;
    for (MovieClip* orbit : {red_ball_mc.get(), green_ball_mc.get(), blue_ball_mc.get()}) {
        // An empty clip has no last frame: numFrames() - 1 would give -1 as the frame for the
        // action.
        if (!orbit || orbit->numFrames() == 0) continue;
        // A clip shorter than VANISH_FRAME uses its last frame: with 8 frames the ball vanishes at
        // 7. The action captures a plain pointer to the clip it is set on, so the clip does not
        // own itself.
        orbit->setFrameAction(std::min(VANISH_FRAME, orbit->numFrames() - 1), [orbit] { orbit->setAlpha(0); });
    }
    // Timed on its own: the shine starts after the delay whether or not each ball has reached its
    // frame.
    later(SHINE_DELAY_SECONDS, [this] { WholeShineFadeIn(); });
}

// Grows the shine from what build() left, alpha 0 and 20 points, to alpha 1 and 370 points, fast
// at first and slowing towards the end.
void ContainmentQuantum::WholeShineFadeIn() {
    music().LoadLightBeam(true, 1);
    sfx().PlaySFX_Ohm();
    auto grow = tween(shineWhole, SHINE_SECONDS, Transitions::EASE_OUT);
    grow->fadeTo(1);
    grow->animate("width", WHOLE_FULL);
    grow->animate("height", WHOLE_FULL);
    // The one place here that clears Animating; without it the room would stay blocked after the
    // third pearl.
    grow->setOnComplete([this] { Animating = false; });
}

// Reached only with the core lit and no pearl placed by this tap. Red and blue give 4 + 1 = 5, the
// line for those two. Zero has to be caught first, as entry 0 of the table is empty.
void ContainmentQuantum::BallTextHandler() {
    const int placed = (RedAttached ? 4 : 0) + (GreenAttached ? 2 : 0) + (BlueAttached ? 1 : 0);
    if (placed == 0) lookAt(kEmptyOrbitLines);
    else say(kBallLines[placed]);
}

} // namespace vantrel
