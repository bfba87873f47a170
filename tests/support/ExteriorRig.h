#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "game/save/SaveValue.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomRegistry.h"
#include "screens/GamePlayHandler.h"
#include "screens/inventory/ItemTable.h"
#include "support/PlayRig.h"

namespace vantrel::testing {

// Play on the building's rooms, with a double (tests/support/RoomDouble) for each room of another
// area that the exterior leads into (the lobby, the robotics, rocket and genetics rooms), so that
// walks there can be seen to happen.
struct ExteriorRig : PlayRig {
    void SetUp() override;

    // Seeds the store (a JSON object of records) and opens play in the room; returns as soon as the
    // room is built, while play still fades in from black (which takes every touch).
    void openIn(std::string_view room, const std::string& recordsJson = "{}");
    // The same, returning once the fade has ended.
    void resumeIn(std::string_view room, const std::string& recordsJson = "{}");
    // Runs until play has faded in from black.
    void untilFadedIn();

    // The current room, when it is an R.
    template <class R>
    R* current() const {
        return dynamic_cast<R*>(play->Loaded.get());
    }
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

    std::string line() const;
    SaveValue record(std::string_view room) const { return store().get(std::string(room)); }
    // Gives an item (armed, as every pick-up is), with its pick-up close-up closed again.
    void give(Item item);
    // Closes the close-up that a pick-up opens over the room, once it has faded in.
    void closeItemCloseUp();
    // Arms an item the player carries, as a touch on it in the bar does.
    void arm(Item item);

private:
    std::shared_ptr<Room> addAside(std::string_view name);

    RoomRegistry mRooms;
    std::string mDataFolder;
};

} // namespace vantrel::testing
