#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The rocket room's desk: a burnt animatronic head whose top lifts off and goes back, light-blue
// fluid oozed from it onto the floor, blueprints, a small key (taken), an upper and a lower drawer
// that open independently, and the cipher book, read in place as five pages in a ring (kept open
// across visits; its first opening adds the notebook's two cipher pages). While the book is open
// only its pages answer, and the back button closes it.
//
// Record "RocketRoomDesk": "Key" ("PickedUp"), "Top" ("Off", "On"), "Drawer" ("Closed", "Upper",
// "Lower", "Both"), "Book" ("open", "closed"), "BookCurrentPage" (the ints 0 to 4); the rocket room
// draws the drawers from it, the hints read the key and the book.
class RocketRoomDesk final : public RoomOf<RocketRoomDesk> {
public:
    static const Tap kTaps[];

    RocketRoomDesk(std::shared_ptr<AssetManager> assets, Services& services);

    bool KeyPickedUp = false;
    bool UpperDrawerOpen = false;
    bool LowerDrawerOpen = false;
    bool TopOpen = false;

    std::shared_ptr<Image> key, top_on, top_off, drawer;
    Overlay book;

private:
    void build() override;
    void enter() override;

    bool BookIsOpen() const { return book.isOpen(); }

    void onBack();
    void openBook() { book.open(); }
    void closeBook() { book.close(); }
    void nextPage() { book.turn(1); }
    void previousPage() { book.turn(-1); }
    void KeyHandler();
    void TopHandler();
    void DrawerUpperHandler();
    void DrawerLowerHandler();
    // A drawer opened or closed: its hotspot, its sound, the record and the picture of both.
    void drawerMoved(bool upper);
};

} // namespace vantrel
