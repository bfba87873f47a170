/*
 * Takes a room from its arrival on the stage to its disposal and gives it the tools it is built
 * with. Arrival queues the files not yet tracked; when they are loaded, onLoadAssets runs build,
 * createHotspots and enter in that order. After that each touch and each animation step runs in a
 * `CommitScope`, so its record writes reach the disk together. walk makes the room deaf to touches
 * and hands over to the `GamePlayHandler`; Exit stops animations and loops, frees the files and
 * disposes the room. The flags mBuilt, mLeaving and mExited keep late callbacks from acting on a
 * room past that stage.
 */
#include "rooms/kit/Room.h"

#include <cctype>

#include "engine/animation/AnimationGroup.h"
#include "engine/animation/DelayedCall.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/File.h"
#include "platform/Log.h"
#include "rooms/kit/RoomRegistry.h"
#include "rooms/play/GamePlayHandler.h"
#include "screens/common/ScreenParts.h"
#include "screens/hud/GoBackButton.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "services/Services.h"
#include "services/SheetGroup.h"
#include "services/save/CommitScope.h"
#include "services/save/Save.h"
#include "services/sound/Ambient.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

namespace {

constexpr std::string_view MEDIA_FOLDER = "./media/graphics/InGame/";
// How long after its arrival a room's first-visit music starts.
constexpr double FIRST_MUSIC_DELAY_SECONDS = 0.5;

std::string mediaPath(std::string_view path) {
    // A path that starts with "./" is used as it stands; "Attic/wall.png" becomes
    // "./media/graphics/InGame/Attic/wall.png".
    if (path.starts_with("./")) return std::string(path);
    return std::string(MEDIA_FOLDER) + std::string(path);
}

// "ExteriorRear" -> "exteriorRear".
std::string lowerCamel(std::string_view name) {
    std::string result(name);
    // The cast matters: `tolower` is undefined for a negative char.
    if (!result.empty()) result[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(result[0])));
    return result;
}

std::string_view stem(std::string_view path) {
    // The folders go first, so a dot in a folder's name is not taken for the extension's. Only the
    // last dot cuts: "Attic/wall.v2.png" gives "wall.v2".
    const size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    const size_t dot = path.find_last_of('.');
    return dot == std::string_view::npos ? path : path.substr(0, dot);
}

// A picture, clip or emitter of the room: placed, and never the target of a touch.
void placeUntouchable(DisplayObject& object, double x, double y) {
    object.setTouchable(false);
    object.setX(x);
    object.setY(y);
}

std::shared_ptr<Image> addPicture(DisplayObjectContainer& parent, std::shared_ptr<Image> image, double x, double y,
                                  double alpha) {
    placeUntouchable(*image, x, y);
    image->setAlpha(alpha);
    parent.addChild(image);
    return image;
}

std::string_view extension(std::string_view path) {
    const size_t dot = path.find_last_of('.');
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
}

} // namespace

Room::Room(const RoomSpec& spec, std::shared_ptr<AssetManager> assets, Services& services)
    : mSpec(spec), mAssets(std::move(assets)), mServices(&services) {
    // Loading waits for the stage because it needs `shared_from_this`, which does not work until a
    // shared pointer owns the room, and leads to the derived room's build, which a constructor
    // cannot reach.
    addEventListener(Event::ADDED_TO_STAGE, EventListener(this, &Room::onAddedToStage));
}

Room::~Room() = default;

GamePlayHandler& Room::switcher() const { return *GamePlayHandler::current(); }

// ---- loading ---------------------------------------------------------------------------------------

void Room::onAddedToStage(Event*) {
    // Heard once, so a room taken off the stage and added again does not start to load anew.
    removeEventListener(Event::ADDED_TO_STAGE, EventListener(this, &Room::onAddedToStage));
    // Whatever the room's animation does in a step (a cue, a delayed call, a tween's end, a clip's
    // frame action) reaches the disk in one commit.
    Services* services = mServices;
    // The wrapper captures the services and not the room, so it does not depend on the room when a
    // step ends in the room's own Exit.
    animations().setAround([services](const std::function<void()>& step) {
        CommitScope scope(*services->SavedGame);
        step();
    });
    for (const RoomFile& file : mSpec.files) {
        const std::string tracking(file.tracking);
        // A tracked file is not queued a second time. freeFiles clears the tracking name again,
        // which makes the next visit load the file.
        if (mServices->CheckAsset(tracking)) continue;
        mAssets->enqueue(AssetManager::RawAsset(platform::File::applicationDirectory().resolvePath(mediaPath(file.path))));
        mServices->TrackAssets(tracking);
    }
    // The load may end after the room has gone; a weak pointer neither keeps the room alive nor
    // reaches into a dead one.
    std::weak_ptr<DisplayObject> self = shared_from_this();
    mAssets->loadQueue([self](double ratio) {
        // Progress reports below 1 are passed over; the room is built only at the end of the
        // queue.
        if (ratio != 1.0) return;
        auto room = std::static_pointer_cast<Room>(self.lock());
        // Covers a room left while it was loading, and a second report of 1, which must not build
        // the room twice.
        if (!room || room->isDisposed() || room->mExited || room->mBuilt) return;
        room->onLoadAssets();
    });
}

