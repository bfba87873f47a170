#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class MovieClip;

// The ground-floor hall: back out to the street, the counter, the stairs up, the management door
// (locked until the security console unlocks it, then opened by a touch and walked through behind
// a black-out) and the elevator (opened by a touch once the console has unlocked it, closing by
// itself after 4 s; a second touch steps in). It shows the upstairs doors as the second-floor hall
// left them. Record "Lobby": "FirstTime" ("Yes"), "OfficeDoor" ("open"), "ComingFromElevator"
// ("Yes" from the car, "No" once the hall has used it).
class Lobby final : public RoomOf<Lobby> {
public:
    static const Tap kTaps[];

    Lobby(std::shared_ptr<AssetManager> assets, Game& game);

    bool ElevatorOpen = false;
    bool ManagementDoorUnlocked = false;
    bool ManagementDoorOpen = false;
    bool ElevatorUnlocked = false;
    // The doors' closing 4 s after they opened; cancelled when the player steps in or walks away.
    std::shared_ptr<DelayedCall> delayedCall;
    std::shared_ptr<Image> office_door, secondFloor_door, secondFloor_door_knub;
    // The doors opening, and the same frames backwards (closing). Null without their frames.
    std::shared_ptr<MovieClip> elevator_mc, elevator_close_mc;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    bool elevatorLocked() const { return !ElevatorUnlocked; }
    void showUpstairsDoors();
    void playDoors(const std::shared_ptr<MovieClip>& doors, void (Lobby::*reached)());

    void onBack();
    void toCounter();
    void toStairs();
    void LobbyElevatorHandler();
    void LockedElevatorHandler();
    void OfficeDoorHandler();
    void CloseElevator();
    void onElevatorEnterFrame();
    void onElevatorCloseEnterFrame();

    bool ArrivingByElevator = false;
};

} // namespace vantrel
