#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The cave at the bottom of the lift: the containment dome with its hatch and lock light, the control
// panel with its small status screen, and sparks that flash above the dome. It has no puzzle of its
// own; its view follows the panel's record ("Solved") and the hatch's ("Hand", "Hatch"), read on every
// arrival. The first arrival after the panel is solved, while no hand is on the hatch, turns the hatch
// orange once. No back button: the lift cage, the hatch and the panel are reached by cross-fades.
// Record "Containment": "FirstTime" ("Yes": the cave's music has started), "HatchOrange" ("Yes": the
// turn has been shown, or is under way).
class Containment final : public RoomOf<Containment> {
public:
    static const Tap kTaps[];
    // The orange turn waits this long (touches ignored) before the hatch turns.
    static constexpr double TURN_SECONDS = 2.0;
    // Music and the second ambient loop start this long after their cue.
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;

    // What the cave shows, in the order the records are tested (see kViews).
    enum class View { Secure, Turning, Awaiting, Unlocked, Open };

    Containment(std::shared_ptr<AssetManager> assets, Services& services);

    // The panel is solved; the hand is on the hatch; the hatch stands open; the turn has been shown.
    bool HatchOverride = false;
    bool HandAttached = false;
    bool HatchOpen = false;
    bool HatchOrange = false;
    View view = View::Secure;

    std::shared_ptr<MovieClip> sparks_mc, control_blip_mc, hatch_screen_mc;
    std::shared_ptr<Image> control_screen, hatch_open, hatch, hatch_screen;

private:
    void build() override;
    void enter() override;

    void showView();
    void OrangeHatch();
    void SparksEnterFrameHandler();
    void toLift();
    void toHatch();
    void toControl();

    // The sparks clip's frame at the last look, so that each burst sounds once.
    int mSparksFrame = 0;
};

} // namespace vantrel
