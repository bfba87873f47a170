/*
 * Plays registered sounds on channels and keeps one record per id, through which later calls stop,
 * fade, mute or query what plays. Starting a sound puts an end listener on its channel and then
 * files the record; when the channel ends, the listener takes the record out again. A record
 * displaced by a restart or a removal moves to mDetached while its channel still sounds. Each
 * record holds a logical volume apart from what the channel puts out, so muting can be undone.
 * Fades and delayed stops run on the engine's juggler. A sound must be added before it is started.
 */
#include "services/sound/SoundManager.h"

#include <algorithm>
#include <utility>

#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/errors/Error.h"
#include "platform/Log.h"

namespace vantrel {

namespace {

const char* const kNoChannelError =
    "You are trying to get a non-existent soundChannel. Play the sound first in order to assign a channel.";
const char* const kNoTransformError =
    "You are trying to get a non-existent soundTransform. Play the sound first in order to assign a transform.";
const char* const kNoVolumeError =
    "You are trying to get a non-existent volume. Play the sound first in order to assign a volume.";

// Null when no engine is running. The callers then return at once, so a fade or delayed stop is
// dropped, not queued for later.
Juggler* defaultJuggler() {
    Juggler* juggler = Engine::juggler();
    if (!juggler) platform::log("[Sound] No engine is running: the volume fade does not run");
    return juggler;
}

// std::to_string gives six decimals, and the trailing zeros go first: 0.5 is "0.500000" and
// becomes "0.5". For 1 that leaves "1.", so the point is dropped too. The point also keeps the
// zeros before it: 10 stays "10".
std::string numberText(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

} // namespace

// The int's value is not read; only its ownership counts. Callbacks hold weak pointers to it,
// which expire once the manager is gone.
SoundManager::SoundManager() : mAlive(std::make_shared<int>(0)) {}

// mAlive is declared last and so destroyed first: a callback that runs while the other members are
// torn down already finds it expired.
SoundManager::~SoundManager() = default;

std::shared_ptr<SoundManager> SoundManager::getInstance() {
    // A function-local static is initialised once, at the first call, even when several threads
    // arrive together.
    static std::shared_ptr<SoundManager> instance = std::make_shared<SoundManager>();
    return instance;
}

// After this stopAllSounds and muteAll have no record left to reach a channel by, so call
// stopAllSounds first when the sounds should fall silent.
void SoundManager::dispose() {
    sounds.clear();
    currPlayingSounds.clear();
    mDetached.clear();
}

// ---- registry ------------------------------------------------------------------------------------

void SoundManager::addSound(const std::string& id, std::shared_ptr<platform::Sound> sound) {
    // Adding an id again replaces its sound in the registry; a record already playing under that
    // id is untouched.
    sounds[id] = std::move(sound);
}

void SoundManager::removeSound(const std::string& id) {
    if (sounds.find(id) == sounds.end()) throw Error("The sound you are trying to remove is not in the sound manager");
    sounds.erase(id);
    auto it = currPlayingSounds.find(id);
    if (it != currPlayingSounds.end()) {
        // The channel is not stopped here. Detaching keeps it within reach of stopAllSounds and
        // muteAll after the id is gone.
        detach(it->second);
        currPlayingSounds.erase(it);
    }
}

bool SoundManager::soundIsAdded(const std::string& id) const {
    auto it = sounds.find(id);
    return it != sounds.end() && it->second != nullptr;
}

bool SoundManager::soundIsPlaying(const std::string& id) const {
    return currPlayingSounds.find(id) != currPlayingSounds.end();
}

// ---- starting ------------------------------------------------------------------------------------

void SoundManager::start(const std::string& id, double volume, int repetitions, double panning, double position,
                         EndAction action, Callback callback) {
    if (!soundIsAdded(id))
        throw Error("The sound you are trying to play (" + id +
                    ") is not in the Sound Manager. Try adding it to the Sound Manager first.");
    const std::shared_ptr<platform::Sound>& sound = sounds.at(id);
    // The transform goes with the start, so that not one frame sounds at another volume.
    const platform::SoundTransform transform(_isMuted ? 0.0 : volume, panning);
    std::shared_ptr<platform::SoundChannel> channel = sound->play(position, repetitions, transform);
    // Returning here leaves an earlier record of the same id in place, since nothing has been
    // replaced yet.
    if (!channel) return;

    platform::SoundChannel* target = channel.get();
    // The listener must remove itself by an id that addEventListener returns only after the lambda
    // has been built. The shared box is captured first and filled in by the assignment.
    auto listenerId = std::make_shared<platform::NativeEventDispatcher::ListenerId>(0);
    std::weak_ptr<int> alive = mAlive;
    if (action == EndAction::Music) {
        playMusicCallBack = [this, alive, target, callback] {
            if (alive.expired()) return;
            if (callback) callback();
            // Checked a second time because the callback may have destroyed the manager. The
            // record is matched by channel, so if the callback started the same id again, the new
            // record stays.
            if (!alive.expired()) removeMusicFromDictionary(target);
        };
        // The listener captures a copy: the next music start overwrites playMusicCallBack, and
        // this channel must still run its own ending.
        Callback onEnd = playMusicCallBack;
        *listenerId = channel->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                                [onEnd, target, listenerId](platform::NativeEvent&) {
                                                    onEnd();
                                                    target->removeEventListener(
                                                        platform::SoundChannel::SOUND_COMPLETE, *listenerId);
                                                });
    } else {
        *listenerId = channel->addEventListener(platform::SoundChannel::SOUND_COMPLETE,
                                                [this, alive, target, listenerId](platform::NativeEvent&) {
                                                    if (!alive.expired()) removeSoundFromDictionary(target);
                                                    target->removeEventListener(
                                                        platform::SoundChannel::SOUND_COMPLETE, *listenerId);
                                                });
    }

