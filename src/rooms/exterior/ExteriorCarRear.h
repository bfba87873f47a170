#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The van's cargo hold, a close-up of the rear yard: the gas mask (taken once); the nailed crate
// that the crowbar pries open (used up), after which its lid opens and closes; inside it a rock with
// a stone set in it that takes the drill and the chisel in either order: the first tool uncovers the
// stone, the second frees it (item_StoneOne). The drill goes at its use; the chisel goes at its
// second use here or at the sculpture, whichever comes second. A three-page book opens over the
// hold and stays open across visits. Record "ExteriorCarRear": "GasMask", "CaseUnlocked", "Case",
// "StoneUnlocked", "DrillUsed", "ChiselUsed" (read by the sculpture), "Stone", "Book" ("open",
// "closed"), "BookCurrentPage" (0 to 2).
class ExteriorCarRear final : public RoomOf<ExteriorCarRear> {
public:
    static const Tap kTaps[];

    ExteriorCarRear(std::shared_ptr<AssetManager> assets, Services& services);

    bool CaseOpen = false;
    bool CaseUnlocked = false;
    bool MaskPickedUp = false;
    bool StoneUnlocked = false;
    bool StonePickedUp = false;
    bool DrillUsed = false;
    bool ChiselUsed = false;
    // The sculpture's red rock has been taken (as stored when the hold was built).
    bool RedRockPickedUp = false;
    std::shared_ptr<Image> gas_mask, stone, case_closed, case_open;
    Overlay openBook;

private:
    void build() override;
    void enter() override;

    bool bookOpen() const { return openBook.isOpen(); }
    bool caseShut() const { return !CaseOpen; }
    void onBack();
    void openTheBook();
    void closeBook();
    void nextPage();
    void previousPage();
    void MaskHandler();
    void CaseHandler();
    void OpenCase();
    void StoneHandler();
    void uncoverStone();
    void freeStone();
    void OpenStone();
    // The chisel leaves the inventory at its second use (the sculpture's rock being the other).
    void chiselUsedHere();
    // Starts the music when no track plays, at once or a moment later.
    void musicIfSilent(void (Music::*track)(bool, double, double), double repeats, double delay);
};

} // namespace vantrel
