#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/sound/SoundAssets.h"

namespace vantrel::testing {

// A sound-only asset manager for tests: files are read from a media root ("./media/..." paths are
// resolved against it), decoded with Sound::fromMp3 and named by their file name without extension.
// As the real one: a missing file is not queued; loading takes the last queued file first, one per
// 1 ms platform timer; progress is 0 at the start, below 1 while loading and exactly 1 once at the
// end (at once for an empty queue); a second loadQueue meanwhile throws.
class FileSoundAssets : public SoundAssets {
public:
    explicit FileSoundAssets(std::filesystem::path root);

    void enqueue(const std::string& path) override;
    void loadQueue(Progress onProgress) override;
    std::shared_ptr<platform::Sound> getSound(const std::string& name) const override;

    // Every path handed to enqueue, in order, and the progress ratios reported.
    const std::vector<std::string>& enqueued() const { return mEnqueued; }
    const std::vector<double>& ratios() const { return mRatios; }
    bool loading() const { return mLoading; }
    size_t queued() const { return mQueue.size(); }

private:
    void step(size_t total, Progress onProgress);

    std::filesystem::path mRoot;
    std::vector<std::filesystem::path> mQueue;
    std::vector<std::string> mEnqueued;
    std::vector<double> mRatios;
    std::map<std::string, std::shared_ptr<platform::Sound>> mSounds;
    bool mLoading = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

// The folder the game would run from: the build tree, whose media/ holds the generated stand-ins.
std::filesystem::path installDirectory();

} // namespace vantrel::testing
