/*
 * Keeps the current room on the stage, swaps it for the next and handles how play starts, resumes
 * and ends. Once the HUD files are loaded, `resume` leads to the saved room or, through
 * `LoadIntro`, to the opening and the street. A walk goes through `leaveRoom`: the new room enters
 * beneath the old one, a black-out or a fading snapshot covers the change, and the old room's
 * `Exit` is called at its end. `switchRunning` tells whether a change is under way; a walk asked
 * for meanwhile waits in `mHeldWalk` until `takeHeldWalk` finds it over.
 */
#include "rooms/play/GamePlayHandler.h"

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/textures/RenderTexture.h"
#include "engine/utils/AssetManager.h"
#include "platform/Log.h"
#include "platform/Printable.h"
#include "rooms/kit/EffectLoops.h"
#include "rooms/kit/Room.h"
#include "rooms/kit/RoomNames.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/play/RoomStandIn.h"
#include "screens/Shell.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/save/Save.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

// The size is written out, so taking a row away without lowering it leaves a default entry at the
// end instead of stopping the build.
const TrackedFile GamePlayHandler::HUD_FILES[26] = {
    {"inventory_01", "./media/graphics/HUD/Inventory/Inventory_SpriteSheet_01.png"},
    {"inventory_02", "./media/graphics/HUD/Inventory/Inventory_SpriteSheet_01.xml"},
    {"inventory_03", "./media/graphics/HUD/Inventory/Inventory_SpriteSheet_02.png"},
    {"inventory_04", "./media/graphics/HUD/Inventory/Inventory_SpriteSheet_02.xml"},
    {"inventory_05", "./media/graphics/HUD/Inventory/armedItem_bg_v002a001.png"},
    {"hud_readOut", "./media/graphics/HUD/ReadOut/readOutBar_v003a001.png"},
    {"hud_menu", "./media/graphics/HUD/Menu/element_hud_menu_v003a001.png"},
    {"hud_hint_01", "./media/graphics/HUD/Hint/questionMake_v001a001.png"},
    {"hud_hint_02", "./media/graphics/HUD/Hint/hint_bg_03a002.png"},
    {"goback", "./media/graphics/HUD/GoBack/element_hud_goBack_v003a001.png"},
    {"notebook_00", "./media/graphics/HUD/NoteBook/NoteBook_Sprite_00.png"},
    {"notebook_01", "./media/graphics/HUD/NoteBook/NoteBook_Sprite_00.xml"},
    {"inven_detail_01", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.png"},
    {"inven_detail_02", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v001.xml"},
    {"inven_detail_03", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.png"},
    {"inven_detail_04", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v002.xml"},
    {"inven_detail_05", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.png"},
    {"inven_detail_06", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v003.xml"},
    {"inven_detail_07", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.png"},
    {"inven_detail_08", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v004.xml"},
    {"inven_detail_09", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.png"},
    {"inven_detail_10", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v005.xml"},
    {"inven_detail_11", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v006.png"},
    {"inven_detail_12", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v006.xml"},
    {"inven_detail_13", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v007.png"},
    {"inven_detail_14", "./media/graphics/HUD/InventoryDetails/InvenDetails_SpriteSheet_v007.xml"},
};

GamePlayHandler::GamePlayHandler(Services& services, std::shared_ptr<AssetManager> assets,
                                 std::shared_ptr<Quad> blackOut)
    : PlayScreen(services, std::move(assets)), BlackOutRect(std::move(blackOut)),
      mRegistry(&RoomRegistry::building()), mOpening(room::IntroSequence) {
    // A song left from before must not count as playing: `FadeOut`, for one, takes a set
    // `currentSong` as something to fade.
    services.MusicObj->currentSong.reset();
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &GamePlayHandler::onAddedToStage));
}

GamePlayHandler::~GamePlayHandler() = default;

// Null when there is no current play screen or when it is of another type, so callers have to test
// the result.
GamePlayHandler* GamePlayHandler::current() { return dynamic_cast<GamePlayHandler*>(PlayScreen::current()); }

void GamePlayHandler::onDispose() {
    // Pending callbacks hold weak copies of this token; dropping it first makes them do nothing
    // from here on.
    mAlive.reset();
    mHeldWalk.reset();
    stopPlayLoops();
    if (tmpLoadedTex) tmpLoadedTex->dispose();
    // The quad was handed in from outside, so it is only detached, and that before the base class
    // disposes of the screen.
    if (BlackOutRect && BlackOutRect->parent() == this) removeChild(BlackOutRect);
    ScreenSprite::onDispose();
}

void GamePlayHandler::onAddedToStage(Event*) {
    // Removed on the first call, so that being added to the stage again does not load and resume a
    // second time.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &GamePlayHandler::onAddedToStage));
    // The hint pictures too, whether hints are on or not.
    services().queueUntracked(*_assets, HUD_FILES);
    std::weak_ptr<int> alive = mAlive;
    _assets->loadQueue([this, alive](double ratio) {
        // The loader reports progress, so this runs repeatedly with smaller ratios; play may start
        // only at exactly 1.0, and only if the screen was not disposed of in the meantime.
        if (!alive.expired() && ratio == 1.0) resume();
    });
}

void GamePlayHandler::resume() {
    const SaveValue saved = services().SavedGame->SavedGameObj.data().get("CurrentRoomClass");
    if (saved.isNull()) {
        LoadIntro();
        return;
    }
    const std::optional<std::string> name = saved.asString();
    // A saved value that is not a string and a name the registry cannot resume both fall back to
    // the opening, so a damaged save still leads into play. The log shows "?" for the former.
    if (!name || !registry().canResume(*name)) {
        platform::log("[Play] The saved room '" + platform::printable(name.value_or("?"), platform::QUOTED_VALUE_CHARS) +
                      "' cannot be resumed; the game starts from the opening");
        LoadIntro();
        return;
    }
    addInventory();
    LoadScene(*name, true);
    // There is no earlier room to leave when resuming, so nothing may stay behind as the previous
    // one.
    PrevLoaded = nullptr;
    BlackOutRectangleFade(0, RESUME_FADE_SECONDS);
}

// ---- black-out ------------------------------------------------------------------------------------

void GamePlayHandler::BlackOutRectangleFade(double alpha, double seconds, std::function<void(bool)> callback) {
    // Two tweens must not drive the same alpha, so the last one goes before the new one is made.
    if (BORFadeOutTween) animations().remove(BORFadeOutTween);
    // The start is the opposite end of the fade: a target of 1 starts at 0, while a target of 0
    // starts at 1.
    BlackOutRect->setAlpha(alpha == 1 ? 0 : 1);
    // While it is up, the quad takes the touches meant for what lies beneath;
    // `OnCompleteBlackRectFade` lets them through again.
    BlackOutRect->setTouchable(true);
    addChild(BlackOutRect);
    BORFadeOutTween = linearTween(BlackOutRect, seconds, "alpha", alpha,
                                  [this, callback = std::move(callback)] { OnCompleteBlackRectFade(callback); });
}

void GamePlayHandler::OnCompleteBlackRectFade(const std::function<void(bool)>& callback) {
    BlackOutRect->setTouchable(false);
    // The quad comes down even after darkening to 1. The callback runs in the same call and finds
    // it detached, so it can start a new fade with it at once.
    if (BlackOutRect->parent() == this) removeChild(BlackOutRect);
    if (callback) callback(true);
}

// ---- leaving play ---------------------------------------------------------------------------------

bool GamePlayHandler::FadeOut() {
    // Refused during a room change or with a walk waiting, so `Exit` does not take the rooms away
    // halfway. The flag set next is not cleared here; it turns down a second call and makes
    // `canWalk` and `canHoldWalk` false.
    if (mLeaving || switchRunningOrWalkHeld()) return false;
    mLeaving = true;
    Music& music = *services().MusicObj;
    Ambient& ambient = *services().AmbientObj;
    if (music.currentSong) music.soundManager->tweenVolumeComplex(*music.currentSong, 0, LEAVE_FADE_SECONDS, "stop");
    if (ambient.currentAmbient)
        ambient.soundManager->tweenVolumeComplex(*ambient.currentAmbient, 0, LEAVE_FADE_SECONDS, "stop");
    stopPlayLoops();
    if (Room* room = currentRoom()) room->stopLoops();
    // The delayed stop goes through the services alone, so it needs nothing of this screen, which
    // may be gone by the time it runs.
    Services* shared = &services();
    later(LEAVE_STOP_SECONDS, [shared] {
        shared->MusicObj->soundManager->stopAllSounds();
        shared->AmbientObj->soundManager->stopAllSounds();
    });
    std::weak_ptr<int> alive = mAlive;
    services().BlackOutRectangleFade(1, LEAVE_FADE_SECONDS, [this, alive] {
        if (!alive.expired()) Exit();
    });
    return true;
}

void GamePlayHandler::Exit() {
    // The screen can be disposed of before the exit comes; there is nothing left to take down
    // then.
    if (isDisposed()) return;
    removeMenuButton();
    MenuButtonObj = nullptr;
    if (BlackOutRect->parent() == this) removeChild(BlackOutRect);
    BORFadeOutTween = nullptr;
    if (InventoryObj && InventoryObj->parent() == this) removeChild(InventoryObj, true);
    InventoryObj = nullptr;
    unloadCurrentRoom();
    // The root disposes this screen; keep it alive until the call returns.
    auto self = shared_from_this();
    if (auto shell = Shell::current()) shell->unLoadGamePlay();
}

// ---- rooms ----------------------------------------------------------------------------------------

void GamePlayHandler::LoadIntro() {
    // An empty `mOpening` means that no opening is wanted; it and a name the registry cannot make
    // both go straight to the street, but only the latter is logged.
    std::shared_ptr<Room> opening = mOpening.empty() ? nullptr : registry().make(mOpening, _assets, services());
    if (!opening) {
        if (!mOpening.empty()) platform::log("[Play] No opening '" + mOpening + "' to play; play starts in the street");
        startInStreet(RESUME_FADE_SECONDS);
        PrevLoaded = nullptr;
        return;
    }
    IntroSequenceObj = opening;
    Loaded = opening;
    // Equal pointers keep `switchRunning` from taking the opening for a room change, as it looks
    // for a previous room that differs from the current one.
    PrevLoaded = opening;
    addChild(opening);
}

void GamePlayHandler::endOpening(Room& sequence, double fadeSeconds) {
    // The switcher lets go of the sequence here; keep it until its exit has returned.
    const std::shared_ptr<DisplayObject> keep = sequence.shared_from_this();
    // The street is placed first, beneath the sequence, so there is already a room on the stage
    // when the sequence goes.
    startInStreet(fadeSeconds);
    sequence.Exit();
    RemoveIntroSequence();
}

void GamePlayHandler::startInStreet(double fadeSeconds) {
    addInventory();
    if (registry().canLoad(room::Exterior)) {
        LoadScene(room::Exterior);
    } else {
        platform::log("[Play] The street is not built yet; play starts in the stand-in room");
        PrevLoaded = Loaded;
        Loaded = std::make_shared<RoomStandIn>();
        addChildAt(Loaded, 0);
    }
    BlackOutRectangleFade(0, fadeSeconds);
    // Reached only when play starts afresh; resuming a saved room does not pass through here.
    services().SavedGame->DeclareSavedGame();
}

void GamePlayHandler::LoadScene(std::string_view name, bool keepAsPrevious) {
    // The room is made before the pointers change, so a name that cannot be made leaves the
    // current room as it was.
    std::shared_ptr<Room> room = registry().make(name, _assets, services());
    if (!room) {
        platform::log("[Play] No room '" + std::string(name) + "' to load");
        return;
    }
    PrevLoaded = Loaded;
    Loaded = room;
    // Index 0 puts the new room under everything. Walking from the office to the desk cluster,
    // `PrevLoaded` is the office, still drawn on top, and `Loaded` the cluster, until
    // `UnloadScene(false)` removes the office.
    addChildAt(Loaded, 0);
    if (keepAsPrevious) PrevLoaded = Loaded;
}

void GamePlayHandler::UnloadScene(bool current) {
    if (current) {
        unloadCurrentRoom();
        return;
    }
    if (PrevLoaded && PrevLoaded->parent() == this) removeChild(PrevLoaded);
    PrevLoaded = nullptr;
    // With the previous room gone the change may be over. If a cross-fade still has its snapshot
    // up, the call returns and `AlphaFade` tries again at its end.
    takeHeldWalk();
}

void GamePlayHandler::LoadSceneAlphaFade(std::string_view name, std::function<void()> callback, bool keepAsPrevious) {
    if (!registry().canLoad(name)) {
        platform::log("[Play] No room '" + std::string(name) + "' to load");
        return;
    }
    LoadScene(name, keepAsPrevious);
    if (!callback) return;
    // Caps the snapshot's scale at 1: a content scale of 2 gives 1, one of 0.5 stays 0.5.
    const double scale = std::min(Engine::contentScaleFactor(), 1.0);
    tmpLoadedTex = std::make_shared<RenderTexture>(800, 512, true, scale);
    tmpLoaded = std::make_shared<Image>(tmpLoadedTex);
    tmpLoaded->setTouchable(false);
    // The new room is at 0, so the still empty snapshot goes to 1 and the old room moves up to 2,
    // where it covers both until `AlphaFade` hides it.
    addChildAt(tmpLoaded, 1);
    later(CROSS_FADE_WAIT_SECONDS, [this, callback = std::move(callback)] { AlphaFade(0, 1, callback); });
}

void GamePlayHandler::AlphaFade(double alpha, double seconds, std::function<void()> callback) {
    if (!tmpLoaded) return;
    if (PrevLoaded) {
        // Drawn before its alpha is set to 0; the other way round the snapshot would show nothing.
        tmpLoadedTex->draw(PrevLoaded.get());
        PrevLoaded->setAlpha(0);
    }
    tmpLoaded->setAlpha(1);
    AlphaFadeTween = linearTween(tmpLoaded, seconds, "alpha", alpha, [this, callback = std::move(callback)] {
        AlphaFadeTween = nullptr;
        // Moved into locals so that `tmpLoaded` is null before the callback runs. If the callback
        // unloads the old room, a held walk can start there and set up its own snapshot, which the
        // cleanup below must not touch.
        std::shared_ptr<Image> snapshot = std::move(tmpLoaded);
        std::shared_ptr<RenderTexture> texture = std::move(tmpLoadedTex);
        if (callback) callback();
        if (snapshot) snapshot->removeFromParent(true);
        if (texture && callback) texture->dispose();
        takeHeldWalk();
    });
}

void GamePlayHandler::RemoveIntroSequence() {
    if (IntroSequenceObj) IntroSequenceObj->removeFromParent(true);
    IntroSequenceObj = nullptr;
}

// Null when nothing is loaded or when what is loaded is not a `Room`.
Room* GamePlayHandler::currentRoom() const { return dynamic_cast<Room*>(Loaded.get()); }

bool GamePlayHandler::switchRunning() const {
    // A change counts as running while the old room is still held, while the snapshot is up, or
    // while the new room has not been built yet; all three must be over before the next walk.
    if (PrevLoaded && PrevLoaded != Loaded) return true;
    if (tmpLoaded) return true;
    const Room* room = currentRoom();
    return room && !room->isBuilt();
}

bool GamePlayHandler::switchRunningOrWalkHeld() const { return mHeldWalk || switchRunning(); }

bool GamePlayHandler::canWalk() const { return !mLeaving && !isDisposed() && !switchRunningOrWalkHeld(); }

// The counterpart of `canWalk`: it needs a change under way where that one needs none. Only the
// arriving room can hold a walk, and only one at a time.
bool GamePlayHandler::canHoldWalk(const Room& room) const {
    return !mLeaving && !isDisposed() && !mHeldWalk && switchRunning() && currentRoom() == &room;
}

// ---- walks ----------------------------------------------------------------------------------------

void GamePlayHandler::leaveRoom(Room& room, std::string_view target, Walk how) {
    // Held weakly because the fade ends later; if the room is gone by then, `Exit` is not called.
    std::weak_ptr<DisplayObject> left = room.shared_from_this();
    auto exit = [left](bool blackOut) {
        if (auto gone = std::static_pointer_cast<Room>(left.lock())) gone->Exit(blackOut);
    };
    if (how == Walk::Black) {
        // A black still up (the last black-out lifting) darkens again from where it stands.
        const bool up = BlackOutRect->parent() == this;
        // Read before the next call, which sets the quad back to 0. A quad at 0.4 is put back to
        // 0.4 afterwards, so the room does not flash up bright.
        const double from = BlackOutRect->alpha();
        BlackOutRectangleFade(1, 0.5, [exit](bool) { exit(true); });
        if (up) BlackOutRect->setAlpha(from);
        LoadScene(target);
    } else {
        LoadSceneAlphaFade(target, [exit] { exit(false); });
    }
}

// Copies the name, as the view may not outlive the call. It replaces a walk already waiting, so
// `canHoldWalk` is to be asked first.
void GamePlayHandler::holdWalk(std::string_view target, Walk how) { mHeldWalk = HeldWalk{std::string(target), how}; }

void GamePlayHandler::takeHeldWalk() {
    if (!mHeldWalk || switchRunning()) return;
    const HeldWalk held = std::move(*mHeldWalk);
    // Cleared before the walk starts, so that the same walk cannot be taken twice.
    mHeldWalk.reset();
    // The room that held it is still the current one (see `HeldWalk`).
    leaveRoom(*currentRoom(), held.target, held.how);
}

// Listing the same id again changes nothing, so `stopPlayLoops` stops each loop once.
void GamePlayHandler::ownLoop(std::string id) {
    if (std::find(mLoops.begin(), mLoops.end(), id) == mLoops.end()) mLoops.push_back(std::move(id));
}

void GamePlayHandler::stopPlayLoops() {
    for (const std::string& id : mLoops) stopEffect(*services().SoundFXObj, id);
    // Emptied so that the call from `onDispose`, coming after the one in `FadeOut`, does not stop
    // the same loops again.
    mLoops.clear();
}

void GamePlayHandler::unloadCurrentRoom() {
    // The waiting walk belongs to the room that goes now, and `takeHeldWalk` would need that room
    // to start it.
    mHeldWalk.reset();
    if (Loaded && Loaded->parent() == this) removeChild(Loaded, true);
    Loaded = nullptr;
    PrevLoaded = nullptr;
}

} // namespace vantrel
