#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "rooms/containment/CalibratorScreens.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
class Sprite;

// The calibrator in the chamber: eight small screens, each a background colour and a letter, and
// a lever that picks what a touch on a screen changes: up, the letter (the next of ten); down, the
// colour (the next of ten, the letter white or black to suit it). A drag that goes down on the lever
// and is lifted on it moves the lever the way the finger went. It all works only while the console's
// spinner runs; otherwise the screens show static and narrate, and the lever will not move. When
// all eight screens show the calibration code the calibrator is solved (each screen framed as solved,
// then and on every visit while the screens show) and returns to the chamber 1.5 s later (touches
// waiting). Every change is saved at once (see CalibratorScreens.h).
class ContainmentCalibrator final : public RoomOf<ContainmentCalibrator> {
public:
    static const Tap kTaps[];
    static constexpr double RETURN_SECONDS = 1.5;

    ContainmentCalibrator(std::shared_ptr<AssetManager> assets, Services& services);

    bool ToggleSwitchDown = false;
    // A drag began on the lever (console on) and has not yet ended on it.
    bool SwitchFlag = false;
    bool Solved = false;
    bool ConsoleOn = false;
    // The stage y where the lever drag began, and where it ended.
    double MousePrevAngle = 180;
    double MouseCurrentAngle = 180;
    std::array<std::string, calibrator::SCREENS> ColorArray;
    std::array<int, calibrator::SCREENS> LetterArray{};
    std::array<std::string, calibrator::SCREENS> LetterColorArray;

    std::shared_ptr<MovieClip> indicator_letter_mc, indicator_color_mc, screens_static_mc;
    std::array<std::shared_ptr<Image>, calibrator::SCREENS> screens, letters;
    std::shared_ptr<Image> toggle_switch;
    // Solved, a frame over each screen while the screens show, on top of the close-up.
    std::vector<std::shared_ptr<Sprite>> solvedFrames;

private:
    void build() override;
    void enter() override;
    void dispatch(const Touch& touch, const DisplayObject* target) override;
    void onOtherPhase(const Touch& touch) override;

    // The texture names of a screen's background and letter.
    std::string backgroundOf(int screen) const;
    std::string letterOf(int screen) const;
    void showScreen(int screen);
    void showMode();
    void showSolved();
    void startSpinLoop();
    void LoadDrone();
    void onBack();
    void LeverHandler();
    void PosAcceptor(int screen);
    void PosColorSwapper(int screen);
    void PosLetterSwapper(int screen);
    void SwitchHandler();
    void Solve();
    void Return();

    // The stage y of the touch the table is handling.
    double mTouchY = 0;
};

} // namespace vantrel
