/*
 * Builds one registry of the four test rooms, each under its own `NAME` with a factory for its
 * class.
 */
#include "rooms/testrooms/TestRooms.h"

#include "rooms/kit/RoomRegistry.h"
#include "rooms/testrooms/TestRoomA.h"
#include "rooms/testrooms/TestRoomB.h"
#include "rooms/testrooms/TestRoomC.h"
#include "rooms/testrooms/TestRoomD.h"

namespace vantrel {

const RoomRegistry& testRooms() {
    // The lambda runs on the first call only; later calls get the same filled, const registry.
    static const RoomRegistry registry = [] {
        RoomRegistry rooms;
        rooms.add(TestRoomA::NAME, RoomRegistry::factory<TestRoomA>(), false);
        rooms.add(TestRoomB::NAME, RoomRegistry::factory<TestRoomB>(), false);
        rooms.add(TestRoomC::NAME, RoomRegistry::factory<TestRoomC>(), true);
        rooms.add(TestRoomD::NAME, RoomRegistry::factory<TestRoomD>(), false);
        return rooms;
    }();
    return registry;
}

} // namespace vantrel
