#pragma once
#include <array>
#include <memory>
#include <string>

#include "rooms/kit/RoomOf.h"
#include "rooms/kit/StepTable.h"
#include "rooms/kit/TabbedPages.h"

namespace vantrel {

class Image;
class Sprite;

// The robot programming computer on the programmer's desk: three tabs (the robot's two pages, the
// motor page, the installer). On the motor page each touch on a leg gives it the next colour (none,
// green, blue, red, yellow, none ...). The installer runs six timed lines, checking that every leg
// has a colour, that no two share one and that the controller sits in the desk's device; a run that
// passes records the programmed colours, and every later visit finds the console as it left it.
//
// Record "OfficeSplatComputer": "currentPage" ("splat_00", "splat_01", "motor", "togu"),
// "splatLeg00Color" ... "splatLeg03Color" (a colour or "empty"), "SplatProgrammed" ("Yes") and
// "OutColor00" ... "OutColor03" (the programmed colours; the wiring close-up reads them). Legs by
// index: 00 "ar", 01 "al", 02 "pr", 03 "pl".
class OfficeSplatComputer final : public RoomOf<OfficeSplatComputer> {
public:
    static const Tap kTaps[];
    using Step = CheckedStep<OfficeSplatComputer>;
    static const Step kInstall[];
    enum Tab { Robot, Motor, Installer, TabCount };

    OfficeSplatComputer(std::shared_ptr<AssetManager> assets, Services& services);

    // The controller sat in the desk's device when the screen was entered.
    bool ControllerAttached = false;
    // Each leg's colour by record index ("" for none).
    std::array<std::string, 4> legColour;

    TabbedPages pages;
    StepTable<OfficeSplatComputer> installer;
    // The motor page's leg pictures, by record index, in their sprite.
    std::shared_ptr<Sprite> motor_sprite;
    std::array<std::shared_ptr<Image>, 4> motor_Leg;

private:
    void build() override;

    bool onMotorPage() const { return pages.current() == "motor"; }
    bool onInstallerPage() const { return pages.current() == "togu"; }
    bool canTurn() const { return pages.canTurn(); }

    void onBack();
    template <int T>
    void tabTouched() {
        pages.touchTab(T);
    }
    template <int Leg>
    void legTouched() {
        MotorLegHandler(Leg);
    }
    void PageControl() { pages.turn(); }
    void PictureHandler() { pages.lookAt(); }
    void RunToguInstaller() { installer.run(); }
    void MotorLegHandler(int leg);
    void showLeg(int leg);

    // The installer's checks and its record.
    bool everyLegColoured() const;
    bool coloursDistinct() const;
    bool controllerAttached() const { return ControllerAttached; }
    void recordProgram();
};

} // namespace vantrel
