/*
 * Keeps a filled outline as a circular doubly linked ring of corners and turns it into triangles
 * on demand. addVertex and addDegenerates append to the ring, widen the bounds and mark the
 * geometry invalid; buildGeometry later runs triangulate on a clone, so the corners stay available
 * for hit tests. Triangulation splits the clone at its crossings, numbers and writes out the
 * vertices, then clips ears from each loop. The geometry helpers all assume y pointing down and a
 * closed ring, since their loops end only on returning to the starting node.
 */
#include "engine/display/graphics/Fill.h"

#include <cmath>
#include <stdexcept>

namespace vantrel {

namespace {

double X(const VertexList* n) { return (*n->vertex)[0]; }
double Y(const VertexList* n) { return (*n->vertex)[1]; }

void requireRing(const VertexList* list) {
    if (list == nullptr) throw std::invalid_argument("Fill: the vertex ring is null");
}

// The test comes after the step because the head is both start and end of the ring; a single node
// linked to itself gives 1.
size_t ringLength(const VertexList* head) {
    size_t n = 0;
    const VertexList* cur = head;
    do {
        ++n;
        cur = cur->next;
    } while (cur != head);
    return n;
}

} // namespace

Fill::Fill() {
    clear();
    Matrix m;
    // addVertex stores the position as the texture coordinate, so this scale makes one texture
    // repeat every 256 units: a corner at (64, 128) ends up with u = 0.25, v = 0.5.
    m.scale(1.0 / 256.0, 1.0 / 256.0);
    _uvMatrix = m;
}

Fill::~Fill() {
    releaseCorners();
}

void Fill::releaseCorners() {
    if (fillVertices != nullptr) {
        VertexList::dispose(fillVertices);
        fillVertices = nullptr;
    }
}

void Fill::clear() {
    vertices = {};
    indices = {};
    minBounds = {0, 0};
    maxBounds = {0, 0};
    _numVertices = 0;
    releaseCorners();
    isInvalid = true;
}

void Fill::addDegenerates(double destX, double destY, uint32_t color, double alpha) {
    if (_numVertices == 0) return;
    // The ring is circular, so the node before the head is the last corner.
    const VertexRecord& last = *fillVertices->prev->vertex;
    VertexList* copy = VertexList::getNode();
    // The copy gets a record of its own rather than sharing the last corner's. Its position is
    // already inside the bounds, so they need no update here.
    copy->vertex = std::make_shared<VertexRecord>(last);
    copy->index = _numVertices;
    VertexList::insertAfter(fillVertices->prev, copy);
    copy->head = nullptr;
    ++_numVertices;
    addVertex(destX, destY, color, alpha);
}

void Fill::addVertex(double x, double y, uint32_t color, double alpha) {
    const double r = ((color >> 16) & 0xFF) / 255.0;
    const double g = ((color >> 8) & 0xFF) / 255.0;
    const double b = (color & 0xFF) / 255.0;
    VertexList* node = VertexList::getNode();
    // Record layout: x, y, z, red, green, blue, alpha, u, v. Colour channels become 0 to 1, so
    // 0xFF0000 is stored as 1, 0, 0.
    node->vertex = std::make_shared<VertexRecord>(VertexRecord{x, y, 0, r, g, b, alpha, x, y});
    if (fillVertices == nullptr) {
        // The first node is its own neighbour on both sides and names itself as head; triangulate
        // recognises the head by this self-reference.
        node->head = node;
        node->next = node;
        node->prev = node;
        node->index = 0;
        fillVertices = node;
    } else {
        VertexList* last = fillVertices->prev;
        node->prev = last;
        node->next = fillVertices;
        last->next = node;
        fillVertices->prev = node;
        // The count before the increment is the new corner's position in the ring.
        node->index = _numVertices;
    }
    if (x < minBounds.x) minBounds.x = x;
    else if (x > maxBounds.x) maxBounds.x = x;
    if (y < minBounds.y) minBounds.y = y;
    else if (y > maxBounds.y) maxBounds.y = y;
    ++_numVertices;
    isInvalid = true;
}

void Fill::onDispose() {
    clear();
    Graphic::onDispose();
}

bool Fill::shapeHitTest(double stageX, double stageY) {
    if (isDisposed() || _numVertices <= 2) return false;
    const Point p = globalToLocal(Point(stageX, stageY));
    return windingNumberAroundPoint(fillVertices, p.x, p.y) != 0;
}

bool Fill::shapeHitTestLocalInternal(double localX, double localY) {
    if (fillVertices == nullptr) return false;
    return windingNumberAroundPoint(fillVertices, localX, localY) != 0;
}

void Fill::buildGeometry() {
    if (_numVertices <= 2) return;
    // Must be emptied first: triangulate appends, while its indices count from 0.
    vertices = {};
    indices = {};
    triangulate(fillVertices, _numVertices, vertices, indices);
}

// --- class functions -------------------------------------------------------------------------

bool Fill::isLeft(double ax, double ay, double bx, double by, double px, double py) {
    // Sign of the cross product of AB and AP. With A (0, 0), B (10, 0) and P (5, -3) it is -30, so
    // P, which is above the line on screen, is on the left.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax) < 0;
}

bool Fill::isReflex(double ax, double ay, double bx, double by, double cx, double cy) {
    // In a clockwise ring this accepts the convex and straight corners, the ones that can be ears.
    // Both tests measure the same signed triangle area, so they differ at most by rounding.
    return !isLeft(ax, ay, bx, by, cx, cy) && !isLeft(bx, by, cx, cy, ax, ay);
}

bool Fill::isPointInTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px,
                             double py) {
    // Expects the triangle clockwise. Points on its border count as inside, so a corner that
    // merely touches a candidate ear blocks it.
    return !isLeft(ax, ay, bx, by, px, py) && !isLeft(bx, by, cx, cy, px, py) && !isLeft(cx, cy, ax, ay, px, py);
}

