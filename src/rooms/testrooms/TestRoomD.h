#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class MovieClip;
class PexParticleSystem;

// Test room D: a timed scene on the kit's pieces for sequences: a clip with frames inserted (one of
// them missing), an emitter of its own, and a timeline whose steps write the room's record: the
// sparks start at 1 s, a black-out begins at 2 s and writes when it is complete.
class TestRoomD final : public RoomOf<TestRoomD> {
public:
    static constexpr const char* NAME = "TestRoomD";
    static const Cue kTimeline[];

    TestRoomD(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<MovieClip> blink;
    std::shared_ptr<PexParticleSystem> spark;

private:
    void build() override;
    void enter() override;

    void sparkle();
    void darken();
};

} // namespace vantrel
