#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The control panel in the containment cave: six hand sliders of three positions each, a status
// screen, two data screens and a console. A vertical swipe that starts on a slider moves it one step
// (lifted higher raises it), wherever the finger is lifted; every swipe, a tap too, saves that slider
// and tries the pattern. The right pattern solves the panel, which takes the player back to the cave
// 1.5 s later; a solved panel's sliders no longer move. The back arrow, the screens and the console
// answer when the finger goes down. The status screen and the main screen's line follow the panel's
// and the hatch's records as they stand on entry, and the solve at once. Record "ContainmentControl": "pos_00" to "pos_05"
// ("0", "1", "2"), "Solved" ("Yes"; read by the cave, the hatch and the hints).
class ContainmentControl final : public RoomOf<ContainmentControl> {
public:
    static const Tap kTaps[];
    static constexpr int SLIDERS = 6;
    // A slider's positions as the record stores them, low to high (a swipe up raises it one), and
    // where each stands before it is first moved.
    static constexpr std::array<std::string_view, 3> POSITIONS{"0", "1", "2"};
    static constexpr int START_POSITION = 1;
    static constexpr int NO_SLIDER = -1;
    static constexpr double RETURN_SECONDS = 1.5;

    ContainmentControl(std::shared_ptr<AssetManager> assets, Services& services);

    // Each slider's position: 0 low, 1 middle, 2 high.
    std::array<int, SLIDERS> positions{1, 1, 1, 1, 1, 1};
    // The slider the finger went down on, or NO_SLIDER.
    int HandFlag = NO_SLIDER;
    // The stage y where the swipe began and where it ended.
    double MousePrevAngle = 180;
    double MouseCurrentAngle = 180;
    bool Solved = false;
    bool HandAttached = false;
    bool HatchOpen = false;

    std::shared_ptr<Image> breachScreen;
    std::shared_ptr<MovieClip> screen_one, screen_two;
    std::array<std::shared_ptr<Image>, SLIDERS> sliders;

private:
    void build() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;
    void onOtherPhase(const Touch& touch) override;

    bool isSolved() const { return Solved; }
    template <int N>
    void arm() {
        armSlider(N);
    }
    void armSlider(int slider);
    void onBack();
    void MainScreenHandler();
    void HandHandler();
    void SaveHandVal(int slider);
    void Solve();
    // The status the screens show: secure, awaiting the palm, unlocked, open.
    int status() const;

    // The stage y of the touch that went down, while the touch table runs.
    double mDownY = 0;
};

} // namespace vantrel
