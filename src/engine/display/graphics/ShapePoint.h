#pragma once

namespace vantrel {

// A plain 2D point for the vector geometry. Kept local to the shape code so that the geometry
// can be built and tested on its own; it maps one to one onto the engine's point type.
struct ShapePoint {
    double x = 0;
    double y = 0;
};

} // namespace vantrel
