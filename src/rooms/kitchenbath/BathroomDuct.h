#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The junction in the air duct above the bathroom. The fan is seen turning through the opening
// towards it, or still with the stick in it once its close-up's record says "Stick" = "Attach"; the
// opening leads to the fan's close-up, the vent to the grate at the duct's end, or, once the server
// room has been entered, straight down into it (its vent cover recorded off on the way); the back
// button returns to the bathroom behind a black fade; the walls bang and answer. It keeps no record.
class BathroomDuct final : public RoomOf<BathroomDuct> {
public:
    static const Tap kTaps[];
    // The ambience's later steps on arrival here and at the grate: the duct's vibration at 0.5 s, the
    // fan's hum at 1 s at a quarter of the volume (not with the fan jammed).
    static constexpr double VIBE_SECONDS = 0.5;
    static constexpr double HUM_SECONDS = 1.0;
    static void vibeStep(Services& services);
    static void humStep(Services& services, bool stickAttached);

    BathroomDuct(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<MovieClip> fan_mc;
    std::shared_ptr<Image> stick;
    bool GrateOpen = false, StickAttached = false;

private:
    void build() override;
    void enter() override;

    void onBack();
    void VentHandler();
    void toFan();
    void WallsHandler();
};

} // namespace vantrel
