#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class PexParticleSystem;
class Quad;

// The ending's hinge, played twice in every ending: the screen starts white, clears to a particle
// vortex, a star grows out of the centre, the screen turns white again and a short black-out leads on:
// to the Jupiter station on the first visit, to the credits on the second. Its record "Outtro"
// ("SeenIt": "Yes" or "No", alternating on every visit) tells the visits apart. It takes the HUD
// away (the menu button too on the visit that leads to the credits), takes no touches, and records
// the containment chamber as the room to resume.
class OuttroWormhole final : public RoomOf<OuttroWormhole> {
public:
    static const Cue kTimeline[];

    OuttroWormhole(std::shared_ptr<AssetManager> assets, Services& services);

    // True on the visit that leads to the credits.
    bool SeenIt = false;
    std::shared_ptr<Image> star_bright;
    std::shared_ptr<Quad> white;
    std::shared_ptr<PexParticleSystem> wormHolePE;

private:
    void build() override;
    void enter() override;

    void FadeWhite();
    void StarAnimation();
    void FadeOutWhite();
    void TransitionOut();
};

} // namespace vantrel
