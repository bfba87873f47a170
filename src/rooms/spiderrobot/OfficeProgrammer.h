#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;
class Tween;

// The programmer's desk: two steel drawers locked together until the small key is used on either
// (the touched one opens), a box in the upper drawer with the damaged cube in it, a device whose
// lid hides the controller's slot, the computer (the first touch boots it in 2 s, later ones lead
// to the robot programming computer), the letter that opens over the desk, and look-at lines for
// the drawers, the insect tank and the chair on one counter.
//
// Record "OfficeProgrammer": "DrawerUnlocked" ("Yes"), "UpperDrawer", "LowerDrawer", "Box", "Lid"
// ("Open", "Closed"; the hub draws drawers and lid), "Cube" ("PickedUp"), "Controller" ("Attached",
// "PickedUp"; the installer needs "Attached"), "ComputerOn" ("Yes"), "Letter" ("open", "closed").
class OfficeProgrammer final : public RoomOf<OfficeProgrammer> {
public:
    static const Tap kTaps[];
    static constexpr double BOOT_SECONDS = 2;

    OfficeProgrammer(std::shared_ptr<AssetManager> assets, Services& services);

    bool DrawerUnlocked = false;
    bool DrawerUpperOpen = false;
    bool DrawerLowerOpen = false;
    bool BoxOpen = false;
    bool CubePickedUp = false;
    bool LidOpen = false;
    bool ControllerAttached = false;
    bool ComputerOn = false;

    std::shared_ptr<Image> drawer_lower, drawer_upper, cube, box_closed, lid_off, controller, lid_on, screen;
    Overlay letter;

private:
    void build() override;
    void enter() override;

    bool letterOpen() const { return letter.isOpen(); }
    bool cubeThere() const { return BoxOpen && !CubePickedUp; }

    void onBack();
    void closeLetter();
    void openLetter() { letter.open(); }
    void ComputerHandler();
    void TurnComputer();
    void CompleteTurnComputer();
    void UpperDrawerHandler();
    void LowerDrawerHandler();
    void LidHandler();
    void ControllerHandler();
    void BoxHandler();
    void CubeHandler();
    // The small key armed on a locked drawer: both unlock, the touched one opens. False (the
    // drawers' look-at lines shown) without the key.
    bool unlockWithKey(bool& open, const Hinge& hinge);
    // What the view shows of the drawers, the box, the cube, the lid and the controller, and which
    // of their hotspots answer.
    void showDesk();
};

} // namespace vantrel
