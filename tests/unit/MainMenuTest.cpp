#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "game/Game.h"
#include "services/save/Save.h"
#include "platform/fake/FakeHost.h"
#include "platform/fake/ManualAudioDevice.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/StartUpScreen.h"
#include "screens/mainmenu/MainMenu.h"
#include "screens/mainmenu/MenuResetDialogue.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "screens/mainmenu/VolSlider.h"
#include "support/EachRow.h"
#include "support/GameRig.h"
#include "support/StandInMarks.h"

using namespace vantrel;
using platform::FakeHost;
using vantrel::testing::eachRow;

namespace vantrel {

// Read access to the menu's state for the tests.
struct MainMenuProbe {
    const MainMenu& m;
    bool animating() const { return m.animating; }
    bool menuLoaded() const { return m.MenuLoaded; }
    bool optionsLoaded() const { return m.OptionsLoaded; }
    bool brindlecoveLoaded() const { return m.BrindlecoveLoaded; }
    bool resetLoaded() const { return m.ResetLoaded; }
    bool resetComplete() const { return m.ResetComplete; }
    bool rolledDown() const { return m.bol_RolledDown; }
    const std::shared_ptr<Sprite>& envCont() const { return m.envCont; }
    const std::shared_ptr<Sprite>& menuSprite() const { return m.MenuSprite; }
    const std::shared_ptr<Sprite>& optionsSprite() const { return m.optionsSprite; }
    const std::shared_ptr<Sprite>& brindlecove() const { return m.BrindlecoveSprite; }
    const std::shared_ptr<Image>& title() const { return m.title; }
    const std::shared_ptr<Image>& tapToStart() const { return m.tapToStart; }
    const std::shared_ptr<Image>& startButton() const { return m.startButton; }
    const std::shared_ptr<Image>& optionsButton() const { return m.optionsButton; }
    const std::shared_ptr<Image>& moreGamesButton() const { return m.moreGamesButton; }
    const std::shared_ptr<Shape>& hitStart() const { return m.hit_Start; }
    const std::shared_ptr<Shape>& hitOptions() const { return m.hit_Options; }
    const std::shared_ptr<Shape>& hitMoreGames() const { return m.hit_MoreGames; }
    const std::shared_ptr<Image>& hintsButton() const { return m.HintsButton; }
    const std::shared_ptr<VolSlider>& musicSlider() const { return m.MusicVolSliderObj; }
    const std::shared_ptr<VolSlider>& soundFXSlider() const { return m.SoundFXVolSliderObj; }
    const std::shared_ptr<VolSlider>& ambientSlider() const { return m.AmbientVolSliderObj; }
    const std::shared_ptr<MenuResetDialogue>& dialogue() const { return m.ResetDialogue; }
};

} // namespace vantrel

namespace {

// Whether an image shows the named texture (the menu's pictures all differ in size).
bool shows(const Image& image, const AssetManager& assets, const char* name) {
    auto texture = assets.getTexture(name);
    return texture && image.texture() && image.texture()->width() == texture->width() &&
           image.texture()->height() == texture->height();
}

// Number of hit polygons (shapes) among a container's children.
int shapesIn(const Sprite& sprite) {
    int n = 0;
    for (int i = 0; i < sprite.numChildren(); ++i) n += dynamic_cast<const Shape*>(sprite.getChildAt(i).get()) != nullptr;
    return n;
}

// The game on a fake host with the stand-in media; the menu is built directly once the start-up
// plate's load is over (the shared asset manager is idle then).
struct MainMenuFixture : vantrel::testing::GameRig {
    std::shared_ptr<MainMenu> menu;
    int gamePlays = 0;

    void SetUp() override {
        GameRig::SetUp();
        if (HasFatalFailure()) return;
        // Play itself is not shown: the menu tests only count the hand-overs.
        game->gamePlayFactory = [this](Game&, const std::shared_ptr<AssetManager>&,
                                       const std::shared_ptr<Quad>&) -> std::shared_ptr<GamePlayHandler> {
            ++gamePlays;
            return nullptr;
        };
        // The real start-up: plate, preloader, then the main menu of a first start.
        for (int i = 0; i < 2000 && !game->mainMenu(); ++i) step(16);
        menu = std::dynamic_pointer_cast<MainMenu>(game->mainMenu());
        ASSERT_NE(menu, nullptr);
        // The effects the menu plays.
        for (int i = 0; i < 2000 && !game->SoundFXObj->soundManager->soundIsAdded("PowmThree"); ++i) step(1);
        ASSERT_TRUE(game->SoundFXObj->soundManager->soundIsAdded("PowmThree"));
    }
    void TearDown() override {
        menu.reset();
        GameRig::TearDown();
    }
    void run(double seconds) {
        for (double t = 0; t < seconds * 1000 - 1e-6; t += 16) step(std::min(16.0, seconds * 1000 - t));
    }
    MainMenuProbe probe() const { return MainMenuProbe{*menu}; }

