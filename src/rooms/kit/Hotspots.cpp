/*
 * Keeps the room's hit polygons in one list, in the order they were made, and finds them by a
 * linear search on the name. Each entry holds its corners and fill beside the shape, because both
 * reshape and tint draw the whole polygon anew. Apart from add, a call with an unknown name
 * changes nothing.
 */
#include "rooms/kit/Hotspots.h"

#include <algorithm>
#include <utility>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Graphics.h"
#include "engine/display/Shape.h"
#include "screens/common/ScreenParts.h"

namespace vantrel {

const Hotspots::Spot* Hotspots::find(std::string_view name) const {
    auto it = std::find_if(mSpots.begin(), mSpots.end(), [&](const Spot& s) { return s.name == name; });
    return it == mSpots.end() ? nullptr : &*it;
}

Hotspots::Spot* Hotspots::find(std::string_view name) {
    return const_cast<Spot*>(std::as_const(*this).find(name));
}

std::vector<std::string> Hotspots::names() const {
    std::vector<std::string> all;
    for (const Spot& spot : mSpots) all.push_back(spot.name);
    return all;
}

Shape& Hotspots::add(std::string_view name, std::span<const Point> corners, DisplayObjectContainer* parent) {
    // For a known name the corners and parent given here are ignored; reshape and moveTo change
    // those.
    if (Spot* spot = find(name)) return *spot->shape;
    auto shape = hitPolygon(corners);
    shape->setName("hit_" + std::string(name));
    if (parent) parent->addChild(shape);
    // The corners are copied, so the caller's span may end after the call. The returned reference
    // is to the shape, not to the entry, and so outlives a growth of the list.
    mSpots.push_back({std::string(name), shape, true, {corners.begin(), corners.end()}, HIT_FILL});
    return *shape;
}

bool Hotspots::hit(std::string_view name, double stageX, double stageY) const {
    const Spot* spot = find(name);
    return spot && spot->enabled && spot->shape->graphics().shapeHitTest(stageX, stageY);
}

void Hotspots::reshape(std::string_view name, std::span<const Point> corners) {
    Spot* spot = find(name);
    if (!spot) return;
    spot->corners.assign(corners.begin(), corners.end());
    redrawHitPolygon(*spot->shape, corners, spot->fill);
}

void Hotspots::tint(std::string_view name, uint32_t fill, double alpha) {
    Spot* spot = find(name);
    if (!spot) return;
    spot->fill = fill;
    // Drawn from the stored corners, so a tint after a reshape keeps the newest outline.
    redrawHitPolygon(*spot->shape, spot->corners, fill);
    spot->shape->setAlpha(alpha);
}

void Hotspots::setEnabled(std::string_view name, bool enabled) {
    if (Spot* spot = find(name)) spot->enabled = enabled;
}

bool Hotspots::isEnabled(std::string_view name) const {
    const Spot* spot = find(name);
    return spot && spot->enabled;
}

void Hotspots::moveTo(std::string_view name, DisplayObjectContainer* parent) {
    Spot* spot = find(name);
    if (!spot) return;
    // Leaving the old parent first makes null mean no tree; the entry's own pointer keeps the
    // shape alive meanwhile.
    spot->shape->removeFromParent();
    if (parent) parent->addChild(spot->shape);
}

void Hotspots::remove(std::string_view name) {
    auto it = std::find_if(mSpots.begin(), mSpots.end(), [&](const Spot& s) { return s.name == name; });
    if (it == mSpots.end()) return;
    it->shape->removeFromParent(true);
    // Later entries move up, so a `Spot` pointer must not be kept across this call.
    mSpots.erase(it);
}

std::shared_ptr<Shape> Hotspots::shape(std::string_view name) const {
    const Spot* spot = find(name);
    return spot ? spot->shape : nullptr;
}

} // namespace vantrel
