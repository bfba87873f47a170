#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/StepTable.h"
#include "rooms/kit/TabbedPages.h"

namespace vantrel {

// The rocket room's computer screen: four documents under tabs (the satellite "Cupid" and the data
// it returned, "Regulus", two pages each; the writing machine "MPP"; the budget), the page saved on
// every change, and comments on the page shown on one counter. Turning to the second Cupid page adds
// "regulas_page_00" to the notebook, to the second Regulus page "regulas_page_01". The MPP page holds
// the installer: a timed run of console lines that checks the desk's tower for the drive (line 1) and
// a working cube (line 2) as they were when the screen was entered, saves "WriteSuccess" at line 3
// and walks back to the desk 6.3 s after the touch; a failed check cancels the run on the next line.
// Once "WriteSuccess" is saved, every visit finds the console as the run left it.
//
// Record "RocketRoomComputer": "currentPage" ("cupid_00", "cupid_01", "regulus_00", "regulus_01",
// "mpp", "budget"), "WriteSuccess" ("Yes"; the desk, the android body and the hints read it).
class RocketRoomComputer final : public RoomOf<RocketRoomComputer> {
public:
    using Step = CheckedStep<RocketRoomComputer>;
    static const Tap kTaps[];
    static const Step kInstall[];
    enum Document { Cupid, Regulus, Mpp, Budget, DocumentCount };

    RocketRoomComputer(std::shared_ptr<AssetManager> assets, Services& services);

    // Read from the desk's record at the build.
    bool HDAttached = false;
    bool CubeAttached = false;

    TabbedPages pages;
    StepTable<RocketRoomComputer> installer;

private:
    friend class StepTable<RocketRoomComputer>;

    void build() override;

    bool canTurn() const { return pages.canTurn(); }
    bool onMpp() const { return pages.tab() == Mpp; }
    bool hasDrive() const { return HDAttached; }
    bool hasCube() const { return CubeAttached; }

    void onBack();
    void onTab(int tab) { pages.touchTab(tab); }
    void PageControl() { pages.turn(); }
    void PictureHandler() { pages.lookAt(); }
    void RunMPPInstaller() { installer.run(); }
    void writeSuccess();
    void RunSolve();
};

} // namespace vantrel
