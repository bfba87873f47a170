#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The yard behind the building, the hub of the outside: the van (its cabin door opens with the car
// keys, which are kept; its padlocked rear doors with the bolt cutters, which are used up), the
// dumpster, the drain grate, the fire-escape ladder and the robotics room's door. It draws what the
// other screens have left: the grate, the dumpster's lids, the ladder, the robotics-room and
// rocket-room doors. Record "ExteriorRear": "FirstTime" (the one-time music), "CarFrontUnlocked"
// ("Yes"), "CarFrontDoor" ("Open", "Closed"), "TrunkUnlocked" ("Yes"), "TrunkOpen" ("Yes", "No";
// read by the street for the van's lid).
class ExteriorRear final : public RoomOf<ExteriorRear> {
public:
    static const Tap kTaps[];

    ExteriorRear(std::shared_ptr<AssetManager> assets, Services& services);

    bool CarDoorOpen = false;
    bool CarDoorUnlocked = false;
    bool RoboticsDoorOpen = false;
    bool LadderDown = false;
    bool TrunkUnlocked = false;
    bool TrunkOpen = false;
    std::shared_ptr<Image> van_door, van_rear_door_closed, van_rear_door_open, lower_door, lower_door_open, upper_door,
        upper_door_open, grate, bin_lid, bin_lid_off, garbage_right_off, garbage_left_off, garbage_left, garbage_right,
        ladder;

private:
    void build() override;
    void enter() override;

    bool roboticsDoorOpen() const { return RoboticsDoorOpen; }
    bool ladderDown() const { return LadderDown; }
    bool carDoorOpen() const { return CarDoorOpen; }
    bool trunkOpen() const { return TrunkOpen; }
    void toStreet();
    void toRobotics();
    void toDumpster();
    void toGrate();
    void toCabin();
    void toCargoHold();
    void climbUp();
    void roboticsDoorLocked();
    void CarFrontDoorHandler();
    void TrunkHandler();
    void showCarDoor(bool open);
    void showTrunk(bool open);

    // The first visit with no music playing, for `enter`.
    bool mFirstVisit = false;
};

} // namespace vantrel
