#pragma once
#include <memory>

#include "screens/common/ScreenSprite.h"

namespace vantrel {

class AssetManager;
class Hint;
class Inventory;
class Menu;
class NoteBook;
class ReadOut;
class Services;

// Play as the HUD sees it: the HUD's pieces over the room and leaving play. The room switcher
// (`GamePlayHandler`, rooms/play) is the one play screen; the HUD pieces reach each other and leave
// play through `current()`.
//
// The HUD as `addInventory` inserts it above the room, bottom to top: inventory, notebook, hint
// button, menu button, read-out with hints on; inventory, notebook, read-out, menu button with them
// off.
class PlayScreen : public ScreenSprite {
public:
    // The play screen while the player plays, else null.
    static PlayScreen* current();

    ~PlayScreen() override;

    // Builds the HUD: read-out, menu button, inventory, notebook and, when the hint store's "Enabled"
    // is exactly true, the hint button.
    void addInventory();
    // Takes the inventory, read-out, notebook and hint button out (the ending does).
    void removeInventory();
    void removeMenuButton();

    // Leaves play for the main menu (the HUD's menu button). False when refused (a walk is under way,
    // or play is being left already): then nothing happens.
    virtual bool FadeOut() = 0;

    std::shared_ptr<AssetManager> _assets;
    std::shared_ptr<Hint> HintObj;
    std::shared_ptr<Inventory> InventoryObj;
    std::shared_ptr<ReadOut> ReadOutObj;
    std::shared_ptr<Menu> MenuButtonObj;
    std::shared_ptr<NoteBook> NoteBookObj;

protected:
    PlayScreen(Services& services, std::shared_ptr<AssetManager> assets);

    Services& services() const { return *mServices; }
    // Whether the player has switched hints on.
    bool hintsOn() const;

private:
    Services* mServices;
};

} // namespace vantrel
