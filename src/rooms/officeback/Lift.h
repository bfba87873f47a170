#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/SinglePictureCloseUp.h"

namespace vantrel {

class Image;
class MovieClip;

// The landing at the top of the lift shaft behind the bookcase. The wall button calls the cage up
// (it rises 1 s after the press) and, with the landing door shut, sends it down again; with the
// cage up the rusty door opens and shuts, and through the open door the cage is entered. A crowbar
// and a handler lie here; the wall beside the button is a close-up of its own. Touches wait while
// the cage moves. Record "Lift": "Crowbar", "Handler" ("PickedUp"), "ElevatorUp" ("Yes", "No";
// saved at the press), "Door" ("Open", "Closed").
class Lift final : public RoomOf<Lift> {
public:
    static const Tap kTaps[];
    // The close-up of the wall beside the button.
    static const SinglePictureCloseUp::Member Wall;
    static constexpr double RISE_DELAY_SECONDS = 1;

    Lift(std::shared_ptr<AssetManager> assets, Services& services);

    bool ElevatorUp = false;
    bool DoorOpen = false;
    bool CrowbarPickedUp = false;
    bool HandlerPickedUp = false;
    std::shared_ptr<Image> door, crowbar, handler;
    // The cage rising into the landing, and the same frames backwards: going down.
    std::shared_ptr<MovieClip> elevator_mc, elevatorClose_mc;

private:
    void build() override;
    void enter() override;

    bool cageUp() const { return ElevatorUp; }
    bool cageDown() const { return !ElevatorUp; }
    bool doorOpen() const { return ElevatorUp && DoorOpen; }
    void showCage();
    void onBack();
    void toWall();
    void toCage();
    void ButtonHandler();
    void OnElevatorUpComplete();
    void OnElevatorDownComplete();
    void CrowbarHandler();
    void HandlerHandler();
    void DoorHandler();
};

} // namespace vantrel
