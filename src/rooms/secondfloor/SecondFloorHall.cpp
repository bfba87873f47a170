/*
 * Rebuilds the hall from saved records on each load and runs its double door, elevator and exits.
 * build() places the pictures first, then showLockAndDoors() and showOtherRooms() hide or change
 * them and set the flags that the touch handlers test. Each lasting change to the doors or the
 * chain is made in three places: the picture, the flag for this visit and the record for the next
 * load. The left leaf opens either by touch or through a delayed call, which onLeave() must cancel
 * because it uses the room.
 */
#include "rooms/secondfloor/SecondFloorHall.h"

#include <utility>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/display/Image.h"
#include "services/Services.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"secondFloorHall_01", "SecondFloorHall/secondFloorHall_bg.jpg"},
    {"secondFloorHall_02", "SecondFloorHall/SecondFloorHall_Sprite_01.png"},
    {"secondFloorHall_03", "SecondFloorHall/SecondFloorHall_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{room::SecondFloorHall, kFiles};

constexpr ElevatorDoorsSpec kElevatorDoors{"elevator_door_frame_0", 708, 28, 2};
constexpr double kLeftDoorSeconds = 2;
constexpr double kMusicCueSeconds = 0.5;

constexpr Point kElevatorDoor[] = {{702, 65}, {790, 12}, {778, 390}, {714, 400}, {701, 383}};
constexpr Point kDirLock[] = {{450, 184}, {505, 186}, {506, 254}, {447, 252}};
constexpr Point kDoorLeft[] = {{398, 109}, {477, 108}, {476, 306}, {397, 304}};
constexpr Point kDoorRight[] = {{477, 109}, {561, 107}, {558, 306}, {475, 305}};
constexpr Point kCart[] = {{198, 272}, {288, 212}, {386, 233}, {406, 321}, {546, 330}, {571, 236},
                           {615, 243}, {652, 367}, {593, 488}, {321, 470}, {201, 433}};
constexpr Point kTable[] = {{0, 110}, {105, 234}, {143, 236}, {153, 458}, {89, 508}, {0, 508}};
constexpr Point kBathroomDoor[] = {{617, 58}, {671, 7}, {695, 17}, {683, 274}, {614, 240}};

// ElevatorHandler() gives these while the lobby computer has not released the elevator, and the
// next set once it has but the fuse puzzle is still unsolved.
constexpr LookLines kElevatorOfflineLines = {
    "The elevator doors won't open...", "The elevator does not appear to be working.",
    "hmm... the elevator is currently offline. Maybe I can get it back on."};
constexpr LookLines kElevatorReleasedLines = {"Hmm... the elevator still does not respond to this floor.",
                                              "I can't open those doors manually.",
                                              "More to do before the elevator works properly."};
constexpr LookLines kLockedDoorLines = {
    "The doors are chained shut. I can't open them.",
    "I've got to remove the lock and chain if I'm going to get this door open.",
    "The doors are chained shut. I can't force them open."};
constexpr std::string_view kChainsOnLine = "The chains must be removed from the door handles before it'll open.";

} // namespace

// The lock's outline straddles the seam of the two doors at about x 477, so it has to come before
// them. A touch at (460, 220) lies in both the lock and the left door: it goes to DirLockHandler()
// while lockAreaActs() holds, and to DoorLeftHandler() afterwards.
const SecondFloorHall::Tap SecondFloorHall::kTaps[] = {
    spot("elevator_door", kElevatorDoor, &SecondFloorHall::ElevatorHandler),
    spot("dirLock", kDirLock, &SecondFloorHall::lockAreaActs, &SecondFloorHall::DirLockHandler),
    spot("door_left", kDoorLeft, &SecondFloorHall::DoorLeftHandler),
    spot("door_right", kDoorRight, &SecondFloorHall::DoorRightHandler),
    spot("cart", kCart, &SecondFloorHall::toCart),
    spot("table", kTable, &SecondFloorHall::toLobby),
    spot("bathroom_door", kBathroomDoor, &SecondFloorHall::toPainting),
};

SecondFloorHall::SecondFloorHall(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services), elevator(*this, kElevatorDoors) {}

// ---- loading ---------------------------------------------------------------------------------------

