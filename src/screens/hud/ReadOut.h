#pragma once
#include <memory>
#include <string>

#include "screens/common/ScreenSprite.h"

namespace vantrel {

class AssetManager;
class DelayedCall;
class Event;
class Image;
class Shape;
class TextField;
class Tween;

// The narration line of play: a bar with one block of yellow text that slides down from above the
// stage (0.25 s), stays 3.25 s and slides back up (0.25 s). Rooms and the HUD reach it as
// the play screen's `ReadOutObj` (`PlayScreen`).
//
// There is one hold timer at a time. A line shown while the bar is down replaces the text at once
// and holds it 3.25 s from then; a line shown while the bar is leaving turns it back; a line shown
// while it arrives is held 3.25 s from its arrival. A touch that begins on the bar sends it away.
class ReadOut : public ScreenSprite {
public:
    static constexpr double SHOWN_Y = 0;
    static constexpr double HIDDEN_Y = -113;
    static constexpr double SLIDE_SECONDS = 0.25;
    static constexpr double HOLD_SECONDS = 3.25;

    explicit ReadOut(std::shared_ptr<AssetManager> assets);
    ~ReadOut() override;

    // Shows the line (an empty one shows an empty bar).
    void ToggleReadOut(const std::string& text = {});
    // Sends the bar away at once if it is showing or coming.
    void HideReadOut();

    std::shared_ptr<AssetManager> assets;
    // The sliding part: the bar picture, the text and the hit rectangle.
    std::shared_ptr<Sprite> containerSprite;
    std::shared_ptr<Image> bg;
    std::shared_ptr<TextField> textBlock;
    std::shared_ptr<Shape> hit_container;
    // True from a line's call until the bar starts to leave.
    bool Toggle = false;
    std::shared_ptr<Tween> ToggleTween;
    // The hold timer while the bar is down, else null.
    std::shared_ptr<DelayedCall> delayedCall;

private:
    void onLoadAssets() override;
    void CreateContainerHit();
    void onClickHandler(Event* event);

    void slideTo(double y, bool arriving);
    void hold();
    void cancelHold();
};

} // namespace vantrel
