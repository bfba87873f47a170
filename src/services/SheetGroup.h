#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/Sprite.h"

namespace vantrel {

class AssetManager;

// A loader of one shared sprite sheet: queues the sheet's picture and its atlas descriptor into
// the given asset manager and loads them at once. When the queue reports 1 it calls `_increment`,
// then `_callback`, both with no arguments; lower ratios do nothing. Those two calls never run
// inside the constructor (an empty queue reports 1 at once: the calls wait for the next timer
// turn), so whoever creates the group holds it before its chain goes on.
//
// The group is never shown; it lives on so that screens can reach the sheet's pictures through
// its `assets`.
class SheetGroup : public Sprite {
public:
    // path: the sheet's path under the application directory without ".png" / ".xml".
    SheetGroup(std::shared_ptr<AssetManager> assets, std::function<void()> increment, std::function<void()> callback,
               const std::string& path);
    ~SheetGroup() override;

    std::function<void()> _increment;
    std::function<void()> _callback;
    std::shared_ptr<AssetManager> assets;

    // The sheet's path without extension, as given.
    const std::string& sheetPath() const { return mPath; }

private:
    void onProgress(double ratio);

    std::string mPath;
    bool mConstructing = true;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vantrel
