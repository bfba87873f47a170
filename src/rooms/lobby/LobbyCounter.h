#pragma once
#include <memory>

#include "rooms/kit/Overlay.h"
#include "rooms/kit/RoomOf.h"

namespace vantrel {

class Image;

// The reception counter: a drawer that opens and closes and holds the green fuse, the sign-in sheet
// (a document over the room, kept open across visits), the desk screen lit when the security desk's
// computer is on, and the way on to that desk. Record "LobbyCounter": "FirstTime" ("Yes"), "Drawer"
// ("Open", "Closed"), "Fuse" ("PickedUp"; read by the hints), "Letter" ("open", "closed").
class LobbyCounter final : public RoomOf<LobbyCounter> {
public:
    static const Tap kTaps[];

    LobbyCounter(std::shared_ptr<AssetManager> assets, Services& services);

    bool DrawerOpen = false;
    bool FusePickedUp = false;
    std::shared_ptr<Image> drawer, fuse, screen;
    // The sign-in sheet.
    Overlay signIn;

private:
    void build() override;
    void enter() override;

    bool LetterIsOpen() const { return signIn.isOpen(); }
    bool fuseReachable() const { return DrawerOpen; }
    void showDrawer();

    void onBack();
    void toDesk();
    void openLetter();
    void closeLetter();
    void DrawerHandler();
    void FuseHandler();
};

} // namespace vantrel
