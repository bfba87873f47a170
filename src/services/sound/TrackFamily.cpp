/*
 * Runs a family of music tracks on a sound manager of its own, with current() naming the track in
 * hand. A track is loaded, then added to the manager, and can then be played. Playing starts it
 * silent and fades it up to globalVol; pausing saves positions and stops, and resuming starts the
 * current track again.
 */
#include "services/sound/TrackFamily.h"

#include <sstream>
#include <utility>

#include "platform/Log.h"
#include "services/sound/ToInt32.h"

namespace vantrel {

TrackFamily::TrackFamily(std::shared_ptr<SoundAssets> assetManager)
    : assets(std::move(assetManager)), soundManager(std::make_shared<SoundManager>()), mLoader(assets),
      mAlive(std::make_shared<int>(0)) {}

TrackFamily::~TrackFamily() = default;

std::string TrackFamily::text(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// Clears current() at a track's natural end, unless the family is gone by then.
std::function<void()> TrackFamily::endCallback() {
    std::weak_ptr<int> alive = mAlive;
    return [this, alive] {
        if (!alive.expired()) current().reset();
    };
}

void TrackFamily::load(const char* id, const char* file, bool skipWhilePlaying, std::function<void()> ready) {
    if (skipWhilePlaying && soundManager->soundIsPlaying(id)) return;
    mFiles[id] = file;
    std::weak_ptr<int> alive = mAlive;
    std::function<bool()> wanted;
    // Lets the loader ask again later, as the track may have started since the check above.
    if (skipWhilePlaying) {
        std::string key = id;
        wanted = [this, alive, key] { return !alive.expired() && !soundManager->soundIsPlaying(key); };
    }
    mLoader.load(
        file,
        [alive, ready = std::move(ready)] {
            if (!alive.expired()) ready();
        },
        std::move(wanted));
}

void TrackFamily::add(const char* id, const char* asset, std::shared_ptr<platform::Sound>& field) {
    field = assets->getSound(asset);
    // Registered even when null; the manager then reports the id as not added.
    soundManager->addSound(id, field);
    if (!field) {
        const auto file = mFiles.find(id);
        mMissing.fileMissing(id, "track", file != mFiles.end() ? file->second : std::string("its file"));
    }
}

bool TrackFamily::available(const char* id, const char* call) { return mMissing.available(*soundManager, id, call); }

bool TrackFamily::start(const char* id, double repeatCount) {
    if (!available(id, "played")) return false;
    platform::debug("Music globalVol :" + text(globalVol));
    current() = id;
    // Volume 0 is the starting point for the fade in play().
    soundManager->playMusic(id, 0, toInt32(repeatCount), 0, 0, endCallback());
    return true;
}

void TrackFamily::play(const char* id, double repeatCount, double t) {
    if (start(id, repeatCount)) soundManager->tweenVolume(id, globalVol, t);
}

void TrackFamily::pause(std::initializer_list<PausedTrack> tracks) {
    paused = true;
    for (const PausedTrack& track : tracks) {
        if (!*track.field) continue;
        // The position must be read before the stop, which drops the record. Stopping fires no end
        // callback, so current() survives for resume().
        pauseArr[track.id] = soundManager->getPausePos(track.id);
        soundManager->stopSound(track.id);
    }
}

void TrackFamily::resume(int repetitions, double position) {
    paused = false;
    const std::optional<std::string>& name = current();
    if (!name || !available(name->c_str(), "resumed")) return;
    soundManager->ResumeMusic(*name, globalVol, repetitions, 0, position, endCallback());
}

} // namespace vantrel
