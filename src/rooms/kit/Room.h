#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/events/Touch.h"
#include "rooms/kit/ClipFrame.h"
#include "rooms/kit/EffectLoops.h"
#include "rooms/kit/Hinge.h"
#include "rooms/kit/Hotspots.h"
#include "rooms/kit/LookLines.h"
#include "rooms/kit/Placed.h"
#include "rooms/kit/RoomSpec.h"
#include "rooms/kit/Walk.h"
#include "screens/common/ScreenSprite.h"
#include "services/RoomRecord.h"
#include "services/save/SaveValue.h"

namespace vantrel {

class Ambient;
class AnimationGroup;
class AssetManager;
class DelayedCall;
class DisplayObjectContainer;
class Event;
class GamePlayHandler;
class GoBackButton;
class Image;
class MovieClip;
class Music;
class PexParticleSystem;
class Quad;
class Services;
class SoundFX;
class Texture;
class Tween;
enum class Item : unsigned char;

// Every room, close-up and sequence of the building: one contract, kept here once.
//
// Life of a visit: the switcher constructs the room and puts it under the HUD; on the stage the room
// queues the files of its spec whose tracking names are not set (and sets them), then builds when
// the load reports 1 (a load that ends after the room has gone is ignored): `build()` makes the
// pictures from the records, the kit makes the hotspots of the touch table and the back button,
// listens for touches, and `enter()` starts sounds and timers; then the room is recorded as the one
// to resume. Touches act on "ended" (or "began", where a room says so), one at a time, never while
// `Animating`; they reach the room anywhere on the stage, whatever its pictures (a full-stage touch
// surface lies under them), and hotspots are hit-tested at the touch's stage point. `walk` leaves
// once: asked while the switcher still brings this room in, it is held and taken as that switch
// ends; a second request, one once play is being left, one to a room not built, or one from a room
// that is not the current one is refused. The switcher calls `Exit`, which frees the room's pictures
// and tracking names, lifts the black after a black-out walk for the rooms that do, and unloads and
// disposes it.
//
// One action, one commit: the kit runs the build, every touch handler, every step of the room's
// animation group (timeline cues, `later` calls, tween ends, clip frame actions), every enter-frame
// call and black-out end inside a `CommitScope`, so that the writes one of them makes (records,
// inventory, notebook) reach the disk together when it returns.
//
// Everything a room starts belongs to it and ends with it: its tweens, delayed calls, clips and
// particle systems run in its own animation group, its enter-frame listeners are its own, and its
// effect loops stop when it goes. Only requests made through `gameAfter` (the music that a room
// starts a moment after it was entered) outlive the room; they end with play.
//
// Concrete rooms derive from `RoomOf<R>`, which adds the touch table.
class Room : public ScreenSprite {
public:
    ~Room() override;

    const RoomSpec& spec() const { return mSpec; }
    std::string_view roomName() const { return mSpec.name; }

    // Frees the room's pictures and tracking names, lifts the black when the room was left behind a
    // black-out and is one that does, unloads it from the switcher and disposes it. Once only.
    void Exit(bool blackOut = false);

    // While true, every touch is ignored (the back button too).
    bool Animating = false;
    // The look-at counter, shared by all the room's look-at hotspots.
    int RONum = 0;
    // The room's record in memory; a write first takes the stored record, when there is one.
    SaveValue SaveArray = SaveValue::map();

    // The background and the back button of close-ups, once built.
    std::shared_ptr<Image> bg;
    std::shared_ptr<GoBackButton> goback;
    // The invisible full-stage quad under everything the room shows: touches reach the room even
    // where no picture lies (a background that failed to load).
    std::shared_ptr<Quad> touchSurface;

    bool isBuilt() const { return mBuilt; }
    bool isLeaving() const { return mLeaving; }
    Hotspots& hotspots() { return mHotspots; }
    const Hotspots& hotspots() const { return mHotspots; }
    // The touch areas a touch can reach now, by hotspot name, each once: those of the touch table's
    // rows whose guard holds, up to a stop that holds, that are enabled.
    virtual std::vector<std::string> touchAreasNow() const = 0;
    // What a touch on the touch area shows by the touch table alone: its fixed line and its look-at
    // lines (none for an area whose handler speaks for itself).
    virtual std::vector<std::string_view> linesOf(std::string_view area) const = 0;
    // The stage point of the touch being handled (of the last one that reached the room): for a
    // handler whose answer depends on where inside its hotspot the touch fell.
    Point touchPoint() const { return mTouchPoint; }
    // Stops the effect loops the room owns (it goes, or play is being left).
    void stopLoops();

protected:
    Room(const RoomSpec& spec, std::shared_ptr<AssetManager> assets, Services& services);

