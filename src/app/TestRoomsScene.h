#pragma once

namespace vantrel {

class Engine;

// The test-rooms scene: the whole game, but play walks between the three test rooms instead of the
// building's (a saved game names the room to resume in). For end-to-end runs of the room kit.
struct TestRoomsScene {
    static constexpr const char* NAME = "test-rooms";
    // Makes the root's play screens use the test rooms, once the root exists.
    static void install(Engine& engine);
};

} // namespace vantrel
