#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "services/save/SaveValue.h"
#include "support/GameRig.h"

namespace vantrel {
class GamePlayHandler;
class Image;
class Texture;
class Inventory;
class Room;
class NoteBook;
class ReadOut;
} // namespace vantrel

namespace vantrel::testing {

// Whether two textures show the same pixels: the same region of the same root texture.
bool sameTexture(const Texture* a, const Texture* b);

// The game on the fake host, started for real (plate, preloader with the shared sheets, sound
// effects), with a plain sprite for the main menu and a play screen without the opening sequence (a
// new game starts in the street at once); `startPlay` then opens the play screen as the menu does
// and waits until the HUD is built and the screen has faded in from black.
struct PlayRig : GameRig {
    std::shared_ptr<GamePlayHandler> play;
    // Main menus asked for, with their from-game flag.
    std::vector<bool> menus;

    void SetUp() override;
    void TearDown() override;

    // Opens play on the store as it is (seed it first through `store()`).
    void startPlay();
    // Runs whole frames of at most frameMs (16 ms by default) for that long.
    void run(double seconds, double frameMs = 16);

    // One touch, as the desktop gives it (the mouse), one frame each.
    void down(double x, double y);
    // The mouse moving: a "moved" phase while the button is down.
    void move(double x, double y);
    void up(double x, double y);
    void tap(double x, double y);

    // ---- a scene's clock (timed scenes: cinematics, the kit's timed test room) ---------------------
    // Seconds since the current room was built, as far as the frames run through `runTo` and
    // `tapNow` tell.
    double sceneTime = 0;
    // Runs 1 ms frames (at most `seconds`) until the current room is the named one and built, then
    // starts the clock at 0 (within a millisecond of the build). Null when it never is.
    Room* builtRoom(std::string_view name, double seconds = 5);
    // Runs until the clock reads `seconds`.
    void runTo(double seconds, double frameMs = 16);
    // A tap of two frames (the touch ends in the second); the clock goes on with them.
    void tapNow(double x, double y);

    // Whether the image shows the named texture of the shared asset manager.
    bool shows(const Image& image, const std::string& name) const;
    // The game store.
    SaveValue store() const;
    bool sfxPlaying(const char* id) const;
    // Whether the black-out lies over play (a black fade between rooms, or a sequence's black).
    bool blackedOut() const;

    GamePlayHandler& handler() const { return *play; }
    Inventory& inventory() const;
    NoteBook& notebook() const;
    ReadOut& readOut() const;
};

} // namespace vantrel::testing
