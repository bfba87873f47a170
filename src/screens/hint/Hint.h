#pragma once
#include <memory>

#include "screens/common/ScreenSprite.h"

namespace vantrel {

class AssetManager;
class Event;
class HintGenerator;
class HintSolutionGenerator;
class Image;
class Services;
class Shape;
class Sprite;
class TextField;
class Tween;

// The "?" button of the HUD and the dialogue it opens, in play when the player has switched hints on
// (child index 2 of the room switcher, above the inventory and the notebook, below the menu button
// and the read-out).
//
// A touch that begins on the button hides the read-out and fades in (0.5 s) a dimmed dialogue with
// the hint for the player's current step and room; a touch on "See Solution?" (framed as a button)
// puts the full solution in its place at once, the title and its frame gone; any other touch fades
// the dialogue out (0.5 s). While it is open the dimmed
// backdrop takes every touch, so the room, the inventory and the notebook get none. It acts when a
// touch begins, never on "moved" or "ended", and drops touches during a fade. The hint and the
// solution are asked for anew each time, from the game store as it is then.
//
//   state             toggled  animating  a touch that begins ...
//   Closed            false    false      on the button: Opening; elsewhere: nothing
//   Opening           true     true       nothing; at the end of the fade: Showing hint
//   Showing hint      true     false      on the title: Showing solution; elsewhere: Closing
//   Showing solution  true     false      anywhere: Closing
//   Closing           false    true       nothing; at the end of the fade: Closed
//
// Its two pictures come with the room switcher's HUD load ("hud_hint_01", "hud_hint_02"), which has
// finished before the HUD is built: the hint builds as it reaches the stage and loads nothing itself.
class Hint : public ScreenSprite {
public:
    static constexpr const char* BUTTON_TEXTURE = "questionMake_v001a001";
    static constexpr const char* DIALOGUE_TEXTURE = "hint_bg_03a002";
    static constexpr double BUTTON_X = 740, BUTTON_Y = 310;
    static constexpr double FADE_SECONDS = 0.5;

    Hint(std::shared_ptr<AssetManager> assets, Services& services);
    ~Hint() override;

    std::shared_ptr<AssetManager> assets;
    Services* services;

    std::shared_ptr<Image> HintButton;
    // The whole dialogue; a child of the hint only while it is open or fading.
    std::shared_ptr<Sprite> HintDialogueSprite;
    std::shared_ptr<Shape> bg;
    std::shared_ptr<Image> dialogueBgImage;
    std::shared_ptr<TextField> HintText;
    std::shared_ptr<TextField> HintTitle;
    std::shared_ptr<TextField> SolutionText;
    // The title's touch area, tested with the precise polygon test.
    std::shared_ptr<Shape> hit_hintTitle;
    std::shared_ptr<Tween> HintTween;
    bool animating = false;
    bool toggled = false;
    std::unique_ptr<HintGenerator> HintGenObj;
    std::unique_ptr<HintSolutionGenerator> SolutionGenObj;

private:
    void onLoadAssets() override;
    std::shared_ptr<TextField> text(int width, int height, const char* initial, double size, double x, double y);
    void OnClickHandler(Event* event);
    void open();
    void showSolution();
    void close();
    void removeDialouge();
};

} // namespace vantrel
