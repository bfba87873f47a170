#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The chamber's console: screen zero switches the machine's spinner on and off, three lamps show
// which pearls sit in the quantum core, and the number-grid screen opens the grid once all three
// pearls are placed and the spinner is on. The first switch-on only records itself and goes back
// to the chamber, which runs the start-up; later ones start the spinner here after 1.5 s (touches
// waiting). A switch-off stops it 1.5 s later (touches go on; leaving meanwhile stops it at once).
// The "Harper" track plays once in a game, at a switch-on made in silence. Record
// "ContainmentConsole": "SpinnerOn" ("Yes", "No"; read by the chamber, the calibrator and the
// hints), "PreviousStartUp" and "MusicPlayed" ("Yes").
class ContainmentConsole final : public RoomOf<ContainmentConsole> {
public:
    static const Tap kTaps[];
    static constexpr double SWITCH_SECONDS = 1.5;

    ContainmentConsole(std::shared_ptr<AssetManager> assets, Services& services);

    bool SpinnerOn = false;
    bool PreviousStartUp = false;
    bool MusicPlayed = false;
    bool QuantumRedAttached = false, QuantumGreenAttached = false, QuantumBlueAttached = false;
    bool UlamUnlocked = false;
    bool CalibratorSolved = false;

    std::shared_ptr<MovieClip> spinner_mc, screen_three_mc, screen_two_mc, screen_ulam_mc, screen_zero_mc;
    std::shared_ptr<Image> screen_zero_still, fuse_blue, fuse_green, fuse_red;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    bool allPearls() const { return QuantumRedAttached && QuantumGreenAttached && QuantumBlueAttached; }
    void startSpinLoop();
    void LoadDrone();
    void onBack();
    void ScreenZeroHandler();
    void switchOn();
    // The switch-on as seen and heard (the "Harper" track once, the sounds, the starting screen, the
    // grid unlocked with all pearls placed); the console busy until the spinner runs or it is left.
    void startUp();
    void switchOff();
    void StartSpinner();
    void StopSpinner();
    void UlamHandler();
    void LampHandler();
};

} // namespace vantrel