    // The record keeps the requested volume even while muted: started at 0.8 under mute, the
    // channel gets 0 and the record 0.8, which muteAll(false) later applies.
    auto record = std::make_shared<PlayingSound>(channel, sound, volume);
    auto it = currPlayingSounds.find(id);
    if (it != currPlayingSounds.end()) {
        // Must come before the assignment, which drops the map's hold on the older record.
        detach(it->second);
        it->second = record;
    } else {
        currPlayingSounds.emplace(id, record);
    }
}

void SoundManager::playSound(const std::string& id, double volume, int repetitions, double panning, double position) {
    start(id, volume, repetitions, panning, position, EndAction::Sound, {});
}

void SoundManager::ResumeSound(const std::string& id, double volume, int repetitions, double panning,
                               double position) {
    // Traced before start(), which would replace the record whose volume is reported. Apart from
    // this trace, resuming is an ordinary start at the given position.
    traceResume(id);
    start(id, volume, repetitions, panning, position, EndAction::Sound, {});
}

void SoundManager::playMusic(const std::string& id, double volume, int repetitions, double panning, double position,
                             Callback callback) {
    start(id, volume, repetitions, panning, position, EndAction::Music, std::move(callback));
}

void SoundManager::ResumeMusic(const std::string& id, double volume, int repetitions, double panning,
                               double position, Callback callback) {
    traceResume(id);
    start(id, volume, repetitions, panning, position, EndAction::Music, std::move(callback));
}

void SoundManager::traceResume(const std::string& id) const {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end()) {
        platform::debug("currPlayingSounds[" + id + "] undefined");
        platform::debug("1");
    } else {
        platform::debug("currPlayingSounds[" + id + "] volume " + numberText(it->second->volume));
        platform::debug("2");
    }
}

// ---- ends ----------------------------------------------------------------------------------------

void SoundManager::forget(platform::SoundChannel* channel) {
    for (auto it = currPlayingSounds.begin(); it != currPlayingSounds.end();) {
        if (it->second->channel.get() == channel) it = currPlayingSounds.erase(it);
        else ++it;
    }
    mDetached.erase(std::remove_if(mDetached.begin(), mDetached.end(),
                                   [channel](const auto& r) { return r->channel.get() == channel; }),
                    mDetached.end());
}

void SoundManager::removeSoundFromDictionary(platform::SoundChannel* channel) { forget(channel); }

void SoundManager::removeMusicFromDictionary(platform::SoundChannel* channel) { forget(channel); }

void SoundManager::detach(const std::shared_ptr<PlayingSound>& record) {
    // A channel that has already ended is not kept, as no later end event would take its record
    // out of mDetached.
    if (record->channel && record->channel->isPlaying()) mDetached.push_back(record);
}

// ---- stopping ------------------------------------------------------------------------------------

void SoundManager::stopSound(const std::string& id) {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end()) return;
    // The local copy keeps the record and its channel alive past the erase. Erasing first means
    // the id already counts as not playing when the channel stops.
    std::shared_ptr<PlayingSound> record = it->second;
    currPlayingSounds.erase(it);
    record->channel->stop();
    platform::debug("SOUND " + id + " STOPPED");
}

void SoundManager::stopAllSounds() {
    // The ids are copied because stopSound erases from the map, which would invalidate an iterator
    // standing on that entry.
    std::vector<std::string> ids;
    for (const auto& [id, record] : currPlayingSounds) ids.push_back(id);
    for (const std::string& id : ids) stopSound(id);
    std::vector<std::shared_ptr<PlayingSound>> detached;
    // Swapping empties mDetached before the first stop, so the loop runs over a list that nothing
    // else can change.
    detached.swap(mDetached);
    for (const auto& record : detached) record->channel->stop();
}

// ---- volumes -------------------------------------------------------------------------------------

void SoundManager::setVolume(const std::string& id, double volume) {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end())
        throw Error("This sound (id = " + id + " ) is not currently playing");
    it->second->channel->setSoundTransform(platform::SoundTransform(volume, 0));
    it->second->volume = volume;
}

