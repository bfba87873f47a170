#pragma once
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/display/Sprite.h"
#include "game/TrackedFile.h"
#include "screens/SheetGroups.h"

namespace vantrel {

class Ambient;
class AssetManager;
class ContaimentCalibratorEmbedded;
class ContainmentInteriorEmbedded;
class ContainmentQuantumEmbedded;
class CryptoBookEmbedded;
class DeepLabDeskEmbedded;
class Event;
class GamePlayHandler;
class GreenHouseVenusEmbedded;
class LiftEmbedded;
class MadMagEmbedded;
class Music;
class NoteBookOneEmbedded;
class NoteBookTwoEmbedded;
class PreLoader;
class Quad;
class RocketRoomEmbedded;
class Save;
class SoundFX;
class SpinWheelEmbedded;
class StartUpScreen;
class Tween;

// The root display object of the game, created once by the engine at stage index 0 when the
// first GPU context exists. It owns the shared services (save, sound families, the shared asset
// manager and its tracking map, the black-out quad) and switches between the top-level screens;
// child index 0 always holds the current screen.
class Game : public Sprite, public SheetGroups {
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
    // The three local stores, opened first of all.
    std::unique_ptr<Save> SavedGame;
    std::shared_ptr<StartUpScreen> screenStartUp;
    // The play screen while the player plays, else null.
    std::shared_ptr<GamePlayHandler> screenGamePlayHandler;
    // The black full-stage quad used for fades; lent to the room switcher.
    std::shared_ptr<Quad> BlackOutRect;
    std::shared_ptr<Tween> BORFadeOutTween;
    std::unique_ptr<SoundFX> SoundFXObj;
    std::unique_ptr<Music> MusicObj;
    std::unique_ptr<Ambient> AmbientObj;
    // The one shared asset manager.
    std::shared_ptr<AssetManager> assets;
    // Tracking name -> whether that picture is queued or loaded and not freed since.
    std::map<std::string, bool> LoadedAssetArr;

    // Screen factories (by default the main menu and the play screen); tests replace them.
    MainMenuFactory mainMenuFactory;
    GamePlayFactory gamePlayFactory;

    void onAddedToStage(Event* event = nullptr);

    void TrackAssets(const std::string& name);
    void falseAsset(const std::string& name);
    bool CheckAsset(const std::string& name) const;
    // Queues into `assets` each file whose tracking name is not set and sets the name (it marks the
    // file as queued, not as arrived). Returns how many were queued.
    int queueUntracked(AssetManager& assets, std::span<const TrackedFile> files);

    void addPreLoader();
    void addMainMenu(bool fromGame = true);
    void addGamePlay();
    void unLoadGamePlay();
    void addMainMenuFromFinish(bool ignored = false);

    void BlackOutRectangleFade(double alpha = 1, double seconds = 1, std::function<void()> callback = {});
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
