#pragma once
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"

namespace vantrel::testing {

// Stands in for a room of the building that is not built yet, so that walks to it can be followed:
// it loads nothing, shows nothing and records itself under its name.
class RoomDouble final : public RoomOf<RoomDouble> {
public:
    // name: one of the building's names (`room::Office`), which outlive every room.
    RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Game& game);

private:
    void build() override {}
};

} // namespace vantrel::testing
