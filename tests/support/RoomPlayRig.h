#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "services/save/SaveValue.h"
#include "engine/geom/Point.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomRegistry.h"
#include "screens/inventory/ItemTable.h"
#include "support/PlayRig.h"

namespace vantrel::testing {

// Play on the building's rooms, for tests that walk through an area: seed the store, start play in
// a room, touch it, and follow its walks, also into rooms not built yet (given as doubles).
struct RoomPlayRig : PlayRig {
    // The building's rooms, plus a `RoomDouble` for each name given that has no room yet.
    explicit RoomPlayRig(std::initializer_list<std::string_view> doubles = {});
    // What play loads rooms from (a derived rig may stand in for more rooms before `SetUp`).
    RoomRegistry rooms;

    void SetUp() override;

    // Sets the store's entries from a JSON object (room records, "CurrentRoomClass", ...); before
    // `startPlay`.
    void seed(const std::string& json);
    // Seeds the records (a JSON object of records by room name) and opens play in the room, with the
    // fade-in done.
    void resumeIn(std::string_view room, const std::string& records = "{}");
    // The same, returning as soon as the room is built (the clock starts with the room); `meanwhile`
    // runs once play has started, before the room is built.
    void openIn(std::string_view room, const std::string& records = "{}", const std::function<void()>& meanwhile = {});
    // Stores the items as carried, in slots 0, 1, 2 ... (nothing armed); before `startPlay`.
    void carry(std::initializer_list<Item> items);
    void carry(std::span<const Item> items);
    // The same with every slot taken: the items first, then others of the item table (none of
    // `without`). Returns the item in the last slot, whose removal frees one.
    Item carryFull(std::initializer_list<Item> items, std::initializer_list<Item> without);
    // Arms a carried item, as a touch on it in the bar does.
    void arm(Item item);
    // Disarms whatever is armed, as a second touch on it in the bar does.
    void disarm();
    // How many times the notebook holds a page.
    int notebookHolds(const std::string& page) const;
    // Waits for the close-up that a picked-up item opens, and closes it.
    void closeItemCloseUp();
    // Closes whatever a pick-up opened over the room: the item's close-up and the inventory bar.
    void putAway();
    // Builds that room anew on the store as it is now, in place of the current one, which leaves as a
    // walk leaves it (its `Exit` frees its files), or the current room itself.
    void enter(std::string_view room);
    void reenter() { enter(currentName()); }

    using PlayRig::tap;
    void tap(Point at) { tap(at.x, at.y); }

    // The current room, if it is one of the kit's (and of type R).
    Room* current() const;
    template <class R>
    R* current() const {
        return dynamic_cast<R*>(current());
    }
    std::string currentName() const;
    // Slides the read-out away (it covers the top of the room while a line shows).
    void hideLine();
    // The line in the read-out ("" before the first).
    std::string line() const;
    // A touch with the read-out out of the way first, and the line shown then.
    std::string sayAt(double x, double y);
    SaveValue record(std::string_view room) const;
    // Replaces a room's record in the store by a JSON object.
    void setRecord(std::string_view room, const std::string& json);
    // Whether a room's record is exactly the JSON object (the failure names what it holds).
    ::testing::AssertionResult recordIs(std::string_view room, const std::string& json) const;
    // The carried item's slot (by its name, "item_JarFull"), or -1.
    double carriedSlot(const std::string& item) const;
    // Builds the room anew on the store as it is now, in place of the current one (which leaves as
    // in `enter`), and starts the scene clock at its build.
    Room* buildNow(std::string_view room);

    // Runs frames until the current room is built (a walk's new room may still be fading in).
    void untilBuilt();
    // Runs frames until the current room is built and no walk is under way.
    void arrive();

private:
    // Takes the current room away as the end of a walk does.
    void leaveCurrent();
};

} // namespace vantrel::testing
