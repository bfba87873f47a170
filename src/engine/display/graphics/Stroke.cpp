/*
 * Collects line points and expands them into a strip of quads; hit tests run on the same points,
 * not on the built triangles. addVertex takes a point from the shared pool, appends it and widens
 * the bounds, while addDegenerates appends a joining pair between two poly-lines. A build trims
 * trailing joining points, then turns each remaining point into two vertices of nine floats and
 * each neighbouring pair into six indices. The stroke holds its points until clear() or the
 * destructor hands them back.
 */
#include "engine/display/graphics/Stroke.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "engine/display/materials/IMaterial.h"
#include "engine/textures/Texture.h"

namespace vantrel {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The two output vertices (18 floats) of line point i.
void pointPair(std::span<StrokeVertex* const> line, size_t i, double* out) {
    const size_t n = line.size();
    const StrokeVertex* point = line[i];
    // A joining point is computed as if it were its real neighbour, so it lands exactly on that
    // neighbour's positive vertex. In A, B, useLast, useNext, C, D the two middle points take the
    // geometry of B and C.
    size_t idx = i;
    if (point->degenerate == Stroke::c_degenerateUseLast && i > 0) idx = i - 1;
    else if (point->degenerate == Stroke::c_degenerateUseNext && i + 1 < n) idx = i + 1;

    // A joining point next door counts as a line end, so the mitre at B or C ignores the pen move.
    const bool treatAsFirst = idx == 0 || line[idx - 1]->degenerate != 0;
    const bool treatAsLast = idx == n - 1 || line[idx + 1]->degenerate != 0;
    const StrokeVertex* cur = line[idx];
    const StrokeVertex* prev = treatAsFirst ? cur : line[idx - 1];
    const StrokeVertex* next = treatAsLast ? cur : line[idx + 1];

    double prevX = prev->x, prevY = prev->y;
    double nextX = next->x, nextY = next->y;
    double dInX = cur->x - prevX, dInY = cur->y - prevY;
    double dOutX = nextX - cur->x, dOutY = nextY - cur->y;
    if (treatAsLast) {
        // The missing next segment continues the previous one.
        nextX += dInX;
        nextY += dInY;
        dOutX = nextX - cur->x;
        dOutY = nextY - cur->y;
    }
    // The missing previous segment copies the direction of the next one; equal directions make the
    // offset perpendicular, which gives the square end.
    if (treatAsFirst) {
        prevX -= dOutX;
        prevY -= dOutY;
        dInX = cur->x - prevX;
        dInY = cur->y - prevY;
    }
    const double lenIn = std::sqrt(dInX * dInX + dInY * dInY);
    const double lenOut = std::sqrt(dOutX * dOutX + dOutY * dOutY);

    double h = cur->thickness * 0.5;
    if (!treatAsFirst && !treatAsLast) {
        // Mitre: the corner lies on the bisector, limited to four thicknesses.
        const double dot = (dInX * dOutX + dInY * dOutY) / (lenIn * lenOut);
        // The sine is that of half the angle between the segments. Straight on, dot is 1 and h
        // stays half the thickness; at a right angle dot is 0 and h grows to about 0.707
        // thicknesses.
        h = h / std::sin((std::numbers::pi - std::acos(dot)) * 0.5);
        if (h > 4 * cur->thickness) h = 4 * cur->thickness;
        // Rounding can push dot just past 1, where acos gives NaN. NaN also slips through the
        // limit test above, so the plain half thickness is restored here.
        if (std::isnan(h)) h = cur->thickness * 0.5;
    }
    // The sum of the two unit normals points along the bisector and is then rescaled to length h.
    // Heading along +x with thickness 4, the offset is (0, 2), so the positive side lies at larger
    // y.
    double offX = -dInY / lenIn - dOutY / lenOut;
    double offY = dInX / lenIn + dOutX / lenOut;
    const double offLen = std::sqrt(offX * offX + offY * offY);
    offX = offX * h / offLen;
    offY = offY * h / offLen;

    const double posX = cur->x + offX, posY = cur->y + offY;
    // Both vertices of a joining point coincide, which leaves every triangle touching it without
    // area.
    const bool joining = point->degenerate != 0;
    const double negX = joining ? posX : cur->x - offX;
    const double negY = joining ? posY : cur->y - offY;

    // The positive vertex comes first, with the second colour and v = 1; quadIndices relies on
    // this order.
    const double values[18] = {posX, posY, 0, cur->r2, cur->g2, cur->b2, cur->a2, cur->u, 1,
                               negX, negY, 0, cur->r1, cur->g1, cur->b1, cur->a1, cur->u, 0};
    std::copy(values, values + 18, out);
}

// `o` is the positive vertex of a point and o + 2 that of the next; the two triangles share the
// edge from o + 1 to o + 2. For o = 4 the result is 4, 6, 5, 5, 6, 7.
void quadIndices(uint32_t o, uint32_t* out) {
    const uint32_t values[6] = {o, o + 2, o + 1, o + 1, o + 2, o + 3};
    std::copy(values, values + 6, out);
}

} // namespace

