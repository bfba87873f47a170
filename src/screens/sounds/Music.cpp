/*
 * Loads music tracks one at a time, plays them with a volume fade and carries the current one over
 * a pause. Macros expand one track list into the enum, the info table and the Ready methods, while
 * Load and Play are generated by name, with hand-written versions for tracks that need more. Load
 * leads through the track loader to Ready, which registers the sound and may call Play.
 * `currentSong` names the track to resume, and `pauseArr` keeps the positions that PauseAll
 * recorded for resumeCurrentSong.
 */
#include "screens/sounds/Music.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "platform/Log.h"
#include "screens/sounds/ToInt32.h"

namespace vantrel {

namespace {

// Expanded from the same list as `kTracks`, so an enumerator's value is also its row in that
// table. Both must keep coming from that one list in the same order, or info() would return
// another track's data.
enum class Track {
#define VANTREL_MUSIC_ENUM(T, FIELD, ID, FILE, ASSET, SKIP) T,
    VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_ENUM)
#undef VANTREL_MUSIC_ENUM
};

// What Load and Play need to know of a track. With `skipWhilePlaying` set, a load request is
// dropped while the track is playing; without it, the track is loaded and readied again even then.
struct TrackInfo {
    const char* id;
    const char* file;
    bool skipWhilePlaying;
};

const TrackInfo kTracks[] = {
#define VANTREL_MUSIC_INFO(T, FIELD, ID, FILE, ASSET, SKIP) {ID, FILE, SKIP},
    VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_INFO)
#undef VANTREL_MUSIC_INFO
};

// No range check: the argument must be an enumerator of Track.
const TrackInfo& info(Track track) { return kTracks[int(track)]; }

// Used for log lines only, as it rounds to six significant digits: 1234567 becomes "1.23457e+06".
std::string text(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

} // namespace

// The member `assets` feeds `mLoader`, because the parameter is already moved from; it has to be
// declared before `mLoader`. `mAlive` carries no data: its lifetime tells callbacks whether this
// object still exists.
Music::Music(std::shared_ptr<SoundAssets> assetManager)
    : assets(std::move(assetManager)), soundManager(std::make_shared<SoundManager>()), mLoader(assets),
      mAlive(std::make_shared<int>(0)) {}

Music::~Music() = default;

// With no current song, resumeCurrentSong lifts the pause but starts nothing.
void Music::Null_CurrentSong() { currentSong.reset(); }

void Music::Null_CurrentAmbient() { currentAmbient.reset(); }

// The sound manager may hold this callback longer than this object lives, so it checks the weak
// token before it uses `this`.
std::function<void()> Music::endCallback() {
    std::weak_ptr<int> alive = mAlive;
    return [this, alive] {
        if (!alive.expired()) Null_CurrentSong();
    };
}

// ---- loading -------------------------------------------------------------------------------------

void Music::load(const char* id, const char* file, bool skipWhilePlaying, std::function<void()> ready) {
    // A dropped request does not run `ready` either, so its play flag, repeat count and fade time
    // are lost with it.
    if (skipWhilePlaying && soundManager->soundIsPlaying(id)) return;
    // Stays empty for a track that may reload while playing; the loader then starts the request
    // without asking. Otherwise it repeats the playing test when a waiting request's turn comes,
    // since an earlier request may have started the same track.
    std::function<bool()> wanted;
    if (skipWhilePlaying) {
        std::weak_ptr<int> alive = mAlive;
        // A copy of the id, so that the lambda does not depend on the caller's pointer.
        std::string key = id;
        wanted = [this, alive, key] { return !alive.expired() && !soundManager->soundIsPlaying(key); };
    }
    mLoader.load(file, std::move(ready), std::move(wanted));
}

// The sound is fetched from the assets by ASSET but registered under ID, and the two may differ.
// Playback, pause and resume go by ID, so it must be registered before Play runs.
#define VANTREL_MUSIC_READY(T, FIELD, ID, FILE, ASSET, SKIP) \
    void Music::Ready##T(bool p, double r, double t) {       \
        FIELD = assets->getSound(ASSET);                     \
        soundManager->addSound(ID, FIELD);                   \
        if (p) Play_##T(r, t);                               \
    }
VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_READY)
#undef VANTREL_MUSIC_READY

void Music::ReadyMorGu(bool p, double r, double t, const std::optional<std::string>& onComplete) {
    // This overload differs from the generated one in handing `onComplete` on to Play_MorGu.
    MUS_MorGu = assets->getSound("MorGu");
    soundManager->addSound("MorGu", MUS_MorGu);
    if (p) Play_MorGu(r, t, onComplete);
}

