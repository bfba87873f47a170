#pragma once
#include <memory>

#include "rooms/powerboxes/PowerBox.h"

namespace vantrel {

class Image;

// The large power box behind the server room's little box: 35 tiles in 5 rows of 7; the current
// enters the top of "03" and must leave the bottom of "31". Solving it powers the server room's
// computer. A switch beside the grid flips a lever picture and answers with a line; it is not saved.
// Record "ElectricBox": "grid00_pos" to "grid34_pos", "Solved" ("Yes"; read by the server room, its
// computer, the office and the hints).
class ElectricBox final : public PowerBox<ElectricBox> {
public:
    static const Tap kTaps[];

    ElectricBox(std::shared_ptr<AssetManager> assets, Services& services);

    bool SwitchOn = false;
    std::shared_ptr<Image> switch_on;

private:
    friend class RoomOf<ElectricBox>;

    void build() override;
    void onTile(int tile) { GridHandler(tile); }
    void SwitchHandler();
};

} // namespace vantrel
