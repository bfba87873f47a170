#pragma once
#include <memory>

#include "rooms/powerboxes/PowerBox.h"

namespace vantrel {

// The small power box behind the big box's lid in the dark server room: 24 tiles in rows of 5, 7, 7
// and 5; the current enters the bottom of "21" and must reach the finish light above "02". Solving
// it lights the server room. Record "ElectricBoxSmall": "grid00_pos" to "grid23_pos", "Solved"
// ("Yes"; read by the server room).
class ElectricBoxSmall final : public PowerBox<ElectricBoxSmall> {
public:
    static const Tap kTaps[];

    ElectricBoxSmall(std::shared_ptr<AssetManager> assets, Services& services);

private:
    friend class RoomOf<ElectricBoxSmall>;

    void build() override;
    void onTile(int tile) { GridHandler(tile); }
};

} // namespace vantrel
