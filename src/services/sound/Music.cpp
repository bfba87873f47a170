/*
 * Loads, plays, pauses and resumes the music tracks on top of TrackFamily. A Load method looks up
 * its track's row, and the callback it passes registers the sound and plays it if asked. Most
 * tracks share macro-made bodies; the main theme, the silent track and MorGu have their own.
 * currentSong and pauseArr link the two halves of a pause: resuming looks up the current name
 * among the stored positions.
 */
#include "services/sound/Music.h"

#include <cmath>
#include <utility>

#include "platform/Log.h"
#include "services/sound/ToInt32.h"

namespace vantrel {

namespace {

// The enumerators come from the same table as kTracks, in the same order, so a Track's value is
// also its index there. Expand both from that one table, or info() returns another track's row.
enum class Track {
#define VANTREL_MUSIC_ENUM(T, FIELD, ID, FILE, ASSET, SKIP) T,
    VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_ENUM)
#undef VANTREL_MUSIC_ENUM
};

struct TrackInfo {
    const char* id;
    const char* file;
    // Passed to load() as its third argument, so this choice is made per track, where the ambient
    // loops always pass true.
    bool skipWhilePlaying;
};

const TrackInfo kTracks[] = {
#define VANTREL_MUSIC_INFO(T, FIELD, ID, FILE, ASSET, SKIP) {ID, FILE, SKIP},
    VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_INFO)
#undef VANTREL_MUSIC_INFO
};

const TrackInfo& info(Track track) { return kTracks[int(track)]; }

} // namespace

Music::Music(std::shared_ptr<SoundAssets> assetManager) : TrackFamily(std::move(assetManager)) {}

Music::~Music() = default;

void Music::Null_CurrentSong() { currentSong.reset(); }

void Music::Null_CurrentAmbient() { currentAmbient.reset(); }

// ---- loading -------------------------------------------------------------------------------------

#define VANTREL_MUSIC_READY(T, FIELD, ID, FILE, ASSET, SKIP) \
    void Music::Ready##T(bool p, double r, double t) {       \
        add(ID, ASSET, FIELD);                               \
        if (p) Play_##T(r, t);                               \
    }
// ASSET is the name the sound is looked up by and ID the name it is registered under, so the two
// may differ for a track. Adding comes before playing, because playing goes by the registered id.
VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_READY)
#undef VANTREL_MUSIC_READY

void Music::ReadyMorGu(bool p, double r, double t, const std::optional<std::string>& onComplete) {
    add("MorGu", "MorGu", MUS_MorGu);
    if (p) Play_MorGu(r, t, onComplete);
}

// The flags and times are captured by value, since the callback can outlive this call. MorGu is
// not in the list below because its loader takes an extra argument.
#define VANTREL_MUSIC_LOAD(T)                                                                          \
    void Music::Load##T(bool p, double r, double t) {                                                 \
        const TrackInfo& track = info(Track::T);                                                       \
        load(track.id, track.file, track.skipWhilePlaying, [this, p, r, t] { Ready##T(p, r, t); });    \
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
    // Capturing onComplete copies the optional string, so the callback doesn't depend on the
    // caller's argument still existing when loading ends.
    load(track.id, track.file, track.skipWhilePlaying,
         [this, p, r, t, onComplete] { ReadyMorGu(p, r, t, onComplete); });
}

// ---- playing -------------------------------------------------------------------------------------

#define VANTREL_MUSIC_PLAY(T) \
    void Music::Play_##T(double repeatCount, double t) { play(info(Track::T).id, repeatCount, t); }
// MainTheme, Empty and MorGu are absent because their Play_ methods are written out below; listing
// them here too would define them twice.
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
        // The requested repeat count and fade are dropped. resumeCurrentSong recognises this name
        // and asks for 999 repetitions, whatever was passed here.
        currentSong = "MainTheme";
        return;
    }
    play("MainTheme", repeatCount, t);
}

void Music::Play_Empty(double repeatCount, double t) {
    // A silent track under the menu: no fade, and currentSong stays as it is.
    if (soundManager->soundIsPlaying("empty") || !available("empty", "played")) return;
    // The fade time t is not used. The playing check comes first in the condition above, so a
    // repeated request returns before available() is consulted.
    soundManager->playMusic("empty", 0, toInt32(repeatCount), 0, 0, endCallback());
}

void Music::Play_MorGu(double repeatCount, double t, const std::optional<std::string>& onComplete) {
    // The fade carries the end action ("stop" stops the track when the fade is done).
    if (start("MorGu", repeatCount)) soundManager->tweenVolumeComplex("MorGu", globalVol, t, onComplete);
}

// ---- pause and resume ----------------------------------------------------------------------------

void Music::PauseAll() {
    // Each entry pairs a track's id with the address of its field, so the sound is read from the
    // field at the time of the pause. The string must match the id kept in currentSong, because
    // resumeCurrentSong searches pauseArr by that name. The list is kept by hand: a new table row
    // doesn't join it by itself.
    pause({
        {"MainTheme", &MUS_MainTheme},         {"MouseTrap", &MUS_MouseTrap},
        {"SoulSearch", &MUS_SoulSearch},       {"Potash", &MUS_Potash},
        {"CharmsSoft", &MUS_CharmsSoft},       {"Doom", &MUS_Doom},
        {"DarkDance", &MUS_DarkDance},         {"MorGu", &MUS_MorGu},
        {"Harper", &MUS_Harper},               {"Ezekiel", &MUS_Ezekiel},
        {"SubBop", &MUS_SubBop},               {"TenseOut", &MUS_TenseOut},
        {"XFiles", &MUS_XFiles},               {"SpeedDial", &MUS_SpeedDial},
        {"JamLoop", &MUS_JamLoop},             {"DeepSpace", &MUS_DeepSpace},
        {"LightBeam", &MUS_LightBeam},         {"StarryNight", &MUS_StarryNight},
        {"RansomRetreat", &MUS_RansomRetreat}, {"MarsLanding", &MUS_MarsLanding},
        {"Phantom", &MUS_Phantom},             {"Solo", &MUS_Solo},
        {"DravickOne", &MUS_DravickOne},
    });
}

// Works out the position and repeat count for the current track. With "Solo" current and 42500
// stored, it calls resume(0, 42500); the division by 1000 serves only the debug line. With no
// current song it still calls resume, with 0 and 0.
void Music::resumeCurrentSong() {
    const std::string name = currentSong.value_or("null");
    // An empty currentSong must not be dereferenced, so it is treated like a name that isn't
    // found: both give end(). The "null" text above is for the log only and is never searched for.
    auto stored = currentSong ? pauseArr.find(*currentSong) : pauseArr.end();
    // A track the pause did not record resumes from its beginning.
    const double position = stored != pauseArr.end() && std::isfinite(stored->second) ? stored->second : 0.0;
    platform::debug("currentSong " + name);
    // These lines print the stored value itself, so a NaN or infinity shows up here although
    // position has already fallen back to 0. Both check for end() before reading the entry.
    platform::debug("pauseArr[currentSong] " + (stored != pauseArr.end() ? text(stored->second) : "undefined"));
    platform::debug("pauseArr[currentSong]/1000 " + (stored != pauseArr.end() ? text(stored->second / 1000) : "NaN"));
    // The main theme comes back looping, any other track once.
    resume(currentSong == "MainTheme" ? 999 : 0, position);
}

} // namespace vantrel
