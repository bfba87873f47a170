#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/TabbedPages.h"

namespace vantrel {

// The office computer close-up: four documents (the two-page proposal, the containment chamber, the
// accelerator, the memo) chosen from a list with a knob and a highlight each, a page control for the
// proposal, and comments on the shown picture that cycle on one counter. Every change of document or
// page is saved; a visit adds the proposal's two pages to the notebook (once).
//
// Record "BuildingOfficeComputer": "currentPage" ("proposal" when the entry is chosen, "proposal00",
// "proposal01", "contaiment", "accelerator", "memo"); its existence tells the hints the computer was
// browsed.
class BuildingOfficeComputer final : public RoomOf<BuildingOfficeComputer> {
public:
    static const Tap kTaps[];
    // The documents in list order.
    enum Entry { Proposal, Containment, Accelerator, Memo, EntryCount };

    BuildingOfficeComputer(std::shared_ptr<AssetManager> assets, Services& services);

    // The documents and their pages ("proposal00", "proposal01", "contaiment", "accelerator", "memo").
    TabbedPages pages;

private:
    void build() override;
    void enter() override;

    bool onProposal() const { return pages.canTurn(); }
    void onBack();
    template <int E>
    void entryTouched() {
        pages.touchTab(E);
    }
    void PageControl() { pages.turn(); }
    void PictureHandler() { pages.lookAt(); }
};

} // namespace vantrel