    // Waits until the menu's ten files are in (a first start), or replaces the menu by one built
    // on return from play.
    void open(bool fromGame) {
        if (fromGame) {
            game->removeChild(menu, true);
            game->addMainMenu(true);
            menu = std::dynamic_pointer_cast<MainMenu>(game->mainMenu());
            ASSERT_NE(menu, nullptr);
        }
        for (int i = 0; i < 500 && !probe().envCont(); ++i) step(16);
        ASSERT_NE(probe().envCont(), nullptr);
    }
    // First start up to the ready menu.
    void openReady() {
        open(false);
        run(2.1);
        tap(400, 256);
        run(1 + 1.5 + 3 + 2 + 0.2);
        ASSERT_TRUE(probe().menuLoaded());
    }

    // One touch, as the desktop gives it (the mouse); one frame each.
    void touch(const char* type, double x, double y) {
        const std::string t = type;
        host->mouse(t == "touchBegin" ? "mouseDown" : t == "touchEnd" ? "mouseUp" : "mouseMove", x, y);
        step(16);
    }
    void tap(double x, double y) {
        touch("touchBegin", x, y);
        touch("touchEnd", x, y);
    }
    bool sfxPlaying(const char* id) const { return game->SoundFXObj->soundManager->soundIsPlaying(id); }
    SaveValue stored(LocalStore Save::*store, const char* key) const { return ((*game->SavedGame).*store).data().get(key); }
};

// Points inside the hit polygons.
constexpr double START_X = 200, START_Y = 120;
constexpr double OPTIONS_X = 200, OPTIONS_Y = 230;
constexpr double OTHER_X = 200, OTHER_Y = 440;
constexpr double BACK_X = 150, BACK_Y = 450;        // the options sheet's way back
constexpr double HINTS_X = 600, HINTS_Y = 400;
constexpr double RESET_X = 200, RESET_Y = 350;
constexpr double YES_X = 250, YES_Y = 250;
constexpr double NO_X = 550, NO_Y = 250;
constexpr double ARROW_X = 60, ARROW_Y = 430;

} // namespace

// First start: title over black, touches ignored while it fades in, the first tap rolls the
// background 981 points up over 3 s, and the buttons' hit areas exist only after the last fade.
TEST_F(MainMenuFixture, FirstStartTitleThenTapThenRollDownThenButtons) {
    open(false);
    EXPECT_TRUE(probe().animating());
    EXPECT_EQ(probe().envCont()->y(), 512);
    ASSERT_NE(probe().title(), nullptr);
    EXPECT_LT(probe().title()->alpha(), 0.05);

    run(1);
    tap(400, 256); // during the title's fade: ignored
    EXPECT_FALSE(probe().rolledDown());
    run(1.1);
    EXPECT_EQ(probe().title()->alpha(), 1);
    EXPECT_FALSE(probe().animating());

    tap(20, 20); // anywhere
    EXPECT_TRUE(probe().rolledDown());
    EXPECT_TRUE(probe().animating());
    // Tap-to-start and copyright fade (1 s), then the title (1.5 s), then the 3-second roll.
    run(2.4);
    EXPECT_NE(probe().title()->parent(), nullptr);
    EXPECT_EQ(probe().envCont()->y(), 512);
    run(0.2);
    EXPECT_EQ(probe().title()->parent(), nullptr);
    run(1.5);
    EXPECT_LT(probe().envCont()->y(), 512);
    EXPECT_GT(probe().envCont()->y(), -469);
    tap(START_X, START_Y); // still rolling: ignored
    run(1.5);
    EXPECT_EQ(probe().envCont()->y(), -469);

    // Buttons fading in: no hit areas yet.
    ASSERT_NE(probe().menuSprite(), nullptr);
    EXPECT_EQ(shapesIn(*probe().menuSprite()), 0);
    EXPECT_TRUE(shows(*probe().startButton(), *game->assets, "NewGame"));
    EXPECT_EQ(probe().startButton()->x(), 30);
    run(1.8);
    EXPECT_EQ(shapesIn(*probe().menuSprite()), 0);
    EXPECT_TRUE(probe().animating());
    run(0.2);
    EXPECT_EQ(shapesIn(*probe().menuSprite()), 3);
    EXPECT_FALSE(probe().animating());
    EXPECT_TRUE(probe().menuLoaded());
}

