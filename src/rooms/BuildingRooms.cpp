#include "rooms/kit/RoomRegistry.h"

#include "rooms/kit/Room.h"

namespace vantrel {

namespace {

template <class R>
RoomRegistry::Factory factory() {
    return [](std::shared_ptr<AssetManager> assets, Game& game) -> std::shared_ptr<Room> {
        return std::make_shared<R>(std::move(assets), game);
    };
}

} // namespace

// The rooms of the building, area by area, as they are built.
const RoomRegistry& RoomRegistry::building() {
    static const RoomRegistry registry = [] {
        RoomRegistry rooms;
        return rooms;
    }();
    return registry;
}

} // namespace vantrel
