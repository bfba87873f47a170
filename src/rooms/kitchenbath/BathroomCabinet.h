#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The close-up of the bathroom's medicine cabinet. Its door opens and closes; while it is closed only
// the door and the back button answer. Behind it stand the iodine and the sample tweezers, taken once
// each, and three shelves that answer with lines (the upper one's cycle). The bathroom draws its own
// cabinet from this record.
//
// Record "BathroomCabinet": "Lid" ("Open", "Closed"), "Iodine" and "Sample" ("PickedUp").
class BathroomCabinet final : public RoomOf<BathroomCabinet> {
public:
    static const Tap kTaps[];

    BathroomCabinet(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> iodine, sample, lid_on, lid_off;
    bool LidOpen = false, IodinePickedUp = false, SamplePickedUp = false;

private:
    void build() override;
    void enter() override;

    bool doorClosed() const { return !LidOpen; }

    void onBack();
    void LidHandler();
    void IodineHandler();
    void SampleHandler();
};

} // namespace vantrel
