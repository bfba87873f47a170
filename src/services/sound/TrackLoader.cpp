#include "services/sound/TrackLoader.h"

#include <exception>
#include <utility>

#include "platform/Log.h"

namespace vantrel {

TrackLoader::TrackLoader(std::shared_ptr<SoundAssets> assets)
    : mAssets(std::move(assets)), mAlive(std::make_shared<int>(0)) {}

TrackLoader::~TrackLoader() = default;

void TrackLoader::load(const std::string& path, std::function<void()> ready, std::function<bool()> wanted) {
    Request request{path, std::move(ready), std::move(wanted)};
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
    // Set once the load has ended: an error after that point is not this load's.
    auto ended = std::make_shared<bool>(false);
    try {
        mAssets->enqueue(request.path);
        mAssets->loadQueue([this, alive, ready, ended, path = request.path](double ratio) {
            if (ratio != 1 || alive.expired()) return;
            *ended = true;
            mLoading = false;
            // The ready step is the track's own: its error is logged here, and the next waiting
            // request starts whatever it did.
            try {
                (*ready)();
            } catch (const std::exception& e) {
                platform::log("[Sound] The ready step of " + path + " failed: " + e.what());
            }
            if (!alive.expired()) next();
        });
    } catch (...) {
        // The asset manager refused the load; a load that has ended (and may have started the next
        // one) keeps its own state.
        if (!*ended) mLoading = false;
        throw;
    }
}

void TrackLoader::next() {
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
