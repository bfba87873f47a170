#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"
#include "engine/events/Touch.h"
#include "services/TrackedFile.h"

namespace vantrel {

class AnimationGroup;
class AssetManager;
class Event;
class Image;
class MenuResetDialogue;
class Quad;
class Services;
class Shape;
class Tween;
class VolSlider;

// The screen between the start-up sequence and play, and again whenever the player leaves play.
//
// First start (and after the credits): the title fades in over black, tap-to-start pulses, and the
// first tap rolls the menu background up from below the stage; then the three buttons fade in.
// Return from play: the background fades in already rolled up, then the buttons.
//
// Nothing on the menu is a touch target except the black backdrop `bg` (and the reset dialogue's
// dimmer): the one listener `TouchHandler` resolves every touch against invisible hit polygons in
// an order that depends on the menu's state. `animating` makes it ignore touches while anything
// moves. Start leads to play through the root's `addGamePlay`; Options slides up a sheet with the
// three volume sliders, the hints switch and Reset; Other games slides in a picture panel.
//
// Every tween and delayed call the menu starts runs in its own animation group, so the menu's
// "purge" only stops its own animation and nothing it started runs after it has gone.
class MainMenu : public Sprite {
public:
    // The ten files of the menu, by the services' asset tracking name.
    static const TrackedFile FILES[10];

    // fromGame: built on return from play (true) or after the start-up screen or the credits.
    MainMenu(Services& services, std::shared_ptr<AssetManager> assets, bool fromGame = true);
    ~MainMenu() override;

    std::shared_ptr<Tween> TitleFadeTween, TapToStartFadeTween, CopyRightFadeTween;
    std::shared_ptr<Tween> StartButtonTween, OptionsButtonTween, moreGamesButtonTween;
    std::shared_ptr<Tween> ShowOptionsTween, ResetDialogTween;

    void TouchHandler(Event* event);

    // Takes the reset dialogue off the menu and disposes it.
    void RemoveResetDialog();

protected:
    void onDispose() override;

private:
    friend struct MainMenuProbe; // tests look at the menu's state

    void onAddedToStage(Event* event);
    void commonStart();
    void onLoadAssets();
    void onLoadAssetsFromGame();

    // Title state.
    void FadeInTitle();
    void addTitleElement();
    void addTapToStart();
    void FadeOutTapToStart();
    void FadeInTapToStart();
    void addCopyRight();
    void FadeOutMenuExtras();
    void FadeOutMenuExtrasOnComplete();

    // Buttons.
    void AddTouchHandler();
    void AddOptionButton();
    void CreateMenuHit(bool flag = false);
    void RemoveMenuHits();
    void RollDown();
    void RollUp();
    void fadeOut();
    void Exit();

    // Options sheet.
    void createOptions();
    void createOptionsHits();
    void showOptions();
    void ReturnToMainMenuFunc();
    void toggleHints();
    void slide(bool active, VolSlider* slider, int family, const Touch& touch);

    // Reset dialogue.
    void openResetDialogue();
    void closeResetDialogue();
    void carryOutReset();

    // Other-games panel.
    void createBrindlecove();
    void createBrindlecoveHits();
    void showBrindlecove();
    void ReturnToMainMenuFuncFromBrindlecove();

    // Helpers.
    void addBackdrop();
    // The three 2-second "easeInOut" slides, added in this order: the scenery, the buttons and a
    // panel, whose arrival runs `arrived`.
    void slideLayers(const std::string& property, double sceneryTo, double buttonsTo,
                     std::shared_ptr<Tween>& panelTween, const std::shared_ptr<Sprite>& panel, double panelTo,
                     std::function<void()> arrived);
    std::shared_ptr<Image> picture(const std::string& name) const;
    std::shared_ptr<Tween> fadeTween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                     const std::string& transition, double alpha, std::function<void()> done = {});
    std::shared_ptr<Tween> tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                 const std::string& transition);

    bool _fromGame = true;
    bool bol_RolledDown = false;
    bool animating = false;
    bool MenuLoaded = false;
    bool OptionsLoaded = false;
    bool BrindlecoveLoaded = false;
    bool ResetLoaded = false;
    bool ResetComplete = false;
    bool MusicVolActive = false;
    bool SoundFXVolActive = false;
    bool AmbientVolActive = false;

    Services* services;
    std::shared_ptr<AssetManager> assets;

    std::shared_ptr<Quad> bg;
    std::shared_ptr<Sprite> envCont;
    std::shared_ptr<Tween> envContTween;
    std::shared_ptr<Image> mainBg;
    std::shared_ptr<Image> title, tapToStart, copyright;

    std::shared_ptr<Sprite> MenuSprite;
    std::shared_ptr<Tween> MenuSpriteTween;
    std::shared_ptr<Image> startButton, optionsButton, moreGamesButton;
    std::shared_ptr<Shape> hit_Start, hit_Options, hit_MoreGames;

    std::shared_ptr<Sprite> optionsSprite;
    std::shared_ptr<Image> ReturnToMainMenu;
    std::shared_ptr<Shape> hit_ReturnToMain;
    std::shared_ptr<VolSlider> MusicVolSliderObj, SoundFXVolSliderObj, AmbientVolSliderObj;
    std::shared_ptr<Image> ResetButton;
    std::shared_ptr<Shape> hit_ResetButton;
    std::shared_ptr<Image> HintsButton;
    std::shared_ptr<Shape> hit_Hints;

    std::shared_ptr<Sprite> BrindlecoveSprite;
    std::shared_ptr<Image> BrindlecoveBg, BrindlecoveText, BrindlecoveBackToMainMenu;
    std::shared_ptr<Shape> hit_BrindlecoveBackToMainMenu;
    std::shared_ptr<Tween> BrindlecoveTween;

    std::shared_ptr<MenuResetDialogue> ResetDialogue;

    std::shared_ptr<AnimationGroup> mAnimations;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vantrel
