#pragma once
#include "engine/geom/Point.h"

namespace vantrel {

// An axis-aligned rectangle (native.geom.Rectangle). It contains a point when
// x <= px < x + width and y <= py < y + height.
struct Rectangle {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    Rectangle() = default;
    Rectangle(double rx, double ry, double w, double h) : x(rx), y(ry), width(w), height(h) {}

    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    Point topLeft() const { return {x, y}; }
    Point bottomRight() const { return {x + width, y + height}; }
    Point size() const { return {width, height}; }

    // Moving an edge keeps the opposite edge in place.
    void setLeft(double v) { width -= v - x; x = v; }
    void setRight(double v) { width = v - x; }
    void setTop(double v) { height -= v - y; y = v; }
    void setBottom(double v) { height = v - y; }

    bool isEmpty() const { return width <= 0 || height <= 0; }
    void setEmpty() { x = y = width = height = 0; }
    void setTo(double rx, double ry, double w, double h) { x = rx; y = ry; width = w; height = h; }
    void copyFrom(const Rectangle& r) { x = r.x; y = r.y; width = r.width; height = r.height; }
    Rectangle clone() const { return *this; }

    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    bool intersects(const Rectangle& r) const;
    // The overlapping area, or an empty (0, 0, 0, 0) rectangle when there is none
    // (native.geom.Rectangle semantics: touching rectangles do not intersect).
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty one contributes nothing.
    Rectangle unionWith(const Rectangle& r) const;

    void offset(double dx, double dy) { x += dx; y += dy; }
    void inflate(double dx, double dy) { x -= dx; y -= dy; width += 2 * dx; height += 2 * dy; }

    bool equals(const Rectangle& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
    bool operator==(const Rectangle& r) const { return equals(r); }
};

} // namespace vantrel
