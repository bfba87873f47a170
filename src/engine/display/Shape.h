#pragma once

#include <memory>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Graphics.h"

namespace vantrel {

// A display container that draws with its own Graphics: every fill, stroke and primitive shape
// drawn through graphics() becomes a child of the shape. Hotspots are shapes too: one filled
// polygon, made invisible and tested with graphics().shapeHitTest at a touch's stage position.
class Shape : public DisplayObjectContainer {
public:
    using DisplayObject::getBounds;

    Shape();
    ~Shape() override;

    // The shape's drawing object, made with the shape and never replaced.
    Graphics& graphics() { return *_graphics; }
    const Graphics& graphics() const { return *_graphics; }

private:
    std::unique_ptr<Graphics> _graphics;
};

} // namespace vantrel
