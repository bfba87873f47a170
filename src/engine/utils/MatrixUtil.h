#pragma once
#include "engine/geom/Matrix.h"
#include "engine/geom/Matrix3D.h"
#include "engine/geom/Point.h"

namespace vantrel {

// 2D matrix operations. A holder of class-level operations: never instantiated.
// The prepend operations put a transformation before the matrix (it acts first on coordinates).
struct MatrixUtil {
    MatrixUtil() = delete;

    // a -> 0, b -> 1, c -> 4, d -> 5, tx -> 12, ty -> 13; the rest identity.
    static Matrix3D& convertTo3D(const Matrix& matrix, Matrix3D& result);
    static Matrix3D convertTo3D(const Matrix& matrix) { Matrix3D r; return convertTo3D(matrix, r); }

    static Point& transformCoords(const Matrix& matrix, double x, double y, Point& result) {
        result.x = matrix.tx + (matrix.a * x + matrix.c * y);
        result.y = matrix.ty + (matrix.d * y + matrix.b * x);
        return result;
    }
    static Point transformCoords(const Matrix& matrix, double x, double y) {
        Point p;
        return transformCoords(matrix, x, y, p);
    }

    // Appends a skew after the matrix.
    static void skew(Matrix& matrix, double skewX, double skewY);
    static void prependMatrix(Matrix& base, const Matrix& prep);
    static void prependTranslation(Matrix& matrix, double tx, double ty);
    static void prependScale(Matrix& matrix, double sx, double sy);
    static void prependRotation(Matrix& matrix, double angle);
    static void prependSkew(Matrix& matrix, double skewX, double skewY);
};

} // namespace vantrel
