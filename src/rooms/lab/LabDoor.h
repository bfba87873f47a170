#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The lab's storage door, locked by a thick bar. The bar answers with three look-at lines in turn
// and the door with a locked thud, until the full coffee pot is used on the bar: the waste burns
// through it (6.5 s of goo, smoke and the burnt bar fading in, touches kept away, "Melted" saved as it
// starts). Then the door opens at a touch and a further touch walks into the deep lab: behind a black
// fade from the bar's outline, a cross-fade from elsewhere on the door.
//
// Record "LabDoor": "Melted" ("Yes"), "Door" ("Open"); the lab and the hints read it.
class LabDoor final : public RoomOf<LabDoor> {
public:
    static const Tap kTaps[];

    LabDoor(std::shared_ptr<AssetManager> assets, Services& services);

    bool Melted = false;
    bool DoorOpen = false;

    std::shared_ptr<Image> door_closed, goo, melted, smoke;

private:
    void build() override;

    bool barIntact() const { return !Melted; }
    bool barBurnt() const { return Melted; }

    void onBack();
    void LockHandler();
    void BurntBarHandler();
    void DoorHandler();
    void OpenDoor();

    // The melt, timed from the touch.
    static const Cue kMelt[];
    void FadeInSmoke();
    void FadeInMelt();
    void FadeOutSmoke();
    void MeltDone();
};

} // namespace vantrel