void Room::onLoadAssets() {
    CommitScope scope(*mServices->SavedGame);
    mBuilt = true;
    build();
    // An invisible quad over the whole stage gives a touch a target where no picture takes it. It
    // goes to index 0 after build and so lies below even the background, which build put at that
    // index.
    touchSurface = std::make_shared<Quad>(Services::STAGE_WIDTH, Services::STAGE_HEIGHT, 0x000000);
    touchSurface->setAlpha(0);
    addChildAt(touchSurface, 0);
    // Comes after build so that hotspots added to the room lie above its pictures; the back button
    // follows and lies above both.
    createHotspots();
    if (hasBackButton()) {
        goback = std::make_shared<GoBackButton>(mAssets);
        addChild(goback);
    }
    addEventListener(TouchEvent::TOUCH, EventListener(this, &Room::TouchHandler));
    // Runs last of the three hooks, when pictures, hotspots and back button are all in place.
    enter();
    // A room "Attic" with `Own` is saved as "Attic" and "AtticObj". `None` leaves the saved
    // current room as it was.
    switch (mSpec.current) {
    case CurrentRoom::Own:
        mServices->SavedGame->SaveCurrentRoom(std::string(mSpec.name), std::string(mSpec.name) + "Obj");
        break;
    case CurrentRoom::ContainmentInterior:
        mServices->SavedGame->SaveCurrentRoom("ContainmentInterior", "ContainmentInteriorObj");
        break;
    case CurrentRoom::None:
        break;
    }
}

// ---- touches ---------------------------------------------------------------------------------------

const std::string& Room::actingPhase() const { return TouchPhase::ENDED; }

void Room::TouchHandler(Event* event) {
    auto* touchEvent = static_cast<TouchEvent*>(event);
    const TouchList touches = touchEvent->getTouches(this);
    // A touch during an animation or after an accepted walk is dropped, not kept for later.
    if (touches.empty() || Animating || mLeaving) return;
    // Only the first touch counts; further fingers are ignored.
    const Touch& touch = *touches.front();
    // Stored for every phase before anything is called, so onOtherPhase and dispatch both find the
    // present position here.
    mTouchPoint = {touch.globalX(), touch.globalY()};
    CommitScope scope(*mServices->SavedGame);
    if (touch.phase() != actingPhase()) {
        onOtherPhase(touch);
        return;
    }
    // The cast gives null when the target is no display object, so dispatch has to accept a null
    // target.
    dispatch(touch, dynamic_cast<const DisplayObject*>(event->target()));
}

// ---- pictures --------------------------------------------------------------------------------------

std::shared_ptr<Image> Room::background(const std::string& texture) {
    // Without a texture the name comes from the room's: "ExteriorRear" gives "exteriorRear_bg".
    bg = pictureOf(*mAssets, texture.empty() ? lowerCamel(mSpec.name) + "_bg" : texture);
    bg->setTouchable(true);
    // Index 0 puts the background below pictures that were added before it.
    addChildAt(bg, 0);
    return bg;
}

std::shared_ptr<Image> Room::picture(const std::string& texture, double x, double y, double alpha) {
    return pictureFrom(*mAssets, texture, x, y, alpha);
}

std::shared_ptr<Image> Room::picture(const Placed& row, double alpha) {
    return picture(std::string(row.texture), row.x, row.y, alpha);
}

std::shared_ptr<Image> Room::pictureFrom(const AssetManager& assets, const std::string& texture, double x, double y,
                                         double alpha) {
    return addPicture(*this, pictureOf(assets, texture), x, y, alpha);
}

