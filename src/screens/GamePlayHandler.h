#pragma once
#include <functional>
#include <memory>

#include "game/TrackedFile.h"
#include "screens/common/ScreenSprite.h"

namespace vantrel {

class AssetManager;
class Event;
class Game;
class Hint;
class Inventory;
class Menu;
class NoteBook;
class Quad;
class ReadOut;
class Tween;

// The play screen. When it reaches the stage it loads the HUD's pictures (each file once per run:
// their tracking names are never cleared), then resumes: it builds the HUD over the room at index 0
// and fades in from black over 1 second. The menu button leaves play through `FadeOut`.
//
// Children, bottom to top: the room, then the HUD as `addInventory` inserts it: inventory, notebook,
// hint button, menu button, read-out with hints on; inventory, notebook, read-out, menu button with
// them off. The room switches are not here yet: the room is a stand-in.
class GamePlayHandler : public ScreenSprite {
public:
    // The HUD's files, by the root's asset tracking name.
    static const TrackedFile HUD_FILES[26];

    static constexpr double RESUME_FADE_SECONDS = 1;
    static constexpr double LEAVE_FADE_SECONDS = 1;
    static constexpr double LEAVE_STOP_SECONDS = 0.75;

    // blackOut: the root's black quad, lent for the switcher's own fades.
    GamePlayHandler(Game& game, std::shared_ptr<AssetManager> assets, std::shared_ptr<Quad> blackOut);
    ~GamePlayHandler() override;

    // Builds the HUD: read-out, menu button, inventory, notebook and, when the hint store's "Enabled"
    // is exactly true, the hint button.
    void addInventory();
    // Takes the inventory, read-out, notebook and hint button out (the ending does).
    void removeInventory();
    void removeMenuButton();

    // Fades the lent black quad over everything to `alpha` (from 0 when alpha is 1, else from 1) and
    // then calls `callback` with true.
    void BlackOutRectangleFade(double alpha = 1, double seconds = 1, std::function<void(bool)> callback = {});
    // Leaves play: music and ambience fade out over 1 s and stop after 0.75 s, the root blacks out
    // the whole screen in 1 s, then `Exit` opens the main menu. Asking again meanwhile does nothing.
    void FadeOut();
    void Exit();

    std::shared_ptr<AssetManager> _assets;
    std::shared_ptr<Quad> BlackOutRect;
    std::shared_ptr<Tween> BORFadeOutTween;
    std::shared_ptr<Hint> HintObj;
    std::shared_ptr<Inventory> InventoryObj;
    std::shared_ptr<ReadOut> ReadOutObj;
    std::shared_ptr<Menu> MenuButtonObj;
    std::shared_ptr<NoteBook> NoteBookObj;
    // The current room.
    std::shared_ptr<DisplayObject> Loaded;
    // The room being left, until it is unloaded.
    std::shared_ptr<DisplayObject> PrevLoaded;

protected:
    // The lent quad is the root's: it is taken out, never disposed with this screen.
    void onDispose() override;

private:
    void onAddedToStage(Event* event);
    // Runs when the HUD's pictures are in.
    void resume();
    void OnCompleteBlackRectFade(const std::function<void(bool)>& callback);
    // Whether the player has switched hints on.
    bool hintsOn() const;
    // Takes the current room down without its own exit: its pictures stay loaded.
    void unloadCurrentRoom();

    Game* _game;
    bool mLeaving = false;
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
};

} // namespace vantrel
