#pragma once
#include <memory>

namespace vantrel {

class PlayScreen;
class StartUpScreen;

// The root's screen switching as the screens see it: start-up -> preloader -> main menu -> play,
// and back to the main menu. The root `Game` is the one shell; screens reach it with `current()`.
class Shell {
public:
    // The shell of the running engine's root, or null.
    static std::shared_ptr<Shell> current();

    virtual ~Shell();

    // The preloader over the start-up screen (once the company plate is in).
    virtual void addPreLoader() = 0;
    // The main menu in place of the screen before it; fromGame: on return from play.
    virtual void addMainMenu(bool fromGame = true) = 0;
    // Play in place of the main menu.
    virtual void addGamePlay() = 0;
    // Play leaves for the main menu.
    virtual void unLoadGamePlay() = 0;
    // The end of the credits: the sound stops, play goes and the main menu opens.
    virtual void addMainMenuFromFinish(bool ignored = false) = 0;

    // The start-up screen while it is up, else null.
    virtual StartUpScreen* startUpScreen() const = 0;
    // The play screen while the player plays, else null.
    virtual PlayScreen* playScreen() const = 0;

protected:
    Shell() = default;
};

} // namespace vantrel