std::shared_ptr<Image> Room::pictureIn(DisplayObjectContainer& parent, const std::string& texture, double x, double y,
                                       double alpha) {
    // Here x and y count from the parent's origin, so the picture moves with its parent.
    return addPicture(parent, pictureOf(*mAssets, texture), x, y, alpha);
}

std::shared_ptr<MovieClip> Room::clip(const std::string& prefix, double fps, double x, double y, double alpha) {
    return clipFrom(*mAssets, prefix, fps, x, y, alpha);
}

std::shared_ptr<MovieClip> Room::clipFrom(const AssetManager& assets, const std::string& prefix, double fps, double x,
                                          double y, double alpha) {
    const auto frames = assets.getTextures(prefix);
    // The caller gets null when no texture has the prefix and must allow for it; a `FrameWatch`
    // does, and acts at its first step.
    if (frames.empty()) {
        platform::log("[Room] " + std::string(mSpec.name) + ": no frames '" + prefix + "'");
        return nullptr;
    }
    auto movie = std::make_shared<MovieClip>(frames, fps);
    placeUntouchable(*movie, x, y);
    movie->setAlpha(alpha);
    addChild(movie);
    // The room's group moves the clip on, so a `FrameWatch` for it belongs in the same group,
    // after this call.
    animations().add(movie);
    return movie;
}

void Room::insertFrames(MovieClip& clip, int at, std::span<const ClipFrame> frames) {
    // Counting `at` up keeps the frames in their given order: two frames at 3 land at 3 and 4, and
    // the old frame 3 becomes 5.
    for (const ClipFrame& frame : frames) clip.addFrameAt(at++, textureOf(*mAssets, std::string(frame.texture)), nullptr, frame.seconds);
}

std::shared_ptr<PexParticleSystem> Room::particles(const std::string& config, const std::string& texture, double x,
                                                   double y) {
    const auto descriptor = mAssets->getXml(config);
    const auto particle = mAssets->getTexture(texture);
    // Both the description and the texture are needed; if either is missing the caller gets null
    // and nothing is added.
    if (!descriptor || !particle) {
        platform::log("[Room] " + std::string(mSpec.name) + ": no particles '" + config + "' with '" + texture + "'");
        return nullptr;
    }
    auto system = std::make_shared<PexParticleSystem>(*descriptor, particle);
    placeUntouchable(*system, x, y);
    addChild(system);
    animations().add(system);
    return system;
}

const AssetManager& Room::sheetAssets(std::string_view sheet) const {
    const auto group = mServices->sheet(sheet);
    // Falls back to the room's own assets when the sheet has no group or its group has no assets.
    return group && group->assets ? *group->assets : *mAssets;
}

void Room::show(Image& picture, const std::string& texture) {
    // When the texture is missing the picture keeps the one it has.
    if (auto found = mAssets->getTexture(texture)) picture.setTexture(found);
    else platform::log("[Room] " + std::string(mSpec.name) + ": no texture '" + texture + "'");
}

// ---- records ---------------------------------------------------------------------------------------

RoomRecord Room::record() const { return recordOf(mSpec.name); }

RoomRecord Room::recordOf(std::string_view room) const {
    const std::string name(room);
    // (A stored record that is not a map is reported and left out when the saved game is opened.)
    const SaveValue stored = mServices->SavedGame->SavedGameObj.data().get(name);
    // Null is no damage: it is what a room without a record gives, so it is not logged.
    if (!stored.isNull() && !stored.isMap()) platform::log("[Record] " + name + " is not a record: it reads as none");
    return RoomRecord(stored, name);
}

SaveValue Room::kept(const std::string& key, SaveValue::Kind kind) const {
    const SaveValue value = record().get(key);
    // A missing value is returned as null without a report. One of the wrong kind is reported and
    // then also read as null, so callers have a single case to handle.
    if (value.isNull() || value.kind() == kind) return value;
    mServices->SavedGame->reportRecordDamage(std::string(mSpec.name), key, kind);
    return {};
}

void Room::write(const std::string& key, SaveValue value) { write({{key, std::move(value)}}); }

void Room::write(std::initializer_list<std::pair<std::string, SaveValue>> entries) {
    write(std::span<const std::pair<std::string, SaveValue>>(entries.begin(), entries.size()));
}

