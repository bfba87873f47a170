#include "support/RoomDouble.h"

#include <utility>

#include "rooms/kit/RoomNames.h"

namespace vantrel::testing {

RoomDouble::RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Game& game)
    : RoomOf(RoomSpec{name, {}}, {}, std::move(assets), game) {}

RoomRegistry RoomDouble::building() {
    RoomRegistry rooms = RoomRegistry::building();
#define VANTREL_ROOM_DOUBLE(NAME, KIND, LIFTS_BLACK) room::NAME,
    for (std::string_view name : {VANTREL_ROOM_NAMES(VANTREL_ROOM_DOUBLE)}) {
#undef VANTREL_ROOM_DOUBLE
        if (rooms.canLoad(name)) continue;
        rooms.add(name, [name](std::shared_ptr<AssetManager> assets, Game& game) -> std::shared_ptr<Room> {
            return std::make_shared<RoomDouble>(name, std::move(assets), game);
        });
    }
    return rooms;
}

} // namespace vantrel::testing
