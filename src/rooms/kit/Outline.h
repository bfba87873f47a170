#pragma once
#include <memory>

#include "engine/geom/Rectangle.h"

namespace vantrel {

class Sprite;

// A frame that a room lays over its pictures to show a state a picture has no look of its own for:
// four bars round the picture's bounds (stage points of the room), just outside them so that none of
// the picture is hidden, in a sprite of their own, not touchable. One look for each meaning, the same
// in every room: a chosen piece (the book a touch picked up), a solved puzzle.
inline constexpr double OUTLINE_WIDTH = 5;
std::shared_ptr<Sprite> chosenOutline(const Rectangle& picture);
std::shared_ptr<Sprite> solvedOutline(const Rectangle& picture);

} // namespace vantrel
