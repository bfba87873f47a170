/*
 * Runs the shaft landing from two flags, ElevatorUp and DoorOpen, which build() restores from the
 * record and the tap conditions read live. A button press flips ElevatorUp, plays one of two
 * mirrored clips and ends in a completion handler, which clears Animating and calls showCage() to
 * put the resting picture back. The door spot changes its outline with the door, so that an open
 * door uncovers the cage behind it. The crowbar and the handler are independent one-time pickups.
 */
#include "rooms/officeback/Lift.h"

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "screens/inventory/ItemTable.h"
#include "services/sound/Ambient.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

// The cage's frames and the landing's pictures are the shared lift sheet's, loaded once before play.
constexpr RoomFile kFiles[] = {
    {"lift_01", "Lift/lift_bg.jpg"},
};
constexpr RoomSpec kSpec{room::Lift, kFiles};
constexpr RoomFile kWallFiles[] = {
    {"liftWall_01", "LiftWall/liftWall_bg.jpg"},
};

constexpr Point kButton[] = {{198, 113}, {249, 115}, {249, 202}, {192, 191}};
constexpr Point kHandler[] = {{65, 248}, {114, 250}, {146, 397}, {87, 411}};
constexpr Point kCrowbar[] = {{338, 414}, {379, 376}, {402, 383}, {488, 444}, {463, 478}, {349, 439}};
constexpr Point kWall[] = {{0, 82}, {165, 112}, {161, 244}, {0, 244}};
constexpr Point kGears[] = {{419, 9}, {480, 0}, {640, 37}, {409, 63}};
// Encloses the button: (220, 150) lies in both polygons, and the button answers because its row
// comes earlier in kTaps.
constexpr Point kFrame00[] = {{183, 12}, {217, 0}, {406, 0}, {399, 373}, {353, 368}, {161, 367}, {195, 318}};
constexpr Point kFrame01[] = {{645, 7}, {677, 5}, {796, 144}, {685, 406}, {643, 177}};
// The closed door covers the cage's entrance.
constexpr Point kDoorClosed[] = {{453, 147}, {588, 144}, {584, 289}, {566, 291}, {567, 372}, {453, 359}};
// Only the strip left of the cage's entrance. A touch at (540, 250) falls in kDoorClosed while the
// door is shut; with this outline in place it misses the door and reaches kElevator.
constexpr Point kDoorOpen[] = {{459, 151}, {502, 151}, {502, 364}, {454, 359}};
constexpr Point kElevator[] = {{506, 147}, {579, 145}, {576, 366}, {505, 361}};
constexpr Point kHole[] = {{430, 286}, {573, 305}, {631, 391}, {419, 371}};
constexpr Point kVoid[] = {{423, 79}, {635, 53}, {633, 293}, {425, 279}};

constexpr LookLines kHoleLines = {
    "I should be careful... elevator shaft goes deep underground...",
    "I can't see much toward the bottom of the elevator shaft; the light becomes too dim...",
    "Whooaa.... careful... I almost slipped."};

} // namespace

const SinglePictureCloseUp::Member Lift::Wall{
    .spec = {room::LiftWall, kWallFiles},
    .page = "periodic_page_00",
    .rightPage = "periodic_page_01",
    .backTo = room::Lift,
};

const Lift::Tap Lift::kTaps[] = {
    back(&Lift::onBack),
    spot("button", kButton, &Lift::ButtonHandler),
    spot("handler", kHandler, &Lift::HandlerHandler),
    spot("crowbar", kCrowbar, &Lift::CrowbarHandler),
    spot("wall", kWall, &Lift::toWall),
    says("gears", kGears, "The elevator's gear-box."),
    says("frame_00", kFrame00, "Large steel beams form supports for elevator shaft."),
    says("frame_01", kFrame01, "Cables of woven metal hold distribute tension and provide support to the stucture.."),
    spot("door", kDoorClosed, &Lift::cageUp, &Lift::DoorHandler),
    spot("elevator", kElevator, &Lift::doorOpen, &Lift::toCage),
    look("hole", kHole, kHoleLines, &Lift::cageDown),
    says("void", kVoid, "This is the top of an elevator shaft.", &Lift::cageDown),
};

