#pragma once
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "services/TrackedFile.h"

namespace vantrel {

class Ambient;
class AssetManager;
class Music;
class Quad;
class Save;
class SheetGroup;
class SoundFX;
class Tween;

// What screens and rooms may use of the game: the saved game, the sound families, the one shared
// asset manager with its tracking map, the black-out over everything and the shared sheets. The
// root `Game` is the one services object; screens and rooms get it handed to them (or find it with
// `current()`), never through the root's own header.
class Services {
public:
    // The logical stage every screen and room is laid out on (Main fixes it).
    static constexpr int STAGE_WIDTH = 800;
    static constexpr int STAGE_HEIGHT = 512;

    // The services of the running engine's root, or null.
    static std::shared_ptr<Services> current();

    virtual ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The three local stores, opened first of all.
    std::unique_ptr<Save> SavedGame;
    std::unique_ptr<SoundFX> SoundFXObj;
    std::unique_ptr<Music> MusicObj;
    std::unique_ptr<Ambient> AmbientObj;
    // The one shared asset manager.
    std::shared_ptr<AssetManager> assets;
    // Tracking name -> whether that picture is queued or loaded and not freed since.
    std::map<std::string, bool> LoadedAssetArr;
    // The black full-stage quad of the black-out; the root lends it to the room switcher.
    std::shared_ptr<Quad> BlackOutRect;
    std::shared_ptr<Tween> BORFadeOutTween;

    void TrackAssets(const std::string& name);
    void falseAsset(const std::string& name);
    bool CheckAsset(const std::string& name) const;
    // Queues into `assets` each file whose tracking name is not set and sets the name (it marks the
    // file as queued, not as arrived). Returns how many were queued.
    int queueUntracked(AssetManager& assets, std::span<const TrackedFile> files);

    // Fades the black quad over everything to `alpha` (from 0 when alpha is 1, else from 1) over
    // `seconds`, then takes it out and calls `callback`.
    virtual void BlackOutRectangleFade(double alpha = 1, double seconds = 1, std::function<void()> callback = {}) = 0;

    // A shared sheet by its name in the preloader's table ("SpinWheelImages", "LiftImages" ...): its
    // group keeps the asset manager it loaded into. Null until the preloader has handed it over.
    std::shared_ptr<SheetGroup> sheet(std::string_view name) const;
    // The shared sheets handed over so far, by name.
    std::map<std::string, std::shared_ptr<SheetGroup>, std::less<>> sheets;

protected:
    // dataFolder: where the saved game lives; empty keeps the stores in memory for the run.
    explicit Services(const std::string& dataFolder);
};

} // namespace vantrel
