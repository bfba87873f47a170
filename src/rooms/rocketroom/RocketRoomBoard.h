#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

// The whiteboard by the satellite station: five dated entries of the satellite's history, each read
// out when touched. Opening it adds the notebook page "whiteboard" and marks it seen.
//
// Record "RocketRoomBoard": "SeenIt" ("Yes", written on the first visit).
class RocketRoomBoard final : public RoomOf<RocketRoomBoard> {
public:
    static const Tap kTaps[];

    RocketRoomBoard(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override;
    void enter() override;

    void onBack();
};

} // namespace vantrel
