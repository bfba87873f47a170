#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/graphics/Graphic.h"
#include "engine/display/graphics/VertexList.h"

namespace vantrel {

// One filled outline: a closed polygon given corner by corner. A point hits the fill when the
// winding number of the outline around it is non-zero, whichever way the corners run; the
// hit test works on the corners directly. Triangles are only built when the fill is drawn:
// the outline is cut into simple loops at its self-crossings and each loop is ear-clipped.
class Fill : public Graphic {
public:
    static constexpr int VERTEX_STRIDE = 9;
    // Below this the edges of a crossing test count as parallel.
    static constexpr double EPSILON = 1e-07;

    Fill();
    ~Fill() override;

    int numVertices() const { return _numVertices; }
    // Empties the fill: no corners, bounds (0, 0), empty lists.
    void clear();
    // Carries an open outline to a new place: appends a copy of the last corner, then
    // (destX, destY). Does nothing while the fill has no corners.
    void addDegenerates(double destX, double destY, uint32_t color = 0xFFFFFF, double alpha = 1);
    void addVertex(double x, double y, uint32_t color = 0xFFFFFF, double alpha = 1);

    // False when disposed or with fewer than three corners; otherwise the winding rule on
    // the point taken into local coordinates.
    bool shapeHitTest(double stageX, double stageY) override;
    bool shapeHitTestLocalInternal(double localX, double localY) override;
    void buildGeometry() override;

    // Head of the corner ring, or null while there are no corners.
    VertexList* fillVertices = nullptr;

    // Cuts the ring (left untouched) into triangles: vertices of every loop into
    // outputVertices, three indices per triangle into outputIndices.
    static void triangulate(const VertexList* vertices, int numVertices, std::vector<double>& outputVertices,
                            std::vector<uint32_t>& outputIndices);
    // Splits a ring at its crossings into rings without crossings; consumes the ring.
    static std::vector<VertexList*> convertToSimple(VertexList* vertexList);
    // Writes the rings' vertices in order, giving each node its output index.
    static void flatten(const std::vector<VertexList*>& vertexLists, std::vector<double>& output);
    static int32_t windingNumberAroundPoint(const VertexList* vertexList, double x, double y);
    // True when the ring runs clockwise on screen (y down); a ring of zero area counts as clockwise.
    static bool isClockWise(const VertexList* vertexList);
    static int32_t windingNumber(const VertexList* vertexList);
    // P lies to the left of A -> B on screen (y down); a point on the line is not.
    static bool isLeft(double ax, double ay, double bx, double by, double px, double py);
    static bool isPointInTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px,
                                  double py);
    // A -> B -> C turns clockwise on screen or runs straight.
    static bool isReflex(double ax, double ay, double bx, double by, double cx, double cy);
    // Where the edge a0 -> a1 meets b0 -> b1 (ends included), interpolated along the first
    // edge; null when they do not meet or are parallel.
    static std::shared_ptr<VertexRecord> intersection(const VertexList* a0, const VertexList* a1,
                                                      const VertexList* b0, const VertexList* b1);

protected:
    // Empties the fill, then the node's own disposal.
    void onDispose() override;

private:
    void releaseCorners();

    int32_t _numVertices = 0;
};

} // namespace vantrel
