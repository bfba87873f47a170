#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The upper landing of the fire escape, outside the genetics room: a piece of metal lies here (taken
// once), the stairs lead down to the lower landing, and the genetics room's door, which has no
// handle on this side, leads in only once that room has opened it. Record "ExteriorFireEscapeUpper":
// "Metal" ("PickedUp").
class ExteriorFireEscapeUpper final : public RoomOf<ExteriorFireEscapeUpper> {
public:
    static const Tap kTaps[];

    ExteriorFireEscapeUpper(std::shared_ptr<AssetManager> assets, Services& services);

    // The genetics room's door stands open (as that room left it when the landing was built).
    bool DoorOpen = false;
    bool MetalPickedUp = false;
    std::shared_ptr<Image> door_closed, door_open, metal;

private:
    void build() override;
    void enter() override;

    bool doorOpen() const { return DoorOpen; }
    bool metalThere() const { return !MetalPickedUp; }
    void toGenetics();
    void downStairs();
    void MetalHandler();
    void doorLocked();
    void nothing() {}
};

} // namespace vantrel
