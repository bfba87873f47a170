#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The large painting in the back office, with a horned skull beside it. The painting swings aside
// to show a wall safe; while the safe is locked it leads to its combination lock. The first entry
// after the lock is solved unlocks the safe (saved at once; touches wait 2 s while it opens); from
// then on its door opens and shuts by touch, and it holds the red tube. Record
// "BuildingOfficePainting": "Painting", "Safe" ("Open", "Closed"), "SafeUnlocked" ("Yes"), "Tube"
// ("PickedUp"); the back office and the hints read it.
class BuildingOfficePainting final : public RoomOf<BuildingOfficePainting> {
public:
    static const Tap kTaps[];
    static constexpr double UNLOCK_SECONDS = 2;

    BuildingOfficePainting(std::shared_ptr<AssetManager> assets, Services& services);

    bool PaintingOpen = false;
    bool SafeOpen = false;
    bool SafeUnlocked = false;
    bool TubePickedUp = false;
    std::shared_ptr<Image> tube, safe_on, safe_off, painting_on, painting_off;

private:
    void build() override;
    void enter() override;

    bool safeOpen() const { return SafeOpen; }
    void showPainting();
    void showSafe(bool open);
    void onBack();
    void PaintingHandler();
    void SafeHandler();
    void TubeHandler();
    void OpenSafe();

    // The lock was solved since the last visit: the safe unlocks on this entry.
    bool mUnlocking = false;
    // Whether the tube's hotspot answers on entry (the safe stands open, its lock solved).
    bool mTubeReachable = false;
};

} // namespace vantrel
