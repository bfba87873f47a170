#pragma once
#include <memory>

#include "engine/geom/Rectangle.h"

namespace vantrel {

class Sprite;

// A frame that a room lays over a picture to show a state the picture has no look of its own for:
// four bars along the inside of the picture's bounds (stage points of the room, so the frame's
// bounds are the picture's), in a sprite of their own, not touchable. One look for each meaning, the
// same in every room: a chosen piece (the book a touch picked up), a solved puzzle.
std::shared_ptr<Sprite> chosenOutline(const Rectangle& picture);
std::shared_ptr<Sprite> solvedOutline(const Rectangle& picture);

} // namespace vantrel
