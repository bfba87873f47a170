#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geom/Point.h"

namespace vantrel {

class DisplayObjectContainer;
class Shape;

// A room's invisible touch areas by name (`hit_<name>`): filled polygons in stage points, alpha 0,
// not touchable, tested with the precise hit test at a touch's stage position. A hotspot lies in the
// room's display tree, in an overlay of the room (and then moves with it), or in no tree at all.
class Hotspots {
public:
    // Makes the hotspot `name` from its corners and adds it on top of `parent` (null: in no tree).
    // A name made before keeps its shape.
    Shape& add(std::string_view name, std::span<const Point> corners, DisplayObjectContainer* parent);

    // Whether the hotspot exists, is enabled and holds the stage point. An unknown name is a miss.
    bool hit(std::string_view name, double stageX, double stageY) const;

    // Gives the hotspot other corners (a drawer that opens, a lid that lifts).
    void reshape(std::string_view name, std::span<const Point> corners);
    // Lets the player see the hotspot as a faint tint over what it covers: its fill colour and its
    // alpha, kept when it is reshaped.
    void tint(std::string_view name, uint32_t fill, double alpha);
    // A disabled hotspot misses every touch until it is enabled again.
    void setEnabled(std::string_view name, bool enabled);
    bool isEnabled(std::string_view name) const;
    // Takes the hotspot away (its shape leaves its tree); the name may be made again.
    void remove(std::string_view name);
    // Moves the hotspot into another container (an overlay) or out of every tree (null).
    void moveTo(std::string_view name, DisplayObjectContainer* parent);

    // The shape of a hotspot, or null.
    std::shared_ptr<Shape> shape(std::string_view name) const;
    std::size_t size() const { return mSpots.size(); }
    // Every hotspot's name, in the order they were made.
    std::vector<std::string> names() const;

private:
    struct Spot {
        std::string name;
        std::shared_ptr<Shape> shape;
        bool enabled = true;
        std::vector<Point> corners;
        uint32_t fill;
    };
    const Spot* find(std::string_view name) const;
    Spot* find(std::string_view name);

    std::vector<Spot> mSpots;
};

} // namespace vantrel
