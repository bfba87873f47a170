/*
 * Lets a test drive play on a room registry that the rig holds. Setup routes the game's play
 * factory to that registry; records then go into the store, play starts from them, and the
 * remaining methods work on the scene that play has loaded.
 */
#include "support/RoomRig.h"

#include "engine/text/TextField.h"
#include "engine/display/Quad.h"
#include "rooms/kit/Room.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomDouble.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

void RoomRig::SetUp() {
    PlayRig::SetUp();
    // A fatal failure in the base setup returns from that function alone, so without this check
    // `game` would be used half set up.
    if (::testing::Test::HasFatalFailure()) return;
    rooms = RoomDouble::building();
    // `rooms` is read when the factory runs, so changes a test makes before play starts still
    // count.
    game->gamePlayFactory = [this](Game& g, const std::shared_ptr<AssetManager>& shared,
                                   const std::shared_ptr<Quad>& quad) {
        auto handler = std::make_shared<GamePlayHandler>(g, shared, quad);
        handler->setRegistry(rooms);
        return handler;
    };
}

void RoomRig::seed(const std::string& recordsJson) {
    const SaveValue records = saveValueFromJson(recordsJson);
    for (const auto& [name, value] : records.entries()) store().set(name, value);
}

void RoomRig::resumeIn(std::string_view room) {
    store().set("CurrentRoomClass", std::string(room));
    startPlay();
}

void RoomRig::enter(std::string_view room) {
    // Copied first, because `reenter` passes a view that may point into the very room being
    // unloaded.
    const std::string name(room);
    play->UnloadScene(true);
    play->LoadScene(name);
    run(0.1);
}

void RoomRig::putAway() {
    run(0.6);
    // Both calls are toggles: without the checks they would open what is already closed.
    if (inventory().DetailLoaded) inventory().ToggleCloseUp();
    if (inventory().ToggleBar) inventory().toggleInvetory();
    run(0.6);
}

std::string_view RoomRig::currentName() const {
    const auto* room = dynamic_cast<const Room*>(play->Loaded.get());
    return room ? room->roomName() : std::string_view();
}

std::string RoomRig::line() const { return readOut().textBlock ? readOut().textBlock->text() : std::string(); }

std::string RoomRig::sayAt(double x, double y) {
    readOut().HideReadOut();
    run(0.3);
    tap(x, y);
    return line();
}

} // namespace vantrel::testing