    // ---- what a room writes --------------------------------------------------------------------
    // Makes the view from the loaded pictures and the records. The hotspots come after it.
    virtual void build() = 0;
    // After the hotspots, the back button and the touch listener: sounds, loops, timers.
    virtual void enter() {}
    // Runs as an accepted walk starts (before the room becomes untouchable): cancel a pending step.
    virtual void onLeave() {}
    // Touch phases other than the room's acting phase, for rooms that drag ("began", "moved").
    virtual void onOtherPhase(const Touch& /*touch*/) {}

    // ---- supplied by RoomOf ---------------------------------------------------------------------
    virtual void createHotspots() = 0;
    virtual bool hasBackButton() const = 0;
    virtual void dispatch(const Touch& touch, const DisplayObject* target) = 0;
    // The phase the touch table acts on: "ended" unless the room acts on "began".
    virtual const std::string& actingPhase() const;

    // ---- pictures --------------------------------------------------------------------------------
    // The full-screen background `bg` at index 0; by default the texture named after the room in
    // lower camel case + "_bg".
    std::shared_ptr<Image> background(const std::string& texture = {});
    // A picture of the room's textures (or of another asset manager, for the shared sheet groups),
    // not touchable, added on top. A missing texture shows nothing there (logged).
    std::shared_ptr<Image> picture(const std::string& texture, double x, double y, double alpha = 1);
    std::shared_ptr<Image> picture(const Placed& row, double alpha = 1);
    std::shared_ptr<Image> pictureFrom(const AssetManager& assets, const std::string& texture, double x, double y,
                                       double alpha = 1);
    // The same inside another container of the room (a part that moves or turns as one, a layer).
    std::shared_ptr<Image> pictureIn(DisplayObjectContainer& parent, const std::string& texture, double x, double y,
                                     double alpha = 1);
    // A clip of the textures whose names start with prefix, not touchable, added on top and run by
    // the room's animation group. Null (logged) when there is no such texture.
    std::shared_ptr<MovieClip> clip(const std::string& prefix, double fps, double x, double y, double alpha = 1);
    std::shared_ptr<MovieClip> clipFrom(const AssetManager& assets, const std::string& prefix, double fps, double x,
                                        double y, double alpha = 1);
    // Inserts frames into a clip one after another from index `at` (0 to the clip's frame count),
    // each showing its texture for its own seconds. A missing texture is logged and its frame shows
    // nothing, so the clip keeps its timing.
    void insertFrames(MovieClip& clip, int at, std::span<const ClipFrame> frames);
    // A particle system of the room's assets (emitter descriptor and particle texture, by name) at
    // (x, y), not touchable, added on top and run by the room's animation group; it emits once
    // started. Null (logged) when the descriptor or the texture is missing.
    std::shared_ptr<PexParticleSystem> particles(const std::string& config, const std::string& texture, double x,
                                                 double y);
    // Shows another texture in a picture (keeping its frame); a missing texture leaves it unchanged.
    void show(Image& picture, const std::string& texture);
    AssetManager& assets() const { return *mAssets; }
    // The asset manager a shared sheet of the preloader loaded into ("ContainmentInteriorImages"),
    // for `pictureFrom` and `clipFrom`; the room's own while the sheet is not there.
    const AssetManager& sheetAssets(std::string_view sheet) const;
    const std::shared_ptr<AssetManager>& sharedAssets() const { return mAssets; }

    // ---- records ---------------------------------------------------------------------------------
    // The room's own record and another's, as stored now.
    RoomRecord record() const;
    RoomRecord recordOf(std::string_view room) const;
    // The list or map the room keeps under key in its own record, or null when none is stored. A
    // value of another kind would read as the start state and be written over: it is reported as
    // damage (Save::reportRecordDamage, a copy of the file kept first) and reads as null.
    SaveValue kept(const std::string& key, SaveValue::Kind kind) const;
    // Sets keys in the room's record (the stored one when it exists, so keys that other screens
    // wrote since stay) and saves it at once.
    void write(const std::string& key, SaveValue value);
    void write(std::initializer_list<std::pair<std::string, SaveValue>> entries);
    // The same for keys chosen as the room runs (still one save).
    void write(std::span<const std::pair<std::string, SaveValue>> entries);
    // The same for another room's record.
    void writeTo(std::string_view room, std::initializer_list<std::pair<std::string, SaveValue>> entries);
    // Opens what is closed and closes what is open: flips `open`, plays the hinge's sound, gives its
    // hotspot the corners of the new state and saves the state's value under its key.
    void swing(bool& open, const Hinge& hinge);

