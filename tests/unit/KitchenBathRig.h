#pragma once
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/geom/Point.h"
#include "game/Game.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"
#include "support/RoomPlayRig.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

// Play in the kitchen, the bathroom and the air duct; the office hub and the server room are doubles
// until they are built.
struct KitchenBathRig : RoomPlayRig {
    static constexpr Point kBack = {740, 40};

    KitchenBathRig() : RoomPlayRig({room::Office, room::ServerRoom}) {}

    bool carries(Item item) const { return inventory().item(item) != nullptr; }
    SoundManager& loops() const { return *game->AmbientObj->soundManager; }
    bool loopPlaying(const char* id) const { return loops().soundIsPlaying(id); }
    // The line on show now; "" when the read-out has been sent away and nothing came since.
    std::string shown() const { return readOut().Toggle ? line() : std::string(); }
    // A touch with the read-out out of the way first: the line it shows, or "" for none.
    std::string sayAt(Point at) {
        hideLine();
        tap(at);
        return shown();
    }
};

} // namespace vantrel::testing
