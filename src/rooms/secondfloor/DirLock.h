#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The padlock on the hall's chained double door. The knob goes into the hole in its face and then
// turns as a dial: each time a drag brings it into one of the four arrows' sectors (up blue, right
// red, down green, left yellow) a light of that colour fills the next of six places on the screen;
// the sixth light checks the colours against the answer. The right six open the lock and return to
// the hall; a wrong six stay until the dial next changes frame, which clears them.
//
// Record "DirLock": "SeenIt", "KnobAttached", "Solved" ("Yes"; the hall and the hints read the last
// two), "pos_00" to "pos_05" (a colour or "empty"), "LightPos" (a number, 0 to 6).
class DirLock final : public RoomOf<DirLock> {
public:
    static const Tap kTaps[];
    // The pivot of the dial, in stage points.
    static constexpr double DIAL_X = 400, DIAL_Y = 321;
    // The four arrows' colours, by the dial frame that points at them: frame ARROW_EVERY * n is
    // colour n (up blue, right red, down green, left yellow).
    static constexpr std::array<std::string_view, 4> ARROW_COLOURS{"blue", "red", "green", "yellow"};
    static constexpr int ARROW_EVERY = 3;

    DirLock(std::shared_ptr<AssetManager> assets, Services& services);

    // The dial's frame, 0 (up) to 11 clockwise, for an angle about the pivot in degrees, 0 to 360
    // (0 left, 90 up, 180 right, 270 down): twelve sectors of 30 degrees, each holding its lower bound.
    static int dialFrame(double degrees);

    bool KnobAttached = false;
    // The current touch began on the dial.
    bool DialActive = false;
    // The frame shown during the current drag; none between drags.
    std::optional<int> DialCurrentFrame;
    double MouseCurrentAngle = 0;
    // Whether reaching an arrow places a light.
    bool LightActive = true;
    // The lights placed, which is also the next place to fill.
    int LightPos = 0;

    std::shared_ptr<Image> dial_off, lock_open;
    std::shared_ptr<MovieClip> dial;
    // The lights, by place from the left.
    std::array<std::shared_ptr<Image>, 6> light_pos;

private:
    void build() override;
    void onOtherPhase(const Touch& touch) override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;

    bool noKnob() const { return !KnobAttached; }
    bool notTurning() const { return !DialActive; }
    void restDial();
    void onBack();
    void KnobHandler();
    void DialHandler(double x, double y);
    void LightPosHandler(int colour);
    void clearLights();
    void Solve();
    void FailureSound();
    void RunSolve();
    void onChains();
    void onCenterChains();
    void ChainsHandler();
    void CenterChainsHandler();
    void ScreenHandler();
};

} // namespace vantrel
