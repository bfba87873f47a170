#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "screens/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "support/PlayRig.h"
#include "support/RoomDouble.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

// Play in the building office's front, with doubles for the rooms it leads to that are not its own
// (the lobby, the back office and the robotics room): walks there are seen in the saved current room.
struct OfficeRig : PlayRig {
    RoomRegistry rooms = RoomDouble::building({room::Lobby, room::BuildingOfficeBack, room::RoboticsRoom});

    void SetUp() override {
        PlayRig::SetUp();
        if (HasFatalFailure()) return;
        playOn(rooms);
    }

    // Puts the records of a JSON object into the game store (before play starts, or between visits).
    void seed(const std::string& json) {
        SaveValue records = saveValueFromJson(json);
        for (const auto& [key, value] : records.entries()) store().set(key, value);
    }
    void resumeIn(std::string_view name) {
        store().set("CurrentRoomClass", std::string(name));
        startPlay();
    }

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
    std::string current() const { return store().get("CurrentRoomClass").asString().value_or(""); }
    std::string line() const { return readOut().textBlock ? readOut().textBlock->text() : std::string(); }
    SaveValue record(std::string_view name) const { return store().get(std::string(name)); }
    // Sends the read-out bar away, so that the room's top part takes touches again.
    void hideLine() {
        readOut().HideReadOut();
        run(0.3);
    }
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
    // Closes the close-up and the bar that picking an item up opens.
    void closeItemCloseUp() {
        run(0.6);
        tap(100, 150);
        run(0.6);
        if (inventory().ToggleBar) inventory().toggleInvetory();
        run(0.3);
    }
    bool blackShown() const { return game->BlackOutRect->parent() == play.get(); }

    // The back arrow of close-ups.
    static constexpr double BACK_X = 740, BACK_Y = 40;
};

} // namespace vantrel::testing
