#include "rooms/kit/RoomRegistry.h"

#include "rooms/exterior/ExteriorGrate.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lobby/Lobby.h"
#include "rooms/lobby/LobbyComputer.h"
#include "rooms/lobby/LobbyCounter.h"
#include "rooms/lobby/LobbyDesk.h"
#include "rooms/secondfloor/DirLock.h"
#include "rooms/secondfloor/SecondFloorCart.h"
#include "rooms/secondfloor/SecondFloorHall.h"
#include "rooms/secondfloor/SecondFloorPainting.h"

namespace vantrel {

// The rooms of the building, area by area, as they are built.
const RoomRegistry& RoomRegistry::building() {
    static const RoomRegistry registry = [] {
        RoomRegistry rooms;
        // The exterior.
        rooms.add(room::ExteriorGrate, RoomRegistry::factory<ExteriorGrate>());
        // The lobby.
        rooms.add(room::Lobby, RoomRegistry::factory<Lobby>());
        rooms.add(room::LobbyCounter, RoomRegistry::factory<LobbyCounter>());
        rooms.add(room::LobbyDesk, RoomRegistry::factory<LobbyDesk>());
        rooms.add(room::LobbyComputer, RoomRegistry::factory<LobbyComputer>());
        // The second floor.
        rooms.add(room::SecondFloorHall, RoomRegistry::factory<SecondFloorHall>());
        rooms.add(room::SecondFloorCart, RoomRegistry::factory<SecondFloorCart>());
        rooms.add(room::SecondFloorPainting, RoomRegistry::factory<SecondFloorPainting>());
        rooms.add(room::DirLock, RoomRegistry::factory<DirLock>());
        return rooms;
    }();
    return registry;
}

} // namespace vantrel
