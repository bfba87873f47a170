#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/display/graphics/Graphic.h"
#include "engine/display/graphics/StrokeVertex.h"

namespace vantrel {

// Lines of a given thickness: an ordered list of line points turned into a strip of quads,
// two output vertices per point, with mitred joins and square ends. A pen move adds two
// joining points whose triangles have no area, so several poly-lines share one strip.
class Stroke : public Graphic {
public:
    // Joining point that takes its geometry from the point after it / before it.
    static constexpr uint32_t c_degenerateUseNext = 1;
    static constexpr uint32_t c_degenerateUseLast = 2;

    Stroke();
    ~Stroke() override;

    int numVertices() const { return _numVertices; }
    // Returns every point to the pool and empties the line.
    void clear();
    // Ends the current poly-line and prepares a new one at (destX, destY). Nothing on an empty line.
    void addDegenerates(double destX, double destY);
    void setLastVertexAsDegenerate(uint32_t type);
    // color0/alpha0 colour the negative side, color1/alpha1 the positive side.
    void addVertex(double x, double y, double thickness = 1, uint32_t color0 = 0xFFFFFF, double alpha0 = 1,
                   uint32_t color1 = 0xFFFFFF, double alpha1 = 1);
    // Throws std::out_of_range for an index outside the line.
    Point getVertexPosition(int index) const;
    // The same output as buildGeometry(), into growable lists.
    void buildGeometryOriginal();
    void buildGeometryPreAllocatedVectors();

    // Within the full thickness of a segment (plus the precision distance) of its centre line.
    bool shapeHitTestLocalInternal(double localX, double localY) override;
    void buildGeometry() override;

    // The number of leading points that can be built: trailing joining points (a pen move
    // with nothing drawn after it yet) are left out, but stay in the line so that drawing can
    // go on from them. Throws "Degenerate on first line vertex" when the line starts with a
    // joining point.
    static size_t fixUpPolyLine(const std::vector<StrokeVertex*>& vertices);
    static void createPolyLine(std::span<StrokeVertex* const> vertices, std::vector<double>& outputVertices,
                               std::vector<uint32_t>& outputIndices, uint32_t indexOffset);
    // Writes by position into lists already sized 18 floats and 6 indices per point.
    static void createPolyLinePreAlloc(std::span<StrokeVertex* const> vertices, std::vector<double>& outputVertices,
                                       std::vector<uint32_t>& outputIndices, uint32_t indexOffset);

protected:
    // Empties the line, then the node's own disposal.
    void onDispose() override;

private:
    std::vector<StrokeVertex*> _line;
    int _numVertices = 0;
};

} // namespace vantrel
