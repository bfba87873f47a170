#pragma once
#include <memory>

#include "rooms/kit/ElevatorDoors.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The ground-floor hall: back out to the street, the counter, the stairs up, the management door
// (locked until the security console unlocks it, then opened by a touch and walked through behind
// a black-out) and the elevator (opened by a touch once the console has unlocked it, closing by
// itself after 4 s; a second touch steps in). It shows the upstairs doors as the second-floor hall
// left them. Record "Lobby": "FirstTime" ("Yes"), "OfficeDoor" ("open"), "ComingFromElevator"
// ("Yes" from the car, "No" once the hall has used it).
class Lobby final : public RoomOf<Lobby> {
public:
    static const Tap kTaps[];

    Lobby(std::shared_ptr<AssetManager> assets, Services& services);

    bool ManagementDoorUnlocked = false;
    bool ManagementDoorOpen = false;
    bool ElevatorUnlocked = false;
    std::shared_ptr<Image> office_door, secondFloor_door, secondFloor_door_knub;
    // The elevator doors (the ground floor, 1).
    ElevatorDoors elevator;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    bool elevatorLocked() const { return !ElevatorUnlocked; }
    void showUpstairsDoors();

    void onBack();
    void toCounter();
    void toStairs();
    void LobbyElevatorHandler();
    void LockedElevatorHandler();
    void OfficeDoorHandler();
};

} // namespace vantrel
