#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class AssetManager;
class Event;
class Image;
class Shape;

// The question laid over the whole main menu by the options sheet's Reset: a half-transparent
// black dimmer over the stage (the one touchable part, so every touch lands on the menu while the
// dialogue is up), the question with a yes and a no area, and the confirmation shown after yes.
// The menu opens, fades and closes it and routes every touch on it; built when added to the stage.
class MenuResetDialogue : public Sprite {
public:
    explicit MenuResetDialogue(std::shared_ptr<AssetManager> assets);
    ~MenuResetDialogue() override;

    std::shared_ptr<Shape> transbg;
    std::shared_ptr<Image> bg;
    std::shared_ptr<Image> dialog;
    std::shared_ptr<Shape> hit_yes;
    std::shared_ptr<Shape> hit_no;
    std::shared_ptr<Image> confirm;

    void CreateHits();
    // Erases the saved game (the sound and hint stores stay) and shows the confirmation at once.
    void ResetGame();

private:
    void onAddedToStage(Event* event);
    void CreateTransBg();

    std::shared_ptr<AssetManager> assets;
};

} // namespace vantrel
