#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the robotics lab's work desk: the half-built android (drawn as its close-up's
// record says), the legs with their cable, straps, a torso, loose parts, masks, a shelf of
// prototypes, a stool, a robotic claw and two wall cabinets. The claw and the leg cable are taken
// once (afterwards the cable's place cycles its look-at lines); the cabinets open and close and hold
// nothing. The android leads to its close-up, the back button to the lab, both by cross-fades.
//
// Record "RoboticsDesk": "Claw", "Cord" ("PickedUp"), "CabLeft", "CabRight" ("Open", "Closed"); the
// lab, the robot close-up and the hints read it. It reads "RoboticsBody", never writes it.
class RoboticsDesk final : public RoomOf<RoboticsDesk> {
public:
    static const Tap kTaps[];

    RoboticsDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool ClawPickedUp = false;
    bool CordPickedUp = false;
    bool CabLeftOpen = false;
    bool CabRightOpen = false;

    std::shared_ptr<Image> claw, cord, cab_right, cab_left;
    std::shared_ptr<Image> body_chest, body_hole, body_power_supply, body_cube, body_lid, body_cord, body_controller;

private:
    void build() override;
    void enter() override;

    void onBack();
    void toBody();
    void ClawHandler();
    void CordHandler();
    void CabLeftHandler();
    void CabRightHandler();
};

} // namespace vantrel
