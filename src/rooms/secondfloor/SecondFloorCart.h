#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "screens/inventory/ItemTable.h"

namespace vantrel {

class Image;

// The cleaning cart in the second-floor hall: the paper towels, the mop stick and the spray can can
// be taken once each; the eyeglasses lie in the slime and can be taken only once the kitchen's slime
// has been cleaned ("OfficeKitchen" "SlimeCleaned"), which also changes the slime, mop and sign lines.
// Record "SecondFloorCart": "paperTowels", "stick", "eyeglasses", "spraycan" ("PickedUp"; read by the
// hall and the hints).
class SecondFloorCart final : public RoomOf<SecondFloorCart> {
public:
    static const Tap kTaps[];

    SecondFloorCart(std::shared_ptr<AssetManager> assets, Services& services);

    bool SlimeGone = false;
    std::shared_ptr<Image> lobby_door, slime, eyeglasses, paperTowels, stick, spraycan;

private:
    void build() override;
    void enter() override;

    bool slimeThere() const { return !SlimeGone; }
    bool taken(const char* key) const;
    // The kit's pick-up, once.
    void pickUp(const char* key, Image& picture, Item item);
    void onBack();
    void PaperTowelsHandler();
    void StickHandler();
    void EyeGlassesHandler();
    void SprayCanHandler();
    void SlimeHandler();
};

} // namespace vantrel
