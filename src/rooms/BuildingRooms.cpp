#include "rooms/kit/RoomRegistry.h"

#include "rooms/kit/Room.h"

namespace vantrel {

// The rooms of the building, area by area, as they are built.
const RoomRegistry& RoomRegistry::building() {
    static const RoomRegistry registry = [] {
        RoomRegistry rooms;
        return rooms;
    }();
    return registry;
}

} // namespace vantrel
