#pragma once
#include <memory>
#include <string>

#include "services/sound/SoundAssets.h"

namespace vantrel {

class AssetManager;

// Lets a sound family load through an engine asset manager: paths are file references relative to
// the application directory, sounds are looked up by their asset name.
class AssetManagerSounds : public SoundAssets {
public:
    explicit AssetManagerSounds(std::shared_ptr<AssetManager> assets);

    void enqueue(const std::string& path) override;
    void loadQueue(Progress onProgress) override;
    std::shared_ptr<platform::Sound> getSound(const std::string& name) const override;

    const std::shared_ptr<AssetManager>& manager() const { return mAssets; }

private:
    std::shared_ptr<AssetManager> mAssets;
};

} // namespace vantrel
