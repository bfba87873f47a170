#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

// The hexagon painting in the second-floor hall, the chain lock's clue: each of its six hexagons
// names its colour, and hexagon n has the colour the lock wants at position n. Opening it records
// the visit (record "SecondFloorPainting": "SeenIt" "Yes", read by the hints) and adds the notebook
// page "hex_painting".
class SecondFloorPainting final : public RoomOf<SecondFloorPainting> {
public:
    static const Tap kTaps[];

    SecondFloorPainting(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override;
    void enter() override;
    void onBack();
};

} // namespace vantrel
