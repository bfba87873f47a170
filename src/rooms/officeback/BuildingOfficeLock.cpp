/*
 * Turns finger drags into digits on four dials and tries them against the stored combination when
 * the wheel is touched. A touch-down passes through dispatch, which records the point before the
 * tap table picks a dial; the release then reaches onOtherPhase and moves that dial by at most one
 * step. pos_val is the state behind the dial pictures, the windows and the record, so all three
 * are updated together. A right combination writes "Solved", which the painting's room reads when
 * it is built, and holds touches back until the walk there.
 */
#include "rooms/officeback/BuildingOfficeLock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/AssetManager.h"
#include "rooms/kit/FingerAngle.h"
#include "services/PuzzleAnswers.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"buildingOfficeLock_01", "BuildingOfficeLock/buildingOfficeLock_bg.jpg"},
    {"buildingOfficeLock_02", "BuildingOfficeLock/BuildingOfficeLock_Sprite_01.png"},
    {"buildingOfficeLock_03", "BuildingOfficeLock/BuildingOfficeLock_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::BuildingOfficeLock, kFiles};

constexpr Point kPos0[] = {{31, 151},  {47, 101},  {98, 64},   {154, 70}, {194, 104}, {205, 151},
                           {189, 200}, {152, 229}, {113, 234}, {66, 214}, {42, 183}};
constexpr Point kPos1[] = {{240, 147}, {252, 104}, {298, 65},  {350, 65},  {390, 85},  {410, 117}, {416, 151},
                           {401, 194}, {371, 224}, {328, 234}, {293, 224}, {260, 197}, {245, 164}};
constexpr Point kPos2[] = {{32, 371},  {45, 329},  {88, 288},  {133, 282}, {178, 305},
                           {206, 349}, {202, 400}, {171, 440}, {133, 457}, {86, 449}};
constexpr Point kPos3[] = {{238, 371}, {258, 319}, {298, 285}, {350, 280}, {394, 307}, {416, 348},
                           {411, 399}, {393, 432}, {341, 460}, {275, 441}, {248, 399}};
constexpr Point kWheel[] = {{514, 333}, {536, 278}, {586, 243}, {656, 243}, {697, 283},
                            {712, 342}, {678, 401}, {612, 432}, {535, 394}};

// Corners of the dial pictures, not their centres: dial 0 is drawn from (39, 67) but turns round
// PIVOTS[0] at (129, 144). Moving a dial means changing both, and its touch outline.
constexpr Point kDialAt[] = {{39, 67}, {248, 68}, {38, 289}, {249, 290}};
constexpr double kWindowX[] = {481, 555, 629, 701};
constexpr double kWindowY = 76;

// The wheel comes to rest on "wheel_0", shown for one frame after the turning frames.
constexpr int kRestFrameIndex = 4;
constexpr double kRestFrameSeconds = 0.0833;

// The record key is also the start of the dial's picture name: dial 2 showing 7 is saved under
// "pos_2" and drawn as "pos_2_7", its window as "in_7".
std::string dialKey(int dial) { return "pos_" + std::to_string(dial); }
std::string dialTexture(int dial, int value) { return dialKey(dial) + "_" + std::to_string(value); }
std::string windowTexture(int value) { return "in_" + std::to_string(value); }

} // namespace

const BuildingOfficeLock::Tap BuildingOfficeLock::kTaps[] = {
    back(&BuildingOfficeLock::onBack),
    spot("pos_0", kPos0, &BuildingOfficeLock::hold0),
    spot("pos_1", kPos1, &BuildingOfficeLock::hold1),
    spot("pos_2", kPos2, &BuildingOfficeLock::hold2),
    spot("pos_3", kPos3, &BuildingOfficeLock::hold3),
    spot("wheel", kWheel, &BuildingOfficeLock::WheelHandler),
};