// Return from play: no title; the background fades in rolled down; "Resume" only with a declared save.
TEST_F(MainMenuFixture, ReturnFromPlayShowsResumeOnlyWithADeclaredSave) {
    eachRow({false, true}, [&](const bool declared) {
        SCOPED_TRACE(declared);
        if (declared) game->SavedGame->DeclareSavedGame();
        open(true);
        EXPECT_TRUE(probe().rolledDown());
        EXPECT_EQ(probe().title(), nullptr);
        EXPECT_EQ(probe().envCont()->y(), -469);
        EXPECT_EQ(probe().envCont()->alpha(), 0);
        run(2.1 + 2.1);
        ASSERT_TRUE(probe().menuLoaded());
        const char* label = declared ? "Resume" : "NewGame";
        EXPECT_TRUE(shows(*probe().startButton(), *game->assets, label));
        EXPECT_EQ(probe().startButton()->x(), declared ? 55 : 30);
        EXPECT_EQ(probe().startButton()->y(), declared ? 50 : 40);
    });
}

// Each button is drawn only where its hit polygon takes a touch, and no button is drawn over
// another's: the start and options polygons are slanted bands whose bounds overlap, so a tap on
// what the screen shows as one button must not reach the other.
TEST_F(MainMenuFixture, EachButtonIsDrawnWhereItsHitPolygonTakesTouches) {
    struct Row {
        const char* name;
        bool declared;
        const char* texture;
    };
    const Row rows[] = {{"new game", false, "NewGame"}, {"resume", true, "Resume"}};
    eachRow(rows, [&](const Row& row) {
        SCOPED_TRACE(row.name);
        if (row.declared) game->SavedGame->DeclareSavedGame();
        open(true);
        run(2.1 + 2.1);
        ASSERT_TRUE(probe().menuLoaded());
        ASSERT_TRUE(shows(*probe().startButton(), *game->assets, row.texture));
        const struct Button {
            const char* name;
            const std::shared_ptr<Image>& image;
            const char* texture;
            const std::shared_ptr<Shape>& hit;
        } buttons[] = {{"start", probe().startButton(), row.texture, probe().hitStart()},
                       {"options", probe().optionsButton(), "Options", probe().hitOptions()},
                       {"other games", probe().moreGamesButton(), "OtherGames", probe().hitMoreGames()}};
        const auto drawn = [&](const Button& b) {
            std::vector<Rectangle> boxes;
            for (const auto& mark : vantrel::testing::standInMarks("MainMenuSprite_02", b.texture))
                if (mark.kind == vantrel::testing::StandInMark::Kind::Box) boxes.push_back(vantrel::testing::onStage(*b.image, mark.box));
            // A picture without a box of its own is drawn whole.
            if (boxes.empty()) boxes.push_back(vantrel::testing::drawnOnStage(*b.image));
            return boxes;
        };
        for (const Button& b : buttons)
            for (const Rectangle& box : drawn(b))
                for (double y = box.top() + 1; y < box.bottom() - 1; y += 4)
                    for (double x = box.left() + 1; x < box.right() - 1; x += 4) {
                        EXPECT_TRUE(b.hit->graphics().shapeHitTest(x, y))
                            << b.name << " is drawn at (" << x << ", " << y << ") where its polygon takes no touch";
                        for (const Button& other : buttons) {
                            if (&other == &b) continue;
                            EXPECT_FALSE(other.hit->graphics().shapeHitTest(x, y))
                                << b.name << " is drawn at (" << x << ", " << y << ") where " << other.name << " takes the touch";
                        }
                        if (HasFailure()) return;
                    }
    });
}

