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
#include "support/PlayRig.h"
#include "support/RoomDouble.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

// Play in the building office's front, with doubles for the rooms it leads to that are not its own
// (the lobby, the back office and the robotics room): walks there are seen in the saved current room.
struct OfficeRig : PlayRig {
    RoomRegistry rooms = buildingWithDoubles({room::Lobby, room::BuildingOfficeBack, room::RoboticsRoom});

    void SetUp() override {
        PlayRig::SetUp();
        if (HasFatalFailure()) return;
        game->gamePlayFactory = [this](Game& g, const std::shared_ptr<AssetManager>& shared,
                                       const std::shared_ptr<Quad>& quad) {
            auto handler = std::make_shared<GamePlayHandler>(g, shared, quad);
            handler->setRegistry(rooms);
            return handler;
        };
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
    std::string current() const { return store().get("CurrentRoomClass").asString().value_or(""); }
    std::string line() const { return readOut().textBlock ? readOut().textBlock->text() : std::string(); }
    SaveValue record(std::string_view name) const { return store().get(std::string(name)); }
    // Sends the read-out bar away, so that the room's top part takes touches again.
    void hideLine() {
        readOut().HideReadOut();
        run(0.3);
    }
    bool blackShown() const { return game->BlackOutRect->parent() == play.get(); }

    // The back arrow of close-ups.
    static constexpr double BACK_X = 740, BACK_Y = 40;
};

} // namespace vantrel::testing
