#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Sound.h"
#include "services/sound/MissingSounds.h"
#include "services/sound/SoundAssets.h"
#include "services/sound/SoundManager.h"
#include "services/sound/TrackLoader.h"

namespace vantrel {

// What the music and ambient families have in common: tracks loaded on request, one file at a time,
// into the family's own asset manager and registered in its own sound manager; a "current" name set
// by every start and cleared when that track ends by itself; a pause that remembers positions in
// `pauseArr` and stops the tracks; and a resume of the current track at `globalVol`.
//
// A family names its current track (`current()`), owns its table of tracks and its per-track
// loaders, ready steps and players, and builds them from the steps below. A track whose file is
// missing or unreadable stays silent: loading it, playing it and resuming it are logged once and do
// nothing else.
class TrackFamily {
public:
    TrackFamily(const TrackFamily&) = delete;
    TrackFamily& operator=(const TrackFamily&) = delete;

    std::shared_ptr<SoundAssets> assets;
    std::shared_ptr<SoundManager> soundManager;
    double globalVol = 0.5;
    std::map<std::string, double> pauseArr;

    // The family's loads: whether one is running, and how many requests wait.
    const TrackLoader& loader() const { return mLoader; }

protected:
    // A loaded track of the pause list: its id and the field that holds it once loaded.
    struct PausedTrack {
        const char* id;
        const std::shared_ptr<platform::Sound>* field;
    };

    explicit TrackFamily(std::shared_ptr<SoundAssets> assetManager);
    virtual ~TrackFamily();

    // The family's current track name.
    virtual std::optional<std::string>& current() = 0;

    // Loads `file` and runs `ready` once it has loaded (not after the family is gone). A track that
    // skips while playing is not requested while its id plays, and a waiting request for it is
    // dropped when the id plays by its turn.
    void load(const char* id, const char* file, bool skipWhilePlaying, std::function<void()> ready);
    // Fetches the loaded asset into `field` and registers it under `id`.
    void add(const char* id, const char* asset, std::shared_ptr<platform::Sound>& field);
    // Whether `id` can be played; logs the first call on a track that was never added.
    bool available(const char* id, const char* call);
    // Makes `id` current and starts it silent with the end callback, `repeatCount` repetitions.
    // False (nothing done) for a track that was never added.
    bool start(const char* id, double repeatCount);
    // start, then the fade to globalVol over `t` seconds.
    void play(const char* id, double repeatCount, double t);
    // Clears the current name, unless the family is gone.
    std::function<void()> endCallback();

    // Marks the family paused; each loaded track of the list gets its position remembered and stops.
    void pause(std::initializer_list<PausedTrack> tracks);
    // Marks the family running and starts the current track (if any) again at globalVol.
    void resume(int repetitions, double position);

    // A number as the log lines print it.
    static std::string text(double value);

    bool paused = false;

private:
    TrackLoader mLoader;
    MissingSounds mMissing;
    // The file each track id was last requested from.
    std::map<std::string, std::string> mFiles;
    std::shared_ptr<int> mAlive;
};

} // namespace vantrel