bool Fill::isClockWise(const VertexList* vertexList) {
    requireRing(vertexList);
    double sum = 0;
    const VertexList* cur = vertexList;
    do {
        const VertexList* n = cur->next;
        // Sums twice the signed area under each edge. The square (0, 0), (10, 0), (10, 10), (0,
        // 10) gives -200, which is clockwise on screen.
        sum += (X(n) - X(cur)) * (Y(n) + Y(cur));
        cur = n;
    } while (cur != vertexList);
    return sum <= 0;
}

// Counts crossings of a horizontal ray running right from the point: edges going down the screen
// count -1, edges going up +1. Zero means outside.
int32_t Fill::windingNumberAroundPoint(const VertexList* vertexList, double x, double y) {
    requireRing(vertexList);
    int32_t wn = 0;
    const VertexList* cur = vertexList;
    do {
        const VertexList* n = cur->next;
        const double x1 = X(cur), y1 = Y(cur), x2 = X(n), y2 = Y(n);
        if ((y1 < y && y < y2) || (y2 < y && y < y1)) {
            // Dividing c by y2 - y1 gives the distance from the point to the edge along x. For the
            // point (5, 5) and the edge (10, 0) to (10, 10), c is 50, so the edge lies to the
            // right and counts -1. A point exactly on an edge is counted for downward edges only.
            const double c = (y - y1) * (x2 - x1) - (y2 - y1) * (x - x1);
            if (y2 < y) {
                if (c < 0) ++wn;
            } else if (c >= 0) {
                --wn;
            }
        }
        cur = n;
    } while (cur != vertexList);

    // The edges above leave out every end at the point's height. Where the outline passes through
    // that height at a corner (or along a level run of corners), going from one side of it to the
    // other, that is a crossing all the same: count it once, at the corner where the outline
    // leaves the height. Without it a point level with such a corner would count the outline on
    // one side only, and hit from anywhere to the left of it (or miss inside it).
    const VertexList* start = vertexList;
    // Starting off the level keeps a level run from being split between the start and the end of
    // the walk.
    while (Y(start) == y) {
        start = start->next;
        if (start == vertexList) return wn; // the whole outline lies at the point's height
    }
    double sideBefore = Y(start) - y;
    bool onLevel = false;
    double leaveX = 0;
    cur = start;
    do {
        cur = cur->next;
        const double side = Y(cur) - y;
        if (side == 0) {
            onLevel = true;
            leaveX = X(cur);
            continue;
        }
        // An outline that touches the level and turns back to the same side is no crossing. For
        // the diamond (0, -5), (5, 0), (0, 5), (-5, 0) and the point (0, 0), the corner at x = 5
        // counts -1 and the one at x = -5 lies to the left, giving -1.
        if (onLevel && (side < 0) != (sideBefore < 0)) {
            if (side < 0) {
                if (x < leaveX) ++wn;
            } else if (x <= leaveX) {
                --wn;
            }
        }
        onLevel = false;
        sideBefore = side;
    } while (cur != start);
    return wn;
}

