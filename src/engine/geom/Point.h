/*
 * Keeps the point arithmetic inline: setTo, copyFrom, offset and normalize change the point
 * itself, while the other operations return new values.
 */
#pragma once
#include <cmath>

namespace vantrel {

// A 2D point (native.geom.Point).
struct Point {
    double x = 0.0;
    double y = 0.0;

    constexpr Point() = default;
    constexpr Point(double px, double py) : x(px), y(py) {}

    void setTo(double px, double py) { x = px; y = py; }
    void copyFrom(const Point& p) { x = p.x; y = p.y; }
    double length() const { return std::sqrt(x * x + y * y); }
    Point add(const Point& p) const { return {x + p.x, y + p.y}; }
    Point subtract(const Point& p) const { return {x - p.x, y - p.y}; }
    void offset(double dx, double dy) { x += dx; y += dy; }
    void normalize(double thickness = 1.0) {
        double len = length();
        // A zero-length point has no direction and stays as it is; (3, 4) with thickness 10
        // becomes (6, 8).
        if (len > 0) { x = x / len * thickness; y = y / len * thickness; }
    }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    bool operator==(const Point& p) const { return equals(p); }

    static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
    static Point interpolate(const Point& a, const Point& b, double f) {
        // f weighs a: 1 gives a, 0 gives b, and 0.25 between x 0 and 10 gives 7.5.
        return {b.x + f * (a.x - b.x), b.y + f * (a.y - b.y)};
    }
    static Point polar(double len, double angle) { return {len * std::cos(angle), len * std::sin(angle)}; }
};

} // namespace vantrel
