/*
 * Affine matrix arithmetic done in place on the six fields, so concat and invert first copy the
 * old matrix and read only from that copy.
 */
#include "engine/display/graphics/ShapeMatrix.h"

namespace vantrel {

void ShapeMatrix::identity() {
    *this = ShapeMatrix{};
}

// Equals concat with a pure scale, so the translation is scaled as well: tx 10 with sx 2 becomes
// 20.
void ShapeMatrix::scale(double sx, double sy) {
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void ShapeMatrix::concat(const ShapeMatrix& m) {
    const ShapeMatrix o = *this;
    a = o.a * m.a + o.b * m.c;
    b = o.a * m.b + o.b * m.d;
    c = o.c * m.a + o.d * m.c;
    d = o.c * m.b + o.d * m.d;
    tx = o.tx * m.a + o.ty * m.c + m.tx;
    ty = o.tx * m.b + o.ty * m.d + m.ty;
}

void ShapeMatrix::invert() {
    const ShapeMatrix o = *this;
    const double det = o.a * o.d - o.b * o.c;
    a = o.d / det;
    b = -o.b / det;
    c = -o.c / det;
    d = o.a / det;
    tx = (o.c * o.ty - o.d * o.tx) / det;
    ty = (o.b * o.tx - o.a * o.ty) / det;
}

ShapePoint ShapeMatrix::transformPoint(double x, double y) const {
    return {a * x + c * y + tx, b * x + d * y + ty};
}

} // namespace vantrel
