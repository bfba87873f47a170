/*
 * Flattens Bezier curves by recursive halving. Each public call stores its error and control
 * points in the static members, which the evaluators read while subdivide runs, so a second curve
 * must not start before the first is finished.
 */
#include "engine/display/util/CurveUtil.h"

namespace vantrel {

double CurveUtil::_bezierError = CurveUtil::BEZIER_ERROR;
// Points lie as x, y pairs, so axis + 2 is the same coordinate of the next point. A quadratic uses
// the first six entries.
std::array<double, 8> CurveUtil::_terms{};

std::vector<double> CurveUtil::quadraticCurve(double a1x, double a1y, double cx, double cy, double a2x, double a2y,
                                              double error) {
    _bezierError = error;
    _terms[0] = a1x;
    _terms[1] = a1y;
    _terms[2] = cx;
    _terms[3] = cy;
    _terms[4] = a2x;
    _terms[5] = a2y;
    std::vector<double> output;
    subdivide(0, 0.5, 0, &CurveUtil::quadratic, output);
    subdivide(0.5, 1, 0, &CurveUtil::quadratic, output);
    return output;
}

std::vector<double> CurveUtil::cubicCurve(double a1x, double a1y, double c1x, double c1y, double c2x, double c2y,
                                          double a2x, double a2y, double error) {
    _bezierError = error;
    _terms = {a1x, a1y, c1x, c1y, c2x, c2y, a2x, a2y};
    std::vector<double> output;
    subdivide(0, 0.5, 0, &CurveUtil::cubic, output);
    subdivide(0.5, 1, 0, &CurveUtil::cubic, output);
    return output;
}

double CurveUtil::quadratic(double t, int axis) {
    const double s = 1 - t;
    return s * s * _terms[axis] + 2 * s * t * _terms[axis + 2] + t * t * _terms[axis + 4];
}

double CurveUtil::cubic(double t, int axis) {
    const double s = 1 - t;
    return s * s * s * _terms[axis] + 3 * s * s * t * _terms[axis + 2] + 3 * s * t * t * _terms[axis + 4] +
           t * t * t * _terms[axis + 6];
}

void CurveUtil::subdivide(double t0, double t1, int depth, Equation equation, std::vector<double>& output) {
    const double tm = (t0 + t1) * 0.5;
    const double xm = equation(tm, 0), ym = equation(tm, 1);
    const double x0 = equation(t0, 0), y0 = equation(t0, 1);
    const double x1 = equation(t1, 0), y1 = equation(t1, 1);
    const double dx = xm - (x0 + x1) * 0.5;
    const double dy = ym - (y0 + y1) * 0.5;
    // Squared lengths spare a square root. For 0,0 / 50,100 / 100,0 and error 0.75 the offset is
    // 12.5, then 3.125, 0.78 and 0.195, so splitting stops at depth 3 with 16 points.
    if (depth < MAX_DEPTH && dx * dx + dy * dy > _bezierError * _bezierError) {
        subdivide(t0, tm, depth + 1, equation, output);
        subdivide(tm, t1, depth + 1, equation, output);
    } else {
        // Only the end point is added, since the piece before has already given the start.
        output.push_back(x1);
        output.push_back(y1);
    }
}

} // namespace vantrel
