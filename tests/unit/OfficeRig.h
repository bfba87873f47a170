#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "engine/text/TextField.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

// Play in the building office's front; the robotics room it leads to is a double until it is built:
// walks there are seen in the saved current room.
struct OfficeRig : RoomPlayRig {
    OfficeRig() : RoomPlayRig({room::RoboticsRoom}) {}

    // The room the switcher shows, if it is an R.
    template <class R>
    R* room() const {
        return dynamic_cast<R*>(play->Loaded.get());
    }
    // Runs until the room the switcher shows is an R that is built (a room builds a few frames after
    // its walk began, once its files are in); null when it is not one within a second.
    template <class R>
    R* arrived() {
        for (int i = 0; i < 60 && !(room<R>() && room<R>()->isBuilt()); ++i) run(0.016);
        return room<R>() && room<R>()->isBuilt() ? room<R>() : nullptr;
    }
    // The saved current room.
    std::string saved() const { return store().get("CurrentRoomClass").asString().value_or(""); }
    SaveValue record(std::string_view name) const { return RoomPlayRig::record(std::string(name)); }
    // How often the notebook holds the page key.
    int notes(const std::string& key) const {
        int count = 0;
        for (const SaveValue& page : notebook().NotesArray.elements()) count += page == SaveValue(key);
        return count;
    }
    // As a game saved with the room's book open at a page, and a notebook without the book's notes.
    void savedWithBookOpen(std::string_view name, int page) {
        SaveValue record = store().get(std::string(name));
        record.set("Book", "open");
        record.set("BookCurrentPage", page);
        notebook().NotesArray.clear();
    }
    // Closes the close-up that picking an item up opens, and the inventory bar it opens too.
    void closeItemCloseUp() {
        RoomPlayRig::closeItemCloseUp();
        if (inventory().ToggleBar) inventory().toggleInvetory();
        run(0.3);
    }

    // The back arrow of close-ups.
    static constexpr double BACK_X = 740, BACK_Y = 40;
};

} // namespace vantrel::testing
