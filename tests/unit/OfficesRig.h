#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "services/save/Save.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

// Play on the office floor; the rooms its walks reach that are not built yet are doubles, so walks
// there are seen in the saved current room.
struct OfficesRig : RoomPlayRig {
    OfficesRig()
        : RoomPlayRig({room::OfficeKitchen, room::RocketRoom, room::ServerRoom}) {}

    template <class R>
    R& room() const {
        R* shown = current<R>();
        if (!shown) throw std::runtime_error("not the expected room: " + currentName());
        return *shown;
    }
    // The saved current room.
    std::string saved() const { return store().get("CurrentRoomClass").asString().value_or(""); }
    // The record is exactly this JSON object.
    bool recordIs(std::string_view name, const std::string& json) const {
        return record(name).deepEquals(saveValueFromJson(json));
    }
    // The room again, on exactly these records of the named rooms (the others stay).
    void enterWith(std::string_view room, std::span<const std::string_view> cleared, const std::string& json) {
        for (std::string_view name : cleared) store().remove(std::string(name));
        seed(json);
        enter(room);
        untilBuilt();
        ASSERT_TRUE(current() && current()->isBuilt() && currentName() == room) << currentName();
    }
    // Touches and runs until the walk it starts has ended and the new room is built.
    void walkBy(double x, double y) {
        tap(x, y);
        arrive();
    }

    // The back arrow of every office screen.
    static constexpr double BACK_X = 740, BACK_Y = 40;
};

} // namespace vantrel::testing