Stroke::Stroke() {
    clear();
}

// clear() leaves the line empty, so points it has already returned do not enter the pool a second
// time here.
Stroke::~Stroke() {
    StrokeVertex::returnInstances(_line);
}

void Stroke::clear() {
    // Inverted infinite bounds let the first vertex replace them without a special flag.
    minBounds = {kInf, kInf};
    maxBounds = {-kInf, -kInf};
    StrokeVertex::returnInstances(_line);
    _line.clear();
    _numVertices = 0;
    isInvalid = true;
}

void Stroke::onDispose() {
    clear();
    Graphic::onDispose();
}

void Stroke::addVertex(double x, double y, double thickness, uint32_t color0, double alpha0, uint32_t color1,
                       double alpha1) {
    // u counts the distance along the line in widths of the material's first texture.
    double u = 0;
    if (!_line.empty() && _material && !_material->textures().empty() && _material->textures()[0]) {
        const StrokeVertex* last = _line.back();
        const double dx = x - last->x, dy = y - last->y;
        u = last->u + std::sqrt(dx * dx + dy * dy) / _material->textures()[0]->width();
    }
    // A pooled point keeps its old values, so every field has to be written below, `degenerate`
    // included.
    StrokeVertex* v = StrokeVertex::getInstance();
    _line.push_back(v);
    v->x = x;
    v->y = y;
    v->r1 = ((color0 >> 16) & 0xFF) / 255.0;
    v->g1 = ((color0 >> 8) & 0xFF) / 255.0;
    v->b1 = (color0 & 0xFF) / 255.0;
    v->a1 = alpha0;
    v->r2 = ((color1 >> 16) & 0xFF) / 255.0;
    v->g2 = ((color1 >> 8) & 0xFF) / 255.0;
    v->b2 = (color1 & 0xFF) / 255.0;
    v->a2 = alpha1;
    v->u = u;
    v->v = 0;
    v->thickness = thickness;
    v->degenerate = 0;
    ++_numVertices;

    if (x < minBounds.x) minBounds.x = x;
    else if (x > maxBounds.x) maxBounds.x = x;
    if (y < minBounds.y) minBounds.y = y;
    else if (y > maxBounds.y) maxBounds.y = y;
    // The first point only lowers the minimum, because the else branch is skipped; the maximum is
    // seeded here. A first x of 5 gives 5 for both.
    if (maxBounds.x == -kInf) maxBounds.x = x;
    if (maxBounds.y == -kInf) maxBounds.y = y;
    isInvalid = true;
}

// On an empty line the index wraps to a huge value and at() throws std::out_of_range.
void Stroke::setLastVertexAsDegenerate(uint32_t type) {
    StrokeVertex* last = _line.at(_numVertices - 1);
    last->degenerate = type;
    // Restarts the texture distance, so the poly-line after a pen move begins again at u = 0.
    last->u = 0;
}

void Stroke::addDegenerates(double destX, double destY) {
    if (_numVertices == 0) return;
    const StrokeVertex* last = _line.back();
    addVertex(last->x, last->y, 0.0);
    setLastVertexAsDegenerate(c_degenerateUseLast);
    addVertex(destX, destY, 0.0);
    setLastVertexAsDegenerate(c_degenerateUseNext);
}