// The play flag, repeat count and fade time are captured by value, because Ready may run long
// after Load has returned. T must be an enumerator of Track, as it selects the row with the id and
// file.
#define VANTREL_MUSIC_LOAD(T)                                                         \
    void Music::Load##T(bool p, double r, double t) {                                \
        const TrackInfo& track = info(Track::T);                                      \
        std::weak_ptr<int> alive = mAlive;                                            \
        load(track.id, track.file, track.skipWhilePlaying, [this, alive, p, r, t] {   \
            if (!alive.expired()) Ready##T(p, r, t);                                  \
        });                                                                           \
    }
VANTREL_MUSIC_LOAD(ErrieAlley)
VANTREL_MUSIC_LOAD(DravickTwo)
VANTREL_MUSIC_LOAD(DravickOne)
VANTREL_MUSIC_LOAD(WierdScifi)
VANTREL_MUSIC_LOAD(Solo)
VANTREL_MUSIC_LOAD(Phantom)
VANTREL_MUSIC_LOAD(SoYoung)
VANTREL_MUSIC_LOAD(MarsLanding)
VANTREL_MUSIC_LOAD(RansomRetreat)
VANTREL_MUSIC_LOAD(StarryNight)
VANTREL_MUSIC_LOAD(LightBeam)
VANTREL_MUSIC_LOAD(DeepSpace)
VANTREL_MUSIC_LOAD(JamLoop)
VANTREL_MUSIC_LOAD(SpeedDial)
VANTREL_MUSIC_LOAD(XFiles)
VANTREL_MUSIC_LOAD(MonsterBeat)
VANTREL_MUSIC_LOAD(SubBop)
VANTREL_MUSIC_LOAD(DarkDance)
VANTREL_MUSIC_LOAD(CharmsSoft)
VANTREL_MUSIC_LOAD(Potash)
VANTREL_MUSIC_LOAD(Doom)
VANTREL_MUSIC_LOAD(Ezekiel)
VANTREL_MUSIC_LOAD(TenseOut)
VANTREL_MUSIC_LOAD(SoulSearch)
VANTREL_MUSIC_LOAD(MouseTrap)
VANTREL_MUSIC_LOAD(Harper)
VANTREL_MUSIC_LOAD(SciFiWhistle)
VANTREL_MUSIC_LOAD(Empty)
VANTREL_MUSIC_LOAD(MainTheme)
#undef VANTREL_MUSIC_LOAD

void Music::LoadMorGu(bool p, double r, double t, const std::optional<std::string>& onComplete) {
    const TrackInfo& track = info(Track::MorGu);
    std::weak_ptr<int> alive = mAlive;
    // `onComplete` is copied into the lambda, as the caller's reference may be gone when the load
    // finishes.
    load(track.id, track.file, track.skipWhilePlaying, [this, alive, p, r, t, onComplete] {
        if (!alive.expired()) ReadyMorGu(p, r, t, onComplete);
    });
}

// ---- playing -------------------------------------------------------------------------------------

void Music::play(const char* id, double repeatCount, double t) {
    platform::log("Music globalVol :" + text(globalVol));
    // Recorded before playback, so that the end callback clears this id and a pause from here on
    // knows what to resume.
    currentSong = id;
    soundManager->playMusic(id, 0, toInt32(repeatCount), 0, 0, endCallback());
    soundManager->tweenVolume(id, globalVol, t);
}

// For tracks with no special rule. MainTheme, Empty and MorGu have their own versions below.
#define VANTREL_MUSIC_PLAY(T) \
    void Music::Play_##T(double repeatCount, double t) { play(info(Track::T).id, repeatCount, t); }
VANTREL_MUSIC_PLAY(ErrieAlley)
VANTREL_MUSIC_PLAY(DravickTwo)
VANTREL_MUSIC_PLAY(DravickOne)
VANTREL_MUSIC_PLAY(WierdScifi)
VANTREL_MUSIC_PLAY(Solo)
VANTREL_MUSIC_PLAY(Phantom)
VANTREL_MUSIC_PLAY(SoYoung)
VANTREL_MUSIC_PLAY(MarsLanding)
VANTREL_MUSIC_PLAY(RansomRetreat)
VANTREL_MUSIC_PLAY(StarryNight)
VANTREL_MUSIC_PLAY(LightBeam)
VANTREL_MUSIC_PLAY(DeepSpace)
VANTREL_MUSIC_PLAY(JamLoop)
VANTREL_MUSIC_PLAY(SpeedDial)
VANTREL_MUSIC_PLAY(XFiles)
VANTREL_MUSIC_PLAY(MonsterBeat)
VANTREL_MUSIC_PLAY(SubBop)
VANTREL_MUSIC_PLAY(DarkDance)
VANTREL_MUSIC_PLAY(CharmsSoft)
VANTREL_MUSIC_PLAY(Potash)
VANTREL_MUSIC_PLAY(Doom)
VANTREL_MUSIC_PLAY(Ezekiel)
VANTREL_MUSIC_PLAY(TenseOut)
VANTREL_MUSIC_PLAY(SoulSearch)
VANTREL_MUSIC_PLAY(MouseTrap)
VANTREL_MUSIC_PLAY(Harper)
VANTREL_MUSIC_PLAY(SciFiWhistle)
#undef VANTREL_MUSIC_PLAY

