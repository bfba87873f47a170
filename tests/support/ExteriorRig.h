#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "services/save/SaveValue.h"
#include "rooms/kit/Room.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/inventory/ItemTable.h"
#include "support/RoomPlayRig.h"

namespace vantrel::testing {

// The area rig with a double (tests/support/RoomDouble) for each room of another area that the
// exterior leads into (the lobby, the robotics, rocket and genetics rooms), so that walks there can
// be seen to happen; plus what the exterior's tests read besides.
struct ExteriorRig : RoomPlayRig {
    ExteriorRig();

    // Runs until play has faded in from black.
    void untilFadedIn();
    // Runs until the walk under way has ended and the room it led to is built; that room's name
    // ("" when no room is current).
    std::string arrive();
    // Whether the current room is the double of another area's room.
    bool inStandIn() const;

    // A second room built beside the current one from the store as it stands, for reading what a
    // build makes of the records; it takes no touches. `dropAside` takes it down.
    template <class R>
    std::shared_ptr<R> buildAside(std::string_view name) {
        return std::dynamic_pointer_cast<R>(addAside(name));
    }
    void dropAside(const std::shared_ptr<Room>& room);

    // Keeps the game store in a database file of a new folder from now on (before play starts), so
    // that what has reached the disk can be told from what is only in memory.
    void keepSavesOnDisk();
    // The record of a room as the database file holds it.
    SaveValue onDisk(std::string_view room) const;

    // Gives an item (armed, as every pick-up is), with its pick-up close-up closed again.
    void give(Item item);

private:
    std::shared_ptr<Room> addAside(std::string_view name);

    std::string mDataFolder;
};

} // namespace vantrel::testing
