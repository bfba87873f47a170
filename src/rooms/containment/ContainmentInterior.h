#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class DelayedCall;
class Image;
class MovieClip;
class PexParticleSystem;

// The chamber inside the containment dome: the machine with the calibrator panel on the left, the
// console on the right and the quantum core at the top. It has no puzzle of its own: it mirrors its
// close-ups' records (the calibrator's lever and colours, the console's lamps and grid screen, the
// core's shine) and, on every arrival, moves the machine on as far as they allow, in two parts:
//  - the spinner: once the console has switched it on, a start-up (2 s without touches) the first
//    time, then running at once;
//  - the core: dark; once the calibrator is solved the shine and the quanta fade in (touches wait
//    until the quanta are in, 5 s); once the grid is solved as well the black hole opens into a
//    vortex (from 2.5 s on; nothing waits) and the core becomes the way into the ending.
// Each first step is saved before it plays, so a later arrival shows it done. Once the vortex is
// open the back arrow, the calibrator and the console only narrate. Record "ContainmentInterior":
// "PreviousStartUp", "QuantaOn", "BlackHoleOn", "FirstTime" (the entry music), each "Yes" once set.
class ContainmentInterior final : public RoomOf<ContainmentInterior> {
public:
    static const Tap kTaps[];
    static const Cue kStartUp[];
    static const Cue kQuanta[];
    static const Cue kVortex[];

    // The black hole's and the shine's sizes (points) and the vortex's tween lengths.
    static constexpr double HOLE_START = 123, HOLE_OPEN = 354, WHOLE_SHRUNK = 20;
    static constexpr double PARTICLES_SECONDS = 0.5;

    ContainmentInterior(std::shared_ptr<AssetManager> assets, Services& services);

    bool ConsoleOn = false;
    bool PreviousStartUp = false;
    bool CalibratorSolved = false;
    bool QuantaOn = false;
    bool UlamSolved = false;
    bool BlackHoleOn = false;
    bool QuantumRedAttached = false, QuantumGreenAttached = false, QuantumBlueAttached = false;
    // The calibrator's eight background colours, as its record stands.
    std::array<std::string, 8> ColorArray;

    std::shared_ptr<Image> blackhole, quantum_shineWhole, quantum_shine;
    std::shared_ptr<MovieClip> quanta_mc, spinner_mc;
    std::shared_ptr<MovieClip> calibrate_static_mc, calibrate_screen_two_mc, calibrate_screen_one_mc,
        calibrate_screen_zero_mc, calibrate_indicator_blue, calibrate_indicator_orange;
    std::shared_ptr<Image> calibrate_lever;
    std::array<std::shared_ptr<Image>, 8> calibrate_pos;
    std::shared_ptr<Image> console_fuse_blue, console_fuse_green, console_fuse_red;
    std::shared_ptr<MovieClip> console_screen_four_mc, console_screen_three_mc, console_screen_two_mc,
        console_screen_ulam_mc, console_screen_zero_mc;
    std::shared_ptr<Image> console_screen_zero_still;
    std::shared_ptr<PexParticleSystem> wormHole;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    bool vortexOpen() const { return BlackHoleOn; }
    void makeCore();
    void makeCalibrator();
    void makeConsole();
    void spinnerStage(bool recordExists);
    void coreStage();
    void showPositions(bool shown);
    void startSpinLoop();
    void LoadDrone();

    void onBack();
    void VortexBackLines();
    void toCalibrator();
    void toConsole();
    void toQuantum();
    void toEnding();

    // The machine's sequences.
    void TurnSpinnerOn();
    void FadeInQuanta();
    void FadeInQuantaMc();
    void FadeInQuantaMcOnComplete();
    void FadeInBlackHole();
    void FadeInOutQuanta();
    void ShrinkWhole();
    void BlackHoleOpen();

    std::shared_ptr<DelayedCall> mDrone;
};

} // namespace vantrel
