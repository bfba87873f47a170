/*
 * Runs the top-level flow of screens, from start-up through preloader and main menu to game play
 * and back, together with the black-out fade and the pausing of sound while the application is
 * deactivated. Being added to the stage sets it off: the start-up screen is shown and the
 * deactivate listener registered. The menu and play screens then replace each other at child index
 * 0, built through factories. handleDeactivate and handleActivate hand a single application
 * listener back and forth between them.
 */
#include "game/Game.h"

#include <exception>

#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/EmbeddedFontLoader.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/PreLoader.h"
#include "screens/StartUpScreen.h"
#include "screens/mainmenu/MainMenu.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

// One step of a life-cycle handler: its error is logged and the next step still runs.
void standAlone(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        platform::log(std::string("[Game] ") + what + " failed: " + e.what());
    }
}

void removeFrom(Game& game, const std::shared_ptr<DisplayObject>& screen) {
    // A screen that has already left the game, or sits under another parent, is disposed directly,
    // since removeChild is for the game's own children. Callers clear their pointer afterwards.
    if (!screen) return;
    if (screen->parent() == &game) game.removeChild(screen, true);
    else screen->dispose();
}

} // namespace

Game::Game(const std::string& dataFolder) : Services(dataFolder) {
    // The four bitmap fonts, each registered under the face name its descriptor declares.
    if (Engine::context()) {
        for (const auto& file : EmbeddedFontLoader::fontFiles()) {
            if (auto font = EmbeddedFontLoader::createFont(file)) TextField::registerBitmapFont(font);
        }
    }

    // addMainMenu and addGamePlay accept an empty factory or a null screen and then add nothing.
    mainMenuFactory = [](Game& game, const std::shared_ptr<AssetManager>& shared, bool fromGame) {
        return std::make_shared<MainMenu>(game, shared, fromGame);
    };
    gamePlayFactory = [](Game& game, const std::shared_ptr<AssetManager>& shared, const std::shared_ptr<Quad>& quad) {
        return std::make_shared<GamePlayHandler>(game, shared, quad);
    };

    // The rest of the set-up waits for the stage, because weak_from_this, which
    // listenForApplication uses, is still empty inside the constructor.
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &Game::onAddedToStage));
}

Game::~Game() { stopListeningForApplication(); }

std::shared_ptr<Game> Game::current() {
    // Gives null when there is no engine or its root is of another type.
    Engine* engine = Engine::current();
    return engine ? std::dynamic_pointer_cast<Game>(engine->root()) : nullptr;
}

void Game::onAddedToStage(Event*) {
    // Removed at once so that being added again doesn't create a second start-up screen or
    // application listener.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &Game::onAddedToStage));
    SoundFXObj->LoadGlobalGamePlaySoundFX();
    screenStartUp = std::make_shared<StartUpScreen>(assets);
    screenStartUp->setAlpha(1);
    addChild(screenStartUp);
    listenForApplication("deactivate", &Game::handleDeactivate);
}

// ---- screens ----

void Game::addPreLoader() {
    PreLoaderObj = std::make_shared<PreLoader>(assets);
    addChild(PreLoaderObj);
    PreLoaderObj->handOver(*this);
}

void Game::addMainMenu(bool fromGame) {
    // Both pointers stay set after removal, so the parent checks are what keep a later call, such
    // as the one from unLoadGamePlay, from removing the screens again.
    if (screenStartUp && screenStartUp->parent() == this) removeChild(screenStartUp, true);
    if (PreLoaderObj && PreLoaderObj->parent() == this) removeChild(PreLoaderObj, true);
    MusicObj->LoadMainTheme(false, 0, 0);
    screenMainMenu = mainMenuFactory ? mainMenuFactory(*this, assets, fromGame) : nullptr;
    if (screenMainMenu) {
        screenMainMenu->setAlpha(1);
        addChildAt(screenMainMenu, 0);
    }
}

void Game::addGamePlay() {
    for (const char* sheet : {"MainMenuSprite_01", "MainMenuSprite_02", "MainMenuSprite_03", "MainMenuSprite_04"}) {
        assets->removeTexture(sheet, true);
        assets->removeTextureAtlas(sheet, true);
    }
    assets->removeTexture("mainMenu_bg", true);
    assets->removeTexture("othergamesbg", true);
    for (int i = 1; i <= 10; ++i) falseAsset(std::string("mainMenu_") + (i < 10 ? "0" : "") + std::to_string(i));

    removeFrom(*this, screenMainMenu);
    screenMainMenu = nullptr;

    screenGamePlayHandler = gamePlayFactory ? gamePlayFactory(*this, assets, BlackOutRect) : nullptr;
    if (screenGamePlayHandler) {
        screenGamePlayHandler->setAlpha(1);
        addChildAt(screenGamePlayHandler, 0);
    }
}

