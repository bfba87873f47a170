#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The close-up of the duct's fan, with a hard drive behind it. The stick jams the turning fan (its hum
// stops, the stick stays in the picture and leaves the inventory); then the claw takes the hard drive
// (the drive comes into the inventory, the claw leaves it). The fan, the drive and the duct share one
// look-at counter; the housing has one line.
//
// Record "BathroomDuctFan": "Stick" ("Attach") and "HardDrive" ("PickedUp"); the junction and the
// grate read "Stick".
class BathroomDuctFan final : public RoomOf<BathroomDuctFan> {
public:
    static const Tap kTaps[];
    static constexpr double VIBE_SECONDS = 1.0;
    static constexpr double WIND_SECONDS = 1.5;

    BathroomDuctFan(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> hardDrive, stick;
    std::shared_ptr<MovieClip> fan_mc;
    bool StickAttached = false, HardDrivePickedUp = false;

private:
    void build() override;
    void enter() override;

    void onBack();
    void HardDriveHandler();
    void FanHandler();
    void DuctHandler();
};

} // namespace vantrel
