#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rooms/kit/Walk.h"
#include "screens/PlayScreen.h"
#include "services/TrackedFile.h"

namespace vantrel {

class AssetManager;
class Event;
class Image;
class Quad;
class RenderTexture;
class Room;
class RoomRegistry;
class Services;
class Tween;

// The play screen and room switcher. When it reaches the stage it loads the HUD's pictures (each
// file once per run: their tracking names are never cleared), then resumes: with no saved room it
// plays the opening sequence; with a saved room that the registry can resume it builds the HUD, puts
// the room in at index 0 and fades in from black over 1 second. The menu button leaves play through
// `FadeOut`.
//
// Children, bottom to top: the room, then the HUD (`PlayScreen::addInventory`). During a cross-fade
// the snapshot of the old room lies at index 1 and the old room above it; the switcher's black-out
// quad is on top while it is up.
//
// Rooms walk through `Room::walk`, which reaches `leaveRoom`: `LoadScene` (behind a black-out) or
// `LoadSceneAlphaFade` (a cross-fade), naming the room; the old room's `Exit` unloads it. One walk at
// a time. A walk that the room being brought in asks for before its switch has ended is held and
// taken when that switch ends (the cross-fade's end or the old room's unload; a room takes no touch
// before it is built): a room that takes touches can always leave. Any other walk during a switch is
// refused, as is every walk once play is being left; leaving play waits until no walk (held or
// running) or room load is under way.
class GamePlayHandler : public PlayScreen {
    // `Room::walk` checks a walk before it reaches `leaveRoom` or `holdWalk`.
    friend class Room;

public:
    // The HUD's files, by the services' asset tracking name.
    static const TrackedFile HUD_FILES[26];

    static constexpr double RESUME_FADE_SECONDS = 1;
    static constexpr double LEAVE_FADE_SECONDS = 1;
    static constexpr double LEAVE_STOP_SECONDS = 0.75;
    static constexpr double CROSS_FADE_WAIT_SECONDS = 0.5;

    // The switcher of the running game while the player plays, else null.
    static GamePlayHandler* current();

    // blackOut: the root's black quad, lent for the switcher's own fades.
    GamePlayHandler(Services& services, std::shared_ptr<AssetManager> assets, std::shared_ptr<Quad> blackOut);
    ~GamePlayHandler() override;

    // Fades the lent black quad over everything to `alpha` (from 0 when alpha is 1, else from 1) and
    // then calls `callback` with true.
    void BlackOutRectangleFade(double alpha = 1, double seconds = 1, std::function<void(bool)> callback = {});
    // Leaves play: music and ambience fade out over 1 s and stop after 0.75 s, the root blacks out
    // the whole screen in 1 s, then `Exit` opens the main menu. Asking again meanwhile, or during a
    // walk or room load, does nothing and returns false.
    bool FadeOut() override;
    void Exit();

    // ---- rooms ---------------------------------------------------------------------------------
    // Plays the opening sequence (the switcher's opening, made through the registry), kept in
    // IntroSequenceObj and as both the current and the previous room, on top of everything: it loads
    // and fades itself in and at its end builds the HUD, enters the street and declares the game
    // (`endOpening`). With no opening to play, play starts in the street at once, fading in from black.
    void LoadIntro();
    // The sequence a game without a saved room opens with: the opening sequence, unless a test
    // chooses the storm scene; an empty name plays none (play starts in the street at once).
    void setOpening(std::string_view sequence) { mOpening = sequence; }
    // The end of an opening sequence: builds the HUD, enters the street under it (the stand-in room
    // while the street is not built), fades in from black over `fadeSeconds` and declares the game;
    // then the sequence exits (its files freed, unloaded, disposed) and is forgotten.
    void endOpening(Room& sequence, double fadeSeconds);
    // Builds the named room under the old one and the HUD; keep: it also becomes the previous room.
    // An unknown or unbuilt name does nothing.
    void LoadScene(std::string_view room, bool keepAsPrevious = false);
    // current: takes the current room down and disposes it (its own exit does not run); otherwise
    // forgets the previous room, which has taken itself out.
    void UnloadScene(bool current = false);
    // Builds the named room under the old one; with a callback (the old room's exit), 0.5 s later
    // the old room is replaced by its snapshot, which fades out over 1 s before the callback runs.
    void LoadSceneAlphaFade(std::string_view room, std::function<void()> callback = {}, bool keepAsPrevious = false);
    void AlphaFade(double alpha = 1, double seconds = 1, std::function<void()> callback = {});
    void RemoveIntroSequence();

    // Whether a room may start a walk now: play is not being left and no other walk is under way.
    bool canWalk() const;
    // Whether the room may have its walk held: it is the current room, still being brought in, play is
    // not being left and no walk is held yet.
    bool canHoldWalk(const Room& room) const;
    // Whether a switch runs (see `switchRunning`) or a walk is held until it ends: no walk or room
    // load is under way once this is false.
    bool switchRunningOrWalkHeld() const;
    // The rooms this switcher can build (the building's, unless a test scene gave others).
    const RoomRegistry& registry() const { return *mRegistry; }
    void setRegistry(const RoomRegistry& registry) { mRegistry = &registry; }
    // The animation of play itself: what runs here outlives rooms but not play.
    AnimationGroup& playAnimations() { return animations(); }
    // An effect loop that runs on across rooms; it stops when play is left.
    void ownLoop(std::string id);

    std::shared_ptr<Quad> BlackOutRect;
    std::shared_ptr<Tween> BORFadeOutTween;
    // The current room.
    std::shared_ptr<DisplayObject> Loaded;
    // The room being left, until it is unloaded.
    std::shared_ptr<DisplayObject> PrevLoaded;
    // The opening sequence while it plays.
    std::shared_ptr<DisplayObject> IntroSequenceObj;
    std::shared_ptr<Tween> AlphaFadeTween;

protected:
    // The lent quad is the root's: it is taken out, never disposed with this screen.
    void onDispose() override;

private:
    void onAddedToStage(Event* event);
    // Runs when the HUD's pictures are in.
    void resume();
    void OnCompleteBlackRectFade(const std::function<void(bool)>& callback);
    // The HUD, the street (or the stand-in room) under it, the fade from black, the declared game.
    void startInStreet(double fadeSeconds);
    // Takes the current room down without its own exit: its pictures stay loaded.
    void unloadCurrentRoom();
    // The current room when it is one of the kit's.
    Room* currentRoom() const;
    // Whether a switch runs: the old room not yet unloaded, the cross-fade not over, or the current room
    // not yet built.
    bool switchRunning() const;
    // Starts the switch that leaves the room (the current one) for the target: a black-out or a
    // cross-fade, at whose end the room exits.
    void leaveRoom(Room& room, std::string_view target, Walk how);
    // Holds the current room's walk (accepted, the room leaving) until the switch bringing it in ends.
    void holdWalk(std::string_view target, Walk how);
    // Takes the held walk once no switch runs any more (the switch-end points call it).
    void takeHeldWalk();
    void stopPlayLoops();

    const RoomRegistry* mRegistry;
    std::string mOpening;
    std::shared_ptr<RenderTexture> tmpLoadedTex;
    std::shared_ptr<Image> tmpLoaded;
    std::vector<std::string> mLoops;
    // The current room's walk, asked while the switch bringing it in still ran. Only the current room
    // holds one, and no other room becomes current meanwhile (a walk is refused while one is held);
    // cleared when the room is taken down and when play ends.
    struct HeldWalk {
        std::string target;
        Walk how = Walk::Cross;
    };
    std::optional<HeldWalk> mHeldWalk;
    bool mLeaving = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vantrel
