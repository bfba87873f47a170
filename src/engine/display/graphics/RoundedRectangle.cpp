/*
 * Triangulates a rectangle with four separately rounded corners and records its outline for
 * strokes. Setters clamp negative values to 0 and mark the geometry invalid. A build lays down a
 * fixed frame of 12 vertices, fans an arc into each rounded corner, and joins the same arc points
 * into the closed outline, so fill and outline always match.
 */
#include "engine/display/graphics/RoundedRectangle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

double notNegative(double v) {
    return v < 0 ? 0 : v;
}

} // namespace

RoundedRectangle::RoundedRectangle(double width, double height, double topLeftRadius, double topRightRadius,
                                   double bottomLeftRadius, double bottomRightRadius) {
    setWidth(width);
    setHeight(height);
    setTopLeftRadius(topLeftRadius);
    setTopRightRadius(topRightRadius);
    setBottomLeftRadius(bottomLeftRadius);
    setBottomRightRadius(bottomRightRadius);
}

void RoundedRectangle::setWidth(double value) {
    _width = notNegative(value);
    maxBounds.x = _width;
    isInvalid = true;
}

void RoundedRectangle::setHeight(double value) {
    _height = notNegative(value);
    maxBounds.y = _height;
    isInvalid = true;
}

void RoundedRectangle::setCornerRadius(double value) {
    setTopLeftRadius(value);
    setTopRightRadius(value);
    setBottomLeftRadius(value);
    setBottomRightRadius(value);
}

void RoundedRectangle::setTopLeftRadius(double value) {
    _topLeftRadius = notNegative(value);
    isInvalid = true;
}

void RoundedRectangle::setTopRightRadius(double value) {
    _topRightRadius = notNegative(value);
    isInvalid = true;
}

void RoundedRectangle::setBottomLeftRadius(double value) {
    _bottomLeftRadius = notNegative(value);
    isInvalid = true;
}

void RoundedRectangle::setBottomRightRadius(double value) {
    _bottomRightRadius = notNegative(value);
    isInvalid = true;
}

// Validates first so that pending changes are included. The reference is to the member that the
// next build refills, so copy the points to keep them.
const std::vector<double>& RoundedRectangle::getStrokePoints() {
    validateNow();
    return strokePoints;
}

void RoundedRectangle::buildGeometry() {
    strokePoints = {};
    vertices = {};
    indices = {};
    const double w = _width, h = _height;
    // Radii are limited here, not in the setters, so the stored value survives a small size:
    // radius 50 on 60 by 200 is drawn as 30, and as 50 again once the width is 200.
    const double tl = std::min({_topLeftRadius, w / 2, h / 2});
    const double tr = std::min({_topRightRadius, w / 2, h / 2});
    const double bl = std::min({_bottomLeftRadius, w / 2, h / 2});
    const double br = std::min({_bottomRightRadius, w / 2, h / 2});

    auto vertex = [&](double x, double y) { vertices.insert(vertices.end(), {x, y, 0, 1, 1, 1, 1, x / w, y / h}); };
    vertex(tl, 0);
    vertex(tl, tl);
    vertex(0, tl);
    vertex(w - tr, 0);
    vertex(w - tr, tr);
    vertex(w, tr);
    vertex(bl, h);
    vertex(bl, h - bl);
    vertex(0, h - bl);
    vertex(w - br, h);
    vertex(w - br, h - br);
    vertex(w, h - br);
    // The vertices come in threes per corner, with the arc centre in the middle (1, 4, 7, 10).
    // These ten triangles cover everything but the four corner arcs and rely on that exact order.
    indices = {0, 3, 1, 1, 3, 4, 2, 1, 8, 8, 1, 7, 7, 1, 4, 7, 4, 10, 10, 4, 5, 10, 5, 11, 6, 7, 10, 6, 10, 9};

    // Arc points of one corner, appended as vertices and fanned from the corner's centre.
    auto corner = [&](double r, uint32_t centre, double phi0, uint32_t arcFrom, uint32_t arcTo) {
        std::vector<double> arc;
        if (r <= 0) return arc;
        // One inner arc point per 4 units of radius, at least one: radius 20 gives 5 points.
        const int steps = std::max(1, static_cast<int>(r * 0.25));
        const double cx = vertices[centre * 9], cy = vertices[centre * 9 + 1];
        uint32_t previous = arcFrom;
        for (int k = 1; k <= steps; ++k) {
            // Dividing by steps + 1 leaves out both arc ends, which are frame vertices already; 5
            // points sit 15 degrees apart.
            const double phi = static_cast<double>(k) / (steps + 1) * std::numbers::pi / 2 + phi0;
            const double x = cx + r * std::sin(phi), y = cy - r * std::cos(phi);
            const uint32_t index = static_cast<uint32_t>(vertices.size() / 9);
            vertex(x, y);
            indices.insert(indices.end(), {centre, previous, index});
            previous = index;
            arc.push_back(x);
            arc.push_back(y);
        }
        // Closes the fan at the frame vertex where the arc ends.
        indices.insert(indices.end(), {centre, previous, arcTo});
        return arc;
    };
    constexpr double pi = std::numbers::pi;
    // Start angles run clockwise from straight up, so the top left arc goes from the left edge
    // (270 degrees, vertex 2) to the top edge (vertex 0).
    const std::vector<double> topLeft = corner(tl, 1, 3 * pi / 2, 2, 0);
    const std::vector<double> topRight = corner(tr, 4, 0, 3, 5);
    const std::vector<double> bottomRight = corner(br, 10, pi / 2, 11, 9);
    const std::vector<double> bottomLeft = corner(bl, 7, pi, 6, 8);

    auto outline = [&](std::initializer_list<double> xy) { strokePoints.insert(strokePoints.end(), xy); };
    auto outlineArc = [&](const std::vector<double>& xy) {
        strokePoints.insert(strokePoints.end(), xy.begin(), xy.end());
    };
    // The outline runs clockwise from the left edge and ends on its first point. A corner of
    // radius 0 adds no arc points and leaves its corner point there twice in a row.
    outline({0, tl});
    outlineArc(topLeft);
    outline({tl, 0, w - tr, 0});
    outlineArc(topRight);
    outline({w, tr, w, h - br});
    outlineArc(bottomRight);
    outline({w - br, h, bl, h});
    outlineArc(bottomLeft);
    outline({0, h - bl, 0, tl});
}

} // namespace vantrel
