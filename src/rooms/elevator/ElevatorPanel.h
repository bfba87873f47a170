#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The car's floor-button panel, close up: three buttons (floor 1 at the bottom) and beside each a
// screen naming its floor. Until the fuse box is solved the panel is dead: buttons and screens only
// click and tell so, in turn. Working, a button of another floor stores the ride and, after the ride
// sound 1 s later, goes back into the car, which rides; the screens name the floors. The sheet stays
// loaded after a visit (only the background is freed).
//
// Record "ElevatorPanel": "Floor" and "PrevFloor" (ints; the halls write both when they call the car,
// a press writes the floor it leaves and the one chosen). Reads "ElevatorFuse" ("Solved").
class ElevatorPanel final : public RoomOf<ElevatorPanel> {
public:
    static const Tap kTaps[];
    static constexpr double kRideSoundSeconds = 1;

    ElevatorPanel(std::shared_ptr<AssetManager> assets, Services& services);

    // The floor the car stands at.
    int CurrentFloor = 1;
    bool ElevatorWorking = false;
    std::shared_ptr<Image> lit_button, label_1, label_2, label_3;

private:
    void build() override;

    bool dead() const { return !ElevatorWorking; }
    void onBack();
    void BrokenButtonHandler();
    void BrokenScreenHandler();
    void button(int floor);
    void button1() { button(1); }
    void button2() { button(2); }
    void button3() { button(3); }
    void ButtonHandler(int floor);
};

} // namespace vantrel
