#pragma once

namespace vantrel {

class RoomRegistry;

// The registry of the test rooms (A and B are plain rooms, C lifts the black after a black-out walk,
// D is a timed scene), for the test-rooms scene and the kit's tests.
const RoomRegistry& testRooms();

} // namespace vantrel
