#pragma once

namespace vantrel {

// Marker of the drawing records that Graphics::drawGraphicsData replays.
class IGraphicsData {
public:
    virtual ~IGraphicsData() = default;
};

} // namespace vantrel
