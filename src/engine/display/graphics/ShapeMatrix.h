#pragma once

#include "engine/display/graphics/ShapePoint.h"

namespace vantrel {

// A 2D affine matrix (a, b, c, d, tx, ty) with the usual meaning:
// x' = a x + c y + tx, y' = b x + d y + ty.
struct ShapeMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void identity();
    // Multiplies the mapped result by (sx, sy).
    void scale(double sx, double sy);
    // Applies `m` after this matrix.
    void concat(const ShapeMatrix& m);
    // Replaces the matrix by its inverse (a singular matrix yields non-finite values).
    void invert();
    ShapePoint transformPoint(double x, double y) const;
};

} // namespace vantrel
