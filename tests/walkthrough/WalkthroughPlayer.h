#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/Point.h"
#include "platform/BitmapData.h"

namespace vantrel {
class Engine;
class Game;
class GamePlayHandler;
class Main;
class Room;
namespace platform {
class ManualClock;
class SdlHost;
} // namespace platform
} // namespace vantrel

namespace vantrel::testing {

// The whole game as the program runs it (its entry `Main`, its saved game in a data folder), in a
// headless window with a real GL context, on a manual clock of 60 frames a second. Touches go
// through the host's own input path, as the mouse's do. Frames are drawn only when asked for
// (`draw`), so that a long play-through costs little more than its game logic.
class WalkthroughPlayer {
public:
    static constexpr double FRAME_MS = 1000.0 / 60;

    explicit WalkthroughPlayer(const std::string& dataFolder);
    ~WalkthroughPlayer();
    WalkthroughPlayer(const WalkthroughPlayer&) = delete;
    WalkthroughPlayer& operator=(const WalkthroughPlayer&) = delete;

    bool hasGl() const;
    const std::string& glError() const;

    // Game time passes, in frames that are not drawn.
    void run(double seconds);
    // Runs until play has a built current room, no walk or room switch is under way and the room
    // is not animating and no black-out lies over it, at most `most` seconds; false when that never
    // came.
    bool settle(double most);
    // Whether play is at rest now, as `settle` waits for.
    bool atRest() const;
    // Whether play is between two rooms: a walk or a room switch under way, the new room not built
    // yet, or a black-out over play.
    bool switching() const;

    void tap(Point at);
    void down(Point at);
    void move(Point at);
    void up(Point at);

    Engine& engine() const;
    Game& game() const;
    // Play, while the player plays.
    GamePlayHandler* play() const;
    // The current room of play, if it is one of the kit's.
    Room* room() const;
    std::string roomName() const;
    // Seconds of game time since the start.
    double seconds() const { return mSeconds; }
    // The rooms play has shown since the start, in order, as the frames found them current.
    const std::vector<std::string>& roomsEntered() const { return mEntered; }

    // Draws the screen as it is now (one frame of no time) and gives it.
    std::optional<platform::BitmapData> draw();

private:
    void frame(double ms);

    std::string mPreviousRoot;
    platform::ManualClock* mClock = nullptr;
    std::unique_ptr<platform::SdlHost> mHost;
    std::unique_ptr<Main> mMain;
    double mSeconds = 0;
    std::vector<std::string> mEntered;
};

} // namespace vantrel::testing
