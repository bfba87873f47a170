/*
 * Runs a small timed scene: `build` makes the clip and the emitter, `enter` starts the timeline,
 * and its two steps write their progress to the room's record.
 */
#include "rooms/testrooms/TestRoomD.h"

#include "engine/display/MovieClip.h"
#include "engine/extensions/PexParticleSystem.h"

namespace vantrel {

namespace {

constexpr RoomFile kFiles[] = {
    {"testRoomD_01", "TestRoomD/testRoomD_bg.jpg"},
    {"testRoomD_02", "TestRoomD/TestRoomD_Sprite_01.png"},
    {"testRoomD_03", "TestRoomD/TestRoomD_Sprite_01.xml"},
    {"testRoomD_04", "./media/particles/test/spark.pex", true},
    {"testRoomD_05", "./media/particles/test/spark.png", true},
};
constexpr RoomSpec kSpec{TestRoomD::NAME, kFiles};

constexpr ClipFrame kBlinking[] = {{"blink_01", 0.5}, {"blink_02", 0.25}, {"blink_missing", 0.25}};

} // namespace

// Listed out of order: each step's time counts from the start of the timeline.
const TestRoomD::Cue TestRoomD::kTimeline[] = {
    {2.0, &TestRoomD::darken},
    {1.0, &TestRoomD::sparkle},
};

// The empty second argument stands where a room with spots passes its tap table.
TestRoomD::TestRoomD(std::shared_ptr<AssetManager> assets, Services& services)
    : RoomOf(kSpec, {}, std::move(assets), services) {}

void TestRoomD::build() {
    background();
    blink = clip("blink_00", 10, 100, 100);
    // `blink` can be null, so the frames go in only when the clip was made.
    if (blink) insertFrames(*blink, 1, kBlinking);
    spark = particles("spark", "spark", 400, 300);
}

void TestRoomD::enter() { runTimeline(kTimeline); }

void TestRoomD::sparkle() {
    write("Step", 1);
    if (spark) spark->start();
}

void TestRoomD::darken() {
    write("Step", 2);
    // "Step" becomes 2 as the black-out begins, but "Dark" is written only from its completion
    // callback, so the record tells the two moments apart.
    blackOut(1, 0.5, [this] { write("Dark", "Yes"); });
}

} // namespace vantrel
