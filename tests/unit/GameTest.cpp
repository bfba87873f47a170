/*
 * Checks the root Game object: the services it builds, its asset flags, the black-out fade, the
 * response to the application losing and regaining focus, and the change between menu and play.
 * The fixture replaces the main menu with an empty sprite and notes the flag passed at each
 * creation, so a test can tell which route opened the menu. Time advances through step in
 * milliseconds, which lets fades and sound positions be compared with worked figures. The sound
 * tests register tones themselves, so they don't depend on the game having loaded its music.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/geom/Point.h"
#include "engine/text/TextField.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/ManualAudioDevice.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/StartUpScreen.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "support/FileSoundAssets.h"
#include "support/GameRig.h"
#include "support/SoundRig.h"

using namespace vantrel;
using platform::FakeHost;

namespace {

// The game on a fake host, running from the build tree with the stand-in media. The main menu is
// a plain sprite that records its from-game flag.
struct GameFixture : vantrel::testing::GameRig {
    // One entry for each menu built, in order, so its size also shows how many times the menu was
    // opened.
    std::vector<bool> menuFlags;

    void SetUp() override {
        GameRig::SetUp();
        // A fatal assertion in the base SetUp returns from that function only; without this check
        // the next line could use a game that was never made.
        if (HasFatalFailure()) return;
        game->mainMenuFactory = [this](Game&, const std::shared_ptr<AssetManager>&, bool fromGame) {
            menuFlags.push_back(fromGame);
            return std::make_shared<Sprite>();
        };
    }
};

} // namespace

TEST_F(GameFixture, ConstructionBuildsTheServicesAndTheHiddenBlackOutQuad) {
    for (const char* face : {"Arial2", "digital", "Terminal", "Fake Receipt"})
        EXPECT_NE(TextField::getBitmapFont(face), nullptr) << face;
    ASSERT_NE(game->SavedGame, nullptr);
    ASSERT_NE(game->assets, nullptr);
    ASSERT_NE(game->SoundFXObj, nullptr);
    ASSERT_NE(game->MusicObj, nullptr);
    ASSERT_NE(game->AmbientObj, nullptr);
    ASSERT_NE(game->BlackOutRect, nullptr);
    EXPECT_EQ(game->BlackOutRect->width(), 800);
    EXPECT_EQ(game->BlackOutRect->height(), 512);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(game->BlackOutRect->getVertexColor(i), 0x000000u) << i;
    EXPECT_EQ(game->BlackOutRect->alpha(), 0);
    EXPECT_FALSE(game->BlackOutRect->touchable());
    // The quad stays out of the display list until a fade starts, so it cannot cover the screen or
    // take touches.
    EXPECT_EQ(game->BlackOutRect->parent(), nullptr);
    // Added to the stage: the start-up screen is the only child.
    ASSERT_EQ(game->numChildren(), 1);
    EXPECT_EQ(game->getChildAt(0), game->screenStartUp);
}

TEST_F(GameFixture, CheckAssetIsTrueOnlyForAStoredTrue) {
    struct Row {
        const char* action;
        bool expected;
    } rows[] = {{"", false}, {"track", true}, {"track", true}, {"false", false}, {"track", true}, {"false", false}};
    // The rows share one game and build on each other: tracking twice is no different from
    // tracking once, and a name set to false can be tracked again.
    for (const auto& row : rows) {
        const std::string action = row.action;
        if (action == "track") game->TrackAssets("x");
        if (action == "false") game->falseAsset("x");
        EXPECT_EQ(game->CheckAsset("x"), row.expected) << "after '" << action << "'";
    }
    EXPECT_FALSE(game->CheckAsset("never written"));
    EXPECT_FALSE(game->CheckAsset(""));
    // at() throws for a missing key, so this tells an entry stored as false from one that was
    // erased; CheckAsset gives false for both.
    EXPECT_EQ(game->LoadedAssetArr.at("x"), false) << "the entry stays";
}

TEST_F(GameFixture, BlackOutFadesOnTheManualClockAndLeavesTheQuadAtItsAlpha) {
    int calls = 0;
    game->BlackOutRectangleFade(1, 1, [&] { ++calls; });
    auto quad = game->BlackOutRect;
    // The start-up screen holds index 0, so the quad goes in at 1.
    ASSERT_EQ(game->getChildIndex(quad.get()), 1) << "directly above the current screen";
    EXPECT_EQ(quad->alpha(), 0);
    EXPECT_TRUE(quad->touchable());
    // The quad swallows touches meant for the screen underneath.
    EXPECT_EQ(game->hitTest(Point(400, 256), true), quad);

    // Half of the one-second fade from 0 to 1 gives an alpha of 0.5, and the callback must still
    // be waiting.
    step(500);
    EXPECT_NEAR(quad->alpha(), 0.5, 1e-9);
    EXPECT_EQ(calls, 0);
    step(500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(quad->alpha(), 1);
    EXPECT_EQ(quad->parent(), nullptr);
    EXPECT_FALSE(quad->touchable());
    // Another second after the end shows that the finished fade does not call back again.
    step(1000);
    EXPECT_EQ(calls, 1);

    // No callback is passed here. The fade runs from 1 down to 0.5, and the quad leaves the
    // display list at the end although it is still half visible.
    game->BlackOutRectangleFade(0.5, 1);
    EXPECT_EQ(quad->alpha(), 1) << "any other target starts from black";
    step(1000);
    EXPECT_EQ(quad->alpha(), 0.5);
    EXPECT_EQ(quad->parent(), nullptr);
}

TEST_F(GameFixture, DeactivateAndActivateAlternateAndReachTheThreeFamilies) {
    auto& app = host->platform().application();
    auto& music = *game->MusicObj;
    auto& ambient = *game->AmbientObj;
    auto& fx = *game->SoundFXObj;
    music.MUS_XFiles = vantrel::testing::SoundRig::tone(5000);
    ambient.MUS_Darkness = vantrel::testing::SoundRig::tone(5000);
    music.soundManager->addSound("XFiles", music.MUS_XFiles);
    ambient.soundManager->addSound("Darkness", ambient.MUS_Darkness);
    music.currentSong = "XFiles";
    ambient.currentAmbient = "Darkness";
    music.soundManager->playSound("XFiles", 0.5);
    ambient.soundManager->playSound("Darkness", 0.5);
    // Both loops play for 1000 ms before the deactivation, which is where the saved positions near
    // 1000 come from; 50 either way is allowed.
    step(1000);

    app.deactivate();
    EXPECT_FALSE(music.soundManager->soundIsPlaying("XFiles"));
    EXPECT_FALSE(ambient.soundManager->soundIsPlaying("Darkness"));
    EXPECT_NEAR(music.pauseArr.at("XFiles"), 1000, 50);
    EXPECT_NEAR(ambient.pauseArr.at("Darkness"), 1000, 50);
    EXPECT_TRUE(fx.soundManager->isMuted());

    // A second deactivate reaches nothing: the listeners alternate.
    music.pauseArr.clear();
    // The map was emptied first, so a handler that ran again would give itself away by writing a
    // new position.
    app.deactivate();
    EXPECT_TRUE(music.pauseArr.empty());
    // Puts back the entry cleared for the check, so that the activation below meets the state the
    // first deactivation left.
    music.pauseArr["XFiles"] = 1000;

    app.activate();
    EXPECT_TRUE(music.soundManager->soundIsPlaying("XFiles"));
    EXPECT_TRUE(ambient.soundManager->soundIsPlaying("Darkness"));
    EXPECT_FALSE(fx.soundManager->isMuted());

    // A second activate reaches nothing either; the next deactivate does.
    music.soundManager->stopAllSounds();
    // All music was stopped just before, so a handler that wrongly ran again would show up as
    // "XFiles" playing.
    app.activate();
    EXPECT_FALSE(music.soundManager->soundIsPlaying("XFiles"));
    // Unmuted explicitly, so that the mute found afterwards can only come from the deactivation
    // that follows.
    fx.soundManager->muteAll(false);
    app.deactivate();
    EXPECT_TRUE(fx.soundManager->isMuted());
}

TEST_F(GameFixture, PlayAndBackSwitchScreensAtIndexZeroAndFreeTheMenuPictures) {
    std::vector<std::shared_ptr<Quad>> lent;
    // A real play screen, loading into an asset manager of its own so that the start-up's load on the
    // shared one is left alone.
    game->gamePlayFactory = [&](Game& root, const std::shared_ptr<AssetManager>&, const std::shared_ptr<Quad>& quad) {
        // Notes the quad handed to each play screen, to show below that play borrows the root's
        // own black-out quad and not a copy.
        lent.push_back(quad);
        return std::make_shared<GamePlayHandler>(root, std::make_shared<AssetManager>(), quad);
    };
    game->addMainMenu(false);
    EXPECT_EQ(menuFlags, std::vector<bool>{false});
    EXPECT_EQ(game->numChildren(), 1) << "the start-up screen is gone";
    // This shared pointer keeps the menu object alive after the game lets go of it, so that
    // isDisposed can still be read; play is held in the same way further down.
    auto menu = game->mainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game->getChildAt(0), menu);

    // The number is padded to two digits: 1 gives "mainMenu_01" and 10 gives "mainMenu_10".
    for (int i = 1; i <= 10; ++i) game->TrackAssets("mainMenu_" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    // A name outside the menu's set, which must stay tracked when play starts and the ten menu
    // names are cleared.
    game->TrackAssets("inventory_01");
    game->addGamePlay();
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(game->CheckAsset("mainMenu_" + std::string(i < 10 ? "0" : "") + std::to_string(i))) << i;
    EXPECT_TRUE(game->CheckAsset("inventory_01"));
    EXPECT_TRUE(menu->isDisposed());
    EXPECT_EQ(game->mainMenu(), nullptr);
    ASSERT_EQ(lent.size(), 1u);
    EXPECT_EQ(lent[0], game->BlackOutRect);
    auto play = game->screenGamePlayHandler;
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(game->getChildAt(0), play);

    game->unLoadGamePlay();
    EXPECT_TRUE(play->isDisposed());
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
    // Leaving play builds a second menu, this time with the from-game flag true.
    EXPECT_EQ(menuFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(game->numChildren(), 1);

    // The end of the credits: music and ambient stop, the menu opens with its flag false.
    game->addGamePlay();
    game->MusicObj->currentSong = "JamLoop";
    game->AmbientObj->currentAmbient = "Darkness";
    // The true passed here is not the menu's from-game flag: the factory is still given false, as
    // the third entry shows.
    game->addMainMenuFromFinish(true);
    EXPECT_EQ(game->MusicObj->currentSong, std::nullopt);
    EXPECT_EQ(game->AmbientObj->currentAmbient, std::nullopt);
    EXPECT_EQ(game->screenGamePlayHandler, nullptr);
    EXPECT_EQ(menuFlags, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(game->numChildren(), 1);
    EXPECT_EQ(game->getChildAt(0), game->mainMenu());
}

// Activation with a current loop that was never registered: the music still resumes, the effects
// are heard again and the next deactivation still reaches the families.
TEST_F(GameFixture, ActivationStepsStandAlone) {
    auto& app = host->platform().application();
    auto& music = *game->MusicObj;
    auto& ambient = *game->AmbientObj;
    auto& fx = *game->SoundFXObj;
    music.MUS_XFiles = vantrel::testing::SoundRig::tone(5000);
    music.soundManager->addSound("XFiles", music.MUS_XFiles);
    music.currentSong = "XFiles";
    music.soundManager->playSound("XFiles", 0.5);
    // Naming a current ambient without adding its sound leaves activation with nothing to resume
    // in that family.
    ambient.currentAmbient = "Darkness"; // its file never loaded
    step(100);

    app.deactivate();
    EXPECT_TRUE(fx.soundManager->isMuted());
    app.activate();
    EXPECT_TRUE(music.soundManager->soundIsPlaying("XFiles"));
    EXPECT_FALSE(ambient.soundManager->soundIsPlaying("Darkness"));
    EXPECT_FALSE(fx.soundManager->isMuted());
    // A second round shows that the earlier activation ran to its end despite the absent ambient
    // sound and left the game listening for deactivation again.
    app.deactivate();
    EXPECT_TRUE(fx.soundManager->isMuted());
    EXPECT_FALSE(music.soundManager->soundIsPlaying("XFiles"));
}