// Covers the current record of each id; detached channels keep the volume they have.
void SoundManager::setGlobalVolume(double volume) {
    for (const auto& [id, record] : currPlayingSounds) {
        record->channel->setSoundTransform(platform::SoundTransform(volume, 0));
        record->volume = volume;
    }
}

void SoundManager::muteAll(bool mute) {
    auto apply = [mute](const std::shared_ptr<PlayingSound>& record) {
        // The record's volume is left alone, so it is there to restore when mute is false.
        record->channel->setSoundTransform(platform::SoundTransform(mute ? 0.0 : record->volume, 0));
    };
    for (const auto& [id, record] : currPlayingSounds) apply(record);
    for (const auto& record : mDetached) apply(record);
    // From here on start() gives new channels volume 0 while this is true, and running fades stop
    // writing to theirs.
    _isMuted = mute;
}

void SoundManager::tweenVolume(const std::string& id, double volume, double tweenDuration) {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end()) return;
    Juggler* juggler = defaultJuggler();
    if (!juggler) return;
    // The fade keeps the record and channel it starts with, also when the id is started again.
    std::shared_ptr<PlayingSound> record = it->second;
    std::shared_ptr<platform::SoundChannel> channel = record->channel;
    std::weak_ptr<int> alive = mAlive;
    auto onUpdate = [this, alive, record, channel] {
        // Under mute only the channel write is skipped. The record's volume goes on changing, so
        // unmuting in mid-fade picks up the level reached by then.
        if (alive.expired() || _isMuted) return;
        channel->setSoundTransform(platform::SoundTransform(record->volume, 0));
    };
    // The juggler changes the record's volume; onUpdate is what carries each new value to the
    // channel.
    juggler->tween(record, tweenDuration, {{"volume", volume}, {"onUpdate", onUpdate}});
}

void SoundManager::tweenVolumeComplex(const std::string& id, double volume, double tweenDuration,
                                      const std::optional<std::string>& onCompleteFunction) {
    if (!soundIsPlaying(id)) return;
    tweenVolume(id, volume, tweenDuration);
    // Any text other than "stop" just fades. The stop is bound to the record playing now, so a
    // sound started under the same id during the fade plays on.
    if (onCompleteFunction && *onCompleteFunction == "stop") stopLater(id, tweenDuration);
}

void SoundManager::stopLater(const std::string& id, double seconds) {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end()) return;
    Juggler* juggler = defaultJuggler();
    if (!juggler) return;
    // Held weakly so that the pending stop does not itself keep a finished sound's record alive.
    std::weak_ptr<PlayingSound> started = it->second;
    std::weak_ptr<int> alive = mAlive;
    juggler->delayCall(
        [this, alive, id, started] {
            const std::shared_ptr<PlayingSound> record = started.lock();
            if (alive.expired() || !record) return;
            auto current = currPlayingSounds.find(id);
            // Comparing records, not ids, tells the sound meant from a later start under the same
            // id.
            if (current != currPlayingSounds.end() && current->second == record) {
                stopSound(id);
                return;
            }
            // Started again meanwhile: only the older channel stops.
            record->channel->stop();
            // Removed by hand, since a stopped channel sends no completion that would lead to
            // forget().
            mDetached.erase(std::remove(mDetached.begin(), mDetached.end(), record), mDetached.end());
        },
        seconds);
}

void SoundManager::crossFade(const std::string& fadeOutId, const std::string& fadeInId, double tweenDuration,
                             double fadeInVolume, int fadeInRepetitions) {
    // Started at 0 so the fade-in begins from silence; a sound already playing fades from its
    // present volume. An unregistered id throws here, before the fade-out has begun.
    if (!soundIsPlaying(fadeInId)) playSound(fadeInId, 0, fadeInRepetitions, 0, 0);
    tweenVolume(fadeOutId, 0, tweenDuration);
    tweenVolume(fadeInId, fadeInVolume, tweenDuration);
    stopLater(fadeOutId, tweenDuration);
}

// ---- queries -------------------------------------------------------------------------------------

const std::shared_ptr<PlayingSound>& SoundManager::recordOf(const std::string& id, const char* error) const {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end()) throw Error(error);
    return it->second;
}

// Read this before stopSound, which drops the record; afterwards the answer is 0.
double SoundManager::getPausePos(const std::string& id) {
    auto it = currPlayingSounds.find(id);
    if (it == currPlayingSounds.end()) return 0;
    const double position = it->second->channel->position();
    it->second->position = position;
    return position;
}

std::shared_ptr<platform::SoundChannel> SoundManager::getSoundChannel(const std::string& id) const {
    return recordOf(id, kNoChannelError)->channel;
}

platform::SoundTransform SoundManager::getSoundTransform(const std::string& id) const {
    return recordOf(id, kNoTransformError)->channel->soundTransform();
}

// The logical volume, not the audible one: a sound started at 0.8 under mute reports 0.8 here,
// while its channel's transform was set to 0.
double SoundManager::getSoundVolume(const std::string& id) const { return recordOf(id, kNoVolumeError)->volume; }

} // namespace vantrel
