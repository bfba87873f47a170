/*
 * Sets up a test room from three constant tables: its files, its one tap spot and the text for a
 * tap elsewhere. The constructor hands them to the base, and `build` only places the pictures.
 */
#include "rooms/testrooms/TestRoomC.h"

#include "engine/events/TouchPhase.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"testRoomC_01", "TestRoomC/testRoomC_bg.jpg"},
    {"testRoomC_02", "TestRoomC/TestRoomC_Sprite_01.png"},
    {"testRoomC_03", "TestRoomC/TestRoomC_Sprite_01.xml"},
    // Stays loaded after the room has gone (as the chamber's particle descriptor does).
    {"testRoomC_04", "./media/particles/test/spark.pex", true},
};
constexpr RoomSpec kSpec{TestRoomC::NAME, kFiles};

// Corners clockwise from the top left: a strip 80 wide and 280 high on the left edge.
constexpr Point kWayBack[] = {{0, 200}, {80, 200}, {80, 480}, {0, 480}};

} // namespace

const TestRoomC::Tap TestRoomC::kTaps[] = {
    spot("wayBack", kWayBack, &TestRoomC::toA),
    otherwise("It is dark in here."),
};

TestRoomC::TestRoomC(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services, TouchPhase::BEGAN) {}

void TestRoomC::build() {
    background();
    picture("door_open", 0, 200);
}

} // namespace vantrel