void Room::write(std::span<const std::pair<std::string, SaveValue>> entries) {
    SaveValue stored = mServices->SavedGame->getRoomData(std::string(mSpec.name));
    // The stored record replaces the copy in memory before the new entries go in; otherwise
    // entries that writeTo put there meanwhile would be overwritten with old ones. With nothing
    // stored, the copy in memory is the base.
    if (stored.isMap()) SaveArray = stored;
    for (const auto& [key, value] : entries) SaveArray.set(key, value);
    mServices->SavedGame->SaveRoomData(std::string(mSpec.name), SaveArray);
}

void Room::writeTo(std::string_view room, std::initializer_list<std::pair<std::string, SaveValue>> entries) {
    const std::string name(room);
    SaveValue record = mServices->SavedGame->getRoomData(name);
    // Another room's record is changed without any copy in memory, so a missing or damaged one
    // starts as an empty map.
    if (!record.isMap()) record = SaveValue::map();
    for (const auto& [key, value] : entries) record.set(key, value);
    mServices->SavedGame->SaveRoomData(name, record);
}

void Room::swing(bool& open, const Hinge& hinge) {
    // Flipped first, so that sound, corners and record all follow the new state: a closed lid
    // plays `opens`, takes `openCorners` and is written as `openValue`.
    open = !open;
    if (auto sound = open ? hinge.opens : hinge.closes) (sfx().*sound)();
    mHotspots.reshape(hinge.hotspot, hinge.corners(open));
    write(std::string(hinge.key), std::string(open ? hinge.openValue : hinge.closedValue));
}

bool Room::takeItem(Item item, Image& picture, const std::string& key, SaveValue value) {
    return takeItem(item, {&picture}, key, std::move(value));
}

bool Room::takeItem(Item item, std::initializer_list<Image*> pictures, const std::string& key, SaveValue value) {
    // Opened before the inventory is asked, so that what it saves and the room's own record land
    // in one commit and the item cannot end up in both places or in neither.
    CommitScope scope(*mServices->SavedGame);
    // When the inventory refuses the item, the pictures stay visible and the record unchanged, so
    // the player can try again.
    if (!switcher().InventoryObj->AddItemToInventory(item)) return false;
    for (Image* picture : pictures) picture->setAlpha(0);
    write(key, std::move(value));
    return true;
}

// ---- narration -------------------------------------------------------------------------------------

void Room::say(std::string_view line) {
    if (auto& readOut = switcher().ReadOutObj) readOut->ToggleReadOut(std::string(line));
}

void Room::lookAt(const LookLines& lines) {
    // A counter outside 0 to 2 shows nothing and is left as it is, which also keeps the index
    // within the three lines.
    if (RONum < 0 || RONum > 2) return;
    const int shown = RONum;
    RONum = (RONum + 1) % 3;
    say(lines[static_cast<size_t>(shown)]);
}

// ---- sound -----------------------------------------------------------------------------------------

SoundFX& Room::sfx() const { return *mServices->SoundFXObj; }
Music& Room::music() const { return *mServices->MusicObj; }
Ambient& Room::ambient() const { return *mServices->AmbientObj; }

void Room::ownLoop(std::string id, LoopScope scope) {
    // A loop with `Play` scope goes to the handler and is not stopped when this room goes; the
    // others are stopped by stopLoops.
    if (scope == LoopScope::Play) switcher().ownLoop(std::move(id));
    else mLoops.push_back(std::move(id));
}

void Room::stopLoops() {
    for (const std::string& id : mLoops) stopEffect(*mServices->SoundFXObj, id);
    // Emptying the list makes a second call harmless; Exit and onDispose both come through here.
    mLoops.clear();
}

// ---- time ------------------------------------------------------------------------------------------

std::shared_ptr<Tween> Room::tween(const std::shared_ptr<DisplayObject>& target, double seconds,
                                   const std::string& transition) {
    auto result = std::make_shared<Tween>(target, seconds, transition);
    // The tween is already in the group when it is returned, so the caller should set its goals
    // and callbacks at once, before the next step.
    animations().add(result);
    return result;
}

std::function<void()> Room::committed(std::function<void()> call) const {
    // An empty function has to stay empty: wrapped, it would pass a test such as the one in
    // blackOut and then throw when called.
    if (!call) return call;
    Services* services = mServices;
    return [services, call = std::move(call)] {
        CommitScope scope(*services->SavedGame);
        call();
    };
}

void Room::gameAfter(double seconds, std::function<void(Services&)> call) {
    Services* services = mServices;
    // The delay runs in the play's animations and not in the room's, so it survives the room's
    // Exit. That is why the call is handed the services; it must not rely on the room.
    switcher().playAnimations().delayCall([services, call = std::move(call)] { call(*services); }, seconds);
}