BuildingOfficeLock::BuildingOfficeLock(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

void BuildingOfficeLock::build() {
    background();
    const RoomRecord lock = record();
    for (int i = 0; i < 4; ++i) pos_val[size_t(i)] = int(lock.integer(dialKey(i), 0, 0, DIAL_VALUES - 1));
    for (int i = 0; i < 4; ++i) pos[size_t(i)] = picture(dialTexture(i, pos_val[size_t(i)]), kDialAt[i].x, kDialAt[i].y);
    wheel_mc = clip("wheel_", 12, 499, 219);
    if (wheel_mc) {
        if (auto rest = assets().getTexture("wheel_0")) {
            // The index may not pass the end of the clip: with three turning frames the rest frame
            // goes in at 3. mRestFrame stays -1 when the texture is not found, so nothing is
            // removed later.
            mRestFrame = std::min(kRestFrameIndex, wheel_mc->numFrames());
            wheel_mc->addFrameAt(mRestFrame, rest, nullptr, kRestFrameSeconds);
        }
        wheel_mc->setLoop(false);
    }
    for (int i = 0; i < 4; ++i) num[size_t(i)] = picture(windowTexture(pos_val[size_t(i)]), kWindowX[i], kWindowY);
}

void BuildingOfficeLock::enter() {
    if (wheel_mc) wheel_mc->stop();
}

// Every touch-down first lets go of the dial held before.
void BuildingOfficeLock::dispatch(const Touch& touch, const DisplayObject* target) {
    releaseDial();
    // Set before the base call, because that runs the tap table and holdDial measures its starting
    // angle from mDown.
    mDown = {touch.globalX(), touch.globalY()};
    RoomOf::dispatch(touch, target);
}

void BuildingOfficeLock::onOtherPhase(const Touch& touch) {
    // Without a held dial there is no pivot to measure from: PosFlag would index PIVOTS with -1.
    if (touch.phase() == TouchPhase::ENDED && PosFlag != NO_DIAL) PosUpHandler(touch.globalX(), touch.globalY());
}

void BuildingOfficeLock::holdDial(int dial) {
    PosFlag = dial;
    MousePrevAngle = fingerAngle(PIVOTS[size_t(dial)], mDown.x, mDown.y);
}

void BuildingOfficeLock::releaseDial() {
    PosFlag = NO_DIAL;
    MousePrevAngle = MouseCurrentAngle = 0;
}

void BuildingOfficeLock::onBack() {
    leaveTo(room::BuildingOfficePainting);
}

// The release may be anywhere: it turns the dial the finger went down on.
void BuildingOfficeLock::PosUpHandler(double x, double y) {
    MouseCurrentAngle = fingerAngle(PIVOTS[size_t(PosFlag)], x, y);
    PosChanger(PosFlag);
}

// One step per drag, whatever its length. The turn is taken the shorter way round, so a drag across
// the line left of the pivot (where the angle wraps) counts in the direction it went.
void BuildingOfficeLock::PosChanger(int dial) {
    const double turn = shorterTurn(MousePrevAngle, MouseCurrentAngle);
    // A plain tap has a turn of about 0, and exactly 10 degrees is still too little; neither
    // changes or saves anything.
    if (std::abs(turn) > DEAD_ANGLE) {
        sfx().PlaySFX_GearsTwo();
        int& value = pos_val[size_t(dial)];
        // A positive turn counts as clockwise: from 0 it gives (0 + 9) % 10 = 9. A negative one
        // takes 9 to (9 + 1) % 10 = 0.
        value = afterTurn(value, turn > 0);
        show(*pos[size_t(dial)], dialTexture(dial, value));
        show(*num[size_t(dial)], windowTexture(value));
        write(dialKey(dial), value);
    }
    releaseDial();
}

void BuildingOfficeLock::WheelHandler() {
    bool right = true;
    for (size_t i = 0; i < pos_val.size(); ++i) right = right && pos_val[i] == answers::SafeCombination[i];
    if (!right) {
        sfx().PlaySFX_GearsOne();
        if (wheel_mc) {
            wheel_mc->setCurrentFrame(0);
            wheel_mc->play();
        }
        return;
    }
    Animating = true;
    sfx().PlaySFX_GearsOne(4);
    write("Solved", "Yes");
    if (wheel_mc) {
        // The wheel keeps turning until the close-up is left.
        wheel_mc->setCurrentFrame(0);
        // The rest frame would show as a pause in each round of the loop. Setting the index to -1
        // keeps a second solve, possible when the walk below fails, from taking out a turning
        // frame.
        if (mRestFrame >= 0) wheel_mc->removeFrameAt(mRestFrame);
        mRestFrame = -1;
        wheel_mc->setLoop(true);
        wheel_mc->play();
    }
    later(RETURN_SECONDS, [this] {
        if (walk(room::BuildingOfficePainting, Walk::Cross)) sfx().PlaySFX_SuccessLow();
        else Animating = false;
    });
}

} // namespace vantrel