StartUpScreen* Game::startUpScreen() const { return screenStartUp.get(); }

PlayScreen* Game::playScreen() const { return screenGamePlayHandler.get(); }

void Game::unLoadGamePlay() {
    removeFrom(*this, screenGamePlayHandler);
    screenGamePlayHandler = nullptr;
    addMainMenu(true);
}

void Game::addMainMenuFromFinish(bool) {
    // Unlike unLoadGamePlay, this route ends the current song and ambient loop before the menu is
    // built, and passes fromGame as false.
    MusicObj->currentSong.reset();
    MusicObj->soundManager->stopSound("JamLoop");
    AmbientObj->currentAmbient.reset();
    AmbientObj->soundManager->stopAllSounds();
    removeFrom(*this, screenGamePlayHandler);
    screenGamePlayHandler = nullptr;
    addMainMenu(false);
}

// ---- black-out ----

void Game::BlackOutRectangleFade(double alpha, double seconds, std::function<void()> callback) {
    // Starts from the opposite end: a target of 1 fades in from 0, while other targets start from
    // 1.
    BlackOutRect->setAlpha(alpha == 1 ? 0 : 1);
    BlackOutRect->setTouchable(true);
    addChildAt(BlackOutRect, 1);
    BORFadeOutTween = std::make_shared<Tween>(BlackOutRect, seconds, Transitions::LINEAR);
    BORFadeOutTween->fadeTo(alpha);
    // The game holds the tween and the tween holds this callback, so a shared pointer here would
    // keep both alive in a cycle.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    BORFadeOutTween->setOnComplete([self, callback = std::move(callback)] {
        if (auto game = std::static_pointer_cast<Game>(self.lock())) game->OnCompleteBlackRectFade(callback);
    });
    if (Juggler* juggler = Engine::juggler()) juggler->add(BORFadeOutTween);
}

void Game::OnCompleteBlackRectFade(std::function<void()> callback) {
    BlackOutRect->setTouchable(false);
    if (BlackOutRect->parent() == this) removeChild(BlackOutRect, false);
    // Runs last, when the quad is already off the display list, so the callback can start another
    // fade without having its quad removed.
    if (callback) callback();
}

// ---- application life cycle ----

void Game::listenForApplication(const std::string& type, void (Game::*handler)(Event*)) {
    if (!platform::Platform::exists()) return;
    // The callback holds the game weakly and does nothing once it is gone. Handlers get a null
    // event and must not read it.
    auto weakSelf = std::weak_ptr<DisplayObject>(weak_from_this());
    // One type and id are remembered, so a previous listener has to be removed before another is
    // registered, as both handlers do.
    mAppListenerType = type;
    mAppListener = platform::Platform::current().application().addEventListener(
        type,
        [weakSelf, handler](platform::NativeEvent&) {
            if (auto self = std::static_pointer_cast<Game>(weakSelf.lock())) ((*self).*handler)(nullptr);
        },
        0, weakSelf);
}

void Game::stopListeningForApplication() {
    if (mAppListener && platform::Platform::exists())
        platform::Platform::current().application().removeEventListener(mAppListenerType, mAppListener);
    mAppListener = 0;
    mAppListenerType.clear();
}

void Game::handleDeactivate(Event*) {
    // Swapping listeners makes the two handlers alternate, so a repeated deactivate isn't handled
    // twice. The steps run through standAlone so that a logged failure doesn't prevent the
    // activate listener, without which handleActivate would not bring the sound back.
    stopListeningForApplication();
    standAlone("Pausing the music", [this] { MusicObj->PauseAll(); });
    standAlone("Pausing the ambient loops", [this] { AmbientObj->PauseAll(); });
    standAlone("Stopping the music", [this] { MusicObj->soundManager->stopAllSounds(); });
    standAlone("Stopping the ambient loops", [this] { AmbientObj->soundManager->stopAllSounds(); });
    standAlone("Muting the effects", [this] { SoundFXObj->soundManager->muteAll(true); });
    listenForApplication("activate", &Game::handleActivate);
}

void Game::handleActivate(Event*) {
    stopListeningForApplication();
    standAlone("Resuming the ambient loop", [this] { AmbientObj->resumeCurrentSong(); });
    standAlone("Resuming the music", [this] { MusicObj->resumeCurrentSong(); });
    // Undoes the muteAll(true) of handleDeactivate; music and ambient loops were stopped there and
    // are resumed instead.
    standAlone("Unmuting the effects", [this] { SoundFXObj->soundManager->muteAll(false); });
    listenForApplication("deactivate", &Game::handleDeactivate);
}

} // namespace vantrel
