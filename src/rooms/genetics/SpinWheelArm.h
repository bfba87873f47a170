#pragma once
#include <array>
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class AssetManager;
class Image;

// One arm of the spin wheel: eleven ball pictures in a zigzag along the arm's own x axis, starting
// 100 points out from its origin, of which the first `visCount` are shown. The wheel places and turns
// the arm and afterwards shows or hides single balls through their alpha. The balls are built in the
// constructor from the preloaded spin-wheel sheet (`sheet`), so the arm needs no stage; nothing of it
// is touchable.
class SpinWheelArm final : public Sprite {
public:
    static constexpr int BALLS = 11;
    static constexpr double HOLDER_X = 100;
    static constexpr double PITCH = 9;
    static constexpr double RAISED_Y = -18;

    SpinWheelArm(const AssetManager& sheet, int visCount);

    // The balls shown when the arm was built: 0 (or less) shows none, 11 or more all.
    const int visCount;
    std::shared_ptr<Sprite> ballHolder;
    // ball_00 (nearest the origin) to ball_10.
    std::array<std::shared_ptr<Image>, BALLS> balls;
};

} // namespace vantrel
