#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// Test room B: a close-up with the back button (to A) and a book that opens over it and is kept open
// across visits, two overlapping spots, a spot under the back arrow that comes before it and one
// that comes after it, a lid whose spot changes shape and that hides what is inside while it is
// closed, and a radio that plays an effect loop owned by the room.
class TestRoomB final : public RoomOf<TestRoomB> {
public:
    static constexpr const char* NAME = "TestRoomB";
    static const Tap kTaps[];

    TestRoomB(std::shared_ptr<AssetManager> assets, Services& services);

    Overlay book;
    bool lidOpen = false;
    int cornerTaps = 0;
    // The book's closings whose fade has ended.
    int bookGone = 0;

private:
    void build() override;
    void enter() override;

    bool bookOpen() const { return book.isOpen(); }
    bool lidClosed() const { return !lidOpen; }
    void onBack();
    void openBook();
    void closeBook();
    void nextPage() { book.turn(1); }
    void previousPage() { book.turn(-1); }
    void tapCorner() { ++cornerTaps; }
    void toggleLid();
    void playRadio();
};

} // namespace vantrel