void SecondFloorHall::build() {
    background();
    // Bottom to top. The background shows the elevator open; its door clips lie over it.
    elevator.addOpeningClip();
    // Its left edge at x 453 lies behind the left leaf, which ends near 478. Added after the
    // leaves, it would be drawn over the closed doors.
    serverdoor = picture("office_server_door_closed", 453, 157);
    elevator.addClosingClip();
    door_right = picture("door_right_closed", 478, 110);
    door_left = picture("door_left_closed", 398, 111);
    chains = picture("chains", 448, 188);
    lock = picture("lock_empty", 468, 211);
    lobby_door = picture("lobby_first_office_door_closed", 52, 359);
    slime = picture("detail_slime", 328, 375);
    eyeglasses = picture("cart_glasses", 393, 409);
    spraycan = picture("cart_spray_can", 442, 347);
    stick = picture("cart_stick", 381, 357);
    paperTowels = picture("cart_paper_towel", 334, 230);

    ElevatorUnlocked = recordOf(room::LobbyComputer).is("elevator", "Yes");
    // Both helpers set the alpha of pictures created above, so they must run after the last
    // picture() call.
    showLockAndDoors();
    showOtherRooms();
}

void SecondFloorHall::showLockAndDoors() {
    const RoomRecord lockRecord = recordOf(room::DirLock);
    // The lock starts with its empty face and changes once the knob is in. A solved lock passes
    // through here too, and is then hidden below.
    if (lockRecord.is("KnobAttached", "Yes")) show(*lock, "lock");
    if (lockRecord.is("Solved", "Yes")) {
        DoorUnlocked = true;
        lock->setAlpha(0);
    }

    const RoomRecord hall = record();
    if (!hall.exists()) {
        // Nothing has happened here yet: a solved lock takes its chain off at once.
        ChainsPickedUp = true;
        // With the lock still unsolved the chain stays drawn, and the doors still refuse, because
        // doorHandler() tests DoorUnlocked before ChainsPickedUp.
        if (DoorUnlocked) startLeftDoor();
        return;
    }
    if (hall.is("ComingFromElevator", "Yes")) {
        // Just out of the car: the doors close behind the player, who waits for them.
        write("ComingFromElevator", "No");
        // The flag has just been set back to "No", so a later load that does not follow a ride
        // skips this.
        Animating = true;
        elevator.arrive();
    }
    // The arrival above comes before this return, so that it also plays while the double door is
    // still locked.
    if (!DoorUnlocked) return;
    // If the record exists but has no "chains" entry, the chain stays up without its lock, and the
    // player takes it off through ChainHandler().
    if (hall.is("chains", "PickedUp")) {
        chains->setAlpha(0);
        ChainsPickedUp = true;
        if (hall.is("door_left", "open")) {
            door_left->setAlpha(0);
            DoorLeftOpen = true;
        } else {
            // Reached when the chain was taken off by hand but the left door was not opened before
            // leaving: the door then opens by itself on the next visit.
            startLeftDoor();
        }
    }
    // The right door has no automatic opening; it is open only if the player touched it on an
    // earlier visit.
    if (hall.is("door_right", "open")) {
        door_right->setAlpha(0);
        DoorRightOpen = true;
    }
}

// The left door swings open by itself 2 s into the visit; the chain is off from the start.
void SecondFloorHall::startLeftDoor() {
    Animating = true;
    // Saved before the door moves. If the player leaves within the 2 seconds the call is
    // cancelled, but the next load finds "door_left" as "open" and draws it so.
    write({{"chains", "PickedUp"}, {"door_left", "open"}});
    chains->setAlpha(0);
    lock->setAlpha(0);
    delayedCall = later(kLeftDoorSeconds, [this] { OpenDoorLeft(); });
}

void SecondFloorHall::showOtherRooms() {
    if (recordOf(room::OfficeKitchen).is("SlimeCleaned", "Yes")) {
        slime->setAlpha(0);
        show(*eyeglasses, "cart_glasses_no_slime");
    }
    const RoomRecord cart = recordOf(room::SecondFloorCart);
    // These are the keys of the cart room's record, so an item taken there also disappears from
    // this wider view.
    for (const auto& [key, item] : {std::pair{"eyeglasses", eyeglasses}, std::pair{"spraycan", spraycan},
                                    std::pair{"stick", stick}, std::pair{"paperTowels", paperTowels}})
        item->setAlpha(cart.is(key, "PickedUp") ? 0 : 1);
    lobby_door->setAlpha(recordOf(room::Lobby).is("OfficeDoor", "open") ? 0 : 1);
    ElevatorWorking = recordOf(room::ElevatorFuse).is("Solved", "Yes");
    serverdoor->setAlpha(recordOf(room::ServerRoom).is("Door", "Open") ? 1 : 0);
}

