/*
 * Loads the sound effects and plays them by id, with the tables in SoundFXTable.h generating the
 * file rows, the registration steps and the players. Control runs from queuing, through the load
 * callback that registers what loaded, to `play`, which the generated players call with their id
 * and count.
 */
#include "services/sound/SoundFX.h"

#include <iterator>
#include <utility>

#include "platform/Log.h"
#include "services/sound/ToInt32.h"

namespace vantrel {

namespace {

struct EffectRow {
    const char* folder;
    const char* file;
    const char* id;
};

const EffectRow kEffects[] = {
#define VANTREL_SFX_ROW(FIELD, FOLDER, FILE, ID) {FOLDER, FILE, ID},
    VANTREL_SOUNDFX_FILES(VANTREL_SFX_ROW)
#undef VANTREL_SFX_ROW
};
// Adding or removing a table row stops the build until EFFECT_COUNT is changed to match.
static_assert(std::size(kEffects) == SoundFX::EFFECT_COUNT);

} // namespace

SoundFX::SoundFX(std::shared_ptr<SoundAssets> assetManager)
    : assets(std::move(assetManager)), soundManager(std::make_shared<SoundManager>()),
      mAlive(std::make_shared<int>(0)) {}

SoundFX::~SoundFX() = default;

// `row` must be below EFFECT_COUNT. Row 1 has an empty folder, so it gives
// "./media/audio/SoundFX/antique-wall-phone.mp3" without a doubled slash.
std::string SoundFX::effectPath(size_t row) {
    const EffectRow& e = kEffects[row];
    std::string path = "./media/audio/SoundFX/";
    if (*e.folder) path += std::string(e.folder) + "/";
    return path + e.file + ".mp3";
}

void SoundFX::LoadGlobalGamePlaySoundFX() {
    for (size_t row = 0; row < EFFECT_COUNT; ++row) assets->enqueue(effectPath(row));
    // The callback captures a bare `this`, so the weak pointer tells it whether the object still
    // exists; a load that ends after destruction is then ignored.
    std::weak_ptr<int> alive = mAlive;
    assets->loadQueue([this, alive](double ratio) {
        if (ratio == 1 && !alive.expired()) onLoadGlobalGamePlaySoundFX();
    });
}

void SoundFX::onLoadGlobalGamePlaySoundFX() {
    // An effect whose file is missing or unreadable stays unregistered: playing it does nothing
    // (logged here, once), stopping or querying it does nothing.
    size_t row = 0;
// `row` advances for missing files too, so the path passed to `fileMissing` belongs to the entry
// being handled.
#define VANTREL_SFX_REGISTER(FIELD, FOLDER, FILE, ID)                                                          \
    FIELD = assets->getSound(FILE);                                                                          \
    if (FIELD) soundManager->addSound(ID, FIELD);                                                            \
    else mMissing.fileMissing(ID, "effect", effectPath(row));                                               \
    ++row;
    VANTREL_SOUNDFX_FILES(VANTREL_SFX_REGISTER)
#undef VANTREL_SFX_REGISTER
}

void SoundFX::play(const char* id, int32_t count) {
    if (!mMissing.available(*soundManager, id, "played")) return;
    soundManager->playSound(id, globalVol, count, 0, 0);
}

#define VANTREL_SFX_NONE(NAME, ID, COUNT) \
    void SoundFX::PlaySFX_##NAME() { play(ID, COUNT); }
// DEFAULT is unused here because the declaration in the header already supplies the default
// argument.
#define VANTREL_SFX_INT(NAME, ID, PARAM, DEFAULT) \
    void SoundFX::PlaySFX_##NAME(int PARAM) { play(ID, PARAM); }
#define VANTREL_SFX_NUMBER(NAME, ID, DEFAULT) \
    void SoundFX::PlaySFX_##NAME(double repeatCount) { play(ID, toInt32(repeatCount)); }
VANTREL_SOUNDFX_PLAYERS(VANTREL_SFX_NONE, VANTREL_SFX_INT, VANTREL_SFX_NUMBER)
#undef VANTREL_SFX_NONE
#undef VANTREL_SFX_INT
#undef VANTREL_SFX_NUMBER

} // namespace vantrel