int32_t Fill::windingNumber(const VertexList* vertexList) {
    requireRing(vertexList);
    int32_t wn = 0;
    const VertexList* a = vertexList;
    do {
        const VertexList* b = a->next;
        const VertexList* c = b->next;
        const double cross = (X(b) - X(a)) * (Y(c) - Y(a)) - (X(c) - X(a)) * (Y(b) - Y(a));
        // Adds the direction of each turn, not its angle: a clockwise square gives 4, and a
        // straight corner counts as +1.
        wn += cross < 0 ? -1 : 1;
        a = b;
    } while (a != vertexList);
    return wn;
}

std::shared_ptr<VertexRecord> Fill::intersection(const VertexList* a0, const VertexList* a1, const VertexList* b0,
                                                 const VertexList* b1) {
    const double x1 = X(a0), y1 = Y(a0), x2 = X(a1), y2 = Y(a1);
    const double x3 = X(b0), y3 = Y(b0), x4 = X(b1), y4 = Y(b1);
    const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (std::abs(d) < EPSILON) return nullptr;
    // t is the position along the first edge and s along the second, each from 0 to 1. For (0, 0)
    // to (10, 10) against (0, 10) to (10, 0), d is -200 and both are 0.5, so they meet at (5, 5).
    const double t = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
    if (t < 0 || t > 1) return nullptr;
    const double s = ((x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3)) / d;
    if (s < 0 || s > 1) return nullptr;
    const VertexRecord& p = *a0->vertex;
    const VertexRecord& q = *a1->vertex;
    auto out = std::make_shared<VertexRecord>();
    // Interpolates the whole record, so colour, alpha and texture coordinates at the crossing also
    // follow the first edge.
    for (int i = 0; i < VERTEX_STRIDE; ++i) (*out)[i] = p[i] + t * (q[i] - p[i]);
    (*out)[2] = 0;
    return out;
}

// Works through a stack of rings: a ring with a crossing is cut in two and both halves go back for
// another look; one without goes to the output.
std::vector<VertexList*> Fill::convertToSimple(VertexList* vertexList) {
    requireRing(vertexList);
    std::vector<VertexList*> output;
    std::vector<VertexList*> open{vertexList};
    while (!open.empty()) {
        VertexList* j = open.back();
        open.pop_back();
        // In a ring of up to three corners every two edges share a corner, so there is nothing to
        // test.
        if (ringLength(j) < 4) {
            output.push_back(j);
            continue;
        }
        bool split = false;
        VertexList* m = j;
        do {
            // Test the edge m -> m.next against every edge that shares no corner with it.
            for (VertexList* p = m->next->next; p != m->prev; p = p->next) {
                std::shared_ptr<VertexRecord> s = intersection(m, m->next, p, p->next);
                if (!s) continue;
                VertexList* oldMNext = m->next;
                VertexList* pNext = p->next;
                // The crossing becomes two nodes, one per loop, sharing one record. The bow tie
                // (0, 0), (10, 10), (10, 0), (0, 10) becomes (0, 0), (5, 5), (0, 10) and (10, 0),
                // (5, 5), (10, 10).
                VertexList* z = VertexList::getNode();
                z->vertex = s;
                z->index = 0;
                z->head = j;
                m->next = z;
                z->prev = m;
                z->next = pNext;
                pNext->prev = z;
                VertexList* a = VertexList::getNode();
                a->vertex = s;
                a->index = 0;
                p->next = a;
                a->prev = p;
                a->next = oldMNext;
                oldMNext->prev = a;
                // The nodes cut off still name the old head. They need p instead, because ear
                // clipping decides by the head which node must stay in the ring.
                VertexList* cur = p;
                do {
                    cur->head = p;
                    cur = cur->next;
                } while (cur != p);
                open.push_back(j);
                open.push_back(p);
                split = true;
                break;
            }
            m = m->next;
        } while (!split && m != j);
        if (!split) output.push_back(j);
    }
    return output;
}

