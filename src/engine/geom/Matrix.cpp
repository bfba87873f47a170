/*
 * Does the longer arithmetic of the 2D affine matrix in place; rotate and createBox are built on
 * the other steps.
 */
#include "engine/geom/Matrix.h"

#include <cmath>

namespace vantrel {

void Matrix::concat(const Matrix& m) {
    // All six results wait in temporaries, since later sums still need the old a, b, c and d.
    double na = a * m.a + b * m.c;
    double nb = a * m.b + b * m.d;
    double nc = c * m.a + d * m.c;
    double nd = c * m.b + d * m.d;
    double ntx = tx * m.a + ty * m.c + m.tx;
    double nty = tx * m.b + ty * m.d + m.ty;
    a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
}

void Matrix::invert() {
    if (b == 0 && c == 0) {
        a = 1.0 / a;
        d = 1.0 / d;
        // Here a and d already hold the reciprocals: scale 2 with tx 10 gives a 0.5 and tx -5.
        tx = -a * tx;
        ty = -d * ty;
        return;
    }
    double det = a * d - b * c;
    double na = d / det, nb = -b / det, nc = -c / det, nd = a / det;
    double ntx = -(na * tx + nc * ty);
    double nty = -(nb * tx + nd * ty);
    a = na; b = nb; c = nc; d = nd; tx = ntx; ty = nty;
}

void Matrix::scale(double sx, double sy) {
    a *= sx; b *= sy;
    c *= sx; d *= sy;
    tx *= sx; ty *= sy;
}

void Matrix::rotate(double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0, 0));
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double dx, double dy) {
    identity();
    scale(scaleX, scaleY);
    if (rotation != 0) rotate(rotation);
    translate(dx, dy);
}

} // namespace vantrel
