#pragma once
#include <string>
#include <string_view>

#include "game/save/SaveValue.h"
#include "rooms/kit/RoomRegistry.h"
#include "screens/GamePlayHandler.h"
#include "support/PlayRig.h"

namespace vantrel::testing {

// Play on the building's rooms, where every room not built yet is a `RoomDouble`, so that a walk to
// it arrives: seed the store, `resumeIn` a room, touch, and check where the walks lead.
struct RoomRig : PlayRig {
    RoomRegistry rooms;

    void SetUp() override;

    // Sets records of the game store from a JSON object of records by name.
    void seed(const std::string& recordsJson);
    // Opens play in that room.
    void resumeIn(std::string_view room);
    // Builds that room anew on the store as it is now, in place of the current one (whose files stay
    // loaded), or the current room itself.
    void enter(std::string_view room);
    void reenter() { enter(currentName()); }
    // Closes the item close-up and the bar that a pickup opens over the room.
    void putAway();

    template <class R>
    R* current() const {
        return dynamic_cast<R*>(play->Loaded.get());
    }
    // The name of the room play shows now (a double's too).
    std::string_view currentName() const;
    // The read-out's line.
    std::string line() const;
    // A touch with the read-out bar out of the way first, and the line shown then.
    std::string sayAt(double x, double y);
    SaveValue record(const std::string& room) const { return store().get(room); }
};

} // namespace vantrel::testing
