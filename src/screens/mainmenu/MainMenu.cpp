/*
 * Runs the main menu from loading its pictures to handing over to the game. The screens are linked
 * by tweens: the completion callback of one step starts the next or raises a state flag such as
 * MenuLoaded or OptionsLoaded. TouchHandler reads those flags to decide which hit shapes a touch
 * is tested against, and ignores touches while animating is set. A cold start passes through the
 * title and rolls the scenery in, while a return from the game fades the scenery in where it
 * already belongs. Volumes, hints and the reset work on the shared services, so their effects
 * outlast the menu.
 */
#include "screens/mainmenu/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/AssetManager.h"
#include "screens/Shell.h"
#include "screens/common/ScreenParts.h"
#include "screens/mainmenu/MenuResetDialogue.h"
#include "screens/mainmenu/VolSlider.h"
#include "services/Services.h"
#include "services/save/Save.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

// Each sprite sheet needs both its picture and its xml. The code asks for pictures by other names
// than these keys: the background is fetched as "mainMenu_bg", like its file, not as
// "mainMenu_07".
const TrackedFile MainMenu::FILES[10] = {
    {"mainMenu_01", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_01.png"},
    {"mainMenu_02", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_01.xml"},
    {"mainMenu_03", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_02.png"},
    {"mainMenu_04", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_02.xml"},
    {"mainMenu_05", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_03.png"},
    {"mainMenu_06", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_03.xml"},
    {"mainMenu_07", "./media/graphics/MainMenu/MainMenu/mainMenu_bg.jpg"},
    {"mainMenu_08", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_04.png"},
    {"mainMenu_09", "./media/graphics/MainMenu/MainMenu/MainMenuSprite_04.xml"},
    {"mainMenu_10", "./media/graphics/MainMenu/MainMenu/othergamesbg.jpg"},
};

namespace {

// Heights of the menu background (`envCont.y`): below the stage, rolled down, behind the sheet.
constexpr double BG_BELOW = 512;
constexpr double BG_ROLLED_DOWN = -469;
// One stage height above the rolled-down position: -469 - 512 = -981.
constexpr double BG_OPTIONS = -981;

// The slider track: touch offsets from the slider's x that move the knob.
constexpr double TRACK_START = 37.5;
// The track is 400 wide, and slide maps each 4 units of it to one hundredth of the volume.
constexpr double TRACK_END = 437.5;

// Tells slide which sound service and which save method a slider belongs to.
enum Family { MUSIC, SOUND_FX, AMBIENT };

// A shape that has not been built yet counts as a miss, so TouchHandler can test hit shapes
// without checking them for null.
bool isHit(const std::shared_ptr<Shape>& shape, const Touch& touch) {
    return shape && shape->graphics().shapeHitTest(touch.globalX(), touch.globalY());
}

// A stored volume as the menu may use it: a finite number, held to 0..1; anything else is missing.
std::optional<double> storedVolume(const SaveValue& value) {
    const std::optional<double> number = value.asNumber();
    // The finite check has to come before the clamp: NaN compares false with both bounds and would
    // pass through std::clamp unchanged. An infinite value counts as missing too, instead of being
    // held to an end.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return std::clamp(*number, 0.0, 1.0);
}

} // namespace

// Construction only registers a listener. The real start waits for the stage, because
// onAddedToStage uses shared_from_this, which does not work until a shared_ptr owns the object.
// The services are held by bare pointer and must outlive the menu.
MainMenu::MainMenu(Services& services_, std::shared_ptr<AssetManager> assets_, bool fromGame)
    : _fromGame(fromGame), services(&services_), assets(std::move(assets_)) {
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &MainMenu::onAddedToStage));
}

MainMenu::~MainMenu() = default;

void MainMenu::onDispose() {
    // Expires the weak copy held by the load callback, so a load that finishes after disposal
    // returns before it touches this object.
    mAlive.reset();
    // The group is created only when the menu reaches the stage, so it may still be null here. Its
    // tweens carry callbacks that capture the bare this pointer, which is why it must go with the
    // menu.
    if (mAnimations) mAnimations->dispose();
    Sprite::onDispose();
}

std::shared_ptr<Image> MainMenu::picture(const std::string& name) const { return pictureOf(*assets, name); }

// Builds a fade but does not start it: the caller has to add it to mAnimations. Callers may leave
// done empty and set a completion callback on the returned tween instead.
std::shared_ptr<Tween> MainMenu::fadeTween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                           const std::string& transition, double alpha, std::function<void()> done) {
    auto fade = std::make_shared<Tween>(target, seconds, transition);
    fade->fadeTo(alpha);
    if (done) fade->setOnComplete(std::move(done));
    return fade;
}

std::shared_ptr<Tween> MainMenu::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                       const std::string& transition) {
    return std::make_shared<Tween>(target, seconds, transition);
}

// ---- loading -------------------------------------------------------------------------------------

void MainMenu::onAddedToStage(Event*) {
    // Being put on the stage again reuses the existing group.
    if (!mAnimations) mAnimations = AnimationGroup::create(shared_from_this());
    services->queueUntracked(*assets, FILES);
    std::weak_ptr<int> alive = mAlive;
    assets->loadQueue([this, alive](double ratio) {
        // The callback also reports progress, and a ratio such as 0.5 is ignored. Building the
        // menu waits for exactly 1.0, when the pictures it asks for are loaded.
        if (alive.expired() || ratio != 1.0) return;
        if (_fromGame) onLoadAssetsFromGame();
        else onLoadAssets();
    });
}

void MainMenu::commonStart() {
    Music& music = *services->MusicObj;
    // The stored volumes first: the theme fades to the music family's volume as it starts.
    const SaveValue sounds = services->SavedGame->SavedSoundObj.data();
    // Applies one stored volume to the sound manager and to the service's own copy, so that both
    // agree. A stored 1.7 arrives here as 1; a missing or unusable value makes the manager play at
    // 0.5.
    auto restore = [&](const char* key, SoundManager& manager, double& globalVol) {
        if (const std::optional<double> volume = storedVolume(sounds.get(key))) {
            manager.setGlobalVolume(*volume);
            globalVol = *volume;
        } else {
            manager.setGlobalVolume(0.5);
        }
    };
    restore("MusicVol", *music.soundManager, music.globalVol);
    restore("SoundFXVol", *services->SoundFXObj->soundManager, services->SoundFXObj->globalVol);
    restore("AmbientVol", *services->AmbientObj->soundManager, services->AmbientObj->globalVol);

    music.LoadEmpty(true, 2147483647);
    // The root asks for the theme just before it builds the menu; when the menu's own files came
    // in first, the theme starts as soon as its load completes instead of failing now.
    if (music.soundManager->soundIsAdded("MainTheme")) music.Play_MainTheme(999);
    else music.LoadMainTheme(true, 999, 0);
}

void MainMenu::onLoadAssets() {
    commonStart();
    // Holds touches back until addTitleElement clears it after the title has faded in.
    animating = true;

    addBackdrop();

    envCont = std::make_shared<Sprite>();
    envCont->setTouchable(false);
    // The stage is 512 high, so the scenery waits just below it, out of sight, until RollDown
    // moves it.
    envCont->setY(BG_BELOW);
    addChildAt(envCont, 1);

    mainBg = picture("mainMenu_bg");
    mainBg->setTouchable(false);
    envCont->addChild(mainBg);

    FadeInTitle();
}

void MainMenu::onLoadAssetsFromGame() {
    commonStart();
    // Marks the title stage as already passed; otherwise the first touch would be taken as the tap
    // to start and would fade out title pictures that were never made.
    bol_RolledDown = true;
    animating = true;

    addBackdrop();

    envCont = std::make_shared<Sprite>();
    envCont->setTouchable(false);
    envCont->setY(BG_ROLLED_DOWN);
    envCont->setAlpha(0);
    mainBg = picture("mainMenu_bg");
    mainBg->setTouchable(false);
    envCont->addChildAt(mainBg, 0);
    addChildAt(envCont, 1);

    envContTween = fadeTween(envCont, 2, Transitions::LINEAR, 1);
    envContTween->setOnComplete([this] {
        // The purge has to come first, because AddOptionButton adds its own fades to the same
        // group.
        mAnimations->purge();
        AddOptionButton();
        createOptions();
        createBrindlecove();
        AddTouchHandler();
    });
    mAnimations->add(envContTween);
}

void MainMenu::addBackdrop() {
    // The only touchable picture: a touch anywhere on the stage reaches the menu's listener.
    bg = std::make_shared<Quad>(800, 512);
    bg->setTouchable(true);
    for (int i = 0; i < 4; ++i) bg->setVertexColor(i, 0x000000);
    bg->setAlpha(1);
    addChildAt(bg, 0);
}

// Moves scenery, buttons and one panel along the same axis with equal time and easing, so they
// travel as one. The callback hangs on the panel's tween alone and so runs once per slide.
// panelTween is a reference to the member that belongs to the panel, and the new tween replaces
// the one it held.
void MainMenu::slideLayers(const std::string& property, double sceneryTo, double buttonsTo,
                           std::shared_ptr<Tween>& panelTween, const std::shared_ptr<Sprite>& panel, double panelTo,
                           std::function<void()> arrived) {
    envContTween = tween(envCont, 2, Transitions::EASE_IN_OUT);
    envContTween->animate(property, sceneryTo);
    mAnimations->add(envContTween);
    MenuSpriteTween = tween(MenuSprite, 2, Transitions::EASE_IN_OUT);
    MenuSpriteTween->animate(property, buttonsTo);
    mAnimations->add(MenuSpriteTween);
    panelTween = tween(panel, 2, Transitions::EASE_IN_OUT);
    panelTween->animate(property, panelTo);
    panelTween->setOnComplete(std::move(arrived));
    mAnimations->add(panelTween);
}

// ---- title state -----------------------------------------------------------------------------------

void MainMenu::FadeInTitle() {
    title = picture("title");
    title->setY(35);
    tapToStart = picture("TapToStart");
    tapToStart->setX(169);
    tapToStart->setY(358);
    copyright = picture("copyright");
    copyright->setX(78);
    copyright->setY(478);
    // The pictures start transparent and fade in later, the title first and the other two after
    // it.
    for (const auto& image : {title, tapToStart, copyright}) {
        image->setAlpha(0);
        image->setTouchable(false);
        addChild(image);
    }
    TitleFadeTween = fadeTween(title, 2, Transitions::LINEAR, 1, [this] { addTitleElement(); });
    mAnimations->add(TitleFadeTween);
}

void MainMenu::addTitleElement() {
    // Touches count from here on, so the player can start before the "tap to start" picture has
    // fully appeared.
    animating = false;
    addTapToStart();
    addCopyRight();
    AddTouchHandler();
}

// Starts an endless pulse: after this first fade, FadeOutTapToStart and FadeInTapToStart keep
// calling each other, 2 seconds down and 2 seconds up. Nothing in the loop ends it; the purge in
// TouchHandler does.
void MainMenu::addTapToStart() {
    TapToStartFadeTween = fadeTween(tapToStart, 2, Transitions::LINEAR, 1, [this] { FadeOutTapToStart(); });
    mAnimations->add(TapToStartFadeTween);
}

void MainMenu::FadeOutTapToStart() {
    TapToStartFadeTween = fadeTween(tapToStart, 2, Transitions::EASE_IN, 0, [this] { FadeInTapToStart(); });
    mAnimations->add(TapToStartFadeTween);
}

void MainMenu::FadeInTapToStart() {
    TapToStartFadeTween = fadeTween(tapToStart, 2, Transitions::EASE_OUT, 1, [this] { FadeOutTapToStart(); });
    mAnimations->add(TapToStartFadeTween);
}

void MainMenu::addCopyRight() {
    CopyRightFadeTween = fadeTween(copyright, 2, Transitions::LINEAR, 1);
    mAnimations->add(CopyRightFadeTween);
}

void MainMenu::FadeOutMenuExtras() {
    TapToStartFadeTween = fadeTween(tapToStart, 1, Transitions::EASE_IN, 0);
    // Both fades take 1 second, and this one alone carries the callback, so the next step starts
    // once.
    CopyRightFadeTween = fadeTween(copyright, 1, Transitions::LINEAR, 0, [this] { FadeOutMenuExtrasOnComplete(); });
    mAnimations->add(CopyRightFadeTween);
    mAnimations->add(TapToStartFadeTween);
}

void MainMenu::FadeOutMenuExtrasOnComplete() {
    removeChild(copyright);
    removeChild(tapToStart);
    TitleFadeTween = fadeTween(title, 1.5, Transitions::LINEAR, 0);
    TitleFadeTween->setOnComplete([this] {
        mAnimations->purge();
        RollDown();
    });
    mAnimations->add(TitleFadeTween);
}

// ---- buttons -------------------------------------------------------------------------------------

void MainMenu::AddTouchHandler() {
    // A second registration of the same listener adds nothing.
    addEventListener(TouchEvent::TOUCH, EventListener(this, &MainMenu::TouchHandler));
}

void MainMenu::AddOptionButton() {
    MenuSprite = std::make_shared<Sprite>();
    // The stored flag picks the picture, and each picture has its own position. A value that is
    // missing or not true gives "NewGame". carryOutReset repeats the "NewGame" position, so the
    // two places must be changed together.
    if (services->SavedGame->SavedGameObj.data().get("DeclareSave").isTrue()) {
        startButton = picture("Resume");
        startButton->setX(55);
        startButton->setY(50);
    } else {
        startButton = picture("NewGame");
        startButton->setX(30);
        startButton->setY(40);
    }
    optionsButton = picture("Options");
    optionsButton->setX(85);
    optionsButton->setY(170);
    moreGamesButton = picture("OtherGames");
    moreGamesButton->setX(40);
    moreGamesButton->setY(400);
    int index = 0;
    for (const auto& button : {startButton, optionsButton, moreGamesButton}) {
        button->setTouchable(false);
        button->setAlpha(0);
        MenuSprite->addChildAt(button, index++);
    }
    addChildAt(MenuSprite, 2);

    OptionsButtonTween = fadeTween(optionsButton, 2, Transitions::LINEAR, 1);
    StartButtonTween = fadeTween(startButton, 1.5, Transitions::LINEAR, 1);
    moreGamesButtonTween = fadeTween(moreGamesButton, 2, Transitions::LINEAR, 1);
    // Hung on one of the two longest fades, 2 seconds against 1.5 for the start button. The hit
    // shapes are made before animating is cleared and MenuLoaded is set, so a touch that gets
    // through finds them in place.
    moreGamesButtonTween->setOnComplete([this] {
        CreateMenuHit(false);
        animating = false;
        MenuLoaded = true;
    });
    mAnimations->add(moreGamesButtonTween);
    mAnimations->add(OptionsButtonTween);
    mAnimations->add(StartButtonTween);
}

void MainMenu::CreateMenuHit(bool) {
    // The shapes are children of MenuSprite and slide along with the buttons. This polygon serves
    // both start pictures, "NewGame" and "Resume", while the last shape is taken from its own
    // picture.
    hit_Start = hitPolygon({{28, 39}, {119, 40}, {420, 128}, {420, 192}, {340, 191}, {30, 138}});
    MenuSprite->addChild(hit_Start);
    hit_Options = hitPolygon({{79, 181}, {103, 161}, {346, 211}, {344, 285}, {83, 262}, {76, 229}});
    MenuSprite->addChild(hit_Options);
    hit_MoreGames = hitPolygonOver(*moreGamesButton);
    MenuSprite->addChild(hit_MoreGames);
}

// The members keep pointing at the shapes after removal, so a null check alone would not be
// enough: the parent test prevents a second removal. It is MenuLoaded, not these pointers, that
// stops touches on the buttons.
void MainMenu::RemoveMenuHits() {
    for (const auto& hit : {hit_Start, hit_Options, hit_MoreGames})
        if (hit && hit->parent() == MenuSprite.get()) MenuSprite->removeChild(hit);
}

void MainMenu::RollDown() {
    removeChild(title);
    envContTween = tween(envCont, 3, Transitions::EASE_OUT);
    envContTween->animate("y", BG_ROLLED_DOWN);
    // The buttons and both panels are made only after the scenery has arrived. animating, set by
    // the starting touch, stays on until the button fades end.
    envContTween->setOnComplete([this] {
        AddOptionButton();
        createOptions();
        createBrindlecove();
        AddTouchHandler();
    });
    mAnimations->add(envContTween);
}

// Used when a new game starts; with a saved game TouchHandler goes straight to fadeOut. Scenery
// and buttons both end at y 512, below the stage, in the same 2 seconds, and the blackout follows
// once the scenery is there.
void MainMenu::RollUp() {
    envContTween = tween(envCont, 2, Transitions::EASE_IN_OUT);
    envContTween->animate("y", BG_BELOW);
    envContTween->setOnComplete([this] { fadeOut(); });
    MenuSpriteTween = tween(MenuSprite, 2, Transitions::EASE_IN_OUT);
    MenuSpriteTween->animate("y", BG_BELOW);
    mAnimations->add(MenuSpriteTween);
    mAnimations->add(envContTween);
}

void MainMenu::fadeOut() {
    services->MusicObj->soundManager->tweenVolumeComplex("MainTheme", 0, 2, std::string("stop"));
    std::weak_ptr<DisplayObject> self = weak_from_this();
    // The callback is handed to the services, which can outlast the menu, so it holds a weak
    // pointer and does nothing if the menu has gone by then. The static cast is valid because the
    // pointer was taken from this very object.
    services->BlackOutRectangleFade(1, 1, [self] {
        if (auto menu = std::static_pointer_cast<MainMenu>(self.lock())) menu->Exit();
    });
}

void MainMenu::Exit() {
    // Makes a second call harmless, since the steps below would otherwise run on a menu that is
    // already taken apart.
    if (isDisposed()) return;
    // Listeners go first, so no touch can reach members that are about to be cleared.
    removeEventListeners();
    if (optionsButton) optionsButton->dispose();
    if (startButton) startButton->dispose();
    if (bg) {
        removeChild(bg);
        bg->dispose();
    }
    bg = nullptr;
    title = tapToStart = copyright = nullptr;
    TitleFadeTween = TapToStartFadeTween = CopyRightFadeTween = nullptr;
    startButton = optionsButton = nullptr;
    StartButtonTween = OptionsButtonTween = nullptr;
    ShowOptionsTween = nullptr;
    ReturnToMainMenu = nullptr;
    // Keep this object alive through the hand-over: the root lets go of it in addGamePlay.
    auto self = shared_from_this();
    // The menu is disposed before the shell builds the game, so the two are not live at the same
    // time.
    dispose();
    if (auto shell = Shell::current()) shell->addGamePlay();
}

// ---- touches -------------------------------------------------------------------------------------

void MainMenu::TouchHandler(Event* event) {
    // The touch is not kept past this call: a touch holds its target's whole parent chain.
    const std::shared_ptr<Touch> touch = firstTouchOn(event, *this);
    // A running transition swallows the touch whatever its phase, which keeps a second tap from
    // starting another transition over the first.
    if (animating || !touch) return;

    if (touch->phase() == TouchPhase::BEGAN) {
        // The first touch anywhere leaves the title; no hit shape is involved.
        if (!bol_RolledDown) {
            bol_RolledDown = true;
            animating = true;
            // Ends the "tap to start" pulse, which would otherwise keep changing the alpha that
            // FadeOutMenuExtras is about to fade.
            mAnimations->purge();
            FadeOutMenuExtras();
        } else if (MenuLoaded) {
            if (isHit(hit_Start, *touch)) {
                services->SoundFXObj->PlaySFX_Gong();
                animating = true;
                MenuLoaded = false;
                RemoveMenuHits();
                // The flag is read again here, not remembered from when the button was made,
                // because a reset in the options may have changed it since.
                if (services->SavedGame->SavedGameObj.data().get("DeclareSave").isTrue()) fadeOut();
                else RollUp();
            } else if (isHit(hit_Options, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                animating = true;
                MenuLoaded = false;
                RemoveMenuHits();
                showOptions();
            } else if (isHit(hit_MoreGames, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                animating = true;
                MenuLoaded = false;
                RemoveMenuHits();
                showBrindlecove();
            }
        } else if (OptionsLoaded && !ResetLoaded) {
            // The branches for the sheet and for the dialogue are exclusive: OptionsLoaded stays
            // true under an open dialogue, and ResetLoaded is what moves touches from the sheet to
            // it.
            if (isHit(hit_ResetButton, *touch)) {
                openResetDialogue();
            } else if (isHit(hit_ReturnToMain, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                animating = true;
                OptionsLoaded = false;
                ReturnToMainMenuFunc();
            } else if (MusicVolSliderObj && isHit(MusicVolSliderObj->hit_slider, *touch)) {
                // A press only arms the slider. The knob and the volume change when the touch
                // moves, so a press and release without movement alters nothing.
                MusicVolActive = true;
            } else if (SoundFXVolSliderObj && isHit(SoundFXVolSliderObj->hit_slider, *touch)) {
                SoundFXVolActive = true;
            } else if (AmbientVolSliderObj && isHit(AmbientVolSliderObj->hit_slider, *touch)) {
                AmbientVolActive = true;
            } else if (isHit(hit_Hints, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                toggleHints();
            }
        } else if (OptionsLoaded && ResetLoaded && !ResetComplete) {
            if (isHit(ResetDialogue->hit_no, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                closeResetDialogue();
            } else if (isHit(ResetDialogue->hit_yes, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                carryOutReset();
            }
        } else if (OptionsLoaded && ResetLoaded && ResetComplete) {
            // Once the reset is done there is no question left to answer, so a touch on the
            // dialogue's transbg shape closes it.
            if (isHit(ResetDialogue->transbg, *touch)) {
                services->SoundFXObj->PlaySFX_PowmThree();
                closeResetDialogue();
            }
        } else if (BrindlecoveLoaded) {
            if (isHit(hit_BrindlecoveBackToMainMenu, *touch)) {
                animating = true;
                BrindlecoveLoaded = false;
                ReturnToMainMenuFuncFromBrindlecove();
            }
        }
    }

    if (touch->phase() == TouchPhase::ENDED) {
        // Lifting the finger lets go of whichever slider was held, even when it is far from the
        // track by then.
        MusicVolActive = false;
        SoundFXVolActive = false;
        AmbientVolActive = false;
    }

    slide(SoundFXVolActive, SoundFXVolSliderObj.get(), SOUND_FX, *touch);
    slide(MusicVolActive, MusicVolSliderObj.get(), MUSIC, *touch);
    slide(AmbientVolActive, AmbientVolSliderObj.get(), AMBIENT, *touch);
}

// Turns a finger position into a knob position and a volume, then applies that volume to one
// family. Slides that are not armed and phases other than MOVED leave here at once, so
// TouchHandler can call it for all three sliders.
void MainMenu::slide(bool active, VolSlider* slider, int family, const Touch& touch) {
    if (!active || !slider || !slider->sliderHolder || touch.phase() != TouchPhase::MOVED) return;
    // A finger beyond either end of the track holds the knob at that end: knob, playing volume and
    // stored volume always agree.
    const double d = std::clamp(touch.globalX() - slider->x(), TRACK_START, TRACK_END);
    // With the offset held to 37.5..437.5, the knob runs from 13 to 413.
    const double knob = d - 24.5;
    slider->sliderHolder->setX(knob);
    // Steps are tenths from 0 to 10. A touch at x 505 on a slider at x 305 gives d 200 and knob
    // 175.5; 162.5 * 0.25 is 40.625, floored to 40, so step is 4 and the volume 0.4.
    const double step = std::floor((knob - 13) * 0.25) / 10;
    // The limits lie between neighbouring steps, so only step 0 becomes exactly 0 and only step 10
    // exactly 1; step 0.1 still gives 0.01.
    const double volume = step <= 0.025 ? 0 : step >= 9.975 ? 1 : step / 10;

    SoundManager* manager = nullptr;
    double* globalVol = nullptr;
    // A pointer to the save method lets the switch choose all three targets, so the code after it
    // is the same for each family.
    void (Save::*writer)(double) = nullptr;
    switch (family) {
        case MUSIC:
            manager = services->MusicObj->soundManager.get();
            globalVol = &services->MusicObj->globalVol;
            writer = &Save::SaveMusicVol;
            break;
        case SOUND_FX:
            manager = services->SoundFXObj->soundManager.get();
            globalVol = &services->SoundFXObj->globalVol;
            writer = &Save::SaveSoundFXVol;
            break;
        default:
            manager = services->AmbientObj->soundManager.get();
            globalVol = &services->AmbientObj->globalVol;
            writer = &Save::SaveAmbientVol;
            break;
    }
    // The new volume goes to the playing sounds, the service's copy and the save on each move of
    // the finger, not just on release.
    manager->setGlobalVolume(volume);
    *globalVol = volume;
    ((*services->SavedGame).*writer)(volume);
}

// ---- options sheet -------------------------------------------------------------------------------

void MainMenu::createOptions() {
    optionsSprite = std::make_shared<Sprite>();
    // The sheet waits one stage height down, out of sight, until showOptions slides it to 0.
    optionsSprite->setY(BG_BELOW);

    ReturnToMainMenu = picture("mainMenu");
    ReturnToMainMenu->setTouchable(false);
    ReturnToMainMenu->setX(85);
    ReturnToMainMenu->setY(415);
    optionsSprite->addChildAt(ReturnToMainMenu, 0);

    std::shared_ptr<AssetManager> sheetAssets = assets;
    // Captures the shared pointer and not this, so a slider can ask for pictures without depending
    // on the menu. A texture that does not exist is answered with null.
    VolSlider::PictureSource pictures = [sheetAssets](const std::string& name) -> std::shared_ptr<DisplayObject> {
        if (!sheetAssets->getTexture(name)) return nullptr;
        return pictureOf(*sheetAssets, name);
    };
    // Also avoids capturing this, but the services are held by bare pointer and must outlive the
    // sliders.
    Services* root = services;
    VolSlider::StoredVolumes stored = [root](const std::string& key) -> std::optional<double> {
        return root->SavedGame->SavedSoundObj.data().get(key).asNumber();
    };
    // The three rows stand 95 apart. The x of 305 matters to slide as well, which subtracts the
    // slider's x from the touch.
    auto makeSlider = [&](const char* identity, double y) {
        auto slider = std::make_shared<VolSlider>(pictures, identity, stored);
        slider->setX(305);
        slider->setY(y);
        slider->setTouchable(false);
        optionsSprite->addChild(slider);
        return slider;
    };
    MusicVolSliderObj = makeSlider("Music", 15);
    AmbientVolSliderObj = makeSlider("Ambient", 110);
    SoundFXVolSliderObj = makeSlider("SoundFX", 205);

    ResetButton = picture("Reset");
    ResetButton->setX(25);
    ResetButton->setY(315);
    ResetButton->setTouchable(false);
    optionsSprite->addChild(ResetButton);

    // A missing setting counts as hints being off.
    const bool hintsOn = services->SavedGame->SavedHintObj.data().get("Enabled").isTrue();
    HintsButton = picture(hintsOn ? "HintsEnabled" : "HintsDisabled");
    // The two pictures differ in width, and x makes up for it so that both are centred on 615: 512
    // + 103 and 500 + 115. toggleHints uses the same numbers and must be kept in step.
    HintsButton->setWidth(hintsOn ? 206 : 230);
    HintsButton->setHeight(122);
    HintsButton->setX(hintsOn ? 512 : 500);
    HintsButton->setY(330);
    HintsButton->setTouchable(false);
    optionsSprite->addChild(HintsButton);

    // Inserting at index 2 pushes the buttons up to 3, so the sheet lies above the scenery but
    // below the buttons.
    addChildAt(optionsSprite, 2);
}

void MainMenu::createOptionsHits() {
    hit_ReturnToMain = hitPolygonOver(*ReturnToMainMenu);
    // Each of the three shapes goes in at index 1 and pushes the earlier ones up, so they end up
    // above the return picture and below the sliders.
    optionsSprite->addChildAt(hit_ReturnToMain, 1);
    hit_Hints = hitPolygon({{506, 326}, {732, 326}, {732, 468}, {506, 468}});
    optionsSprite->addChildAt(hit_Hints, 1);
    hit_ResetButton = hitPolygon({{40, 326}, {423, 326}, {423, 384}, {40, 384}});
    optionsSprite->addChildAt(hit_ResetButton, 1);
}

void MainMenu::showOptions() {
    // The scenery rises 512, from -469 to -981, while the sheet comes up from below to 0. The hit
    // shapes are made only on arrival, so they exist just while the sheet is at rest.
    slideLayers("y", BG_OPTIONS, -644, ShowOptionsTween, optionsSprite, 0, [this] {
        animating = false;
        OptionsLoaded = true;
        createOptionsHits();
    });
}

void MainMenu::ReturnToMainMenuFunc() {
    // New shapes are made at the next opening, so the old ones have to leave the sheet or they
    // would pile up.
    for (const auto& hit : {hit_ReturnToMain, hit_Hints, hit_ResetButton})
        if (hit && hit->parent() == optionsSprite.get()) optionsSprite->removeChild(hit);
    // The scenery and the buttons return to where they stood before showOptions, and the sheet
    // stops at 538, fully below the 512-high stage.
    slideLayers("y", BG_ROLLED_DOWN, 0, ShowOptionsTween, optionsSprite, 538, [this] {
        animating = false;
        MenuLoaded = true;
        CreateMenuHit(false);
    });
}

void MainMenu::toggleHints() {
    Save& save = *services->SavedGame;
    const SaveValue stored = save.SavedHintObj.data().get("Enabled");
    // Anything other than a stored true counts as off, so the first toggle on a save without the
    // setting turns hints on.
    const bool on = !stored.isTrue();
    save.SaveHintsToggle(on);
    HintsButton->setTexture(textureOf(*assets, on ? "HintsEnabled" : "HintsDisabled"));
    HintsButton->setWidth(on ? 206 : 230);
    HintsButton->setHeight(122);
    HintsButton->setX(on ? 512 : 500);
}

// ---- reset dialogue ------------------------------------------------------------------------------

void MainMenu::openResetDialogue() {
    services->SoundFXObj->PlaySFX_PowmThree();
    animating = true;
    // Made anew for each opening, since RemoveResetDialog disposes the previous one. It is added
    // last and so covers the rest of the menu.
    ResetDialogue = std::make_shared<MenuResetDialogue>(assets);
    ResetDialogue->setX(0);
    ResetDialogue->setY(0);
    ResetDialogue->setAlpha(0);
    addChild(ResetDialogue);
    ResetDialogTween = fadeTween(ResetDialogue, 1, Transitions::LINEAR, 1);
    ResetDialogTween->setOnComplete([this] {
        animating = false;
        ResetLoaded = true;
    });
    mAnimations->add(ResetDialogTween);
}

void MainMenu::closeResetDialogue() {
    animating = true;
    ResetDialogTween = fadeTween(ResetDialogue, 1, Transitions::LINEAR, 0);
    // The flags change only after the fade, with touches blocked meanwhile. Clearing ResetComplete
    // makes the next dialogue start with its yes and no again.
    ResetDialogTween->setOnComplete([this] {
        animating = false;
        RemoveResetDialog();
        ResetLoaded = false;
        ResetComplete = false;
    });
    mAnimations->add(ResetDialogTween);
}

void MainMenu::carryOutReset() {
    // The start button is changed by hand because AddOptionButton, which reads the save, does not
    // run again when the player goes back from the sheet.
    startButton->setX(30);
    startButton->setY(40);
    startButton->setTexture(textureOf(*assets, "NewGame"));
    // The two start pictures are separate textures, so the size must be taken afresh or the new
    // one would keep the old picture's dimensions.
    startButton->readjustSize();
    ResetDialogue->ResetGame();
    // From now on TouchHandler no longer accepts yes or no, so one dialogue cannot carry out the
    // reset twice.
    ResetComplete = true;
}

void MainMenu::RemoveResetDialog() {
    if (!ResetDialogue) return;
    removeChild(ResetDialogue);
    ResetDialogue->dispose();
}

// ---- other-games panel ---------------------------------------------------------------------------

void MainMenu::createBrindlecove() {
    BrindlecoveSprite = std::make_shared<Sprite>();
    BrindlecoveSprite->setTouchable(false);
    // The stage is 800 wide, so the panel waits just beyond its right edge.
    BrindlecoveSprite->setX(800);
    BrindlecoveSprite->setY(0);

    BrindlecoveBg = picture("othergamesbg");
    BrindlecoveBg->setTouchable(true);
    BrindlecoveText = picture("AvailableInTheAppStore");
    // With the pivot at half the width, x 400 centres the text on the stage whatever the size of
    // its picture.
    BrindlecoveText->setPivotX(BrindlecoveText->width() * 0.5);
    BrindlecoveText->setX(400);
    BrindlecoveText->setY(385);
    BrindlecoveText->setTouchable(false);
    BrindlecoveBackToMainMenu = picture("back_arrow");
    BrindlecoveBackToMainMenu->setX(20);
    BrindlecoveBackToMainMenu->setY(390);
    BrindlecoveBackToMainMenu->setTouchable(false);

    BrindlecoveSprite->addChildAt(BrindlecoveBg, 0);
    BrindlecoveSprite->addChildAt(BrindlecoveText, 1);
    BrindlecoveSprite->addChildAt(BrindlecoveBackToMainMenu, 2);
    addChild(BrindlecoveSprite);
}

void MainMenu::createBrindlecoveHits() {
    hit_BrindlecoveBackToMainMenu = hitPolygonOver(*BrindlecoveBackToMainMenu);
    // Index 3 is right behind the three pictures added in createBrindlecove, which puts the shape
    // on top of the arrow.
    BrindlecoveSprite->addChildAt(hit_BrindlecoveBackToMainMenu, 3);
}

void MainMenu::showBrindlecove() {
    // This panel slides sideways: scenery and buttons go one stage width left, from 0 to -800, as
    // the panel comes in from 800 to 0.
    slideLayers("x", -800, -800, BrindlecoveTween, BrindlecoveSprite, 0, [this] {
        animating = false;
        BrindlecoveLoaded = true;
        createBrindlecoveHits();
    });
}

void MainMenu::ReturnToMainMenuFuncFromBrindlecove() {
    if (hit_BrindlecoveBackToMainMenu && hit_BrindlecoveBackToMainMenu->parent() == BrindlecoveSprite.get())
        BrindlecoveSprite->removeChild(hit_BrindlecoveBackToMainMenu);
    // The exact reverse of showBrindlecove. The menu's hit shapes were removed on leaving, so they
    // are made again once the slide ends.
    slideLayers("x", 0, 0, BrindlecoveTween, BrindlecoveSprite, 800, [this] {
        BrindlecoveLoaded = false;
        animating = false;
        MenuLoaded = true;
        CreateMenuHit(false);
    });
}

} // namespace vantrel
