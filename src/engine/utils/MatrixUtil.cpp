/*
 * Changes 2D affine matrices in place and widens them to 3D, with x' = a*x + c*y + tx and y' = b*x
 * + d*y + ty. The prepend functions apply the new transform before the existing one, in local
 * coordinates, while skew applies it afterwards and so also moves tx and ty. Angles are in
 * radians.
 */
#include "engine/utils/MatrixUtil.h"

#include <cmath>

namespace vantrel {

Matrix3D& MatrixUtil::convertTo3D(const Matrix& matrix, Matrix3D& result) {
    // The identity outside positions 0, 1, 4, 5, 12 and 13.
    static double sRawData[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The array outlives the call, but the same six slots are overwritten each time, so nothing of
    // an earlier matrix remains.
    sRawData[0] = matrix.a;
    sRawData[1] = matrix.b;
    sRawData[4] = matrix.c;
    sRawData[5] = matrix.d;
    sRawData[12] = matrix.tx;
    sRawData[13] = matrix.ty;
    result.copyRawDataFrom(sRawData, 0, false);
    return result;
}

void MatrixUtil::skew(Matrix& m, double skewX, double skewY) {
    double sinX = std::sin(skewX), cosX = std::cos(skewX);
    double sinY = std::sin(skewY), cosY = std::cos(skewY);
    // The arguments are computed before setTo runs, so they all read the old values.
    m.setTo(m.a * cosY - m.b * sinX, m.a * sinY + m.b * cosX,
            m.c * cosY - m.d * sinX, m.c * sinY + m.d * cosX,
            m.tx * cosY - m.ty * sinX, m.tx * sinY + m.ty * cosX);
}

void MatrixUtil::prependMatrix(Matrix& base, const Matrix& prep) {
    base.setTo(base.a * prep.a + base.c * prep.b, base.b * prep.a + base.d * prep.b,
               base.a * prep.c + base.c * prep.d, base.b * prep.c + base.d * prep.d,
               base.tx + base.a * prep.tx + base.c * prep.ty, base.ty + base.b * prep.tx + base.d * prep.ty);
}

void MatrixUtil::prependTranslation(Matrix& m, double tx, double ty) {
    // With a = 2, c = 0 and m.tx = 10, a tx of 5 gives 20.
    m.tx += m.a * tx + m.c * ty;
    m.ty += m.b * tx + m.d * ty;
}

void MatrixUtil::prependScale(Matrix& m, double sx, double sy) {
    m.setTo(m.a * sx, m.b * sx, m.c * sy, m.d * sy, m.tx, m.ty);
}

void MatrixUtil::prependRotation(Matrix& m, double angle) {
    double s = std::sin(angle), k = std::cos(angle);
    m.setTo(m.a * k + m.c * s, m.b * k + m.d * s, m.c * k - m.a * s, m.d * k - m.b * s, m.tx, m.ty);
}

void MatrixUtil::prependSkew(Matrix& m, double skewX, double skewY) {
    double sinX = std::sin(skewX), cosX = std::cos(skewX);
    double sinY = std::sin(skewY), cosY = std::cos(skewY);
    // Equal angles give the same result as prependRotation.
    m.setTo(m.a * cosY + m.c * sinY, m.b * cosY + m.d * sinY,
            m.c * cosX - m.a * sinX, m.d * cosX - m.b * sinX, m.tx, m.ty);
}

} // namespace vantrel
