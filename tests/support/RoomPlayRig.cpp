/*
 * Runs play with a chosen set of rooms and gives tests short ways to seed the store, enter rooms,
 * carry items and read the results. Seeding comes first, then resumeIn or openIn starts play from
 * the store; after that, enter and buildNow swap rooms directly, without a walk. Most readers go
 * back to the game store on each call, so they see what the game has written since.
 */
#include "support/RoomPlayRig.h"

#include <algorithm>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "services/save/SaveJson.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "support/RoomDouble.h"
#include "support/SavedGameWriter.h"

namespace vantrel::testing {

namespace {
// Longer than any walk and room load of the stand-in media.
constexpr int MAX_FRAMES = 1000;
} // namespace

RoomPlayRig::RoomPlayRig(std::initializer_list<std::string_view> doubles) : rooms(RoomDouble::building(doubles)) {}

void RoomPlayRig::SetUp() {
    PlayRig::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    // Replaces the factory set by the base SetUp, so it must come after it. `rooms` is read when
    // play is opened, so a test may still change the registry until then.
    game->gamePlayFactory = [this](Game& g, const std::shared_ptr<AssetManager>& shared,
                                   const std::shared_ptr<Quad>& quad) {
        auto handler = std::make_shared<GamePlayHandler>(g, shared, quad);
        handler->setRegistry(rooms);
        return handler;
    };
}

void RoomPlayRig::seed(const std::string& json) {
    const SaveValue entries = saveValueFromJson(json);
    SaveValue data = store();
    // Merges by top-level key: a record named in the JSON replaces the whole old record, and the
    // others stay.
    for (const auto& [key, value] : entries.entries()) data.set(key, value);
}

void RoomPlayRig::resumeIn(std::string_view room, const std::string& records) {
    seed(records);
    // Set after seeding, so the room asked for wins over a CurrentRoomClass among the records.
    store().set("CurrentRoomClass", std::string(room));
    startPlay();
}

void RoomPlayRig::openIn(std::string_view room, const std::string& records, const std::function<void()>& meanwhile) {
    seed(records);
    store().set("CurrentRoomClass", std::string(room));
    game->addGamePlay();
    play = game->screenGamePlayHandler;
    // Runs before the new play screen has had a frame, so it can watch or change things while the
    // room loads. Unlike resumeIn, this path waits for the room alone, not for the HUD or the
    // fade.
    if (meanwhile) meanwhile();
    untilBuilt();
}

void RoomPlayRig::carry(std::initializer_list<Item> items) { carry(std::span<const Item>(items.begin(), items.size())); }

void RoomPlayRig::carry(std::span<const Item> items) {
    SaveValue list = SaveValue::list();
    int slot = 0;
    for (Item item : items) {
        const ItemInfo& row = itemInfo(item);
        // A row is name, small texture, slot from 0, and a number that goes up every six slots:
        // slot 5 gives 5 / 6 + 1 = 1 and slot 6 gives 2.
        list.push(SaveValue::list({std::string(row.name), std::string(row.smallTexture), slot, slot / 6 + 1}));
        ++slot;
    }
    game->SavedGame->SaveInventoryData(list);
}

// Fills the slots left after `items` with others in table order, passing over those in `without`,
// and returns the last item carried. That is a filler item unless `items` fills the inventory by
// itself.
Item RoomPlayRig::carryFull(std::initializer_list<Item> items, std::initializer_list<Item> without) {
    std::vector<Item> carried(items);
    for (const ItemInfo& row : itemTable()) {
        if (carried.size() == size_t(Inventory::POSITIONS)) break;
        if (std::ranges::find(carried, row.item) == carried.end() && std::ranges::find(without, row.item) == without.end())
            carried.push_back(row.item);
    }
    carry(carried);
    return carried.back();
}

void RoomPlayRig::arm(Item item) {
    Inventory& carried = inventory();
    // Looks in the inventory on screen, not in the store, so play must be open and the item
    // carried.
    ASSERT_NE(carried.item(item), nullptr) << itemInfo(item).name << " is not carried";
    carried.armedItem = carried.item(item);
    carried.ArmItem();
}

void RoomPlayRig::disarm() { inventory().armedItem = nullptr; }

// Counts each copy of the page, so a page that was noted twice gives 2.
int RoomPlayRig::notebookHolds(const std::string& page) const {
    const SaveValue notes = store().get("NoteBook").get("NotesArray");
    int count = 0;
    for (size_t i = 0; i < notes.size(); ++i) count += notes.at(i) == SaveValue(page) ? 1 : 0;
    return count;
}

void RoomPlayRig::closeItemCloseUp() {
    // Lets the opening fade finish before the toggle; the second run does the same for the closing
    // fade.
    run(Inventory::CLOSE_UP_FADE_SECONDS + 0.1);
    ASSERT_TRUE(inventory().DetailLoaded) << "no close-up to close";
    inventory().ToggleCloseUp();
    run(Inventory::CLOSE_UP_FADE_SECONDS + 0.1);
}

void RoomPlayRig::putAway() {
    run(Inventory::CLOSE_UP_FADE_SECONDS + 0.1);
    // Both calls are toggles, so each is made just when its part is open; otherwise it would open
    // what should be put away. Unlike closeItemCloseUp, having nothing open is fine here.
    if (inventory().DetailLoaded) inventory().ToggleCloseUp();
    if (inventory().ToggleBar) inventory().toggleInvetory();
    run(Inventory::CLOSE_UP_FADE_SECONDS + 0.1);
}

void RoomPlayRig::leaveCurrent() {
    // As a walk's end takes a room away: its `Exit` ends its animation and loops and frees its files
    // and tracking names, so that the next room loads its own (and no picture of the next is one of
    // the same name that this one leaves loaded).
    if (Room* before = current()) before->Exit();
    play->UnloadScene(true);
}

void RoomPlayRig::enter(std::string_view room) {
    leaveCurrent();
    // LoadScene alone does not finish the room: its files come in over the following frames.
    play->LoadScene(std::string(room));
    // Its files load anew (the room before freed those it shared), then it runs as before.
    for (int i = 0; i < MAX_FRAMES && current() && !current()->isBuilt(); ++i) step(16);
    run(0.1);
}

// Null before play is opened, and also when what is loaded is not a Room.
Room* RoomPlayRig::current() const { return play ? dynamic_cast<Room*>(play->Loaded.get()) : nullptr; }

std::string RoomPlayRig::currentName() const { return current() ? std::string(current()->roomName()) : std::string(); }

void RoomPlayRig::hideLine() {
    readOut().HideReadOut();
    run(ReadOut::SLIDE_SECONDS + 0.05);
}

std::string RoomPlayRig::line() const { return readOut().textBlock ? readOut().textBlock->text() : std::string(); }

std::string RoomPlayRig::sayAt(double x, double y) {
    // The old line is slid away first, so that the tap is made with no line still showing.
    hideLine();
    tap(x, y);
    return line();
}

SaveValue RoomPlayRig::record(std::string_view room) const { return store().get(std::string(room)); }

void RoomPlayRig::setRecord(std::string_view room, const std::string& json) {
    // Replaces the whole record; keys that the JSON leaves out are gone.
    store().set(std::string(room), saveValueFromJson(json));
}

::testing::AssertionResult RoomPlayRig::recordIs(std::string_view room, const std::string& json) const {
    if (record(room).deepEquals(saveValueFromJson(json))) return ::testing::AssertionSuccess();
    std::string error;
    // The message shows what the record holds, or the encoder's error if it cannot be written as
    // JSON.
    return ::testing::AssertionFailure() << room << " holds " << SaveJson::encode(record(room), error).value_or(error);
}

double RoomPlayRig::carriedSlot(const std::string& item) const {
    // Rows have the layout that carry writes: name at 0, slot at 2. An item that is not carried
    // gives -1, as does a slot that is not a number.
    for (const SaveValue& row : store().get("Inventory").elements())
        if (row.at(0) == SaveValue(item)) return row.at(2).asNumber().value_or(-1);
    return -1;
}

Room* RoomPlayRig::buildNow(std::string_view room) {
    leaveCurrent();
    play->LoadScene(std::string(room));
    // Steps by 1 ms and starts the scene clock at the build, for rooms whose timing matters; enter
    // uses 16 ms frames and runs on a little. The result is null if the room is not built in time.
    return builtRoom(room);
}

void RoomPlayRig::untilBuilt() {
    for (int i = 0; i < MAX_FRAMES && !(current() && current()->isBuilt()); ++i) step(16);
    ASSERT_TRUE(current() && current()->isBuilt()) << "the room was never built";
}

void RoomPlayRig::arrive() {
    untilBuilt();
    // A built room is not the end of a walk: the switch may still be running or the walk held, so
    // this waits for that too, for at most 1000 frames.
    for (int i = 0; i < MAX_FRAMES && play->switchRunningOrWalkHeld(); ++i) step(16);
    ASSERT_FALSE(play->switchRunningOrWalkHeld()) << "the walk never ended";
}

} // namespace vantrel::testing
