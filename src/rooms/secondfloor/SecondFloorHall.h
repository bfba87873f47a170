#pragma once
#include <memory>

#include "rooms/kit/ElevatorDoors.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;

// The second-floor hall: the elevator at the right, the chained double door to the offices, the
// cleaning cart, the stairs down to the lobby and the way to the hexagon painting. Every load draws
// the doors, the lock, the cart's items and the elevator from its own record and seven others.
//
// Record "SecondFloorHall": "FirstTime" ("Yes"), "chains" ("PickedUp"), "door_left" and "door_right"
// ("open"; the three read by the lobby), "ComingFromElevator" ("Yes" from the elevator, "No" once the
// arrival has played). Stepping into the elevator writes "ElevatorPanel" {Floor: 2, PrevFloor: 2}
// and "Elevator" {ComingFrom: "Yes"}.
class SecondFloorHall final : public RoomOf<SecondFloorHall> {
public:
    static const Tap kTaps[];

    SecondFloorHall(std::shared_ptr<AssetManager> assets, Services& services);

    bool DoorLeftOpen = false;
    bool DoorRightOpen = false;
    bool DoorUnlocked = false;
    bool ChainsPickedUp = false;
    bool ElevatorUnlocked = false;
    bool ElevatorWorking = false;

    // The elevator doors (floor 2).
    ElevatorDoors elevator;
    std::shared_ptr<Image> serverdoor, door_right, door_left, chains, lock, lobby_door, slime, eyeglasses, spraycan,
        stick, paperTowels;
    // The left door's opening, which leaving cancels (as it does the elevator's automatic close).
    std::shared_ptr<DelayedCall> delayedCall;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    void showLockAndDoors();
    void showOtherRooms();
    void startLeftDoor();

    // The lock area acts while the lock is on or the chain hangs; after that a touch there falls
    // through to the door under it.
    bool lockAreaActs() const { return !DoorUnlocked || !ChainsPickedUp; }
    void ElevatorHandler();
    void DirLockHandler();
    void ChainHandler();
    void LockedDoorHandler();
    void DoorLeftHandler();
    void DoorRightHandler();
    void doorHandler(bool& open, Image& picture, const char* key);
    void OpenDoorLeft();
    void toCart();
    void toLobby();
    void toPainting();
};

} // namespace vantrel
