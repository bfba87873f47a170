#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// Test room A: a hall with a door to the close-up B (opened once, then a cross-fade), a passage into
// C behind a black-out, look-at spots, a fixed line, a fall-through line and a clip. It also leaves
// work behind on purpose: a late record write, a tween of its own, and a music request through the
// root.
class TestRoomA final : public RoomOf<TestRoomA> {
public:
    static constexpr const char* NAME = "TestRoomA";
    static const Tap kTaps[];

    TestRoomA(std::shared_ptr<AssetManager> assets, Services& services);

    std::shared_ptr<Image> door;
    std::shared_ptr<MovieClip> spin;

private:
    void build() override;
    void enter() override;

    bool doorOpen() const { return record().is("Door", "Open"); }
    void openDoor();
    void toB();
    void toC();
};

} // namespace vantrel