// The slider: offsets inside the track give volumes in steps of 0.01; outside it the knob, the
// playing volume and the stored volume go to the nearest end together.
TEST_F(MainMenuFixture, SliderMovesApplyAndSaveTheVolume) {
    openReady();
    tap(OPTIONS_X, OPTIONS_Y);
    run(2.1);
    ASSERT_TRUE(probe().optionsLoaded());
    auto slider = probe().musicSlider();
    ASSERT_NE(slider->sliderHolder, nullptr);

    struct Case {
        double x, volume, knob;
    };
    const Case cases[] = {
        {543, 0.5, 213.5}, {342.5, 0, 13}, {742.5, 1, 413}, {550, 0.51, 220.5},
        {200, 0, 13},  // left of the track
        {900, 1, 413}, // right of the track
        {350, 0.01, 20.5}, {740, 0.99, 410.5},
    };
    // Grab the knob where it is, then drag through the cases.
    const double knobStageX = slider->x() + slider->sliderHolder->x() + 20;
    touch("touchBegin", knobStageX, 15 + 16 + 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        touch("touchMove", c.x, 60);
        EXPECT_DOUBLE_EQ(slider->sliderHolder->x(), c.knob);
        EXPECT_NEAR(game->MusicObj->globalVol, c.volume, 1e-12);
        EXPECT_NEAR(game->MusicObj->soundManager->getSoundVolume("empty"), c.volume, 1e-12) << "playing music";
        EXPECT_NEAR(*stored(&Save::SavedSoundObj, "MusicVol").asNumber(), c.volume, 1e-12);
    }
    touch("touchEnd", 740, 60);
    // The drag is over: a move changes nothing.
    touch("touchMove", 543, 60);
    EXPECT_NEAR(game->MusicObj->globalVol, 0.99, 1e-12);
    // The other families were not touched.
    EXPECT_TRUE(stored(&Save::SavedSoundObj, "SoundFXVol").isNull());
    EXPECT_TRUE(stored(&Save::SavedSoundObj, "AmbientVol").isNull());

    // The next menu gives the music family the stored volume.
    game->MusicObj->globalVol = 0.5;
    open(true);
    EXPECT_NEAR(game->MusicObj->globalVol, 0.99, 1e-12);
}

// The hints switch: absent or false turns hints on, true turns them off; the picture follows.
TEST_F(MainMenuFixture, HintsSwitchTogglesStoreAndPicture) {
    openReady();
    tap(OPTIONS_X, OPTIONS_Y);
    run(2.1);
    auto hints = probe().hintsButton();
    EXPECT_TRUE(shows(*hints, *game->assets, "HintsDisabled"));
    EXPECT_EQ(hints->x(), 500);
    EXPECT_EQ(hints->width(), 230);

    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        tap(HINTS_X, HINTS_Y);
        EXPECT_EQ(stored(&Save::SavedHintObj, "Enabled").isTrue(), on);
        EXPECT_TRUE(stored(&Save::SavedHintObj, "Enabled").isBoolean());
        EXPECT_TRUE(shows(*hints, *game->assets, on ? "HintsEnabled" : "HintsDisabled"));
        EXPECT_EQ(hints->x(), on ? 512 : 500);
        EXPECT_EQ(hints->width(), on ? 206 : 230);
        EXPECT_EQ(hints->height(), 122);
    }
    EXPECT_TRUE(sfxPlaying("PowmThree"));
}

// Options and the other-games panel, opened and closed repeatedly, leave exactly one live set of
// hit polygons; touches during the slides are ignored.
TEST_F(MainMenuFixture, PanelsOpenAndCloseWithOneLiveSetOfHitPolygons) {
    openReady();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        tap(OPTIONS_X, OPTIONS_Y);
        EXPECT_EQ(shapesIn(*probe().menuSprite()), 0);
        run(1);
        tap(HINTS_X, HINTS_Y); // sliding: ignored
        EXPECT_TRUE(stored(&Save::SavedHintObj, "Enabled").isNull());
        run(1.1);
        ASSERT_TRUE(probe().optionsLoaded());
        EXPECT_EQ(probe().optionsSprite()->y(), 0);
        EXPECT_EQ(probe().envCont()->y(), -981);
        EXPECT_EQ(shapesIn(*probe().optionsSprite()), 3);
        tap(BACK_X, BACK_Y);
        run(2.1);
        ASSERT_TRUE(probe().menuLoaded());
        EXPECT_EQ(probe().optionsSprite()->y(), 538);
        EXPECT_EQ(probe().envCont()->y(), -469);
        EXPECT_EQ(shapesIn(*probe().optionsSprite()), 0);
        EXPECT_EQ(shapesIn(*probe().menuSprite()), 3);

        tap(OTHER_X, OTHER_Y);
        run(1);
        tap(ARROW_X, ARROW_Y); // sliding: ignored
        run(1.1);
        ASSERT_TRUE(probe().brindlecoveLoaded());
        EXPECT_EQ(probe().brindlecove()->x(), 0);
        EXPECT_EQ(shapesIn(*probe().brindlecove()), 1);
        EXPECT_EQ(shapesIn(*probe().menuSprite()), 0);
        tap(400, 200); // the panel away from the arrow: nothing
        EXPECT_TRUE(probe().brindlecoveLoaded());
        tap(ARROW_X, ARROW_Y);
        run(2.1);
        ASSERT_TRUE(probe().menuLoaded());
        EXPECT_EQ(probe().brindlecove()->x(), 800);
        EXPECT_EQ(shapesIn(*probe().brindlecove()), 0);
        EXPECT_EQ(shapesIn(*probe().menuSprite()), 3);
    }
}

