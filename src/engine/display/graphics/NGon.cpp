/*
 * Triangulates regular polygons, rings, pie slices and ring segments around the local origin. The
 * setters store the shape's values and mark the geometry invalid; buildGeometry() later normalises
 * the angles and radii and hands them to one of four static builders. Whole shapes step round the
 * circle by a fixed rotation, while partial ones share walkSegment(), which cuts the first and
 * last polygon edge at the start and end angles.
 */
#include "engine/display/graphics/NGon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A white vertex at (x, y) with texture coordinates over the outer circle.
void pushVertex(std::vector<double>& out, double x, double y, double outer) {
    // Texture coordinates depend on the outer radius alone: x = -outer gives 0, x = 0 gives 0.5
    // and x = outer gives 1. A ring therefore shows the same part of the texture as a full polygon
    // would there.
    out.insert(out.end(), {x, y, 0, 1, 1, 1, 1, x / (2 * outer) + 0.5, y / (2 * outer) + 0.5});
}

struct Pt {
    double x, y;
};

// Angle 0 gives (0, -r) and a quarter turn gives (r, 0), which is clockwise from the top with y
// growing downwards.
Pt corner(double r, double angle) {
    return {r * std::sin(angle), -r * std::cos(angle)};
}

Pt blend(Pt a, Pt b, double f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

// The walk of fan and arc: the polygon corners from the start angle to the end angle, the
// first and last clipped onto the polygon edges at the exact angles. Calls emit(angle, clip)
// per step, where clip(r) gives the point on the polygon of radius r.
template <typename Emit>
void walkSegment(double startAngle, double endAngle, int numSides, Emit emit) {
    const double a = kTwoPi / numSides;
    const double first = std::floor(startAngle / a);
    // A span of nearly a full turn can start and end inside the same side, which takes numSides +
    // 2 points, so the loop runs that often at most.
    for (int i = 0; i <= numSides + 1; ++i) {
        const double theta = (first + i) * a;
        const double thetaNext = theta + a;
        if (thetaNext < startAngle) continue;
        auto pointAt = [=](double r) {
            // The blend weight is the angle's share of the side. With 4 sides, a start of 30
            // degrees and an end of 200, the steps give a point 1/3 along the first edge, the
            // corners at 90 and 180, and a point 2/9 along the edge from 180 to 270.
            if (theta < startAngle && startAngle < thetaNext) {
                return blend(corner(r, theta), corner(r, thetaNext), (startAngle - theta) / a);
            }
            if (theta - a < endAngle && endAngle < theta) {
                return blend(corner(r, theta - a), corner(r, theta), (endAngle - (theta - a)) / a);
            }
            return corner(r, theta);
        };
        emit(pointAt);
        if (theta >= endAngle) break;
    }
}

} // namespace

NGon::NGon(double radius, int numSides, double innerRadius, double startAngle, double endAngle) {
    setRadius(radius);
    setNumSides(numSides);
    setInnerRadius(innerRadius);
    setStartAngle(startAngle);
    setEndAngle(endAngle);
}

void NGon::setEndAngle(double value) {
    _endAngle = value;
    isInvalid = true;
}

void NGon::setStartAngle(double value) {
    _startAngle = value;
    isInvalid = true;
}

void NGon::setRadius(double value) {
    _radius = value < 0 ? 0 : value;
    updateBounds();
    isInvalid = true;
}

void NGon::setInnerRadius(double value) {
    _innerRadius = value < 0 ? 0 : value;
    updateBounds();
    isInvalid = true;
}

void NGon::setNumSides(int value) {
    _numSides = value < 3 ? 3 : value;
    isInvalid = true;
}

// The box covers the full outer circle even for a slice or segment, so angles and side count never
// change it.
void NGon::updateBounds() {
    const double r = std::max(_radius, _innerRadius);
    minBounds = {-r, -r};
    maxBounds = {r, r};
}

