/*
 * Builds both outline looks with one routine that differs only in colour; each call makes a new
 * sprite, which the caller adds to its room.
 */
#include "rooms/kit/Outline.h"

#include <cstdint>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"

namespace vantrel {

namespace {

constexpr uint32_t CHOSEN_COLOUR = 0xFFFFFF;
constexpr uint32_t SOLVED_COLOUR = 0x00C000;

// The bars' rectangles in the frame's own points: above, below, left and right of the picture.
std::shared_ptr<Sprite> frameOf(const Rectangle& around, uint32_t colour) {
    auto frame = std::make_shared<Sprite>();
    frame->setTouchable(false);
    const double t = OUTLINE_WIDTH;
    frame->setPosition(around.x - t, around.y - t);
    const double w = around.width + 2 * t, h = around.height + 2 * t;
    // For a 100 x 60 picture at (20, 30) the sprite lies at (15, 25) and measures 110 x 70. The
    // upper and lower bars take the full 110, and the side bars run 60 from y = 5, so no corner is
    // covered twice.
    const Rectangle bars[] = {{0, 0, w, t}, {0, h - t, w, t}, {0, t, t, h - 2 * t}, {w - t, t, t, h - 2 * t}};
    for (const Rectangle& bar : bars) {
        auto quad = std::make_shared<Quad>(bar.width, bar.height, colour);
        quad->setTouchable(false);
        quad->setPosition(bar.x, bar.y);
        frame->addChild(quad);
    }
    return frame;
}

} // namespace

std::shared_ptr<Sprite> chosenOutline(const Rectangle& picture) { return frameOf(picture, CHOSEN_COLOUR); }

std::shared_ptr<Sprite> solvedOutline(const Rectangle& picture) { return frameOf(picture, SOLVED_COLOUR); }

} // namespace vantrel
