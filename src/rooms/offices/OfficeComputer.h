#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/TabbedPages.h"

namespace vantrel {

// The draftsman's computer: a browser of four engineering documents under tabs (the VEREZ brain, the
// Hercules robot, the KORPUS robot, the PAL pattern system); Hercules and PAL have a second page
// behind the control at the page's top right. Opening KORPUS adds "korpy" to the notebook, turning
// to Hercules' and PAL's second pages "hercy" and "pal"; touches on the page cycle its comments on
// one counter across pages.
//
// Record "OfficeComputer": "currentPage" ("verez", "herc_00", "herc_01", "korpus", "pal_00",
// "pal_01"), written on each change of page and only then (the hints ask whether it exists).
class OfficeComputer final : public RoomOf<OfficeComputer> {
public:
    static const Tap kTaps[];
    // The tabs, top to bottom.
    enum Tab { Verez, Herc, Korpus, Pal, TabCount };

    OfficeComputer(std::shared_ptr<AssetManager> assets, Services& services);

    TabbedPages pages;

private:
    void build() override;

    bool canTurn() const { return pages.canTurn(); }
    void onBack();
    void onTab(int tab) { pages.touchTab(tab); }
    void onTurn() { pages.turn(); }
    void PictureHandler() { pages.lookAt(); }
};

} // namespace vantrel
