#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The office computer close-up: four documents (the two-page proposal, the containment chamber, the
// accelerator, the memo) chosen from a list with a knob and a highlight each, a page control for the
// proposal, and comments on the shown picture that cycle on one counter. Every change of document or
// page is saved; a visit adds the proposal's two pages to the notebook (once).
//
// Record "BuildingOfficeComputer": "currentPage" ("proposal", "proposal00", "proposal01",
// "contaiment", "accelerator", "memo"); its existence tells the hints the computer was browsed.
class BuildingOfficeComputer final : public RoomOf<BuildingOfficeComputer> {
public:
    static const Tap kTaps[];
    // The documents in list order.
    enum Entry { Proposal, Containment, Accelerator, Memo, EntryCount };

    BuildingOfficeComputer(std::shared_ptr<AssetManager> assets, Services& services);

    // The page on view: "proposal00", "proposal01", "contaiment", "accelerator" or "memo".
    std::string currentPage = "proposal00";
    std::array<std::shared_ptr<Image>, EntryCount> knubs;
    std::array<std::shared_ptr<Image>, EntryCount> highlights;
    std::shared_ptr<Image> picture;

private:
    void build() override;
    void enter() override;

    bool onProposal() const { return currentPage == "proposal00" || currentPage == "proposal01"; }
    void onBack();
    template <int E>
    void entryTouched() {
        choose(static_cast<Entry>(E));
    }
    void choose(Entry entry);
    // Lights the entry's knob and highlight and puts the others out.
    void select(Entry entry);
    void PageControl();
    void PictureHandler();
};

} // namespace vantrel
