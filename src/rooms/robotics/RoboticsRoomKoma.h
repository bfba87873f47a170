#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the six-legged robot. Its hood is locked until the dial lock on its face
// (RoboticsRoomKomaPuzzle) is solved: the first entry that finds the lock solved records the unlock
// at once, takes no touch for 2 s, then shows the hood raised with the door and air sounds, and the
// success sound half a second later. Under the raised hood the power container lifts; the raised
// container gives the power supply once. The dial panel leads to the lock while the hood is locked,
// the desk corner to the desk; eye, body, legs and the locked hood share one look-at counter.
//
// Record "RoboticsRoomKoma": "HoodUnlocked" ("Yes"), "Hood" and "Container" ("Open", "Closed"),
// "PowerSupply" ("PickedUp"); the lab and the hints read it. It reads "RoboticsDesk" ("Claw") and
// "RoboticsRoomKomaPuzzle" ("Dial", "Solved").
class RoboticsRoomKoma final : public RoomOf<RoboticsRoomKoma> {
public:
    static const Tap kTaps[];
    static const Cue kUnlock[];

    RoboticsRoomKoma(std::shared_ptr<AssetManager> assets, Services& services);

    bool HoodOpen = false;
    bool HoodUnlocked = false;
    bool ContainerOpen = false;
    bool PowerSupplyPickedUp = false;
    // The unlock runs on this entry.
    bool Unlocking = false;

    std::shared_ptr<Image> desk_claw, hood, container, power_supply, disk;

private:
    void build() override;
    void enter() override;

    bool hoodOpen() const { return HoodOpen; }
    bool supplyReachable() const { return HoodOpen && ContainerOpen; }

    void onBack();
    void toDesk();
    void PuzzleHandler();
    void HoodTouched();
    void HoodHandler();
    void LockedHoodHandler();
    void ContainerHandler();
    void PowerSupplyHandler();
    void OpenHood();
    void PlaySuccess();
};

} // namespace vantrel
