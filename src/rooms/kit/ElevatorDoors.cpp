#include "rooms/kit/ElevatorDoors.h"

#include <string>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/display/MovieClip.h"
#include "rooms/kit/ClipFrames.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomNames.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr double kFps = 12;
// Both clips hand over to the still pictures at this frame.
constexpr int kDoorsFrame = 3;
constexpr double kStayOpenSeconds = 4;
constexpr double kArrivalCloseSeconds = 1.25;

void setAlpha(const std::shared_ptr<MovieClip>& clip, double alpha) {
    if (clip) clip->setAlpha(alpha);
}

// Plays the clip to the doors' frame, then acts; without a clip, acts at once.
template <class Action>
void playDoors(const std::shared_ptr<MovieClip>& clip, Action action) {
    if (clip) playToFrame(*clip, kDoorsFrame, action);
    else action();
}

} // namespace

ElevatorDoors::ElevatorDoors(Room& room, const ElevatorDoorsSpec& spec) : mRoom(room), mSpec(spec) {}

ElevatorDoors::~ElevatorDoors() = default;

void ElevatorDoors::addOpeningClip() {
    elevator_mc = mRoom.clip(std::string(mSpec.frames), kFps, mSpec.x, mSpec.y);
    if (!elevator_mc) return;
    elevator_mc->setLoop(false);
    elevator_mc->stop();
}

void ElevatorDoors::addClosingClip() {
    elevator_close_mc = mRoom.clip(std::string(mSpec.frames), kFps, mSpec.x, mSpec.y, 0);
    if (!elevator_close_mc) return;
    elevator_close_mc->setLoop(false);
    elevator_close_mc->setReverse(true);
    elevator_close_mc->stop();
}

// The doors stand open as after `open`: a touch steps in, and stepping in drops the close.
void ElevatorDoors::arrive() {
    setAlpha(elevator_mc, 0);
    setAlpha(elevator_close_mc, 1);
    ElevatorOpen = true;
    delayedCall = mRoom.later(kArrivalCloseSeconds, [this] { CloseElevator(); });
}

void ElevatorDoors::touched() {
    if (ElevatorOpen) stepIn();
    else open();
}

void ElevatorDoors::open() {
    mRoom.sfx().PlaySFX_ElevatorOpen();
    ElevatorOpen = true;
    mRoom.Animating = true;
    playDoors(elevator_mc, [this] { onElevatorEnterFrame(); });
}

// The doors stand open: the background shows through until they close.
void ElevatorDoors::onElevatorEnterFrame() {
    setAlpha(elevator_mc, 0);
    if (elevator_mc) elevator_mc->stop();
    mRoom.Animating = false;
    delayedCall = mRoom.later(kStayOpenSeconds, [this] { CloseElevator(); });
}

void ElevatorDoors::CloseElevator() {
    mRoom.sfx().PlaySFX_ElevatorClose();
    mRoom.Animating = true;
    ElevatorOpen = false;
    setAlpha(elevator_close_mc, 1);
    playDoors(elevator_close_mc, [this] { onElevatorCloseEnterFrame(); });
}

void ElevatorDoors::onElevatorCloseEnterFrame() {
    setAlpha(elevator_mc, 1);
    setAlpha(elevator_close_mc, 0);
    if (elevator_close_mc) elevator_close_mc->stop();
    mRoom.Animating = false;
}

// Only a walk that is taken drops the close and tells the car where it is: a refused one leaves the
// doors open until they close on time, and the records as they were.
void ElevatorDoors::stepIn() {
    mRoom.walk(room::Elevator, Walk::Cross, [this] {
        leave();
        mRoom.writeTo(room::ElevatorPanel, {{"Floor", mSpec.floor}, {"PrevFloor", mSpec.floor}});
        mRoom.writeTo(room::Elevator, {{"ComingFrom", "Yes"}});
    });
}

void ElevatorDoors::leave() {
    if (delayedCall) mRoom.animations().remove(delayedCall.get());
    delayedCall.reset();
}

} // namespace vantrel
