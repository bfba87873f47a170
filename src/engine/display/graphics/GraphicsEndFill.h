#pragma once

#include "engine/display/graphics/IGraphicsData.h"

namespace vantrel {

// Ends the current fill and forgets it.
class GraphicsEndFill : public IGraphicsData {};

} // namespace vantrel
