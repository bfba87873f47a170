#pragma once
#include "engine/geom/Point.h"

namespace vantrel {

// A 2D affine matrix (native.geom.Matrix): maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
// concat, scale, rotate and translate append their step after the present transformation.
struct Matrix {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    Matrix() = default;
    Matrix(double ma, double mb, double mc, double md, double mtx, double mty)
        : a(ma), b(mb), c(mc), d(md), tx(mtx), ty(mty) {}

    void identity() { a = 1; b = 0; c = 0; d = 1; tx = 0; ty = 0; }
    void setTo(double ma, double mb, double mc, double md, double mtx, double mty) {
        a = ma; b = mb; c = mc; d = md; tx = mtx; ty = mty;
    }
    void copyFrom(const Matrix& m) { *this = m; }
    Matrix clone() const { return *this; }

    // this := this followed by m.
    void concat(const Matrix& m);
    void invert();
    void scale(double sx, double sy);
    void rotate(double angle);
    void translate(double dx, double dy) { tx += dx; ty += dy; }
    // Scale, then rotation, then translation (native createBox).
    void createBox(double scaleX, double scaleY, double rotation = 0, double dx = 0, double dy = 0);

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    bool equals(const Matrix& m) const {
        return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
    }
    bool operator==(const Matrix& m) const { return equals(m); }
};

} // namespace vantrel