// Reset: "no" changes nothing; "yes" clears only the game store, shows the confirmation at once and
// makes the start button "NewGame"; then any touch closes the dialogue.
TEST_F(MainMenuFixture, ResetDialogueNoKeepsEverythingYesClearsOnlyTheGame) {
    game->SavedGame->DeclareSavedGame();
    game->SavedGame->SaveCurrentRoom("Street", "screenStreet");
    game->SavedGame->SaveMusicVol(0.3);
    game->SavedGame->SaveHintsToggle(true);
    openReady();
    EXPECT_TRUE(shows(*probe().startButton(), *game->assets, "Resume"));
    tap(OPTIONS_X, OPTIONS_Y);
    run(2.1);

    // No.
    tap(RESET_X, RESET_Y);
    run(1.1);
    ASSERT_TRUE(probe().resetLoaded());
    auto first = probe().dialogue();
    tap(391, 250); // between the answers
    tap(HINTS_X, HINTS_Y); // the sheet is not tested while the dialogue is up
    EXPECT_TRUE(stored(&Save::SavedHintObj, "Enabled").isTrue());
    tap(NO_X, NO_Y);
    run(1.1);
    EXPECT_FALSE(probe().resetLoaded());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(stored(&Save::SavedGameObj, "DeclareSave").isTrue());
    EXPECT_EQ(stored(&Save::SavedGameObj, "CurrentRoomName").asString(), "screenStreet");

    // Yes.
    tap(RESET_X, RESET_Y);
    run(1.1);
    auto second = probe().dialogue();
    ASSERT_NE(second, first);
    touch("touchBegin", YES_X, YES_Y);
    EXPECT_TRUE(probe().resetComplete());
    EXPECT_EQ(second->confirm->alpha(), 1);
    EXPECT_EQ(second->dialog->alpha(), 0);
    EXPECT_TRUE(stored(&Save::SavedGameObj, "DeclareSave").isNull());
    EXPECT_TRUE(stored(&Save::SavedGameObj, "CurrentRoomName").isNull());
    EXPECT_NEAR(*stored(&Save::SavedSoundObj, "MusicVol").asNumber(), 0.3, 1e-12);
    EXPECT_TRUE(stored(&Save::SavedHintObj, "Enabled").isTrue());
    EXPECT_TRUE(shows(*probe().startButton(), *game->assets, "NewGame"));
    EXPECT_EQ(probe().startButton()->x(), 30);
    EXPECT_EQ(probe().startButton()->y(), 40);
    touch("touchEnd", YES_X, YES_Y);

    tap(YES_X, YES_Y); // after the reset any touch closes it
    EXPECT_TRUE(probe().animating());
    run(1.1);
    EXPECT_FALSE(probe().resetLoaded());
    EXPECT_FALSE(probe().resetComplete());
    EXPECT_TRUE(second->isDisposed());
    EXPECT_TRUE(probe().optionsLoaded());
}