void Room::firstVisitMusic(std::function<void(Music&)> start) {
    // When a song is already playing, nothing is written, so a later visit without music still
    // counts as the first.
    if (record().is("FirstTime", "Yes") || music().currentSong) return;
    write("FirstTime", "Yes");
    gameAfter(FIRST_MUSIC_DELAY_SECONDS, [start = std::move(start)](Services& services) { start(*services.MusicObj); });
}

void Room::onEachFrame(std::function<void()> call) {
    // Frame events do not pass through the wrapper set on the room's animations, so the call needs
    // its own commit.
    addEventListener(Event::ENTER_FRAME, EventListener(committed(std::move(call))));
}

void Room::blackOut(double alpha, double seconds, std::function<void()> then) {
    std::weak_ptr<DisplayObject> self = shared_from_this();
    // The fade belongs to the handler and may end after the room has left; `then` is dropped in
    // that case.
    switcher().BlackOutRectangleFade(alpha, seconds, [self, then = committed(std::move(then))](bool) {
        auto room = std::static_pointer_cast<Room>(self.lock());
        if (room && !room->isDisposed() && !room->mExited && then) then();
    });
}

// ---- leaving ---------------------------------------------------------------------------------------

bool Room::walk(std::string_view target, Walk how, std::function<void()> onAccepted) {
    if (mLeaving || mExited || isDisposed()) return false;
    GamePlayHandler& handler = switcher();
    // A walk starts now or, when the handler cannot take it yet, is held by it. If neither is
    // possible the walk is refused and the room stays as it was.
    const bool now = handler.canWalk();
    if (!now && !handler.canHoldWalk(*this)) return false;
    // The last of the refusals. It has to come before onAccepted, whose record writes would
    // otherwise stay behind for a walk that never happens.
    if (!handler.registry().canLoad(target)) {
        platform::log("[Room] " + std::string(mSpec.name) + ": no room '" + std::string(target) + "' to walk to");
        return false;
    }
    if (onAccepted) {
        CommitScope scope(*mServices->SavedGame);
        onAccepted();
    }
    onLeave();
    // The flag stops a second walk and any touch still on its way, while the room remains on view
    // until its Exit.
    mLeaving = true;
    removeEventListener(TouchEvent::TOUCH, EventListener(this, &Room::TouchHandler));
    setTouchable(false);
    if (now) handler.leaveRoom(*this, target, how);
    else handler.holdWalk(target, how);
    return true;
}

bool Room::leaveTo(std::string_view target, Walk how, std::function<void()> onAccepted) {
    // A refused walk makes no sound.
    if (!walk(target, how, std::move(onAccepted))) return false;
    sfx().PlaySFX_Powm();
    return true;
}

void Room::freeFiles() {
    const auto& files = mSpec.files;
    for (size_t i = 0; i < files.size(); ++i) {
        const RoomFile& file = files[i];
        // A kept file stays loaded and tracked, so the next room that names it does not load it
        // again.
        if (file.kept) continue;
        const std::string_view ext = extension(file.path);
        const std::string name(stem(file.path));
        // Assets are removed by file name without folder and extension: "Attic/sheet.xml" removes
        // the atlas "sheet", and a picture file removes the texture of its name.
        if (ext == "xml") {
            mAssets->removeTextureAtlas(name, true);
        } else if (ext == "jpg" || ext == "jpeg" || ext == "png") {
            mAssets->removeTexture(name, true);
        }
    }
    for (const RoomFile& file : files)
        if (!file.kept) mServices->falseAsset(std::string(file.tracking));
}

void Room::Exit(bool blackOut) {
    if (mExited) return;
    // Set before the teardown, so that a load or fade that ends during it finds the room gone, and
    // a second Exit returns at once.
    mExited = true;
    mLeaving = true;
    // Animations end before the loops and files do: a later cue could start a sound again after
    // stopLoops, or a clip could show a texture already freed.
    animations().dispose();
    stopLoops();
    freeFiles();
    GamePlayHandler& handler = switcher();
    if (blackOut && handler.registry().liftsBlack(mSpec.name)) handler.BlackOutRectangleFade(0, 0.5);
    handler.UnloadScene();
    dispose();
}

void Room::onDispose() {
    mExited = true;
    // Silences a room that is disposed without Exit; after an Exit the list is already empty.
    stopLoops();
    ScreenSprite::onDispose();
}

} // namespace vantrel
