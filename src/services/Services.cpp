/*
 * Builds what the screens share and keeps track of which pictures have been queued. The
 * constructor opens the saved game, then makes the shared asset manager, the sound families and a
 * hidden black quad. Loading goes through the tracking map: queueUntracked skips names already set
 * and marks the rest, and falseAsset makes a name eligible again.
 */
#include "services/Services.h"

#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/utils/AssetManager.h"
#include "platform/File.h"
#include "services/SheetGroup.h"
#include "services/save/Save.h"
#include "services/sound/Ambient.h"
#include "services/sound/AssetManagerSounds.h"
#include "services/sound/Music.h"
#include "services/sound/SoundFX.h"

namespace vantrel {

namespace {

// Each sound family loads through an asset manager of its own, so that its long queues never
// collide with the screens' loads on the shared one.
std::shared_ptr<SoundAssets> familyAssets() {
    return std::make_shared<AssetManagerSounds>(std::make_shared<AssetManager>(1, false));
}

} // namespace

Services::Services(const std::string& dataFolder) {
    // Opening the stores applies the clearing rule before anything else reads them.
    SavedGame = std::make_unique<Save>(dataFolder);
    LoadedAssetArr.clear();

    assets = std::make_shared<AssetManager>(1, false);

    SoundFXObj = std::make_unique<SoundFX>(familyAssets());
    MusicObj = std::make_unique<Music>(familyAssets());
    AmbientObj = std::make_unique<Ambient>(familyAssets());

    BlackOutRect = std::make_shared<Quad>(STAGE_WIDTH, STAGE_HEIGHT);
    for (int i = 0; i < 4; ++i) BlackOutRect->setVertexColor(i, 0x000000);
    // The quad covers the whole stage, so it must not take the touches meant for what lies under
    // it.
    BlackOutRect->setTouchable(false);
    BlackOutRect->setAlpha(0);
    BlackOutRect->setX(0);
    BlackOutRect->setY(0);
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
Services::~Services() = default;

std::shared_ptr<Services> Services::current() {
    Engine* engine = Engine::current();
    // Null both when no engine runs and when its root is not a Services, so callers have to check.
    return engine ? std::dynamic_pointer_cast<Services>(engine->root()) : nullptr;
}

// ---- asset tracking ----

void Services::TrackAssets(const std::string& name) { LoadedAssetArr[name] = true; }

void Services::falseAsset(const std::string& name) { LoadedAssetArr[name] = false; }

bool Services::CheckAsset(const std::string& name) const {
    auto it = LoadedAssetArr.find(name);
    // A name never tracked and one set to false read alike, and asking adds no entry.
    return it != LoadedAssetArr.end() && it->second;
}

int Services::queueUntracked(AssetManager& queue, std::span<const TrackedFile> files) {
    int queued = 0;
    for (const TrackedFile& file : files) {
        if (CheckAsset(file.trackingName)) continue;
        queue.enqueue(AssetManager::RawAsset(platform::File::applicationDirectory().resolvePath(file.path)));
        // Marked at once, so a name listed twice in files is queued only once. The caller still
        // has to start the queue's loading.
        TrackAssets(file.trackingName);
        ++queued;
    }
    return queued;
}

// ---- shared sheets ----

std::shared_ptr<SheetGroup> Services::sheet(std::string_view name) const {
    auto it = sheets.find(name);
    return it == sheets.end() ? nullptr : it->second;
}

} // namespace vantrel
