#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class MovieClip;

// The street in front of the building, where a new game begins: the sealed sliding doors open with
// the key card (used up) and stay unlocked for good; while they stand open (4 s) a tap walks into
// the lobby. The company sign flickers and sparks; the passage on the right leads to the rear yard,
// the sculpture on the left to its close-up. Record "Exterior": "FirstTime" (the one-time music),
// "DoorUnlocked" ("Yes"; read by the hints), "ComingFromLobby" ("Yes" written by the lobby's back
// button: the doors are shown open and close behind the player; reset to "No").
class Exterior final : public RoomOf<Exterior> {
public:
    static const Tap kTaps[];

    Exterior(std::shared_ptr<AssetManager> assets, Services& services);

    bool DoorUnlocked = false;
    // The doors are opening or stand open (so a tap walks in); never stored.
    bool DoorOpen = false;
    std::shared_ptr<Image> rear_car_lid;
    std::shared_ptr<MovieClip> door_mc, door_close_mc, marquee_mc;
    // The pending step that closes the open doors.
    std::shared_ptr<DelayedCall> delayedCall;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    void toRear();
    void toSculpture();
    void LobbyHanlder();
    void openDoors();
    void onDoorOpened();
    void CloseDoor();
    void onDoorClosed();

    // What the build found, for `enter`.
    bool mFirstVisit = false;
    bool mArriving = false;
};

} // namespace vantrel
