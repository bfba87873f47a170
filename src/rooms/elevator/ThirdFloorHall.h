#pragma once
#include <memory>

#include "rooms/kit/ElevatorDoors.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The third-floor hall: the elevator at the right (floor 3), the heavy lab door in the middle up a
// small ramp, the greenhouse door at the left and a network cable on the floor. The lab door stays
// sealed until the android's AI has been fried (the robotics body's record); then a touch spins its
// red disc, releases the latch and opens the heavy door (about 6.3 s), and it leads into the lab. The
// greenhouse door opens at the first touch and lets green gas into the hall (4 s); only a player
// wearing the gas mask walks in, behind a black-out. The lab door's and the gas's lines share one
// counter.
//
// Record "ThirdFloorHall": "FirstTime" ("Yes" once the hall's music was started), "ComingFromElevator"
// ("Yes" from the car, "No" once used), "LabDoorOpen", "GreenHouseDoorOpen" (read by the car),
// "GasMaskAttached" ("Yes"), "Ethernet" ("PickedUp"). Reads "RoboticsBody" ("VerezFried").
class ThirdFloorHall final : public RoomOf<ThirdFloorHall> {
public:
    static const Tap kTaps[];

    ThirdFloorHall(std::shared_ptr<AssetManager> assets, Services& services);

    bool LabDoorUnlocked = false;
    bool LabDoorOpen = false;
    bool GreenHouseDoorOpen = false;
    bool GasMaskAttached = false;
    bool EthernetPickedUp = false;

    // The elevator doors (floor 3).
    ElevatorDoors elevator;
    std::shared_ptr<MovieClip> heavy_door_mc;
    std::shared_ptr<Image> heavy_door_locked, latch_closed, latch_open, red_disc, greenhouse_door, ethernet, smoke_01,
        smoke_02, smoke_03;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    bool labOpen() const { return LabDoorOpen; }
    bool gassed() const { return GreenHouseDoorOpen; }
    // The hall's music, once, at a visit that finds no track playing.
    void startMusic();

    void ElevatorHandler();
    void LabDoorHandler();
    void GreenHouseDoorHandler();
    void EthernetHandler();

    // The lab door's opening and the gas, as timelines.
    static const Cue kLabDoor[];
    static const Cue kGas[];
    void AnimateDisc();
    void stopDisc();
    void releaseLatch();
    void OpenDoor();
    void FadeSmokeOne();
    void FadeSmokeTwo();
    void FadeSmokeThree();
    void gasSettled();
};

} // namespace vantrel