void NGon::buildGeometry() {
    vertices = {};
    indices = {};
    double endMod = std::fmod(std::abs(_endAngle), 360.0);
    if (_endAngle < 0) endMod = -endMod;
    const double startAbs = std::fmod(std::abs(_startAngle), 360.0);
    // Lifts an end that lies before the start by one turn: 300 to 60 becomes 300 to 420. The
    // comparison uses the start without its sign, so a negative start can be lifted too far, which
    // the check on the radian span takes back: -90 to 0 first becomes -90 to 360, then -90 to 0
    // again.
    if (endMod < startAbs) endMod += 360;
    const double startRad = (_startAngle < 0 ? -startAbs : startAbs) * DEGREES_TO_RADIANS;
    double endRad = endMod * DEGREES_TO_RADIANS;
    if (endRad - startRad > kTwoPi) endRad -= kTwoPi;

    const double inner = std::min(_radius, _innerRadius);
    const double outer = std::max(_radius, _innerRadius);
    // The default 0 to 360 degrees has been reduced to 0 and 0 by now, so two zero angles mean the
    // whole shape.
    const bool segment = startRad != 0 || endRad != 0;
    if (!segment && inner == 0) buildSimpleNGon(outer, _numSides, vertices, indices);
    else if (!segment) buildHoop(inner, outer, _numSides, vertices, indices);
    else if (inner == 0) buildFan(outer, startRad, endRad, _numSides, vertices, indices);
    else buildArc(inner, outer, startRad, endRad, _numSides, vertices, indices);
}

void NGon::buildSimpleNGon(double radius, int numSides, std::vector<double>& vertices,
                           std::vector<uint32_t>& indices) {
    const double a = kTwoPi / numSides;
    const double sinA = std::sin(a), cosA = std::cos(a);
    pushVertex(vertices, 0, 0, radius);
    // Sine and cosine of the current corner, turned by one side per pass with the angle addition
    // formulas instead of new trigonometric calls.
    double s = 0, c = 1;
    for (int i = 0; i < numSides; ++i) {
        pushVertex(vertices, radius * s, -radius * c, radius);
        // Corner i is vertex i + 1 because the centre is vertex 0, so the lists must be empty on
        // entry. The last triangle returns to vertex 1: with 4 sides it is 0, 4, 1.
        const uint32_t next = i + 1 < numSides ? static_cast<uint32_t>(i + 2) : 1u;
        indices.insert(indices.end(), {0u, static_cast<uint32_t>(i + 1), next});
        const double s2 = s * cosA + c * sinA;
        c = c * cosA - s * sinA;
        s = s2;
    }
}

void NGon::buildHoop(double innerRadius, double radius, int numSides, std::vector<double>& vertices,
                     std::vector<uint32_t>& indices) {
    const double a = kTwoPi / numSides;
    const double sinA = std::sin(a), cosA = std::cos(a);
    double s = 0, c = 1;
    for (int i = 0; i < numSides; ++i) {
        pushVertex(vertices, radius * s, -radius * c, radius);
        pushVertex(vertices, innerRadius * s, -innerRadius * c, radius);
        // Outer corners get even numbers and inner ones the odd number after. With 4 sides the
        // last pair, 6 and 7, joins back to 0 and 1.
        const uint32_t o = 2u * i;
        const bool last = i + 1 == numSides;
        const uint32_t nextOuter = last ? 0u : o + 2;
        const uint32_t nextInner = last ? 1u : o + 3;
        indices.insert(indices.end(), {o, o + 1, nextOuter, nextOuter, o + 1, nextInner});
        const double s2 = s * cosA + c * sinA;
        c = c * cosA - s * sinA;
        s = s2;
    }
}

void NGon::buildFan(double radius, double startAngle, double endAngle, int numSides, std::vector<double>& vertices,
                    std::vector<uint32_t>& indices) {
    pushVertex(vertices, 0, 0, radius);
    walkSegment(startAngle, endAngle, numSides, [&](auto pointAt) {
        const Pt p = pointAt(radius);
        pushVertex(vertices, p.x, p.y, radius);
        const uint32_t n = static_cast<uint32_t>(vertices.size() / 9);
        // The first point only opens the fan; from the second on, each one closes a triangle with
        // the centre and its predecessor.
        if (n >= 3) indices.insert(indices.end(), {0u, n - 2, n - 1});
    });
}

void NGon::buildArc(double innerRadius, double radius, double startAngle, double endAngle, int numSides,
                    std::vector<double>& vertices, std::vector<uint32_t>& indices) {
    walkSegment(startAngle, endAngle, numSides, [&](auto pointAt) {
        const Pt o = pointAt(radius);
        const Pt in = pointAt(innerRadius);
        pushVertex(vertices, o.x, o.y, radius);
        pushVertex(vertices, in.x, in.y, radius);
        const uint32_t n = static_cast<uint32_t>(vertices.size() / 9);
        // Each step adds an outer and an inner point, n - 2 and n - 1, and joins them to the
        // previous pair, n - 4 and n - 3, by two triangles. The first pair has nothing to join to.
        if (n >= 4) indices.insert(indices.end(), {n - 1, n - 2, n - 3, n - 3, n - 2, n - 4});
    });
}

} // namespace vantrel
