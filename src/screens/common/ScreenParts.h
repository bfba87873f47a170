#pragma once
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/geom/Point.h"

namespace vantrel {

class AssetManager;
class Image;
class Shape;

// A picture of the named texture of `assets`. A texture that is missing (broken or partial media)
// is logged and gives an empty 1 x 1 transparent picture (at any screen scale), so the screen still
// builds and runs.
std::shared_ptr<Image> pictureOf(const AssetManager& assets, const std::string& name);

// An invisible hit polygon: one filled polygon (fill 0x00FF00, the shape's current fill for the
// precise hit test), shape alpha 0, not touchable, precise hit testing on. Screens test it with
// `graphics().shapeHitTest` at a touch's stage position.
std::shared_ptr<Shape> hitPolygon(std::initializer_list<Point> corners);

// The rectangle polygon (w, 0), (w, h), (0, h), (0, 0) over a picture, placed at its position.
std::shared_ptr<Shape> hitPolygonOver(const Image& picture);

} // namespace vantrel
