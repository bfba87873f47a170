#pragma once
#include <array>
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "rooms/robotics/DialNeedles.h"

namespace vantrel {

class Image;

// The close-up of the dial lock on the robot's face: five disks, each with a needle, turned by
// dragging a finger round them (DialNeedles). The upper middle disk, the dial, is missing until the
// player puts `item_KomaDial` on its place. A drag plays the rotary clicks and the wind-up as loops
// until the finger is lifted; the end of every touch saves the five angles together and checks the
// lock. Open (the dial on, every needle in its window): three success sounds, "Solved", and after
// 1.5 s back to the robot, which then lifts its hood. The back button also leads to the robot.
//
// Record "RoboticsRoomKomaPuzzle": "Dial" ("Attached"), "00" to "04" (the needles' rotations in
// radians, within [-pi, pi]), "Solved" ("Yes"); the robot close-up and the hints read it.
class RoboticsRoomKomaPuzzle final : public RoomOf<RoboticsRoomKomaPuzzle> {
public:
    static const Tap kTaps[];
    static const Cue kSolved[];
    static constexpr int DISKS = DialNeedles::COUNT;

    RoboticsRoomKomaPuzzle(std::shared_ptr<AssetManager> assets, Services& services);

    bool DiskAttached = false;
    DialNeedles needles;

    std::array<std::shared_ptr<Image>, DISKS> disk, needle;

private:
    void build() override;
    void enter() override;
    void onOtherPhase(const Touch& touch) override;

    void onBack();
    void DragEnded();
    void AttachKomaDialHandler();
    void Solve();
    void RunSolve();
    void showNeedles();

    bool mLoopsOwned = false;
};

} // namespace vantrel
