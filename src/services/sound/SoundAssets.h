#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Sound.h"

namespace vantrel {

// What a sound family needs of its own asset manager: queue a file by its path relative to the
// install directory ("./media/audio/..."; a file that does not exist is not queued), load the queue
// (onProgress gets ratios below 1 while loading and exactly 1 once when done; a second loadQueue
// before that throws "The queue is already being processed"), and fetch a loaded sound by its name
// (the file name without extension), or null.
class SoundAssets {
public:
    using Progress = std::function<void(double ratio)>;

    virtual ~SoundAssets() = default;
    virtual void enqueue(const std::string& path) = 0;
    virtual void loadQueue(Progress onProgress) = 0;
    virtual std::shared_ptr<platform::Sound> getSound(const std::string& name) const = 0;
};

} // namespace vantrel
