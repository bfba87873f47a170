/*
 * Forwards a sound family's loading and lookups to the engine's asset manager, turning relative
 * paths into files.
 */
#include "services/sound/AssetManagerSounds.h"

#include "engine/utils/AssetManager.h"
#include "platform/File.h"

namespace vantrel {

AssetManagerSounds::AssetManagerSounds(std::shared_ptr<AssetManager> assets) : mAssets(std::move(assets)) {}

void AssetManagerSounds::enqueue(const std::string& path) {
    // Resolving against the application directory keeps paths like "./media/audio/..." independent
    // of the working directory.
    mAssets->enqueue(AssetManager::RawAsset(platform::File::applicationDirectory().resolvePath(path)));
}

void AssetManagerSounds::loadQueue(Progress onProgress) { mAssets->loadQueue(std::move(onProgress)); }

std::shared_ptr<platform::Sound> AssetManagerSounds::getSound(const std::string& name) const {
    return mAssets->getSound(name);
}

} // namespace vantrel
