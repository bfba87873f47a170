/*
 * Runs load requests one after another over the shared assets. load() starts a request at once
 * when idle and queues it otherwise; when a load completes, its `ready` step runs and next() takes
 * the following request in order of arrival.
 */
#include "screens/sounds/TrackLoader.h"

#include <exception>
#include <utility>

#include "platform/Log.h"

namespace vantrel {

TrackLoader::TrackLoader(std::shared_ptr<SoundAssets> assets)
    : mAssets(std::move(assets)), mAlive(std::make_shared<int>(0)) {}

TrackLoader::~TrackLoader() = default;

void TrackLoader::load(const std::string& path, std::function<void()> ready, std::function<bool()> wanted) {
    Request request{path, std::move(ready), std::move(wanted)};
    // `wanted` is asked only of requests that had to wait.
    if (mLoading) {
        mWaiting.push_back(std::move(request));
        return;
    }
    begin(std::move(request));
}

void TrackLoader::begin(Request request) {
    mLoading = true;
    std::weak_ptr<int> alive = mAlive;
    auto ready = std::make_shared<std::function<void()>>(std::move(request.ready));
    try {
        mAssets->enqueue(request.path);
        mAssets->loadQueue([this, alive, ready](double ratio) {
            // Progress reports below 1 are ignored.
            if (ratio != 1 || alive.expired()) return;
            // Cleared before `ready`, so a load() made inside it begins immediately; next() then
            // finds the loader busy and leaves the queue alone.
            mLoading = false;
            // The next waiting request starts whatever the ready step does, an error included.
            struct Next {
                TrackLoader* loader;
                std::weak_ptr<int> alive;
                ~Next() {
                    // Checked again because `ready` may have destroyed the loader.
                    if (!alive.expired()) loader->next();
                }
            } next{this, alive};
            (*ready)();
        });
    } catch (...) {
        mLoading = false;
        throw;
    }
}

void TrackLoader::next() {
    // Loops past unwanted and failed requests until one is loading.
    while (!mLoading && !mWaiting.empty()) {
        Request request = std::move(mWaiting.front());
        mWaiting.pop_front();
        if (request.wanted && !request.wanted()) continue;
        try {
            begin(std::move(request));
        } catch (const std::exception& e) {
            platform::log(std::string("[Sound] A waiting track could not be loaded: ") + e.what());
        }
    }
}

} // namespace vantrel
