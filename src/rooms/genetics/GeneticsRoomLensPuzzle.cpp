#include "rooms/genetics/GeneticsRoomLensPuzzle.h"

#include <cmath>
#include <limits>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchPhase.h"
#include "engine/geom/Rectangle.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "engine/utils/MathUtil.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/inventory/Inventory.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"geneticsRoomLensPuzzle_01", "GeneticsRoomLensPuzzle/geneticsRoomLensPuzzle_bg.jpg"},
    {"geneticsRoomLensPuzzle_02", "GeneticsRoomLensPuzzle/GeneticsRoomLensPuzzle_Sprite_01.png"},
    {"geneticsRoomLensPuzzle_03", "GeneticsRoomLensPuzzle/GeneticsRoomLensPuzzle_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::GeneticsRoomLensPuzzle, kFiles};

// A holder's two hotspots, in the holder's own points (they move with it). The latch overlaps the
// lens's right end, and two holders GAP apart overlap by 9 points: the table's order decides.
constexpr Point kLensSpot[] = {{4, -8}, {337, -8}, {337, 41}, {4, 41}};
constexpr Point kLatchSpot[] = {{302, -8}, {374, -8}, {374, 42}, {302, 42}};
constexpr std::string_view kLensSpots[] = {"lens_00", "lens_01", "lens_02"};
constexpr std::string_view kLatchSpots[] = {"latch_00", "latch_01", "latch_02"};

// The read-out's field in the holder: its right edge, and a width that fits three digits.
constexpr double kReadoutRight = 35;
constexpr int kReadoutWidth = 90;

// The read-out rule: n = (y - offset) / scale.
constexpr double kReadoutOffset = 37.5;
constexpr double kReadoutScale = 3.6;

// The beam: the two rays enter at the top at these x, and the last segments run to this depth.
constexpr double kTopX[] = {385, 420};
constexpr double kTopY = 28;
constexpr double kTopAngles[] = {75, 105};
constexpr double kSegmentDrop = 20;
constexpr double kBeamFloor = 452;
constexpr double kLineFps = 8;
constexpr double kGlowFps = 8;
constexpr std::string_view kLineFrames = "line_frame_0";

// The notes of a release: by the first counter, the lower three while the second is even.
constexpr void (SoundFX::*kNotes[])(int) = {&SoundFX::PlaySFX_Note00, &SoundFX::PlaySFX_Note01,
                                            &SoundFX::PlaySFX_Note02, &SoundFX::PlaySFX_Note03,
                                            &SoundFX::PlaySFX_Note04, &SoundFX::PlaySFX_Note05};

std::string holderKey(int holder) { return "lens_0" + std::to_string(holder) + "_y"; }
std::string latchKey(int holder) { return "Latch0" + std::to_string(holder); }

} // namespace

// The latches first (one may lie over another holder's lens), then the lenses from the top.
const GeneticsRoomLensPuzzle::Tap GeneticsRoomLensPuzzle::kTaps[] = {
    back(&GeneticsRoomLensPuzzle::onBack),
    spot(kLatchSpots[0], {}, &GeneticsRoomLensPuzzle::latch00),
    spot(kLatchSpots[1], {}, &GeneticsRoomLensPuzzle::latch01),
    spot(kLatchSpots[2], {}, &GeneticsRoomLensPuzzle::latch02),
    spot(kLensSpots[0], {}, &GeneticsRoomLensPuzzle::grab00),
    spot(kLensSpots[1], {}, &GeneticsRoomLensPuzzle::grab01),
    spot(kLensSpots[2], {}, &GeneticsRoomLensPuzzle::grab02),
};

