/*
 * Brings the game from start-up to a running play screen and drives it with mouse events and timed
 * frames. SetUp installs the factories and waits for the menu and the sound effects; startPlay
 * must follow before the helpers that read the HUD or the current room are used. Scene timing is
 * kept by hand in sceneTime: builtRoom sets it to zero, and runTo and tapNow move it on.
 */
#include "support/PlayRig.h"

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "services/save/Save.h"
#include "rooms/kit/Room.h"
#include "rooms/play/GamePlayHandler.h"
#include "engine/textures/SubTexture.h"
#include "engine/utils/AssetManager.h"
#include "services/sound/SoundFX.h"

namespace vantrel::testing {

// Null matches nothing, not even another null. Two sub-textures match by their region in the
// shared root, so separate objects for one region are equal; if either is not a sub-texture, they
// must be the same object.
bool sameTexture(const Texture* a, const Texture* b) {
    if (!a || !b || a->root() != b->root()) return false;
    const auto* subA = dynamic_cast<const SubTexture*>(a);
    const auto* subB = dynamic_cast<const SubTexture*>(b);
    if (!subA || !subB) return a == b;
    return subA->rootClipping().equals(subB->rootClipping());
}

void PlayRig::SetUp() {
    GameRig::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so it has to be checked
    // here before `game` is used.
    if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
    // Set before the first frame is stepped, so that the start-up's own hand-over already gets the
    // plain sprite and is recorded in `menus`.
    game->mainMenuFactory = [this](Game&, const std::shared_ptr<AssetManager>&, bool fromGame) {
        menus.push_back(fromGame);
        return std::make_shared<Sprite>();
    };
    // A new game starts in the street at once, so that every test reaches a ready HUD quickly; the
    // opening sequence has tests of its own.
    game->gamePlayFactory = [](Game& g, const std::shared_ptr<AssetManager>& assets, const std::shared_ptr<Quad>& quad) {
        auto handler = std::make_shared<GamePlayHandler>(g, assets, quad);
        handler->setOpening({});
        return handler;
    };
    for (int i = 0; i < 2000 && !game->mainMenu(); ++i) step(16);
    ASSERT_NE(game->mainMenu(), nullptr) << "the start-up never handed over to the menu";
    // The effects the HUD plays are registered once the whole family has loaded.
    for (int i = 0; i < 4000 && !game->SoundFXObj->soundManager->soundIsAdded("ItemPickUp"); ++i) step(4);
    ASSERT_TRUE(game->SoundFXObj->soundManager->soundIsAdded("ItemPickUp"));
}

void PlayRig::TearDown() {
    // The rig's own hold on the play screen is dropped before the base lets go of the game and
    // engine.
    play.reset();
    GameRig::TearDown();
}

void PlayRig::startPlay() {
    game->addGamePlay();
    play = game->screenGamePlayHandler;
    ASSERT_NE(play, nullptr);
    // The HUD is not there as soon as play is added; the wait is at most 1000 frames of 16 ms, 16
    // seconds of game time.
    for (int i = 0; i < 1000 && !play->InventoryObj; ++i) step(16);
    ASSERT_NE(play->InventoryObj, nullptr) << "the HUD was never built";
    run(GamePlayHandler::RESUME_FADE_SECONDS + 0.05);
}

void PlayRig::run(double seconds, double frameMs) {
    // The last frame is cut to fit: 0.05 s runs as 16, 16, 16 and 2 ms. The small tolerance keeps
    // rounding from adding an almost empty frame.
    for (double t = 0; t < seconds * 1000 - 1e-6; t += frameMs) step(std::min(frameMs, seconds * 1000 - t));
}

Room* PlayRig::builtRoom(std::string_view name, double seconds) {
    // The room is checked before each step, so one that is already built is returned without
    // running a frame.
    for (double t = 0; t < seconds; t += 0.001) {
        auto* room = dynamic_cast<Room*>(play->Loaded.get());
        if (room && room->roomName() == name && room->isBuilt()) {
            sceneTime = 0;
            return room;
        }
        step(1);
    }
    return nullptr;
}

void PlayRig::runTo(double seconds, double frameMs) {
    // Times count from the room's build, not from the last call: runTo(2) after runTo(1.5) runs
    // 0.5 s. A time already passed runs no frame but still sets the clock to it, so give times in
    // rising order.
    run(seconds - sceneTime, frameMs);
    sceneTime = seconds;
}

void PlayRig::tapNow(double x, double y) {
    tap(x, y);
    // The two 16 ms frames that tap runs, one for the press and one for the release.
    sceneTime += 0.032;
}

void PlayRig::down(double x, double y) {
    host->mouse("mouseDown", x, y);
    step(16);
}

void PlayRig::move(double x, double y) {
    host->mouse("mouseMove", x, y);
    step(16);
}

void PlayRig::up(double x, double y) {
    host->mouse("mouseUp", x, y);
    step(16);
}

void PlayRig::tap(double x, double y) {
    down(x, y);
    up(x, y);
}

bool PlayRig::shows(const Image& image, const std::string& name) const {
    auto texture = game->assets->getTexture(name);
    // Compared by region, since a lookup by name need not give the very object that the image
    // holds.
    return sameTexture(image.texture().get(), texture.get());
}

bool PlayRig::blackedOut() const { return game->BlackOutRect->parent() == play.get(); }

SaveValue PlayRig::store() const { return game->SavedGame->SavedGameObj.data(); }

bool PlayRig::sfxPlaying(const char* id) const { return game->SoundFXObj->soundManager->soundIsPlaying(id); }

Inventory& PlayRig::inventory() const { return *play->InventoryObj; }
NoteBook& PlayRig::notebook() const { return *play->NoteBookObj; }
ReadOut& PlayRig::readOut() const { return *play->ReadOutObj; }

} // namespace vantrel::testing