// Start: a new game rolls the menu down (2 s), then blacks out (1 s) and starts play; a declared
// saved game goes straight to the black-out.
TEST_F(MainMenuFixture, StartLeadsToPlayAfterTheFades) {
    openReady();
    tap(START_X, START_Y);
    EXPECT_TRUE(sfxPlaying("Gong"));
    EXPECT_TRUE(probe().animating());
    run(2.05);
    EXPECT_EQ(probe().envCont()->y(), 512);
    EXPECT_EQ(gamePlays, 0);
    run(1.05);
    EXPECT_EQ(gamePlays, 1);
    EXPECT_TRUE(menu->isDisposed());
    EXPECT_EQ(game->mainMenu(), nullptr);
    EXPECT_FALSE(game->CheckAsset("mainMenu_01")) << "the menu's pictures are freed when play starts";

    // Back from play with a declared save: Resume fades straight out.
    game->SavedGame->DeclareSavedGame();
    game->unLoadGamePlay();
    menu = std::dynamic_pointer_cast<MainMenu>(game->mainMenu());
    ASSERT_NE(menu, nullptr);
    for (int i = 0; i < 500 && !probe().menuLoaded(); ++i) step(16);
    ASSERT_TRUE(probe().menuLoaded());
    tap(START_X, START_Y);
    run(1.05);
    EXPECT_EQ(gamePlays, 2);
}

// The theme is started once it is registered, even when the menu's files come in first.
TEST_F(MainMenuFixture, MainThemeStartsWhenItsLoadCompletes) {
    Music& music = *game->MusicObj;
    SoundManager& sounds = *music.soundManager;
    game->removeChild(menu, true);
    sounds.stopSound("MainTheme");
    sounds.removeSound("MainTheme");
    // Keep the music loader busy so that the theme comes in well after the menu is built (its
    // files are still loaded, so it builds at once).
    for (int i = 0; i < 3; ++i) {
        music.LoadErrieAlley();
        music.LoadDravickOne();
        music.LoadSolo();
    }
    game->addMainMenu(false);
    menu = std::dynamic_pointer_cast<MainMenu>(game->mainMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(probe().envCont(), nullptr);
    EXPECT_FALSE(sounds.soundIsAdded("MainTheme"));
    for (int i = 0; i < 1000 && !sounds.soundIsPlaying("MainTheme"); ++i) step(16);
    EXPECT_TRUE(sounds.soundIsPlaying("MainTheme"));
}

// The theme plays at the stored music volume whether it was registered before the menu was built
// or comes in after it (it starts with a fade to the family's volume, which the stored one must
// already be).
TEST_F(MainMenuFixture, TheThemePlaysAtTheStoredMusicVolume) {
    struct Case {
        const char* name;
        std::optional<double> stored;
        bool registered;
        double volume;
    } cases[] = {
        {"0.2, registered", 0.2, true, 0.2},
        {"0.2, loaded later", 0.2, false, 0.2},
        {"0.9, registered", 0.9, true, 0.9},
        {"1.7, registered", 1.7, true, 1.0},
        {"1.7, loaded later", 1.7, false, 1.0},
        {"none, registered", std::nullopt, true, 0.5},
    };
    Music& music = *game->MusicObj;
    SoundManager& sounds = *music.soundManager;
    eachRow(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        game->removeChild(menu, true);
        sounds.stopAllSounds();
        if (c.stored) game->SavedGame->SaveMusicVol(*c.stored);
        else game->SavedGame->SavedSoundObj.data().remove("MusicVol");
        if (!c.registered) sounds.removeSound("MainTheme");
        ASSERT_EQ(sounds.soundIsAdded("MainTheme"), c.registered);
        music.globalVol = 0.5; // the family's volume before the menu
        game->addMainMenu(true);
        menu = std::dynamic_pointer_cast<MainMenu>(game->mainMenu());
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < 500 && !sounds.soundIsPlaying("MainTheme"); ++i) step(16);
        run(0.5);
        ASSERT_TRUE(sounds.soundIsPlaying("MainTheme"));
        EXPECT_DOUBLE_EQ(sounds.getSoundVolume("MainTheme"), c.volume);
        EXPECT_DOUBLE_EQ(sounds.getSoundChannel("MainTheme")->soundTransform().volume, c.volume);
    });
}

// A button acts whether or not its effect can be played (a missing file, or the effects not loaded
// yet): the effect is silent.
TEST_F(MainMenuFixture, ButtonsActWithoutTheirEffects) {
    SoundManager& effects = *game->SoundFXObj->soundManager;
    effects.removeSound("PowmThree");
    effects.removeSound("Gong");
    openReady();
    tap(OPTIONS_X, OPTIONS_Y);
    run(2.1);
    ASSERT_TRUE(probe().optionsLoaded());
    tap(BACK_X, BACK_Y);
    run(2.1);
    ASSERT_TRUE(probe().menuLoaded());
    tap(START_X, START_Y);
    run(3.1);
    EXPECT_EQ(gamePlays, 1);
    EXPECT_FALSE(effects.soundIsPlaying("Gong"));
}
