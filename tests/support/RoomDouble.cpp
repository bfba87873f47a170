/*
 * Makes empty rooms that can be registered under a given name, so that play can walk into them
 * without their files.
 */
#include "support/RoomDouble.h"

#include <utility>

namespace vantrel::testing {

RoomDouble::RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(RoomSpec{name, {}}, {}, std::move(assets), services) {}

RoomRegistry RoomDouble::building(std::initializer_list<std::string_view> names) {
    RoomRegistry rooms = RoomRegistry::building();
    for (std::string_view name : names) {
        // A name that the building can already load keeps its real room; a double just fills the
        // gap.
        if (rooms.canLoad(name)) continue;
        rooms.add(name, factory(name));
    }
    return rooms;
}

RoomRegistry::Factory RoomDouble::factory(std::string_view name) {
    return [name](std::shared_ptr<AssetManager> assets, Services& services) -> std::shared_ptr<Room> {
        return std::make_shared<RoomDouble>(name, std::move(assets), services);
    };
}

} // namespace vantrel::testing