Point Stroke::getVertexPosition(int index) const {
    if (index < 0) throw std::out_of_range("Stroke: vertex index out of range");
    const StrokeVertex* v = _line.at(static_cast<size_t>(index));
    return {v->x, v->y};
}

size_t Stroke::fixUpPolyLine(const std::vector<StrokeVertex*>& vertices) {
    if (!vertices.empty() && vertices.front()->degenerate != 0) {
        throw std::runtime_error("Degenerate on first line vertex");
    }
    // A trailing useNext point would have no following point to borrow from. A, B and a joining
    // pair give 2.
    size_t n = vertices.size();
    while (n > 1 && vertices[n - 1]->degenerate != 0) --n;
    return n;
}

void Stroke::createPolyLine(std::span<StrokeVertex* const> vertices, std::vector<double>& outputVertices,
                            std::vector<uint32_t>& outputIndices, uint32_t indexOffset) {
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        double pair[18];
        pointPair(vertices, i, pair);
        outputVertices.insert(outputVertices.end(), pair, pair + 18);
        // The last point opens no quad, so n points give n - 1 quads.
        if (i + 1 < n) {
            uint32_t quad[6];
            quadIndices(indexOffset, quad);
            outputIndices.insert(outputIndices.end(), quad, quad + 6);
        }
        indexOffset += 2;
    }
}

void Stroke::createPolyLinePreAlloc(std::span<StrokeVertex* const> vertices, std::vector<double>& outputVertices,
                                    std::vector<uint32_t>& outputIndices, uint32_t indexOffset) {
    const size_t n = vertices.size();
    // Must come before the size check, where n - 1 would wrap around for n = 0.
    if (n == 0) return;
    if (outputVertices.size() < 18 * n || outputIndices.size() < 6 * (n - 1)) {
        throw std::out_of_range("Stroke: output lists are too short");
    }
    for (size_t i = 0; i < n; ++i) {
        // Positions always start at the front of the lists; indexOffset shifts only the index
        // values.
        pointPair(vertices, i, outputVertices.data() + 18 * i);
        if (i + 1 < n) quadIndices(indexOffset, outputIndices.data() + 6 * i);
        indexOffset += 2;
    }
}

void Stroke::buildGeometryOriginal() {
    if (_line.empty()) return;
    const size_t n = fixUpPolyLine(_line);
    vertices = {};
    indices = {};
    createPolyLine(std::span<StrokeVertex* const>(_line.data(), n), vertices, indices, 0);
}

void Stroke::buildGeometryPreAllocatedVectors() {
    if (_line.empty()) return;
    const size_t n = fixUpPolyLine(_line);
    vertices.assign(18 * n, 0.0);
    // n is at least 1, since the line is not empty and fixUpPolyLine keeps the first point. Three
    // points need 54 floats and 12 indices.
    indices.assign(6 * (n - 1), 0);
    createPolyLinePreAlloc(std::span<StrokeVertex* const>(_line.data(), n), vertices, indices, 0);
}

void Stroke::buildGeometry() {
    buildGeometryPreAllocatedVectors();
}

bool Stroke::shapeHitTestLocalInternal(double localX, double localY) {
    if (_line.size() < 2) return false;
    for (size_t i = 1; i < _line.size(); ++i) {
        const StrokeVertex* p0 = _line[i - 1];
        const StrokeVertex* p1 = _line[i];
        const double sx = p1->x - p0->x, sy = p1->y - p0->y;
        // t is the position of the foot of the perpendicular along the segment, 0 at p0 and 1 at
        // p1. For (0,0) to (10,0) and the point (5,1), t is 0.5 and the squared distance 1.
        const double t = ((localX - p0->x) * sx + (localY - p0->y) * sy) / (sx * sx + sy * sy);
        // A zero-length segment gives no number and no hit.
        if (!(t >= 0 && t <= 1)) continue;
        const double footX = p0->x + t * sx, footY = p0->y + t * sy;
        const double allowed = ((1 - t) * p0->thickness + t * p1->thickness) + _precisionHitTestDistance;
        const double dx = localX - footX, dy = localY - footY;
        if (dx * dx + dy * dy <= allowed * allowed) return true;
    }
    return false;
}

} // namespace vantrel