void Music::Play_MainTheme(double repeatCount, double t) {
    // While paused the theme is only made current; the resume starts it.
    if (paused) {
        // The repeat count and fade time are dropped here; resumeCurrentSong starts the theme with
        // its own settings.
        currentSong = "MainTheme";
        return;
    }
    play("MainTheme", repeatCount, t);
}

void Music::Play_Empty(double repeatCount, double t) {
    // A silent track under the menu: no fade, and currentSong stays as it is.
    if (soundManager->soundIsPlaying("empty")) return;
    soundManager->playMusic("empty", 0, toInt32(repeatCount), 0, 0, endCallback());
}

void Music::Play_MorGu(double repeatCount, double t, const std::optional<std::string>& onComplete) {
    // Same steps as play(), except that the fade goes through tweenVolumeComplex, which also
    // receives `onComplete`.
    platform::log("Music globalVol :" + text(globalVol));
    currentSong = "MorGu";
    soundManager->playMusic("MorGu", 0, toInt32(repeatCount), 0, 0, endCallback());
    soundManager->tweenVolumeComplex("MorGu", globalVol, t, onComplete);
}

// ---- pause and resume ----------------------------------------------------------------------------

void Music::PauseAll() {
    paused = true;
    const std::pair<const char*, std::shared_ptr<platform::Sound> Music::*> tracks[] = {
        {"MainTheme", &Music::MUS_MainTheme},       {"MouseTrap", &Music::MUS_MouseTrap},
        {"SoulSearch", &Music::MUS_SoulSearch},     {"Potash", &Music::MUS_Potash},
        {"CharmsSoft", &Music::MUS_CharmsSoft},     {"Doom", &Music::MUS_Doom},
        {"DarkDance", &Music::MUS_DarkDance},       {"MorGu", &Music::MUS_MorGu},
        {"Harper", &Music::MUS_Harper},             {"Ezekiel", &Music::MUS_Ezekiel},
        {"SubBop", &Music::MUS_SubBop},             {"TenseOut", &Music::MUS_TenseOut},
        {"XFiles", &Music::MUS_XFiles},             {"SpeedDial", &Music::MUS_SpeedDial},
        {"JamLoop", &Music::MUS_JamLoop},           {"DeepSpace", &Music::MUS_DeepSpace},
        {"LightBeam", &Music::MUS_LightBeam},       {"StarryNight", &Music::MUS_StarryNight},
        {"RansomRetreat", &Music::MUS_RansomRetreat}, {"MarsLanding", &Music::MUS_MarsLanding},
        {"Phantom", &Music::MUS_Phantom},           {"Solo", &Music::MUS_Solo},
        {"DravickOne", &Music::MUS_DravickOne},
    };
    // A track with an empty field has not been loaded and is passed over. The position is read
    // before the stop, while the sound can still report it.
    for (const auto& [id, field] : tracks) {
        if (!(this->*field)) continue;
        pauseArr[id] = soundManager->getPausePos(id);
        soundManager->stopSound(id);
    }
}

void Music::resumeCurrentSong() {
    paused = false;
    const std::string name = currentSong.value_or("null");
    // find() leaves the map unchanged where operator[] would insert a zero entry, so the log can
    // tell "not recorded" from a recorded 0.
    auto stored = currentSong ? pauseArr.find(*currentSong) : pauseArr.end();
    // A track the pause did not record resumes from its beginning.
    const double position = stored != pauseArr.end() && std::isfinite(stored->second) ? stored->second : 0.0;
    // Logged before the early return, so that a resume with nothing current leaves a trace too, as
    // "null". A stored 42500 prints as 42500 and 42.5, and 42500 is what ResumeMusic gets.
    platform::log("currentSong " + name);
    platform::log("pauseArr[currentSong] " + (stored != pauseArr.end() ? text(stored->second) : "undefined"));
    platform::log("pauseArr[currentSong]/1000 " + (stored != pauseArr.end() ? text(stored->second / 1000) : "NaN"));
    if (!currentSong) return;
    // The main theme goes on repeating after a pause; any other track resumes without repeats,
    // whatever count it was first played with.
    const int repetitions = *currentSong == "MainTheme" ? 999 : 0;
    soundManager->ResumeMusic(*currentSong, globalVol, repetitions, 0, position, endCallback());
}

} // namespace vantrel
