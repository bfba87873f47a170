#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Sound.h"
#include "services/sound/MusicTable.h"
#include "services/sound/SoundAssets.h"
#include "services/sound/TrackFamily.h"

namespace vantrel {

// The music family: the 30 tracks, each loaded on request into the family's own asset manager,
// registered in its own sound manager and, when asked, started silent and faded to `globalVol` (the
// steps shared with the ambient family are TrackFamily's). `currentSong` names the track started last
// until that track ends by itself. On deactivation the family remembers positions and stops its
// tracks; on activation it resumes the current one from its remembered position.
//
// Per track T: Load<T>(play, repeats, fadeSeconds) (returns at once; the track starts on a later
// frame), the private Ready<T> run when the load completes, Play_<T>(repeatCount, fadeSeconds) and
// the field MUS_<T> (MUS_empty for Empty) holding the last loaded sound. A request made while the
// family is loading another file waits its turn.
class Music : public TrackFamily {
public:
    explicit Music(std::shared_ptr<SoundAssets> assetManager);
    ~Music() override;

#define VANTREL_MUSIC_FIELD(T, FIELD, ID, FILE, ASSET, SKIP) std::shared_ptr<platform::Sound> FIELD;
    VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_FIELD)
#undef VANTREL_MUSIC_FIELD
    std::optional<std::string> currentSong;
    std::optional<std::string> currentAmbient;

    void Null_CurrentSong();
    void Null_CurrentAmbient();

    void LoadErrieAlley(bool p = false, double r = 0, double t = 0);
    void LoadDravickTwo(bool p = false, double r = 0, double t = 0);
    void LoadDravickOne(bool p = false, double r = 0, double t = 0);
    void LoadWierdScifi(bool p = false, double r = 0, double t = 0);
    void LoadSolo(bool p = false, double r = 0, double t = 0);
    void LoadPhantom(bool p = false, double r = 0, double t = 0);
    void LoadSoYoung(bool p = false, double r = 0, double t = 0);
    void LoadMarsLanding(bool p = false, double r = 0, double t = 0);
    void LoadRansomRetreat(bool p = false, double r = 0, double t = 0);
    void LoadStarryNight(bool p = false, double r = 0, double t = 0);
    void LoadLightBeam(bool p = false, double r = 0, double t = 0);
    void LoadDeepSpace(bool p = false, double r = 0, double t = 0);
    void LoadJamLoop(bool p = false, double r = 0, double t = 0);
    void LoadSpeedDial(bool p = false, double r = 0, double t = 0);
    void LoadXFiles(bool p = false, double r = 0, double t = 0);
    void LoadMonsterBeat(bool p = false, double r = 0, double t = 0);
    void LoadSubBop(bool p = false, double r = 0, double t = 0);
    void LoadMorGu(bool p = false, double r = 0, double t = 0,
                   const std::optional<std::string>& onComplete = std::nullopt);
    void LoadDarkDance(bool p = false, double r = 0, double t = 0);
    void LoadCharmsSoft(bool p = false, double r = 0, double t = 0);
    void LoadPotash(bool p = false, double r = 0, double t = 0);
    void LoadDoom(bool p = false, double r = 0, double t = 0);
    void LoadEzekiel(bool p = false, double r = 0, double t = 0);
    void LoadTenseOut(bool p = false, double r = 0, double t = 0);
    void LoadSoulSearch(bool p = false, double r = 0, double t = 0);
    void LoadMouseTrap(bool p = false, double r = 0, double t = 0);
    void LoadHarper(bool p = false, double r = 0, double t = 0);
    void LoadSciFiWhistle(bool p = false, double r = 0, double t = 0);
    void LoadEmpty(bool p = false, double r = 0, double t = 0);
    void LoadMainTheme(bool p = false, double r = 0, double t = 0);

    void Play_ErrieAlley(double repeatCount = 0, double t = 0);
    void Play_DravickTwo(double repeatCount = 0, double t = 0);
    void Play_DravickOne(double repeatCount = 0, double t = 0);
    void Play_WierdScifi(double repeatCount = 0, double t = 0);
    void Play_Solo(double repeatCount = 0, double t = 0);
    void Play_Phantom(double repeatCount = 0, double t = 0);
    void Play_SoYoung(double repeatCount = 0, double t = 0);
    void Play_MarsLanding(double repeatCount = 0, double t = 0);
    void Play_RansomRetreat(double repeatCount = 0, double t = 0);
    void Play_StarryNight(double repeatCount = 0, double t = 0);
    void Play_LightBeam(double repeatCount = 0, double t = 0);
    void Play_DeepSpace(double repeatCount = 0, double t = 0);
    void Play_JamLoop(double repeatCount = 0, double t = 0);
    void Play_SpeedDial(double repeatCount = 0, double t = 0);
    void Play_XFiles(double repeatCount = 0, double t = 0);
    void Play_MonsterBeat(double repeatCount = 0, double t = 0);
    void Play_SubBop(double repeatCount = 0, double t = 0);
    void Play_MorGu(double repeatCount = 0, double t = 0, const std::optional<std::string>& onComplete = std::nullopt);
    void Play_DarkDance(double repeatCount = 0, double t = 0);
    void Play_CharmsSoft(double repeatCount = 0, double t = 0);
    void Play_Potash(double repeatCount = 0, double t = 0);
    void Play_Doom(double repeatCount = 0, double t = 0);
    void Play_Ezekiel(double repeatCount = 0, double t = 0);
    void Play_TenseOut(double repeatCount = 0, double t = 0);
    void Play_SoulSearch(double repeatCount = 0, double t = 0);
    void Play_MouseTrap(double repeatCount = 0, double t = 0);
    void Play_Harper(double repeatCount = 0, double t = 0);
    void Play_SciFiWhistle(double repeatCount = 0, double t = 0);
    void Play_Empty(double repeatCount = 0, double t = 0);
    void Play_MainTheme(double repeatCount = 0, double t = 0);

    // Remembers the position of each loaded track of the pause list and stops it.
    void PauseAll();
    // Starts the current track again at `globalVol` from its remembered position (0 when none was
    // remembered): the main theme with 999 repetitions, any other track once.
    void resumeCurrentSong();

protected:
    std::optional<std::string>& current() override { return currentSong; }

private:
#define VANTREL_MUSIC_READY(T, FIELD, ID, FILE, ASSET, SKIP) void Ready##T(bool p = false, double r = 0, double t = 0);
    VANTREL_MUSIC_TRACKS(VANTREL_MUSIC_READY)
#undef VANTREL_MUSIC_READY
    void ReadyMorGu(bool p, double r, double t, const std::optional<std::string>& onComplete);
};

} // namespace vantrel