GeneticsRoomLensPuzzle::GeneticsRoomLensPuzzle(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

// ---- the rail and the beam, as numbers ------------------------------------------------------------

std::string GeneticsRoomLensPuzzle::readout(double y) {
    const double n = std::floor((y - kReadoutOffset) / kReadoutScale + 0.5);
    if (n < 0) return "000";
    if (n >= 100) return "099";
    const int shown = static_cast<int>(n);
    return (shown < 10 ? "00" : "0") + std::to_string(shown);
}

double GeneticsRoomLensPuzzle::dragTo(int holder, int touchY, const std::array<double, HOLDERS>& ys) {
    const double y = touchY;
    switch (holder) {
    case 0:
        if (y >= ys[1] - GAP) return ys[1] - GAP;
        if (y <= TOP_STOP) return TOP_STOP;
        return y;
    case 1:
        if (y <= ys[0] + GAP) return ys[0] + GAP;
        if (y >= ys[2] - GAP) return ys[2] - GAP;
        return y;
    default:
        if (y <= ys[1] + GAP) return ys[1] + GAP;
        if (y >= BOTTOM_STOP) return BOTTOM_STOP;
        return y;
    }
}

std::array<double, 2> GeneticsRoomLensPuzzle::afterTopAngles(double s) {
    return {100 * (1 + 3 / s), 80 * (1 - 3 / s)};
}

double GeneticsRoomLensPuzzle::segmentRun(double width, double height) {
    return std::floor(std::sqrt(std::abs(width * width - height * height)) + 0.5);
}

// ---- building -------------------------------------------------------------------------------------

void GeneticsRoomLensPuzzle::build() {
    background();
    // The glow stands still and unseen until the solution; a solved housing glows from the start.
    const RoomRecord lens = record();
    const bool solved = lens.is("Solved", "Yes");
    red_spine = clip("red_spine_0", kGlowFps, 381, 26, solved ? 1 : 0);
    if (red_spine && !solved) red_spine->pause();

    GlassLensAttached = lens.is("GlassLensAttached", "Yes");
    constexpr double anywhere = std::numeric_limits<double>::max();
    for (int i = 0; i < HOLDERS; ++i) {
        // A stored place is taken as it is; one that is no number is the built place.
        holders[i] = makeHolder(i, lens.number(holderKey(i), BUILT_Y[i], -anywhere, anywhere));
        if (lens.is(latchKey(i), "Open")) {
            holders[i].latchOpen = true;
            show(*holders[i].latch, "latch_open");
        }
    }
    if (holderY(0) <= TOP_STOP) holders[0].sprite->setY(TOP_STOP);

    beam[TOP] = {makeSegment(kTopX[0], kTopY, kTopAngles[0], false), makeSegment(kTopX[1], kTopY, kTopAngles[1], false)};
    beam[AFTER_00] = {makeSegment(0, 0, 100), makeSegment(0, 0, 80)};
    if (GlassLensAttached) beam[AFTER_01] = {makeSegment(0, 0, 75), makeSegment(0, 0, 105)};
    beam[AFTER_02] = GlassLensAttached ? std::array{makeSegment(0, 0, 105), makeSegment(0, 0, 75)}
                                       : std::array{makeSegment(0, 0, 75), makeSegment(0, 0, 105)};
    for (const auto& pair : beam)
        for (const Segment& segment : pair)
            if (segment.holder) addChild(segment.holder);
    for (const auto& pair : beam)
        for (const Segment& segment : pair)
            if (segment.flare) addChild(segment.flare);
    turnAfterTop();
    layoutBeam();
}

// Clicks that a drag starts run until the finger lifts, or the room goes.
void GeneticsRoomLensPuzzle::enter() { ownLoop("RotaryClicks"); }

GeneticsRoomLensPuzzle::Holder GeneticsRoomLensPuzzle::makeHolder(int index, double y) {
    Holder holder;
    holder.sprite = std::make_shared<Sprite>();
    holder.sprite->setTouchable(false);
    holder.sprite->setX(HOLDER_X);
    holder.sprite->setY(y);
    holder.lens = pictureIn(*holder.sprite, "plain_lens", 60, 5, index != 1 || GlassLensAttached ? 1 : 0);
    holder.frame = pictureIn(*holder.sprite, "holder", 0, 0);
    holder.screen = pictureIn(*holder.sprite, "holder_screen", -20, -3);
    // The display's digits end at its right edge; the field reaches further left than the display so
    // that a wider face still shows the three of them on one line.
    holder.text = std::make_shared<TextField>(kReadoutWidth, 40, readout(y), "digital", 30, 0xFF0000, false);
    holder.text->setHAlign("right");
    holder.text->setVAlign("top");
    holder.text->setX(kReadoutRight - kReadoutWidth);
    holder.text->setY(2);
    holder.sprite->addChild(holder.text);
    holder.latch = pictureIn(*holder.sprite, "latch_closed", 309, 0);
    hotspots().add(kLensSpots[index], kLensSpot, holder.sprite.get());
    hotspots().add(kLatchSpots[index], kLatchSpot, holder.sprite.get());
    addChild(holder.sprite);
    return holder;
}

// A segment at (x, y) turned `degrees`; its line clip's pivot lies on its middle line. A segment that
// leaves a holder has a flare there.
GeneticsRoomLensPuzzle::Segment GeneticsRoomLensPuzzle::makeSegment(double x, double y, double degrees, bool flare) {
    Segment segment;
    segment.holder = std::make_shared<Sprite>();
    segment.holder->setTouchable(false);
    segment.holder->setX(x);
    segment.holder->setY(y);
    segment.holder->setRotation(deg2rad(degrees));
    auto frames = assets().getTextures(std::string(kLineFrames));
    if (frames.empty()) frames.push_back(textureOf(assets(), std::string(kLineFrames) + "0"));
    segment.line = std::make_shared<MovieClip>(frames, kLineFps);
    segment.line->setTouchable(false);
    segment.line->setPivotY(segment.line->width() / 2);
    segment.line->setLoop(true);
    segment.line->play();
    animations().add(segment.line);
    segment.holder->addChild(segment.line);
    if (flare) {
        segment.flare = pictureOf(assets(), "flare_01");
        segment.flare->setTouchable(false);
        segment.flare->setPivotX(segment.flare->width() / 2);
        segment.flare->setPivotY(segment.flare->height() / 2);
    }
    return segment;
}

void GeneticsRoomLensPuzzle::placeFlare(Segment& segment) {
    if (!segment.flare) return;
    segment.flare->setX(segment.holder->x());
    segment.flare->setY(segment.holder->y());
}

double GeneticsRoomLensPuzzle::holderY(int holder) const { return holders[size_t(holder)].sprite->y(); }

std::array<double, GeneticsRoomLensPuzzle::HOLDERS> GeneticsRoomLensPuzzle::ys() const {
    return {holderY(0), holderY(1), holderY(2)};
}

// The rays bend more after the top holder the higher it sits.
void GeneticsRoomLensPuzzle::turnAfterTop() {
    const auto angles = afterTopAngles(holderY(0) + kSegmentDrop);
    for (int ray = 0; ray < 2; ++ray) beam[AFTER_00][ray].holder->setRotation(deg2rad(angles[size_t(ray)]));
}

// Lengths and starts follow the holders: each segment starts below its holder and runs to the next
// holder with a lens (without the lens, past the empty middle one), the last one to the floor; each
// start lies where the ray's previous segment ends across.
void GeneticsRoomLensPuzzle::layoutBeam() {
    const auto [y0, y1, y2] = ys();
    for (Segment& segment : beam[TOP]) segment.line->setWidth(y0 - 10);
    const auto lay = [&](Pair pair, double y, double length) {
        for (Segment& segment : beam[pair]) {
            segment.holder->setY(y);
            segment.line->setWidth(length);
        }
    };
    lay(AFTER_00, y0 + kSegmentDrop, (GlassLensAttached ? y1 : y2) - y0);
    if (GlassLensAttached) lay(AFTER_01, y1 + kSegmentDrop, y2 - y1);
    lay(AFTER_02, y2 + kSegmentDrop, kBeamFloor - y2);

    const auto run = [this](const Segment& segment) {
        return segmentRun(segment.line->width(), segment.holder->getBounds(this).height);
    };
    Pair previous = TOP;
    double sign = 1; // the first ray goes right into the top holder, the second left; then they cross
    for (Pair pair : {AFTER_00, AFTER_01, AFTER_02}) {
        if (pair == AFTER_01 && !GlassLensAttached) continue;
        for (int ray = 0; ray < 2; ++ray) {
            const Segment& from = beam[previous][ray];
            const double raySign = ray == 0 ? sign : -sign;
            beam[pair][ray].holder->setX(from.holder->x() + raySign * run(from));
            placeFlare(beam[pair][ray]);
        }
        previous = pair;
        sign = -sign;
    }
}

// ---- touches --------------------------------------------------------------------------------------

// Every touch-down first lets go of what the last one held.
void GeneticsRoomLensPuzzle::dispatch(const Touch& touch, const DisplayObject* target) {
    LensFlag = NO_HOLDER;
    RoomOf::dispatch(touch, target);
}

void GeneticsRoomLensPuzzle::onOtherPhase(const Touch& touch) {
    if (touch.phase() == TouchPhase::ENDED) {
        release();
        return;
    }
    if (touch.phase() != TouchPhase::MOVED || LensFlag == NO_HOLDER) return;
    SoundManager& sounds = *sfx().soundManager;
    if (!sounds.soundIsPlaying("RotaryClicks")) sfx().PlaySFX_RotaryClicks();
    if (RONum2 % 2 == 0 && !sounds.soundIsPlaying("CrystalWaveTwo")) sfx().PlaySFX_CrystalWaveTwo();
    moveHolder(static_cast<int>(touch.globalY()));
}

void GeneticsRoomLensPuzzle::onBack() {
    leaveTo(room::GeneticsRoomBox);
}

// The middle holder is empty until the lens is put in; a latched holder stays where it is.
void GeneticsRoomLensPuzzle::grab(int holder) {
    if (holder == 1 && !GlassLensAttached) {
        EmptySpaceHandler();
        return;
    }
    if (holders[size_t(holder)].latchOpen) return;
    sfx().PlaySFX_TuneForkHumOne();
    LensFlag = holder;
}

void GeneticsRoomLensPuzzle::LatchHandler(int holder) {
    sfx().PlaySFX_ThakOne();
    Holder& h = holders[size_t(holder)];
    h.latchOpen = !h.latchOpen;
    write(latchKey(holder), h.latchOpen ? "Open" : "Closed");
    show(*h.latch, h.latchOpen ? "latch_open" : "latch_closed");
}

// With the lens armed it goes in (whatever the latch), and the beam gains the pair after it, drawn
// just above the background, under everything else; otherwise the empty holder is picked up, silently.
void GeneticsRoomLensPuzzle::EmptySpaceHandler() {
    Inventory& inventory = *switcher().InventoryObj;
    if (!inventory.isArmed(Item::Lens)) {
        if (!holders[1].latchOpen) LensFlag = 1;
        return;
    }
    sfx().PlaySFX_GearsThree();
    sfx().PlaySFX_ItemPlace();
    holders[1].lens->setAlpha(1);
    GlassLensAttached = true;
    write("GlassLensAttached", "Yes");
    inventory.removeItemFromInventory(Item::Lens);
    const double y = holderY(1) + kSegmentDrop;
    beam[AFTER_01] = {makeSegment(0, y, 75), makeSegment(0, y, 105)};
    const int aboveBackground = getChildIndex(bg) + 1;
    addChildAt(beam[AFTER_01][0].holder, aboveBackground);
    addChildAt(beam[AFTER_01][1].holder, aboveBackground + 1);
    addChild(beam[AFTER_01][0].flare);
    addChild(beam[AFTER_01][1].flare);
    turnAfterTop();
    layoutBeam();
}

void GeneticsRoomLensPuzzle::moveHolder(int touchY) {
    Holder& held = holders[size_t(LensFlag)];
    const double y = dragTo(LensFlag, touchY, ys());
    held.sprite->setY(y);
    held.text->setText(readout(y));
    if (LensFlag == 0) turnAfterTop();
    layoutBeam();
}

// The lift stops the drag's sounds, plays a note and saves where the holder stands; every lift, with
// or without a drag, tests the code.
void GeneticsRoomLensPuzzle::release() {
    stopEffect(sfx(), "RotaryClicks");
    stopEffect(sfx(), "TuneForkHumOne");
    if (LensFlag != NO_HOLDER) {
        RandNoiseHandler();
        write(holderKey(LensFlag), holderY(LensFlag));
        LensFlag = NO_HOLDER;
    }
    Solve();
}

// Releases play Note00, Note04, Note02, Note03, Note01, Note05, and again.
void GeneticsRoomLensPuzzle::RandNoiseHandler() {
    if (RONum2 >= 0 && RONum2 <= 9 && RONum >= 0 && RONum <= 2) {
        (sfx().*kNotes[size_t(RONum + (RONum2 % 2 == 0 ? 0 : 3))])(0);
        RONum = (RONum + 1) % 3;
    }
    RONum2 = RONum2 == 9 ? 0 : RONum2 + 1;
}

void GeneticsRoomLensPuzzle::Solve() {
    for (int i = 0; i < HOLDERS; ++i)
        if (holders[size_t(i)].text->text() != answers::LensReadouts[size_t(i)]) return;
    if (!GlassLensAttached) return;
    Animating = true;
    sfx().PlaySFX_SuccessLow();
    sfx().PlaySFX_PowerPulse();
    write("Solved", "Yes");
    sfx().PlaySFX_MachineThree();
    const auto back = [this] {
        sfx().PlaySFX_PowerPulse();
        later(RETURN_SECONDS, [this] {
            Animating = false;
            walk(room::GeneticsRoomBox, Walk::Cross);
        });
    };
    if (red_spine) {
        red_spine->play();
        tween(red_spine, GLOW_SECONDS, Transitions::EASE_IN)->fadeTo(1);
    }
    later(GLOW_SECONDS, back);
}

} // namespace vantrel
