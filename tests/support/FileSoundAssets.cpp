/*
 * Loads sounds from a folder on disk, one file per platform timer, as a queue worked from its end.
 * enqueue turns paths into files, loadQueue starts a run, and step decodes one file and books the
 * next timer until the queue is empty. Both report progress to the callback and keep the same
 * ratio for tests to read.
 */
#include "support/FileSoundAssets.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace vantrel::testing {

FileSoundAssets::FileSoundAssets(std::filesystem::path root) : mRoot(std::move(root)) {}

void FileSoundAssets::enqueue(const std::string& path) {
    mEnqueued.push_back(path);
    // Normalising drops the leading "./", so "./media/a.mp3" becomes media/a.mp3 under the root.
    std::filesystem::path file = mRoot / std::filesystem::path(path).lexically_normal();
    if (std::filesystem::is_regular_file(file)) mQueue.push_back(file);
}

void FileSoundAssets::loadQueue(Progress onProgress) {
    if (mLoading) throw std::runtime_error("The queue is already being processed");
    const size_t total = mQueue.size();
    if (total == 0) {
        mRatios.push_back(1);
        onProgress(1);
        return;
    }
    mLoading = true;
    mRatios.push_back(0);
    onProgress(0);
    // The timer may fire after this object is gone; the weak pointer has then expired and the
    // callback does not touch `this`.
    std::weak_ptr<int> alive = mAlive;
    platform::setTimeout(
        [this, alive, total, onProgress] {
            if (!alive.expired()) step(total, onProgress);
        },
        1);
}

void FileSoundAssets::step(size_t total, Progress onProgress) {
    std::filesystem::path file = mQueue.back();
    mQueue.pop_back();
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        mSounds[file.stem().string()] = platform::Sound::fromMp3(bytes);
    } catch (const std::exception& e) {
        // A file that fails to decode is logged and the run goes on, still counting it as
        // progress.
        platform::log("[AssetManager] " + file.string() + ": " + e.what());
    }
    if (mQueue.empty()) {
        // Cleared before the last report, so that the callback may start another run.
        mLoading = false;
        mRatios.push_back(1);
        onProgress(1);
        return;
    }
    // With 4 files queued, the first step leaves 3 and reports 1/4 * 0.95 = 0.2375; the factor
    // keeps 1 for the end.
    const double ratio = double(total - mQueue.size()) / double(total) * 0.95;
    mRatios.push_back(ratio);
    onProgress(ratio);
    std::weak_ptr<int> alive = mAlive;
    platform::setTimeout(
        [this, alive, total, onProgress] {
            if (!alive.expired()) step(total, onProgress);
        },
        1);
}

std::shared_ptr<platform::Sound> FileSoundAssets::getSound(const std::string& name) const {
    auto it = mSounds.find(name);
    return it == mSounds.end() ? nullptr : it->second;
}

std::filesystem::path installDirectory() { return VANTREL_BUILD_DIR; }

} // namespace vantrel::testing
