#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "engine/geom/Point.h"

namespace vantrel {

class AssetManager;
class DisplayObject;
class Event;
class Image;
class Shape;
class Texture;
class Touch;

// The named texture of `assets`; a missing one is logged and gives a 1 x 1 transparent texture (one
// pixel at any screen scale).
std::shared_ptr<Texture> textureOf(const AssetManager& assets, const std::string& name);

// A picture of the named texture of `assets`. A texture that is missing (broken or partial media)
// is logged and gives an empty 1 x 1 transparent picture (textureOf), so the screen still builds and
// runs.
std::shared_ptr<Image> pictureOf(const AssetManager& assets, const std::string& name);

// The fill of hit polygons (seen only where a screen gives one an alpha above 0).
inline constexpr uint32_t HIT_FILL = 0x00FF00;

// An invisible hit polygon: one filled polygon (fill HIT_FILL, the shape's current fill for the
// precise hit test), shape alpha 0, not touchable, precise hit testing on. Screens test it with
// `graphics().shapeHitTest` at a touch's stage position.
std::shared_ptr<Shape> hitPolygon(std::span<const Point> corners);
std::shared_ptr<Shape> hitPolygon(std::initializer_list<Point> corners);

// Draws the polygon into a hit shape again, in the given fill (its old corners go).
void redrawHitPolygon(Shape& shape, std::span<const Point> corners, uint32_t fill = HIT_FILL);

// A half-dark backdrop over the whole stage: a touchable black polygon over 800 x 512 at alpha 0.5,
// no precise hit testing, so that the view it lies in receives every touch below its higher layers.
std::shared_ptr<Shape> stageBackdrop();

// The first touch of a "touch" event that lies on `target` (in any phase), or null for any other
// event or none. Screens act on the first touch only and never keep it past their handler.
std::shared_ptr<Touch> firstTouchOn(Event* event, const DisplayObject& target);

// The rectangle polygon (w, 0), (w, h), (0, h), (0, 0) over a picture, placed at its position.
std::shared_ptr<Shape> hitPolygonOver(const Image& picture);

} // namespace vantrel
