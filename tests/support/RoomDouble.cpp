#include "support/RoomDouble.h"

namespace vantrel::testing {

RoomDouble::RoomDouble(std::string_view name, std::shared_ptr<AssetManager> assets, Game& game)
    : RoomOf(RoomSpec{name, {}}, {}, std::move(assets), game) {}

RoomRegistry buildingWithDoubles(std::initializer_list<std::string_view> doubled) {
    RoomRegistry rooms = RoomRegistry::building();
    for (std::string_view name : doubled)
        rooms.add(name, [name](std::shared_ptr<AssetManager> assets, Game& game) -> std::shared_ptr<Room> {
            return std::make_shared<RoomDouble>(name, std::move(assets), game);
        });
    return rooms;
}

} // namespace vantrel::testing
