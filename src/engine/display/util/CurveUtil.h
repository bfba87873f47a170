#pragma once

#include <array>
#include <vector>

namespace vantrel {

// Turns quadratic and cubic Bezier curves into points by adaptive subdivision, until each
// piece's middle lies within the error distance of its chord. The output holds x, y pairs in
// curve order, without the start anchor and ending exactly on the end anchor. Main thread
// only: the curve being built is class-wide state.
class CurveUtil {
public:
    static constexpr double BEZIER_ERROR = 0.75;
    static constexpr int STEPS = 8;
    // Deepest subdivision level: bounds the point count (at most 2^(MAX_DEPTH + 2) points)
    // when the error is zero, negative or too small for the curve's size.
    static constexpr int MAX_DEPTH = 12;

    CurveUtil() = delete;

    static std::vector<double> quadraticCurve(double a1x, double a1y, double cx, double cy, double a2x, double a2y,
                                              double error = BEZIER_ERROR);
    static std::vector<double> cubicCurve(double a1x, double a1y, double c1x, double c1y, double c2x, double c2y,
                                          double a2x, double a2y, double error = BEZIER_ERROR);

    // The current curve's x (axis 0) or y (axis 1) at parameter t.
    static double quadratic(double t, int axis);
    static double cubic(double t, int axis);

private:
    using Equation = double (*)(double t, int axis);
    static void subdivide(double t0, double t1, int depth, Equation equation, std::vector<double>& output);

    static double _bezierError;
    static std::array<double, 8> _terms;
};

} // namespace vantrel
