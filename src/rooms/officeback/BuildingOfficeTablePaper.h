#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The sheet of paper on the back-office table: a tiny screwdriver to take, and finger-nail
// clippings that only the sample tweezers can pick up (the tweezers then hold them). Every opening
// hands the notebook the chemistry spread. Record "BuildingOfficeTablePaper": "Driver", "Nails"
// ("PickedUp"; read by the hints).
class BuildingOfficeTablePaper final : public RoomOf<BuildingOfficeTablePaper> {
public:
    static const Tap kTaps[];

    BuildingOfficeTablePaper(std::shared_ptr<AssetManager> assets, Services& services);

    bool DriverPickedUp = false;
    bool NailsPickedUp = false;
    std::shared_ptr<Image> tiny_driver, finger_nails;

private:
    void build() override;
    void enter() override;

    void onBack();
    void DriverHandler();
    void NailsHandler();
};

} // namespace vantrel
