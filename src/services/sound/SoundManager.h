#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundTransform.h"
#include "services/sound/PlayingSound.h"

namespace vantrel {

// The playback engine behind each sound family: a registry of sounds by id, and one playing record
// per id with its channel and logical volume. Starting an id that still plays replaces its record;
// the older channel plays on. Records are matched to endings by channel, so an older channel's end
// never removes the newer record. stopAllSounds and muteAll also reach channels whose record was
// replaced or removed, so no sound is left playing out of reach.
//
// Errors (vantrel::Error) carry fixed messages; nothing is changed before one is thrown. Fades run
// on the engine's default juggler.
class SoundManager {
public:
    using Callback = std::function<void()>;

    SoundManager();
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // A shared manager made on first use (the families make their own).
    static std::shared_ptr<SoundManager> getInstance();

    // Drops the registry and the records; nothing is stopped.
    void dispose();

    void addSound(const std::string& id, std::shared_ptr<platform::Sound> sound);
    void removeSound(const std::string& id);
    // False for an id registered without a sound.
    bool soundIsAdded(const std::string& id) const;
    bool soundIsPlaying(const std::string& id) const;

    // playSound whose end also calls `callback` (before the record goes).
    void playMusic(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0,
                   double position = 0, Callback callback = {});
    void ResumeMusic(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0,
                     double position = 0, Callback callback = {});
    // Plays the registered sound from `position` ms, `repetitions` times, at `volume` (0 while
    // muted; the record keeps `volume`). Returns without a record when no channel is free.
    void playSound(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0,
                   double position = 0);
    void ResumeSound(const std::string& id, double volume = 1, int repetitions = 1, double panning = 0,
                     double position = 0);

    // Stops the id's channel and forgets its record (no completion follows); nothing when the id
    // does not play.
    void stopSound(const std::string& id);
    void stopAllSounds();

    void setVolume(const std::string& id, double volume);
    // Fades the record's volume over tweenDuration seconds; nothing when the id does not play.
    void tweenVolume(const std::string& id, double volume = 0, double tweenDuration = 2);
    // The same fade; with "stop" the id is stopped tweenDuration seconds later (by id: a newer
    // start of the id is the one stopped).
    void tweenVolumeComplex(const std::string& id, double volume = 0, double tweenDuration = 2,
                            const std::optional<std::string>& onCompleteFunction = std::nullopt);
    // Starts fadeInId (when it does not play) and fades it in while fadeOutId fades out; the sound
    // faded out is stopped when its fade ends (a newer start of that id meanwhile plays on).
    void crossFade(const std::string& fadeOutId, const std::string& fadeInId, double tweenDuration = 2,
                   double fadeInVolume = 1, int fadeInRepetitions = 1);
    void setGlobalVolume(double volume);
    void muteAll(bool mute = true);

    // The channel's position (also stored in the record), or 0 when the id does not play.
    double getPausePos(const std::string& id);
    std::shared_ptr<platform::SoundChannel> getSoundChannel(const std::string& id) const;
    platform::SoundTransform getSoundTransform(const std::string& id) const;
    double getSoundVolume(const std::string& id) const;
    bool isMuted() const { return _isMuted; }

    std::map<std::string, std::shared_ptr<platform::Sound>> sounds;
    std::map<std::string, std::shared_ptr<PlayingSound>> currPlayingSounds;
    Callback playMusicCallBack;

private:
    // What happens at a channel's natural end.
    enum class EndAction { Sound, Music };

    void start(const std::string& id, double volume, int repetitions, double panning, double position,
               EndAction action, Callback callback);
    void traceResume(const std::string& id) const;
    void removeSoundFromDictionary(platform::SoundChannel* channel);
    void removeMusicFromDictionary(platform::SoundChannel* channel);
    // Keeps a replaced or removed record whose channel still sounds.
    void detach(const std::shared_ptr<PlayingSound>& record);
    void forget(platform::SoundChannel* channel);
    // Stops, `seconds` from now, the sound the id plays now (not a later start of the id).
    void stopLater(const std::string& id, double seconds);
    const std::shared_ptr<PlayingSound>& recordOf(const std::string& id, const char* error) const;

    bool _isMuted = false;
    std::vector<std::shared_ptr<PlayingSound>> mDetached;
    // Callbacks that outlive the manager (channel ends, tween steps, delayed stops) check it.
    std::shared_ptr<int> mAlive;
};

} // namespace vantrel