Lift::Lift(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void Lift::build() {
    background();
    const RoomRecord lift = record();
    CrowbarPickedUp = lift.is("Crowbar", "PickedUp");
    HandlerPickedUp = lift.is("Handler", "PickedUp");
    ElevatorUp = lift.is("ElevatorUp", "Yes");
    // A stored "Open" counts only with the cage up: "Door" = "Open" beside "ElevatorUp" = "No" is
    // read as shut. An open door over an empty shaft would also make the button refuse to call the
    // cage.
    DoorOpen = ElevatorUp && lift.is("Door", "Open");
    elevator_mc = clip("lift_frame_", 12, 406, 0);
    elevatorClose_mc = clip("lift_frame_", 12, 406, 0);
    for (const auto& cage : {elevator_mc, elevatorClose_mc}) {
        // Either clip may be null, so each use in this class is guarded, and a press without a
        // clip still completes.
        if (!cage) continue;
        cage->setLoop(false);
        cage->stop();
    }
    // Reversed, its first frame is the last one of the rising clip, so swapping the two at the end
    // of a ride leaves the cage where it was seen to stop.
    if (elevatorClose_mc) elevatorClose_mc->setReverse(true);
    crowbar = picture("crowbar", 360, 397, CrowbarPickedUp ? 0 : 1);
    handler = picture("handler", 72, 235, HandlerPickedUp ? 0 : 1);
    door = picture("door_open", 462, 142, DoorOpen ? 1 : 0);
    showCage();
}

void Lift::enter() {
    // kTaps gives the door its closed outline, so a door restored as open needs the narrow one
    // here, or it would cover the cage's entrance.
    if (DoorOpen) hotspots().reshape("door", kDoorOpen);
    ambient().LoadBasementBongs(true, 999);
    // These three loops go to volume 0 over half a second and then stop, making way for the
    // landing's own sound.
    for (const char* loop : {"ShipGroansOne", "Darkness", "BuildingHum"})
        ambient().soundManager->tweenVolumeComplex(loop, 0, 0.5, "stop");
}

// At rest one clip shows, on its first frame: the empty shaft, or the cage standing at the landing.
void Lift::showCage() {
    if (elevator_mc) {
        elevator_mc->setAlpha(ElevatorUp ? 0 : 1);
        elevator_mc->stop();
    }
    if (elevatorClose_mc) {
        elevatorClose_mc->setAlpha(ElevatorUp ? 1 : 0);
        elevatorClose_mc->stop();
    }
}

void Lift::onBack() {
    leaveTo(room::BuildingOfficeBack, Walk::Black);
}

void Lift::toWall() { walk(room::LiftWall, Walk::Cross); }
void Lift::toCage() { walk(room::LiftElevator, Walk::Cross); }

// The record holds the cage's new place from the press on.
void Lift::ButtonHandler() {
    // Tested before anything changes, so a refused press leaves the cage, the sound and the record
    // as they were. The door can be open only with the cage up, so this concerns going down.
    if (DoorOpen) {
        say("The elevator won't go down if the door is open.");
        return;
    }
    sfx().PlaySFX_BigElevator();
    // Set before the one-second wait of a rise, so touches are held during that pause as well as
    // during the clip.
    Animating = true;
    // From here on ElevatorUp means the place the cage is going to; the branches below and the
    // final write rely on that. showCage() must wait for the completion handler, as calling it now
    // would hide the clip about to play.
    ElevatorUp = !ElevatorUp;
    if (ElevatorUp) {
        hotspots().reshape("door", kDoorClosed);
        if (elevator_mc) {
            elevator_mc->addEventListener(Event::COMPLETE, EventListener(this, &Lift::OnElevatorUpComplete));
            later(RISE_DELAY_SECONDS, [this] { elevator_mc->play(); });
        } else {
            // Without a clip the rise still takes its delay and then finishes by a direct call;
            // otherwise Animating would stay true and touches would stay blocked.
            later(RISE_DELAY_SECONDS, [this] { OnElevatorUpComplete(); });
        }
    } else if (elevatorClose_mc) {
        // Going down starts at once; the delay belongs to the rise alone.
        elevatorClose_mc->addEventListener(Event::COMPLETE, EventListener(this, &Lift::OnElevatorDownComplete));
        elevatorClose_mc->play();
    } else {
        OnElevatorDownComplete();
    }
    write("ElevatorUp", ElevatorUp ? "Yes" : "No");
}

void Lift::OnElevatorUpComplete() {
    Animating = false;
    // The same clip plays again on the next rise, when ButtonHandler() adds the listener anew, so
    // it is taken off after each run.
    if (elevator_mc) elevator_mc->removeEventListener(Event::COMPLETE, EventListener(this, &Lift::OnElevatorUpComplete));
    showCage();
}

void Lift::OnElevatorDownComplete() {
    Animating = false;
    if (elevatorClose_mc)
        elevatorClose_mc->removeEventListener(Event::COMPLETE, EventListener(this, &Lift::OnElevatorDownComplete));
    showCage();
}

// Once an item is taken its place still catches touches, and does nothing.
void Lift::CrowbarHandler() {
    if (CrowbarPickedUp) return;
    // A false result from takeItem() leaves the flag clear, and the crowbar can be tried again.
    CrowbarPickedUp = takeItem(Item::Crowbar, *crowbar, "Crowbar");
}

void Lift::HandlerHandler() {
    if (HandlerPickedUp) return;
    HandlerPickedUp = takeItem(Item::Handler, *handler, "Handler");
}

// The landing door's sounds are the cage gate's the other way round: it opens with the closing
// creak and shuts with the opening one.
void Lift::DoorHandler() {
    // Reached only through the cageUp condition in kTaps. The flag flips first, and the sound,
    // picture, outline and record below all follow the new state.
    DoorOpen = !DoorOpen;
    DoorOpen ? sfx().PlaySFX_DoorMetalRustyClose() : sfx().PlaySFX_DoorMetalRustyOpen();
    door->setAlpha(DoorOpen ? 1 : 0);
    // The outlines have 4 and 6 points and so are arrays of different types; making one a span
    // gives the conditional a common type.
    hotspots().reshape("door", DoorOpen ? std::span<const Point>(kDoorOpen) : kDoorClosed);
    write("Door", DoorOpen ? "Open" : "Closed");
}

} // namespace vantrel
