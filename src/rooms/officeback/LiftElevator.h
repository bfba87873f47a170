#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// Inside the lift cage, which runs between the landing at the top and the containment cave at the
// bottom. The gate must be shut before a button moves the cage (otherwise the button only thunks);
// a trip starts 0.5 s after the press and touches wait until it ends. With the gate open the exit
// leads to wherever the cage stands. No back button. Record "LiftElevator": "ElevatorDown" ("Yes",
// "No"; saved at the press), "Gate" ("Open", "Closed").
class LiftElevator final : public RoomOf<LiftElevator> {
public:
    static const Tap kTaps[];
    static constexpr double TRIP_DELAY_SECONDS = 0.5;

    LiftElevator(std::shared_ptr<AssetManager> assets, Services& services);

    bool GateOpen = true;
    bool ElevatorDown = false;
    std::shared_ptr<Image> gate, hood;
    // The shaft going by on the way down, and the same frames backwards: on the way up.
    std::shared_ptr<MovieClip> bg_mc, bg_down_mc;

private:
    void build() override;
    void enter() override;

    bool gateOpen() const { return GateOpen; }
    void showCage();
    void leave();
    void GateHandler();
    void ButtonDownHandler();
    void ButtonUpHandler();
    void trip(bool down);
    void OnDownComplete();
    void OnUpComplete();
};

} // namespace vantrel
