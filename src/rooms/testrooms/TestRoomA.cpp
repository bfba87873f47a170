/*
 * Puts a small hall on the screen for trying out how a room handles touches, walks and delayed
 * work. The door's state has no member of its own: openDoor() writes it to the record, and
 * doorOpen() reads it back when build() picks the picture and when kTaps chooses a row.
 */
#include "rooms/testrooms/TestRoomA.h"

#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "services/Services.h"
#include "services/sound/Music.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"testRoomA_01", "TestRoomA/testRoomA_bg.jpg"},
    {"testRoomA_02", "TestRoomA/TestRoomA_Sprite_01.png"},
    {"testRoomA_03", "TestRoomA/TestRoomA_Sprite_01.xml"},
};
constexpr RoomSpec kSpec{TestRoomA::NAME, kFiles};

constexpr Point kDoor[] = {{600, 150}, {720, 150}, {720, 390}, {600, 390}};
constexpr Point kPlant[] = {{40, 300}, {140, 300}, {140, 480}, {40, 480}};
constexpr Point kLamp[] = {{40, 160}, {140, 160}, {140, 240}, {40, 240}};
constexpr Point kWall[] = {{160, 150}, {560, 150}, {560, 380}, {160, 380}};
constexpr Point kPassage[] = {{740, 200}, {800, 200}, {800, 480}, {740, 480}};
constexpr LookLines kPlantLines = {"A plant.", "Still a plant.", "The plant again."};
constexpr LookLines kLampLines = {"A lamp.", "The lamp hums.", "The lamp is warm."};

} // namespace

// The two door rows share a name, and the second gives no corners of its own. The first answers
// once the door is open, so it must stay ahead: the second has no condition and would otherwise
// take the touch. The fall-through line belongs last.
const TestRoomA::Tap TestRoomA::kTaps[] = {
    spot("door", kDoor, &TestRoomA::doorOpen, &TestRoomA::toB),
    spot("door", {}, &TestRoomA::openDoor),
    look("plant", kPlant, kPlantLines),
    look("lamp", kLamp, kLampLines),
    spot("passage", kPassage, &TestRoomA::toC),
    says("wall", kWall, "A plain wall."),
    otherwise("Nothing there."),
};

TestRoomA::TestRoomA(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, kTaps, std::move(assets), services) {}

void TestRoomA::build() {
    background();
    door = picture(doorOpen() ? "door_open" : "door_closed", 600, 150);
    spin = clip("spin_", 8, 100, 100);
}

// The late write captures the room, while the music request captures nothing and gets the services
// as its argument.
void TestRoomA::enter() {
    // Work that must not outlive the room: a late write and a tween of its own.
    later(5, [this] { write("Late", "Yes"); });
    // Guarded because the clip may be missing.
    if (spin) tween(spin, 10)->animate("x", 400);
    // A request that may outlive it: the music, through the services.
    gameAfter(2.0, [](Services& services) { services.MusicObj->LoadErrieAlley(true, 1, 0); });
}

void TestRoomA::openDoor() {
    write("Door", "Open");
    show(*door, "door_open");
}

void TestRoomA::toB() { walk("TestRoomB", Walk::Cross); }

void TestRoomA::toC() { walk("TestRoomC", Walk::Black); }

} // namespace vantrel
