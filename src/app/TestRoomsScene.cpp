/*
 * Gives the game's root a factory whose play handlers walk the test rooms, at once if the root
 * exists and otherwise when the engine reports it created.
 */
#include "app/TestRoomsScene.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "game/Game.h"
#include "rooms/play/GamePlayHandler.h"
#include "rooms/testrooms/TestRooms.h"

namespace vantrel {

void TestRoomsScene::install(Engine& engine) {
    // Holds the engine by reference, so the engine must outlive the listener; a root that is no
    // Game is left alone.
    auto apply = [&engine] {
        auto game = std::dynamic_pointer_cast<Game>(engine.root());
        if (!game) return;
        game->gamePlayFactory = [](Game& g, const std::shared_ptr<AssetManager>& assets,
                                   const std::shared_ptr<Quad>& quad) {
            auto handler = std::make_shared<GamePlayHandler>(g, assets, quad);
            handler->setRegistry(testRooms());
            return handler;
        };
    };
    if (engine.root()) apply();
    else engine.addEventListener(Event::ROOT_CREATED, apply);
}

} // namespace vantrel
