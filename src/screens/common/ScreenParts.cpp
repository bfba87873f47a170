/*
 * These helpers build the common pieces of a screen and find the touch a handler should act on.
 * Pictures go through the texture lookup, so a bad name still yields something to show. The hit
 * polygon variants meet in one drawing routine, which also serves to reshape a polygon later.
 */
#include "screens/common/ScreenParts.h"

#include "engine/display/Graphics.h"
#include "engine/display/Image.h"
#include "engine/display/Shape.h"
#include "engine/events/TouchEvent.h"
#include "engine/textures/Texture.h"
#include "engine/utils/AssetManager.h"
#include "platform/Log.h"

namespace vantrel {

std::shared_ptr<Texture> textureOf(const AssetManager& assets, const std::string& name) {
    if (auto texture = assets.getTexture(name)) return texture;
    platform::log("[Screen] No texture '" + name + "'");
    // One pixel whatever the screen's scale, which may make a point less than a pixel.
    return Texture::fromColor(1, 1, 0x00000000, false, 1);
}

std::shared_ptr<Image> pictureOf(const AssetManager& assets, const std::string& name) {
    return std::make_shared<Image>(textureOf(assets, name));
}

void redrawHitPolygon(Shape& shape, std::span<const Point> corners, uint32_t fill) {
    Graphics& g = shape.graphics();
    // Without this, a redraw would add the new polygon to the old one.
    g.clear();
    g.beginFill(fill, 1);
    for (const Point& p : corners) g.lineTo(p.x, p.y);
    g.setPrecisionHitTest(true);
}

std::shared_ptr<Shape> hitPolygon(std::span<const Point> corners) {
    auto shape = std::make_shared<Shape>();
    redrawHitPolygon(*shape, corners);
    // Set here and not in redrawHitPolygon, so a redraw keeps any alpha a screen has set since.
    shape->setAlpha(0);
    shape->setTouchable(false);
    return shape;
}

std::shared_ptr<Shape> hitPolygon(std::initializer_list<Point> corners) {
    // The span borrows the list's array, which outlives this call.
    return hitPolygon(std::span<const Point>(corners.begin(), corners.size()));
}

std::shared_ptr<Shape> stageBackdrop() {
    auto shape = std::make_shared<Shape>();
    Graphics& g = shape->graphics();
    g.beginFill(0x000000, 1);
    g.lineTo(0, 0);
    g.lineTo(800, 0);
    g.lineTo(800, 512);
    g.lineTo(0, 512);
    shape->setTouchable(true);
    g.endFill(false);
    shape->setAlpha(0.5);
    return shape;
}

std::shared_ptr<Touch> firstTouchOn(Event* event, const DisplayObject& target) {
    auto* touchEvent = dynamic_cast<TouchEvent*>(event);
    // A null event also ends here, as dynamic_cast turns null into null.
    if (!touchEvent) return nullptr;
    return touchEvent->getTouch(&target);
}

std::shared_ptr<Shape> hitPolygonOver(const Image& picture) {
    const double w = picture.width();
    const double h = picture.height();
    // Corners are relative to the shape: a 40 x 20 picture gives (40, 0), (40, 20), (0, 20), (0,
    // 0).
    auto shape = hitPolygon({{w, 0}, {w, h}, {0, h}, {0, 0}});
    shape->setX(picture.x());
    shape->setY(picture.y());
    return shape;
}

} // namespace vantrel