void SecondFloorHall::enter() {
    ambient().soundManager->tweenVolumeComplex("Dread", 0, 0.5, "stop");
    ambient().LoadBuildingHum(true, 999);

    // The first visit's music. Without a record, the flag stays in the working copy, so that the
    // record (and with it the left door's path) is only made by what the player does.
    const RoomRecord hall = record();
    // Without a record, music is cued only if no song is playing. A record made by startLeftDoor()
    // or by an elevator ride may lack "FirstTime"; it is then written and the cue is set whatever
    // is playing, which leaves the decision to the check in the callback.
    bool cue = false;
    if (!hall.exists()) {
        cue = !music().currentSong;
        if (cue) SaveArray.set("FirstTime", "Yes");
    } else if (!hall.is("FirstTime", "Yes")) {
        write("FirstTime", "Yes");
        cue = true;
    }
    if (cue)
        gameAfter(kMusicCueSeconds, [](Services& services) {
            // Asked again because a song may have started during the half second; it must not be
            // replaced. The callback works on the services it is given and captures nothing of the
            // room.
            if (!services.MusicObj->currentSong) services.MusicObj->LoadDravickOne(true, 2);
        });
}

void SecondFloorHall::onLeave() {
    elevator.leave();
    // The pointer is null unless startLeftDoor() ran on this visit.
    if (delayedCall) animations().remove(delayedCall);
    delayedCall.reset();
}

// ---- the elevator ----------------------------------------------------------------------------------

void SecondFloorHall::ElevatorHandler() {
    if (!ElevatorWorking) {
        sfx().PlaySFX_DoorBeepsAccessDenied();
        lookAt(ElevatorUnlocked ? kElevatorReleasedLines : kElevatorOfflineLines);
        return;
    }
    elevator.touched();
}

// ---- the chained doors -----------------------------------------------------------------------------

void SecondFloorHall::DirLockHandler() {
    // The same spot serves two stages: with the lock on it leads to the close view, and with the
    // lock solved it takes the chain off.
    if (!DoorUnlocked) walk(room::DirLock, Walk::Cross);
    else ChainHandler();
}

void SecondFloorHall::ChainHandler() {
    if (record().is("chains", "PickedUp")) return;
    chains->setAlpha(0);
    ChainsPickedUp = true;
    write("chains", "PickedUp");
}

void SecondFloorHall::LockedDoorHandler() {
    sfx().PlaySFX_LockedDoor();
    lookAt(kLockedDoorLines);
}

void SecondFloorHall::DoorLeftHandler() { doorHandler(DoorLeftOpen, *door_left, "door_left"); }

void SecondFloorHall::DoorRightHandler() { doorHandler(DoorRightOpen, *door_right, "door_right"); }

// A door opens by one touch (the player stays) and leads to the offices by the next.
void SecondFloorHall::doorHandler(bool& open, Image& picture, const char* key) {
    // The order of the tests sets the stages of a touch: an open door is walked through, a locked
    // one rattles, an unlocked but chained one gives the hint, and only then does it open.
    if (open) {
        walk(room::Office, Walk::Cross);
    } else if (!DoorUnlocked) {
        LockedDoorHandler();
    } else if (!ChainsPickedUp) {
        say(kChainsOnLine);
    } else {
        sfx().PlaySFX_CreakyDoorTwo();
        picture.setAlpha(0);
        // A reference to DoorLeftOpen or DoorRightOpen, so the next touch on the same leaf takes
        // the first branch and walks to the office.
        open = true;
        write(key, "open");
    }
}

// Runs from the delayed call. It writes nothing, because startLeftDoor() has already saved the
// result, but it must clear the Animating flag set there.
void SecondFloorHall::OpenDoorLeft() {
    sfx().PlaySFX_CreakyDoorTwo();
    chains->setAlpha(0);
    lock->setAlpha(0);
    Animating = false;
    door_left->setAlpha(0);
    DoorLeftOpen = true;
}

// ---- walks -----------------------------------------------------------------------------------------

void SecondFloorHall::toCart() { walk(room::SecondFloorCart, Walk::Cross); }

void SecondFloorHall::toLobby() {
    // The steps sound only if walk() reports success, so a refused walk stays silent.
    if (walk(room::Lobby, Walk::Cross)) sfx().PlaySFX_Steps();
}

void SecondFloorHall::toPainting() { walk(room::SecondFloorPainting, Walk::Cross); }

} // namespace vantrel
