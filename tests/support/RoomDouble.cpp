#include "support/RoomDouble.h"

#include <utility>

#include "rooms/kit/RoomNames.h"

namespace vantrel::testing {

RoomDouble::RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Game& game)
    : RoomOf(RoomSpec{name, {}}, {}, std::move(assets), game) {}

namespace {

void addDoubles(RoomRegistry& rooms, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (rooms.canLoad(name)) continue;
        rooms.add(name, [name](std::shared_ptr<AssetManager> assets, Game& game) -> std::shared_ptr<Room> {
            return std::make_shared<RoomDouble>(name, std::move(assets), game);
        });
    }
}

} // namespace

RoomRegistry RoomDouble::building(std::initializer_list<std::string_view> names) {
    RoomRegistry rooms = RoomRegistry::building();
    addDoubles(rooms, names);
    return rooms;
}

RoomRegistry RoomDouble::building() {
    RoomRegistry rooms = RoomRegistry::building();
#define VANTREL_ROOM_DOUBLE(NAME, KIND, LIFTS_BLACK) room::NAME,
    addDoubles(rooms, {VANTREL_ROOM_NAMES(VANTREL_ROOM_DOUBLE)});
#undef VANTREL_ROOM_DOUBLE
    return rooms;
}

} // namespace vantrel::testing
