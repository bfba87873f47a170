#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class MovieClip;

// The red sculpture on the lawn in front of the building, a close-up of the street: the chisel
// knocks the red rock out of it once; the chisel leaves the inventory at its second use, here or at
// the van's stone. The plate beside it opens in its own close-up. The building's sign sparks now and
// then (heard, not seen). Record "ExteriorCube": "RedRock" ("PickedUp"; read by the van's cargo
// hold).
class ExteriorCube final : public RoomOf<ExteriorCube> {
public:
    static const Tap kTaps[];

    ExteriorCube(std::shared_ptr<AssetManager> assets, Services& services);

    bool RedRockPickedUp = false;
    // The chisel has freed the van's stone already (as stored when the close-up was built).
    bool StoneUnlocked = false;
    // Times the sign's sparks; never shown.
    std::shared_ptr<MovieClip> marquee_mc;

private:
    void build() override;
    void enter() override;
    void onLeave() override;

    bool chiselArmed() const;
    void onBack();
    void toPlate();
    void CubeHandler();
};

} // namespace vantrel
