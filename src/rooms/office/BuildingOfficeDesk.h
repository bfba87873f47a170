#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"
#include "screens/inventory/ItemTable.h"

namespace vantrel {

class Image;
struct Hinge;

// The office desk close-up: three drawers and a box that open and close (the knob in the upper
// drawer, the Allen wrench in the middle one and the controller in the box are taken once each), the
// Morse booklet that opens over the desk (its two pages go into the notebook the first time), and
// the computer screen: the first touch boots it (2 s), later touches lead to the computer.
//
// Record "BuildingOfficeDesk": "DrawerUpper", "DrawerMiddle", "DrawerLower", "Box" ("open",
// "closed"; the office draws them), "Knob", "AllenWrench", "Fuse" (the controller; "PickedUp"),
// "Computer" ("On"), "Book" ("open", "closed") and "BookCurrentPage" (0, 1).
class BuildingOfficeDesk final : public RoomOf<BuildingOfficeDesk> {
public:
    static const Tap kTaps[];

    BuildingOfficeDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool DrawerUpperOpen = false;
    bool DrawerMiddleOpen = false;
    bool DrawerLowerOpen = false;
    bool BoxOpen = false;
    bool KnobPickedUp = false;
    bool AllenWrenchPickedUp = false;
    bool FusePickedUp = false;
    bool ComputerOn = false;

    std::shared_ptr<Image> drawer_lower, drawer_middle, allen_wrench, drawer_upper, door, box, fuse, knob, screen;
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool bookOpen() const { return book.isOpen(); }
    bool knobThere() const { return DrawerUpperOpen && !KnobPickedUp; }
    bool wrenchThere() const { return DrawerMiddleOpen && !AllenWrenchPickedUp; }
    bool controllerThere() const { return BoxOpen && !FusePickedUp; }
    bool boxOpen() const { return BoxOpen; }

    void onBack();
    void ScreenHandler();
    void ComputerFadeInCallback();
    void UpperDrawerHandler();
    void DrawerMiddleHandler();
    void DrawerLowerHandler();
    void BoxHandler();
    void KnobHandler();
    void WrenchHandler();
    void FuseHandler();
    void openBook();
    void closeBook() { book.close(); }
    void turnPage();
    // A touch on the taken controller's place outside the open box: nothing answers.
    void ignore() {}
    // Opens or closes a drawer or the box, with what lies in it (shown while it lies there).
    void swingOpen(bool& open, const Hinge& hinge, Image& picture, Image* content, bool contentTaken);
    // Takes an item from its place into the inventory, once.
    void take(bool& taken, Image& picture, const char* key, Item item);
    // The page hotspot takes the shape of the page on view.
    void fitPage();
};

} // namespace vantrel
