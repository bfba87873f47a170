#pragma once
#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class AnimationGroup;
class Event;
class Quad;

// Test-only scene of the program (`--scene test-button`), for end-to-end runs of input, animation
// and rendering: one button that turns red and slides to the right when tapped. Not part of the game.
class TestButtonScene : public Sprite {
public:
    static constexpr const char* NAME = "test-button";
    // The button before the tap, in stage points, and where it ends after it.
    static constexpr double BUTTON_X = 320, BUTTON_Y = 216, BUTTON_WIDTH = 160, BUTTON_HEIGHT = 80;
    static constexpr double MOVED_X = 520;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr uint32_t IDLE_COLOR = 0x3366CC, TAPPED_COLOR = 0xCC3333;

    TestButtonScene();
    ~TestButtonScene() override;

protected:
    void onDispose() override;

private:
    void onButtonTouch(Event* event);

    std::shared_ptr<Quad> mButton;
    std::shared_ptr<AnimationGroup> mAnimations;
};

} // namespace vantrel
