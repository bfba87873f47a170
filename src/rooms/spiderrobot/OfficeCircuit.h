#pragma once
#include <memory>

#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class MovieClip;

// The circuit tray on the office desk: the toolbox (its lid opens over the blue fuse), the car keys
// on old newspaper, the robot's diagrams and the small spider robot under the magnifying glass. The
// armed controller goes into the robot and can be taken out again; the glass leads to the wiring
// close-up. With the controller in and the wiring solved the robot counts as working: it starts 2 s
// after the view is shown (touches wait), its servos loop and its legs move, and a touch takes it.
//
// Record "OfficeCircuit": "Lid" ("Open", "Closed"), "Fuse", "Screwdriver" (the car keys) and
// "Spider" ("PickedUp"), "Controller" ("Attached", "PickedUp"; the wiring close-up writes "Attached"
// too). Reads "OfficeBugWire" "Solved".
class OfficeCircuit final : public RoomOf<OfficeCircuit> {
public:
    static const Tap kTaps[];
    static constexpr double START_SECONDS = 2;

    OfficeCircuit(std::shared_ptr<AssetManager> assets, Services& services);

    bool LidIsOpen = false;
    bool FusePickedUp = false;
    bool ScrewdriverPickedUp = false;
    bool ControllerAttached = false;
    bool SpiderPickedUp = false;
    // Decided only while the view is built.
    bool SpiderWorking = false;

    std::shared_ptr<Image> spider, controller, lid, fuse, glass, screwdriver;
    std::shared_ptr<MovieClip> spiderlegs_mc;

private:
    void build() override;
    void enter() override;

    bool lidOpen() const { return LidIsOpen; }

    void onBack();
    void GlassHandler();
    void ScrewdriverHandler();
    void SpiderHandler();
    void FuseHandler();
    void LidHandler();
    void TurnSpiderOn();
    void robotStarts();
};

} // namespace vantrel
