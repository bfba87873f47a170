/*
 * Queues a sheet's picture and descriptor, starts the load and reports its completion through two
 * callbacks. Progress arrives in onProgress, which either finishes at once or defers to a timer
 * while the constructor is still running.
 */
#include "services/SheetGroup.h"

#include "engine/utils/AssetManager.h"
#include "platform/File.h"
#include "platform/Platform.h"

namespace vantrel {

SheetGroup::SheetGroup(std::shared_ptr<AssetManager> assets_, std::function<void()> increment,
                       std::function<void()> callback, const std::string& path)
    : _increment(std::move(increment)), _callback(std::move(callback)), assets(std::move(assets_)), mPath(path) {
    const auto appDir = platform::File::applicationDirectory();
    assets->enqueue(AssetManager::RawAsset(appDir.resolvePath(path + ".png")));
    assets->enqueue(AssetManager::RawAsset(appDir.resolvePath(path + ".xml")));
    // The load may report after the group is gone; the weak pointer expires with mAlive, so the
    // callback then leaves `this` alone.
    std::weak_ptr<int> alive = mAlive;
    assets->loadQueue([this, alive](double ratio) {
        if (!alive.expired()) onProgress(ratio);
    });
    mConstructing = false;
}

SheetGroup::~SheetGroup() = default;

void SheetGroup::onProgress(double ratio) {
    if (ratio != 1.0) return;
    auto finish = [this] {
        if (_increment) _increment();
        if (_callback) _callback();
    };
    if (!mConstructing) {
        finish();
        return;
    }
    // The group can also be destroyed before the timer fires, so the token is checked again.
    std::weak_ptr<int> alive = mAlive;
    platform::Platform::current().timers().setTimeout(
        [alive, finish] {
            if (!alive.expired()) finish();
        },
        0);
}

} // namespace vantrel
