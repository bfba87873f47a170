#include "rooms/kit/RoomRegistry.h"

#include "rooms/cinematics/IntroSequence.h"
#include "rooms/cinematics/IntroSequencePartTwo.h"
#include "rooms/cinematics/OuttroCredits.h"
#include "rooms/cinematics/OuttroJupiter.h"
#include "rooms/cinematics/OuttroWormhole.h"
#include "rooms/exterior/ExteriorGrate.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/lobby/Lobby.h"
#include "rooms/lobby/LobbyComputer.h"
#include "rooms/lobby/LobbyCounter.h"
#include "rooms/lobby/LobbyDesk.h"

namespace vantrel {

// The rooms of the building, area by area, as they are built.
const RoomRegistry& RoomRegistry::building() {
    static const RoomRegistry registry = [] {
        RoomRegistry rooms;
        // The cinematics: the openings and the ending.
        rooms.add(room::IntroSequence, RoomRegistry::factory<IntroSequence>());
        rooms.add(room::IntroSequencePartTwo, RoomRegistry::factory<IntroSequencePartTwo>());
        rooms.add(room::OuttroWormhole, RoomRegistry::factory<OuttroWormhole>());
        rooms.add(room::OuttroJupiter, RoomRegistry::factory<OuttroJupiter>());
        rooms.add(room::OuttroCredits, RoomRegistry::factory<OuttroCredits>());
        // The exterior.
        rooms.add(room::ExteriorGrate, RoomRegistry::factory<ExteriorGrate>());
        // The lobby.
        rooms.add(room::Lobby, RoomRegistry::factory<Lobby>());
        rooms.add(room::LobbyCounter, RoomRegistry::factory<LobbyCounter>());
        rooms.add(room::LobbyDesk, RoomRegistry::factory<LobbyDesk>());
        rooms.add(room::LobbyComputer, RoomRegistry::factory<LobbyComputer>());
        return rooms;
    }();
    return registry;
}

} // namespace vantrel
