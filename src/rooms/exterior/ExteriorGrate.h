#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The storm drain in the rear yard: the grate lifts and goes back any number of times; with it
// lifted the key card at the bottom can be taken once. Record "ExteriorGrate": "Grate" ("Open",
// "Closed"; read by the rear yard), "Keys" ("PickedUp"; read by the dumpster and the hints).
class ExteriorGrate final : public RoomOf<ExteriorGrate> {
public:
    static const Tap kTaps[];

    ExteriorGrate(std::shared_ptr<AssetManager> assets, Services& services);

    bool GrateOpen = false;
    bool KeysPickedUp = false;
    std::shared_ptr<Image> grate_on, grate_off, keys;

private:
    void build() override;
    void enter() override;

    bool grateClosed() const { return !GrateOpen; }
    bool cardThere() const { return !KeysPickedUp; }
    void showGrate();
    void onBack();
    void GrateHandler();
    void KeysHandler();
};

} // namespace vantrel
