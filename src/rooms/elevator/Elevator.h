#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class MovieClip;

// The elevator car between the lobby (floor 1), the second-floor hall (2) and the third-floor hall
// (3). Its doors open with a touch and close by themselves 3 s later; through the open doors the
// player walks out into the hall of the car's floor. A call from a hall shows the doors open and
// closes them 1.25 s after the arrival. A floor chosen on the floor panel makes the next visit ride:
// an arrow on the display at once, the doors open on the new floor 3 s later. The car switches itself
// on 2 s into the first visit after the fuse box is solved. On the wall: the fuse panel, bolted until
// the Allen wrench takes its cover off (then the cover lies on the floor and can be put back), whose
// open panel leads to the fuse box; the floor-button panel; the emergency speaker, which opens a
// layer over the car with its repeating tone. The back button shows only with that layer.
//
// Record "Elevator": "ComingFrom" ("Yes" from a hall, "No" once used, "None" at the first visit),
// "SwitchedOn", "WorkFirstTime", "FusePanelUnlocked" ("Yes"), "FusePanel" ("open"), "Emergency"
// ("open", "closed"). Reads "ElevatorPanel" ("Floor", "PrevFloor": the ride; writes "PrevFloor"),
// "ElevatorFuse" (the fuses and "Solved") and "ThirdFloorHall" ("GreenHouseDoorOpen"); walking out
// writes the hall's "ComingFromElevator" = "Yes".
class Elevator final : public RoomOf<Elevator> {
public:
    static const Tap kTaps[];
    static constexpr double kDoorsStayOpenSeconds = 3;
    static constexpr double kArrivalCloseSeconds = 1.25;
    static constexpr double kRideSeconds = 3;
    static constexpr double kSwitchOnSeconds = 2;
    static constexpr double kUnboltSeconds = 3;

    Elevator(std::shared_ptr<AssetManager> assets, Services& services);

    // The floor the car is at or bound for, and the one it was at ("ElevatorPanel").
    int SelectedFloor = 1;
    int PrevFloor = 1;
    bool DoorOpen = false;
    bool FuseBoxUnlocked = false;
    bool FuseBoxOpen = false;
    bool FuseSolved = false;
    bool SwitchedOn = false;
    bool GreenHouseDoorOpen = false;

    std::shared_ptr<Image> exterior_bg, elevator_hood, top_light, panel_fuse_blue, panel_fuse_red, panel_fuse_green,
        fuse_lights_blue, fuse_lights_red, fuse_lights_green, fuse_panel, button_panel, button_01, button_02,
        button_03, floor_panel, screen;
    // The doors opening, and the same frames backwards; at rest the first shows them shut, the
    // second open.
    std::shared_ptr<MovieClip> doorsOpen_mc, doorsClose_mc;
    // The automatic close of the open doors, dropped when the car is left.
    std::shared_ptr<DelayedCall> delayedCall;
    // The emergency speaker's layer, with its tone and sound wave.
    Overlay openEmergency;

    bool EmergencyIsOpen() const { return openEmergency.isOpen(); }

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    void showFloor();
    void showPower(const RoomRecord& car);
    void rideCheck();
    void MoveElevator();
    void SwitchOnElevator();
    // The music the car starts once, the first time it has power and no track plays.
    void firstMusic();

    // Doors.
    void openDoors();
    void PlayClose();
    // The doors close behind a player who has just come in (with the opening's sound, or silent at
    // the very first visit).
    void arrivalClose(bool withSound);
    void closeDoors();
    void DoorHandler();

    // The fuse panel.
    void FuseBoxTouched();
    void FuseBoxHandler();
    void OpenFuseBox();
    void CloseFuseBox();
    void FloorPanelTouched();

    // The emergency speaker.
    void OpenEmergency();
    void CloseEmergency();

    void toPanel();
};

} // namespace vantrel
