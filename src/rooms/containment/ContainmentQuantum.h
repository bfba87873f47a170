#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;
enum class Item : unsigned char;

// The quantum core at the heart of the chamber's machine. Dark until the calibrator is solved; then
// lit (a turning shine, the core, the quanta), and it takes the three pearls, armed, on the core or
// the ring around it, in any order: each becomes a ball orbiting the core (its own tilt and start
// frame). The third completes the core: the balls vanish one by one (each as its clip reaches frame
// 11), and 2.5 s later "LightBeam" starts and the whole shine grows (3.5 s); touches wait the 6 s.
// Record "ContainmentQuantum": "RedAttached", "GreenAttached", "BlueAttached", "WholeShine" ("Yes";
// read by the chamber, the console and the hints).
class ContainmentQuantum final : public RoomOf<ContainmentQuantum> {
public:
    static const Tap kTaps[];
    static constexpr double SHINE_DELAY_SECONDS = 2.5, SHINE_SECONDS = 3.5;
    static constexpr double WHOLE_SMALL = 20, WHOLE_FULL = 370;
    // A ball vanishes as its clip reaches this frame once the core is complete.
    static constexpr int VANISH_FRAME = 11;

    ContainmentQuantum(std::shared_ptr<AssetManager> assets, Services& services);

    bool CalibratorSolved = false;
    bool RedAttached = false, GreenAttached = false, BlueAttached = false;
    bool WholeShine = false;

    std::shared_ptr<MovieClip> red_ball_mc, green_ball_mc, blue_ball_mc, quanta_mc;
    std::shared_ptr<Image> shineWhole, shine, shine_core;

private:
    void build() override;
    void enter() override;

    std::shared_ptr<MovieClip> ball(const char* prefix, double x, double y, double degrees, int frame, double alpha);
    void onBack();
    void CoreHandler();
    void RingHandler();
    void MachineHandler();
    void CenterHandler(bool ring);
    bool place(Item pearl, bool& attached, MovieClip* orbit, const char* key);
    void CheckBalls();
    void WholeShineFadeIn();
    void BallTextHandler();
};

} // namespace vantrel