    // Picks an item up from the room: it goes into the inventory (armed, its close-up shown), its
    // picture is hidden and the record's key becomes `value`, in one commit. False, with nothing
    // changed, when the inventory refuses it (every slot is taken).
    bool takeItem(Item item, Image& picture, const std::string& key, SaveValue value = "PickedUp");
    // The same for an item that more than one picture shows.
    bool takeItem(Item item, std::initializer_list<Image*> pictures, const std::string& key,
                  SaveValue value = "PickedUp");

    // ---- narration -------------------------------------------------------------------------------
    void say(std::string_view line);
    // The next of the three lines by `RONum`; any other counter value shows nothing.
    void lookAt(const LookLines& lines);

    // ---- sound -----------------------------------------------------------------------------------
    SoundFX& sfx() const;
    Music& music() const;
    Ambient& ambient() const;
    // Records an effect loop the room has started, so that it stops when its scope ends.
    void ownLoop(std::string id, LoopScope scope = LoopScope::Room);

    // ---- time ------------------------------------------------------------------------------------
    // The room's own animation group (`animations()`, `later`, `linearTween`): whatever runs there
    // ends with the room.
    // A tween of the room's group, started at once.
    std::shared_ptr<Tween> tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                 const std::string& transition = "linear");
    // Runs after `seconds` even when the room has gone meanwhile (but not once play has ended):
    // for music and ambient requests only, which go through the services.
    void gameAfter(double seconds, std::function<void(Services&)> call);
    // The room's own music, once in a game: on the first arrival that finds no track current, the
    // record's "FirstTime" becomes "Yes" and `start` runs half a second later (through `gameAfter`).
    //
    //     void RoboticsRoom::enter() { firstVisitMusic([](Music& music) { music.LoadSoYoung(true, 3); }); }
    void firstVisitMusic(std::function<void(Music&)> start);
    // An enter-frame listener of the room, removed when the room goes.
    void onEachFrame(std::function<void()> call);
    // The switcher's black-out over everything: to `alpha` (from 0 when alpha is 1, else from 1) over
    // `seconds`; `then` runs when it is complete, unless the room has gone meanwhile.
    void blackOut(double alpha, double seconds, std::function<void()> then = {});

    // ---- walking ---------------------------------------------------------------------------------
    // Leaves for another room (see the class comment). True when the walk is accepted: taken now, or
    // held while the switcher still brings this room in and taken as soon as that switch ends. An
    // accepted walk runs `onAccepted` (in one commit) and then `onLeave`, at once, and the room takes
    // no touch from then on. False when the walk is refused (a second walk, play being left, a target
    // not built): then nothing happens. So whatever belongs to the walk (its sound, a loop it stops, a
    // record it writes, another room's record, a step it drops) goes into `onAccepted` or after an
    // accepted walk, and a step that made the room busy before asking lets go when refused:
    //
    //     walk(room::Exterior, Walk::Cross, [this] { writeTo(room::Exterior, {{"ComingFromLobby", "Yes"}}); });
    //     if (walk(room::Lab, Walk::Black)) sfx().PlaySFX_Steps();
    //     if (!walk(room::Elevator, Walk::Cross)) Animating = false;
    bool walk(std::string_view target, Walk how, std::function<void()> onAccepted = {});
    // The usual way out of a room or close-up: the walk, and its "Powm" once the walk is accepted
    // (after `onAccepted`).
    bool leaveTo(std::string_view target, Walk how = Walk::Cross, std::function<void()> onAccepted = {});

    // The saved game, the sound families, the shared assets and sheets (see Services).
    Services& services() const { return *mServices; }
    // The room switcher of play, with the HUD's pieces (`InventoryObj`, `ReadOutObj` ...).
    GamePlayHandler& switcher() const;

    void onDispose() override;

private:
    friend class ElevatorDoors;
    friend class Overlay;
    friend class TabbedPages;
    template <class>
    friend class StepTable;

    void onAddedToStage(Event* event);
    void onLoadAssets() final;
    // The call, run inside one commit scope.
    std::function<void()> committed(std::function<void()> call) const;
    void TouchHandler(Event* event);
    void freeFiles();

    RoomSpec mSpec;
    Hotspots mHotspots;
    std::shared_ptr<AssetManager> mAssets;
    Services* mServices;
    std::vector<std::string> mLoops;
    Point mTouchPoint;
    bool mBuilt = false;
    bool mLeaving = false;
    bool mExited = false;
};

} // namespace vantrel
