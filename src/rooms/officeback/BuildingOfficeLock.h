#pragma once
#include <array>
#include <limits>
#include <memory>

#include "engine/geom/Point.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The wall safe's combination lock: four number dials, each turned one step per drag (clockwise
// lowers it, counter-clockwise raises it; only where the finger went down and came up count), four
// windows repeating them, and the opening wheel that tries the combination. The right one is saved
// as solved and leads back to the painting 2 s later, where the safe then unlocks. The dials, the
// wheel and the back arrow answer when the finger goes down. Record "BuildingOfficeLock": "pos_0" to
// "pos_3" (0 to 9), "Solved" ("Yes"; read by the painting and the hints).
class BuildingOfficeLock final : public RoomOf<BuildingOfficeLock> {
public:
    static const Tap kTaps[];
    static constexpr int NO_DIAL = -1;
    // A drag turns its dial only when the finger went further round the dial than this.
    static constexpr double DEAD_ANGLE = 10;
    static constexpr double RETURN_SECONDS = 2;
    // Each dial's pivot, in stage points, and the numbers it shows (0 to 9).
    static constexpr std::array<Point, 4> PIVOTS{{{129, 144}, {335, 142}, {126, 370}, {332, 373}}};
    static constexpr int DIAL_VALUES = 10;
    // The number a dial shows after a turn (a drag) clockwise or counter-clockwise, round the ten.
    static constexpr int afterTurn(int value, bool clockwise) {
        return clockwise ? (value + DIAL_VALUES - 1) % DIAL_VALUES : (value + 1) % DIAL_VALUES;
    }

    BuildingOfficeLock(std::shared_ptr<AssetManager> assets, Services& services);

    // The value each dial shows.
    std::array<int, 4> pos_val{};
    // The dial held since the finger went down, or NO_DIAL.
    int PosFlag = NO_DIAL;
    // Where the finger went down and came up, in degrees round the held dial's pivot (`fingerAngle`).
    double MousePrevAngle = std::numeric_limits<double>::quiet_NaN();
    double MouseCurrentAngle = std::numeric_limits<double>::quiet_NaN();
    std::array<std::shared_ptr<Image>, 4> pos, num;
    std::shared_ptr<MovieClip> wheel_mc;

private:
    void build() override;
    void enter() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;
    void onOtherPhase(const Touch& touch) override;

    void holdDial(int dial);
    void hold0() { holdDial(0); }
    void hold1() { holdDial(1); }
    void hold2() { holdDial(2); }
    void hold3() { holdDial(3); }
    void onBack();
    void PosUpHandler(double x, double y);
    void PosChanger(int dial);
    void WheelHandler();
    void releaseDial();

    // The touch that went down, while the touch table runs.
    Point mDown;
    // Where the wheel's rest frame was put in (and is taken out again once the wheel keeps turning).
    int mRestFrame = -1;
};

} // namespace vantrel
