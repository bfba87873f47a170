#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"
#include "rooms/serverroom/TableArrangement.h"

namespace vantrel {

class Image;

// The close-up of the server room's projector table: six positions hold six objects, the eggplant's
// spot empty until the player uses the eggplant on the table, which fills it whatever position was
// touched. A tap arms a position (silently); the next tap on a position swaps the two objects, both
// positions saved in one write. The arrangement is what the office's shape lock reads.
//
// Record "ServerRoomTable": "0" .. "5" (the object at that position, once it has moved or received
// the eggplant) and "EggplantAttached" ("Yes").
class ServerRoomTable final : public RoomOf<ServerRoomTable> {
public:
    static const Tap kTaps[];
    // No position armed.
    static constexpr int NONE = 6;

    ServerRoomTable(std::shared_ptr<AssetManager> assets, Services& services);

    TableArrangement table;
    int ArmedPos = NONE;
    std::array<std::shared_ptr<Image>, TableArrangement::POSITIONS> pos;

private:
    void build() override;

    template <int N>
    void touched() {
        PositionHandler(N);
    }
    void PositionHandler(int position);
    void SwapPos(int target);
    void EggplantHandler();
    void showEmptySpot();
    void showObject(int position);
    std::string pictureName(int position) const;
    void onBack();
};

} // namespace vantrel
