#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class PexParticleSystem;

// The storm cut-scene: rain over a dark street, two lightning flashes that light up the first
// background, thunder over which a second background fades in, then black and the hand-over to play
// in the street, as the opening sequence does. It takes no touches and records no current room.
// Nothing in the game starts it; the room switcher can open play with it (`setOpening`).
class IntroSequencePartTwo final : public RoomOf<IntroSequencePartTwo> {
public:
    static const Cue kTimeline[];

    IntroSequencePartTwo(std::shared_ptr<AssetManager> assets, Services& services);

    // The first background is the room's `bg` (not touchable here).
    std::shared_ptr<Image> bgTwo;
    std::shared_ptr<Image> lightning_one;
    std::shared_ptr<PexParticleSystem> rain;

private:
    void build() override;
    void enter() override;

    void flashUp();
    void flashDown();
    void secondFlash();
    void fadeInBg(double FadeToVal);
    void fadeInBgTwo();
    void FadeOut();
    void delayExit();
    void handOver();
};

} // namespace vantrel