void Fill::flatten(const std::vector<VertexList*>& vertexLists, std::vector<double>& output) {
    int32_t count = 0;
    for (VertexList* ring : vertexLists) {
        VertexList* cur = ring;
        do {
            // Numbering runs on across rings but starts at 0 on each call, so the indices match
            // only when the output was empty beforehand.
            cur->index = count++;
            output.insert(output.end(), cur->vertex->begin(), cur->vertex->end());
            cur = cur->next;
        } while (cur != ring);
    }
}

void Fill::triangulate(const VertexList* vertices, int numVertices, std::vector<double>& outputVertices,
                       std::vector<uint32_t>& outputIndices) {
    // Clipping takes nodes out of the rings, so it works on a clone and the fill keeps its
    // corners.
    std::vector<VertexList*> rings = convertToSimple(VertexList::clone(vertices));
    flatten(rings, outputVertices);
    // Bounds the visits per ring, so a ring that offers no more ears cannot loop forever; the
    // remainder then gets no triangles. Widened to 64 bits before multiplying to avoid overflow.
    const int64_t limit = 3 * static_cast<int64_t>(numVertices);
    auto emit = [&](const VertexList* a, const VertexList* b, const VertexList* c) {
        outputIndices.push_back(static_cast<uint32_t>(a->index));
        outputIndices.push_back(static_cast<uint32_t>(b->index));
        outputIndices.push_back(static_cast<uint32_t>(c->index));
    };
    while (!rings.empty()) {
        VertexList* ring = rings.back();
        rings.pop_back();
        // The ear tests below only hold for clockwise rings.
        if (!isClockWise(ring)) VertexList::reverse(ring);
        VertexList* cur = ring;
        int64_t k = 0;
        do {
            VertexList* follower = cur->next;
            VertexList* prior = cur->prev;
            // Only three corners are left: they form the last triangle and need no ear test.
            if (follower->next == prior) {
                emit(prior, cur, follower);
                VertexList::releaseNode(prior);
                VertexList::releaseNode(cur);
                VertexList::releaseNode(follower);
                break;
            }
            ++k;
            bool ear = isReflex(X(prior), Y(prior), X(cur), Y(cur), X(follower), Y(follower));
            if (ear) {
                // An ear is refused if any other corner of the ring lies in it, since the triangle
                // could then cover ground outside the outline.
                for (const VertexList* p = follower->next; p != prior; p = p->next) {
                    if (isPointInTriangle(X(prior), Y(prior), X(cur), Y(cur), X(follower), Y(follower), X(p),
                                          Y(p))) {
                        ear = false;
                        break;
                    }
                }
            }
            if (ear) {
                emit(prior, cur, follower);
                // The variable ring points at the head, so that node is never unlinked. For a
                // convex square 0, 1, 2, 3 with its head at 0, the first triangle is 3, 0, 1; the
                // head then stands for corner 1, and the rest gives 2, 3, 1.
                if (cur->head == cur) {
                    // The head stays in the ring: it takes over the follower.
                    cur->vertex = follower->vertex;
                    cur->index = follower->index;
                    cur->next = follower->next;
                    follower->next->prev = cur;
                    VertexList::releaseNode(follower);
                } else {
                    prior->next = follower;
                    follower->prev = prior;
                    VertexList::releaseNode(cur);
                }
                // Steps back because removing the ear changed the angle at the previous corner,
                // which may now be an ear itself.
                cur = prior;
            } else {
                cur = follower;
            }
        } while (k <= limit);
        VertexList::dispose(ring);
    }
}

} // namespace vantrel
