/*
 * Runs the cage's interior, where GateOpen decides whether the buttons or the exit work and
 * ElevatorDown decides where the exit leads. build() restores both flags, and showCage() shows the
 * clip that belongs to the cage's place. A permitted button press goes to trip(), which stores the
 * destination, waits, plays the visible clip and ends in OnDownComplete() or OnUpComplete(). These
 * swap the clips and release the touches.
 */
#include "rooms/officeback/LiftElevator.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"liftElevator_01", "LiftElevator/LiftElevator_Sprite_01.png"},
    {"liftElevator_02", "LiftElevator/LiftElevator_Sprite_01.xml"},
    {"liftElevator_03", "LiftElevator/LiftElevator_Sprite_02.jpg"},
    {"liftElevator_04", "LiftElevator/LiftElevator_Sprite_02.xml"},
};
constexpr RoomSpec kSpec{room::LiftElevator, kFiles};

// The closed gate covers the exit.
constexpr Point kGateClosed[] = {{0, 0}, {422, 0}, {418, 512}, {0, 512}};
// Leaves the strip up to x = 168 to kExit. A touch at (100, 250) hits the gate while it is closed
// and the exit once it is open.
constexpr Point kGateOpen[] = {{169, 0}, {422, 0}, {418, 512}, {172, 512}};
constexpr Point kButtonDown[] = {{530, 286}, {644, 291}, {643, 390}, {535, 382}};
constexpr Point kButtonUp[] = {{535, 186}, {635, 187}, {635, 280}, {532, 279}};
constexpr Point kExit[] = {{0, 0}, {168, 0}, {168, 512}, {0, 512}};

// The opening the shaft is seen through.
constexpr double kShaftWidth = 430;

} // namespace

const LiftElevator::Tap LiftElevator::kTaps[] = {
    spot("gate", kGateOpen, &LiftElevator::GateHandler),
    spot("button_down", kButtonDown, &LiftElevator::ButtonDownHandler),
    spot("button_up", kButtonUp, &LiftElevator::ButtonUpHandler),
    spot("exit", kExit, &LiftElevator::gateOpen, &LiftElevator::leave),
};

LiftElevator::LiftElevator(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void LiftElevator::build() {
    background();
    // The background is stretched to the whole stage, while the shaft clips below get the stage's
    // height but only the width of the opening.
    bg->setWidth(Services::STAGE_WIDTH);
    bg->setHeight(Services::STAGE_HEIGHT);
    const RoomRecord cage = record();
    ElevatorDown = cage.is("ElevatorDown", "Yes");
    // Tested against "Closed", so a record with no "Gate" yet gives an open gate, matching the
    // field's default, and the player can walk straight out again.
    GateOpen = !cage.is("Gate", "Closed");
    bg_mc = clip("l_frame_", 12, 0, 0);
    bg_down_mc = clip("l_frame_", 12, 0, 0);
    if (bg_down_mc) bg_down_mc->setReverse(true);
    for (const auto& shaft : {bg_mc, bg_down_mc}) {
        if (!shaft) continue;
        shaft->setWidth(kShaftWidth);
        shaft->setHeight(Services::STAGE_HEIGHT);
        shaft->setLoop(false);
    }
    showCage();
    gate = picture(GateOpen ? "gate_open" : "gate_closed", 0, 0);
    hood = picture("lift_hood", 0, 0);
}

void LiftElevator::enter() {
    // The opposite of the landing's door: kTaps holds the open outline, so a gate restored as
    // closed has to be widened over the exit.
    if (!GateOpen) hotspots().reshape("gate", kGateClosed);
    ambient().LoadShipGroansOne(true, 999);
    // The callback captures nothing of this room and works through the Services it is handed, so
    // it does not need the room to be there when it runs.
    gameAfter(TRIP_DELAY_SECONDS, [](Services& services) { services.AmbientObj->LoadBasementBongs(true, 999); });
}

// At rest the clip of the cage's place shows, on its first frame.
void LiftElevator::showCage() {
    if (bg_mc) {
        bg_mc->setAlpha(ElevatorDown ? 0 : 1);
        bg_mc->stop();
    }
    if (bg_down_mc) {
        bg_down_mc->setAlpha(ElevatorDown ? 1 : 0);
        bg_down_mc->stop();
    }
}

void LiftElevator::leave() { walk(ElevatorDown ? room::Containment : room::Lift, Walk::Cross); }

void LiftElevator::GateHandler() {
    GateOpen = !GateOpen;
    GateOpen ? sfx().PlaySFX_DoorMetalRustyOpen() : sfx().PlaySFX_DoorMetalRustyClose();
    show(*gate, GateOpen ? "gate_open" : "gate_closed");
    hotspots().reshape("gate", GateOpen ? std::span<const Point>(kGateOpen) : kGateClosed);
    write("Gate", GateOpen ? "Open" : "Closed");
}

// The buttons move the cage only with the gate shut, and only away from where it stands.
void LiftElevator::ButtonDownHandler() {
    // With the cage at the top and the gate shut, both tests are false and the trip starts; a
    // second press at the bottom finds ElevatorDown true and only thunks.
    if (GateOpen || ElevatorDown) sfx().PlaySFX_ThakOne();
    else trip(true);
}

void LiftElevator::ButtonUpHandler() {
    if (GateOpen || !ElevatorDown) sfx().PlaySFX_ThakOne();
    else trip(false);
}

// The record holds the cage's new place from the press on.
void LiftElevator::trip(bool down) {
    sfx().PlaySFX_ThakOne();
    sfx().PlaySFX_EnergyPulse();
    ElevatorDown = down;
    Animating = true;
    write("ElevatorDown", down ? "Yes" : "No");
    // Picks the clip showing now, that of the place being left, although ElevatorDown already
    // names the destination. Going down from the top plays bg_mc; OnDownComplete() then hides it
    // and shows bg_down_mc, whose reversed first frame is the frame where bg_mc ended.
    const std::shared_ptr<MovieClip>& shaft = down ? bg_mc : bg_down_mc;
    const EventListener done = down ? EventListener(this, &LiftElevator::OnDownComplete)
                                    : EventListener(this, &LiftElevator::OnUpComplete);
    if (shaft) shaft->addEventListener(Event::COMPLETE, done);
    // The capture copies the shared pointer, not the local reference, so the clip stays alive
    // through the delay. With no clip, the completion handler is called directly, or Animating
    // would never be cleared.
    later(TRIP_DELAY_SECONDS, [this, shaft, done] {
        sfx().PlaySFX_BigElevatorLong();
        if (shaft) shaft->play();
        else done(nullptr);
    });
}

void LiftElevator::OnDownComplete() {
    // trip() adds the listener for each ride on a clip that is used again, so each ride takes it
    // off at its end.
    if (bg_mc) bg_mc->removeEventListener(Event::COMPLETE, EventListener(this, &LiftElevator::OnDownComplete));
    showCage();
    Animating = false;
}

void LiftElevator::OnUpComplete() {
    if (bg_down_mc) bg_down_mc->removeEventListener(Event::COMPLETE, EventListener(this, &LiftElevator::OnUpComplete));
    showCage();
    Animating = false;
}

} // namespace vantrel
