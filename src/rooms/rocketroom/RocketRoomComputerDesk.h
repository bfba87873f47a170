#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The rocket room's computer desk: a magnetic machine with a socket for a cube, the monitor, the
// computer tower that takes a hard drive, and a large and a small drawer (the push box lies in the
// small one). The first touch on the monitor switches the computer on (2 s fade-in, touches waiting),
// later touches open the computer's screen. The first arrival after the installer has written the
// cube notices it once: the cube counts as written (the damaged cube as gone), the drive stays in
// the tower from then on, and 2 s later the machine glows and sparks for 7 s, every touch waiting,
// ending with a ding.
//
// Record "RocketRoomComputerDesk": "SmallDrawer", "LargeDrawer" ("Open", "Closed"), "PushBox"
// ("PickedUp"), "Cube" ("Attached", "PickedUp"), "CubeDamage" ("Attached", "PickedUp", "Gone"),
// "CubeWritten" ("Yes"), "HDD" ("Attached", "Out", "No"), "ComputerOn" ("Yes"); the rocket room, the
// computer's screen and the hints read it. It reads "RocketRoomComputer"'s "WriteSuccess".
class RocketRoomComputerDesk final : public RoomOf<RocketRoomComputerDesk> {
public:
    static const Tap kTaps[];
    static const Cue kGlowAndSpark[];
    static constexpr double SWITCH_ON_SECONDS = 2;

    RocketRoomComputerDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool LargeDrawerOpen = false;
    bool SmallDrawerOpen = false;
    bool PushBoxPickedUp = false;
    bool CubeAttached = false;
    bool CubeDamageAttached = false;
    bool HDDAttached = false;
    bool HDDOut = false;
    bool CubeWritten = false;
    bool ComputerOn = false;

    std::shared_ptr<Image> small_drawer, large_drawer, push_box, cube, glow_cube, electric_top, electric_bottom, hdd,
        screen;

private:
    void build() override;
    void enter() override;

    bool smallDrawerOpen() const { return SmallDrawerOpen; }

    void onBack();
    void ComputerHandler();
    void TurnComputer();
    void CompleteTurnComputer();
    void TowerHandler();
    void MachineHandler();
    void MachineCenterReadOutter();
    void MachineBodyHandler();
    void PushBoxHandler();
    void SmallDrawerHandler();
    void LargeDrawerHandler();

    // The glow-and-spark sequence, step by step.
    void fade(const std::shared_ptr<Image>& picture, double seconds, const char* transition, double alpha);
    void AnimateGlowCube();
    void SparkAnimate01();
    void SparkAnimate02();
    void SparkAnimate03();
    void SparkAnimate04();
    void SparkOnComplete();
};

} // namespace vantrel
