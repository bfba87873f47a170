#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/RoomRegistry.h"

namespace vantrel::testing {

// Stands in for a room of an area not built yet, so that walks to it can be followed: it loads no
// file, shows nothing, takes no touch and records itself as the current room.
class RoomDouble final : public RoomOf<RoomDouble> {
public:
    RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Services& services);

    // The building's rooms, plus a double for each of the names that has no room yet.
    static RoomRegistry building(std::initializer_list<std::string_view> names);
    // A double's factory, for standing in for a room that is built (the name must outlive it).
    static RoomRegistry::Factory factory(std::string_view name);

private:
    void build() override {}
};

} // namespace vantrel::testing
