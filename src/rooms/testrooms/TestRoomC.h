#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

// Test room C: reached from A behind a black-out and left the same way; it lifts the black in its
// exit, acts on the touch's "began" phase, and keeps one file loaded when it goes.
class TestRoomC final : public RoomOf<TestRoomC> {
public:
    static constexpr const char* NAME = "TestRoomC";
    static const Tap kTaps[];

    TestRoomC(std::shared_ptr<AssetManager> assets, Services& services);

private:
    void build() override;
    void toA() { walk("TestRoomA", Walk::Black); }
};

} // namespace vantrel
