#include "rooms/kit/RoomRegistry.h"

#include "rooms/exterior/ExteriorGrate.h"
#include "rooms/kit/RoomNames.h"

namespace vantrel {

// The rooms of the building, area by area, as they are built.
const RoomRegistry& RoomRegistry::building() {
    static const RoomRegistry registry = [] {
        RoomRegistry rooms;
        // The exterior.
        rooms.add(room::ExteriorGrate, RoomRegistry::factory<ExteriorGrate>());
        return rooms;
    }();
    return registry;
}

} // namespace vantrel
