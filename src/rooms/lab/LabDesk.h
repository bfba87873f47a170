#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The lab's work desk: a machine of pipes and valves with a tube holder under its spout, a laptop
// joined to it by a cable, and a syringe on the marble top. The syringe is taken; the empty tube goes
// into the holder; the laptop boots (2 s) and then leads to the hex board. Entered with the tube in
// the holder and the board solved, the machine fills the tube blue (4 s, "TubeFull" saved as it
// starts); the blue tube is then taken.
//
// Record "LabDesk": "Syringe" ("PickedUp"), "ComputerOn", "TubeAttached", "TubeFull", "TubePickedUp"
// ("Yes"); the lab, the hex board and the hints read it. It reads "LabHexPuzzle"."Solved".
class LabDesk final : public RoomOf<LabDesk> {
public:
    static const Tap kTaps[];
    static constexpr double SCREEN_FADE_SECONDS = 2;
    static constexpr double FILL_DELAY_SECONDS = 2;
    static constexpr double FILL_SECONDS = 2;
    static constexpr double MUSIC_DELAY_SECONDS = 0.25;
    static constexpr double HUM_DELAY_SECONDS = 0.5;

    LabDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool ComputerOn = false;
    bool SyringePickedUp = false;
    bool ComputerSolved = false;
    bool TubeAttached = false;
    bool TubeFull = false;
    bool TubePickedUp = false;

    std::shared_ptr<Image> syringe, tube, tube_full, screen;

private:
    void build() override;
    void enter() override;

    bool syringeThere() const { return !SyringePickedUp; }
    bool syringeGone() const { return SyringePickedUp; }

    void onBack();
    void toLab();
    void ScreenTouched();
    void ScreenHandler();
    void SyringeHandler();
    void SyringePlace();
    void TubeHandler();
    void FillTube();
};

} // namespace vantrel
