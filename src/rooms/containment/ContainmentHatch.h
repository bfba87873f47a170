#pragma once
#include <cstdint>
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The hatch into the containment dome, with a palm screen on it and a warning light above. Secure
// (green) until the control panel is solved; then it awaits a palm (orange): the screen alternates a
// lock and a hand and takes the grown hand, which unlocks the hatch (red) after 2 s in which every
// touch waits. Unlocked, the hatch (or its screen) opens and closes it; through the open hatch a black
// fade leads into the chamber. The hatch's hotspot shows as a faint blue tint. Record
// "ContainmentHatch": "Hand" ("Attached"), "Hatch" ("Open", "Closed"), both read by the cave, the panel
// and the hints; "FirstTime" ("Yes": the close-up's music has started).
class ContainmentHatch final : public RoomOf<ContainmentHatch> {
public:
    static const Tap kTaps[];
    static constexpr double UNLOCK_SECONDS = 2.0;
    static constexpr double MUSIC_DELAY_SECONDS = 0.5;
    // The tint that shows the hatch's hotspot.
    static constexpr uint32_t HATCH_TINT = 0x0000FF;
    static constexpr double HATCH_TINT_ALPHA = 0.1;

    ContainmentHatch(std::shared_ptr<AssetManager> assets, Services& services);

    // The panel is solved; the hand has unlocked the hatch; the hatch stands open.
    bool HatchOverride = false;
    bool HatchUnlocked = false;
    bool HatchOpen = false;

    std::shared_ptr<Image> bg_light, hatch_open, hatch_closed, hatch_screen;
    std::shared_ptr<MovieClip> screen_hand_mc;

private:
    void build() override;
    void enter() override;

    bool hatchOpen() const { return HatchOpen; }
    bool hatchClosed() const { return !HatchOpen; }
    void showHatch();
    void onBack();
    void toChamber();
    void ScreenTouched();
    void ScreenHandler();
    void UnlockHatch();
    void HatchHandler();
    void LightHandler();
    void SidesHandler();
};

} // namespace vantrel
