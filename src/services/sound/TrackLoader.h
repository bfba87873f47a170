#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "services/sound/SoundAssets.h"

namespace vantrel {

// Loads a family's tracks one file at a time through its asset manager. A request made while an
// earlier one is loading waits its turn instead of being lost; when its turn comes it is dropped if
// it is no longer wanted (a loop that has started playing in the meantime).
class TrackLoader {
public:
    explicit TrackLoader(std::shared_ptr<SoundAssets> assets);
    ~TrackLoader();
    TrackLoader(const TrackLoader&) = delete;
    TrackLoader& operator=(const TrackLoader&) = delete;

    // Queues the file and loads it; `ready` runs once the load has completed (an error it throws is
    // logged, and the next request still gets its turn). `wanted` (optional) is asked again when a
    // waiting request gets its turn. An error of the asset manager for a request that starts at once
    // reaches the caller.
    void load(const std::string& path, std::function<void()> ready, std::function<bool()> wanted = {});

    bool isLoading() const { return mLoading; }
    size_t waiting() const { return mWaiting.size(); }

private:
    struct Request {
        std::string path;
        std::function<void()> ready;
        std::function<bool()> wanted;
    };

    void begin(Request request);
    void next();

    std::shared_ptr<SoundAssets> mAssets;
    std::deque<Request> mWaiting;
    bool mLoading = false;
    std::shared_ptr<int> mAlive;
};

} // namespace vantrel
