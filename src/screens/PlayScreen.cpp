/*
 * Builds the in-game HUD, keeps its pieces in their layers and takes them out again. The pieces
 * stay in members after removal, so removing them from the screen doesn't destroy them.
 */
#include "screens/PlayScreen.h"

#include <initializer_list>

#include "screens/Shell.h"
#include "screens/hint/Hint.h"
#include "screens/hud/Menu.h"
#include "screens/hud/ReadOut.h"
#include "screens/inventory/Inventory.h"
#include "screens/notebook/NoteBook.h"
#include "services/Services.h"
#include "services/save/Save.h"

namespace vantrel {

PlayScreen::PlayScreen(Services& services, std::shared_ptr<AssetManager> assets)
    : _assets(std::move(assets)), mServices(&services) {}

PlayScreen::~PlayScreen() = default;

// Looks the screen up through the shell on each call, so the answer is null both without a shell
// and outside play.
PlayScreen* PlayScreen::current() {
    auto shell = Shell::current();
    return shell ? shell->playScreen() : nullptr;
}

bool PlayScreen::hintsOn() const { return mServices->SavedGame->SavedHintObj.data().get("Enabled").isTrue(); }

void PlayScreen::addInventory() {
    ReadOutObj = std::make_shared<ReadOut>(_assets);
    MenuButtonObj = std::make_shared<Menu>(_assets);
    InventoryObj = std::make_shared<Inventory>(*mServices, _assets);
    // Read once, so that making the hint button and inserting it below can't disagree.
    const bool hints = hintsOn();
    if (hints) HintObj = std::make_shared<Hint>(_assets, *mServices);

    ReadOutObj->setPosition(0, 0);
    addChildAt(ReadOutObj, 0);
    InventoryObj->setPosition(0, 0);
    addChildAt(InventoryObj, 0);

    NoteBookObj = std::make_shared<NoteBook>(*mServices, _assets);
    NoteBookObj->setPosition(0, 0);
    addChildAt(NoteBookObj, 1);
    NoteBookObj->ActivateNoteBook();

    if (hints) {
        HintObj->setPosition(0, 0);
        addChildAt(HintObj, 2);
    }
    MenuButtonObj->setPosition(695, 407);
    // The fixed indexes make the order differ. With hints, the hint button at 2 pushes the
    // read-out to 3, and the menu button at 3 pushes it to 4, on top. Without hints the read-out
    // stays at 2 and the menu button goes above it.
    addChildAt(MenuButtonObj, 3);
}

void PlayScreen::removeInventory() {
    // A null piece (the hint button with hints off) or one no longer on this screen is skipped, so
    // a repeated call does nothing.
    for (const std::shared_ptr<DisplayObject>& piece : std::initializer_list<std::shared_ptr<DisplayObject>>{
             InventoryObj, ReadOutObj, NoteBookObj, HintObj})
        if (piece && piece->parent() == this) removeChild(piece);
}

void PlayScreen::removeMenuButton() {
    if (MenuButtonObj && MenuButtonObj->parent() == this) removeChild(MenuButtonObj);
}

} // namespace vantrel
