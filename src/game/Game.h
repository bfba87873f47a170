#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"
#include "screens/Shell.h"
#include "services/Services.h"

namespace vantrel {

class AssetManager;
class Event;
class GamePlayHandler;
class PreLoader;
class Quad;
class StartUpScreen;

// The root display object of the game, created once by the engine at stage index 0 when the
// first GPU context exists. It is the services object (save, sound families, the shared asset
// manager and its tracking map, the black-out quad, the shared sheets) and the shell that switches
// between the top-level screens; child index 0 always holds the current screen.
class Game : public Sprite, public Services, public Shell {
public:
    // Makes the main menu (game, shared assets, from-game flag). Null shows nothing.
    using MainMenuFactory =
        std::function<std::shared_ptr<DisplayObject>(Game&, const std::shared_ptr<AssetManager>&, bool fromGame)>;
    // Makes the play screen (game, shared assets, black-out quad). Null shows nothing.
    using GamePlayFactory = std::function<std::shared_ptr<GamePlayHandler>(
        Game&, const std::shared_ptr<AssetManager>&, const std::shared_ptr<Quad>&)>;

    // dataFolder: where the saved game lives; empty keeps the stores in memory for the run.
    explicit Game(const std::string& dataFolder = {});
    ~Game() override;

    // The root of the running engine, or null.
    static std::shared_ptr<Game> current();

    std::shared_ptr<PreLoader> PreLoaderObj;
    std::shared_ptr<StartUpScreen> screenStartUp;
    // The play screen while the player plays, else null.
    std::shared_ptr<GamePlayHandler> screenGamePlayHandler;

    // Screen factories (by default the main menu and the play screen); tests replace them.
    MainMenuFactory mainMenuFactory;
    GamePlayFactory gamePlayFactory;

    void onAddedToStage(Event* event = nullptr);

    void addPreLoader() override;
    void addMainMenu(bool fromGame = true) override;
    void addGamePlay() override;
    void unLoadGamePlay() override;
    void addMainMenuFromFinish(bool ignored = false) override;
    StartUpScreen* startUpScreen() const override;
    PlayScreen* playScreen() const override;

    void BlackOutRectangleFade(double alpha = 1, double seconds = 1, std::function<void()> callback = {}) override;
    void OnCompleteBlackRectFade(std::function<void()> callback = {});

    void handleDeactivate(Event* event = nullptr);
    void handleActivate(Event* event = nullptr);

    const std::shared_ptr<DisplayObject>& mainMenu() const { return screenMainMenu; }

private:
    void listenForApplication(const std::string& type, void (Game::*handler)(Event*));
    void stopListeningForApplication();

    std::shared_ptr<DisplayObject> screenMainMenu;
    std::string mAppListenerType;
    uint64_t mAppListener = 0;
};

} // namespace vantrel
