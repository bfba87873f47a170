#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Sound.h"
#include "services/sound/MissingSounds.h"
#include "services/sound/SoundAssets.h"
#include "services/sound/SoundFXTable.h"
#include "services/sound/SoundManager.h"

namespace vantrel {

// The sound-effect family: the 225 effects, queued once at start-up into the family's own asset
// manager and registered all together, under their ids, when the last file has loaded (before that
// no effect id is known). Each player PlaySFX_<Id> plays its id at `globalVol`, centred, from the
// beginning, once or a number of times; stopping and querying go through `soundManager` by id. An
// effect that is not registered (asked for before the load ends, or whose file is missing) is
// silent: the player logs it once and returns, so whatever plays it goes on.
class SoundFX {
public:
    explicit SoundFX(std::shared_ptr<SoundAssets> assetManager);
    ~SoundFX();
    SoundFX(const SoundFX&) = delete;
    SoundFX& operator=(const SoundFX&) = delete;

    std::shared_ptr<SoundAssets> assets;
    std::shared_ptr<SoundManager> soundManager;
#define VANTREL_SFX_FIELD(FIELD, FOLDER, FILE, ID) std::shared_ptr<platform::Sound> FIELD;
    VANTREL_SOUNDFX_FILES(VANTREL_SFX_FIELD)
#undef VANTREL_SFX_FIELD
    double globalVol = 0.5;

    // Queues every effect file and starts loading; returns at once.
    void LoadGlobalGamePlaySoundFX();

#define VANTREL_SFX_NONE(NAME, ID, COUNT) void PlaySFX_##NAME();
#define VANTREL_SFX_INT(NAME, ID, PARAM, DEFAULT) void PlaySFX_##NAME(int PARAM = DEFAULT);
#define VANTREL_SFX_NUMBER(NAME, ID, DEFAULT) void PlaySFX_##NAME(double repeatCount = DEFAULT);
    VANTREL_SOUNDFX_PLAYERS(VANTREL_SFX_NONE, VANTREL_SFX_INT, VANTREL_SFX_NUMBER)
#undef VANTREL_SFX_NONE
#undef VANTREL_SFX_INT
#undef VANTREL_SFX_NUMBER

    // The file of each effect, in queue order, and its count.
    static std::string effectPath(size_t row);
    static constexpr size_t EFFECT_COUNT = 225;

private:
    // Registers every loaded effect under its id; runs once, when the load reports 1.
    void onLoadGlobalGamePlaySoundFX();
    void play(const char* id, int32_t count);

    MissingSounds mMissing;
    std::shared_ptr<int> mAlive;
};

} // namespace vantrel
