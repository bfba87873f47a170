#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The robotics lab, the hub of the robotics area: the six-legged robot in the middle, the work desk
// with the half-built android on the left, the heavy metal door to the rear yard and a pair of bolt
// cutters at the lower left. It draws the robot (hood, container, power holder), the desk (claw,
// cabinets) and the android (chest, head) as their close-ups' records say, leads into the desk and
// the robot by cross-fades, out through the opened metal door to the rear yard, and back to the
// building office behind a black fade. Its first arrival in silence starts "SoYoung" once in a game.
//
// Record "RoboticsRoom": "Door" ("Open"; the rear yard reads it), "Cutters" ("PickedUp"),
// "FirstTime" ("Yes": the music has started). It reads "RoboticsRoomKoma", "RoboticsDesk" and
// "RoboticsBody", never writes them.
class RoboticsRoom final : public RoomOf<RoboticsRoom> {
public:
    static const Tap kTaps[];

    RoboticsRoom(std::shared_ptr<AssetManager> assets, Services& services);

    bool CuttersPickedUp = false;
    bool DoorOpen = false;

    std::shared_ptr<Image> cutters, door, hood_on, hood_up, hood_holder, chest, lid, cab_left, cab_right, claw;

private:
    void build() override;
    void enter() override;

    void onBack();
    void toDesk();
    void toRobot();
    void DoorHandler();
    void CutterHandler();
};

} // namespace vantrel
