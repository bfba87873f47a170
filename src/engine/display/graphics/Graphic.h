#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/graphics/ShapeMatrix.h"
#include "engine/display/graphics/ShapePoint.h"

namespace vantrel {

class IMaterial;

// The geometry node that every piece of vector geometry is made of (fills, strokes and the
// primitive shapes). It holds its triangles as a vertex list and an index list, which the
// subclass builds lazily in buildGeometry(), keeps its local bounds and answers hit tests.
//
// The node does not sit in the display tree yet: its placement (x, y, scale) is held here
// and stands in for the display object's transformation, and drawing/upload is done by the
// display-tree side.
class Graphic {
public:
    // x, y, z, r, g, b, a, u, v.
    static constexpr int VERTEX_STRIDE = 9;

    Graphic();
    Graphic(const Graphic&) = delete;
    Graphic& operator=(const Graphic&) = delete;
    virtual ~Graphic();

    // Releases the material and the lists; idempotent. A disposed node must not be drawn.
    virtual void dispose();
    bool isDisposed() const { return mDisposed; }

    // Placement of the node in its container.
    double x() const { return mX; }
    void setX(double value) { mX = value; }
    double y() const { return mY; }
    void setY(double value) { mY = value; }
    double scaleX() const { return mScaleX; }
    void setScaleX(double value) { mScaleX = value; }
    double scaleY() const { return mScaleY; }
    void setScaleY(double value) { mScaleY = value; }

    const std::shared_ptr<IMaterial>& material() const { return _material; }
    // Does not dispose the previous material.
    void setMaterial(std::shared_ptr<IMaterial> value) { _material = std::move(value); }

    const std::optional<ShapeMatrix>& uvMatrix() const { return _uvMatrix; }
    void setUVMatrix(std::optional<ShapeMatrix> value);

    bool precisionHitTest() const { return _precisionHitTest; }
    void setPrecisionHitTest(bool value) { _precisionHitTest = value; }
    double precisionHitTestDistance() const { return _precisionHitTestDistance; }
    void setPrecisionHitTestDistance(double value) { _precisionHitTestDistance = value; }

    // Touch targeting in local coordinates: the node when the point lies in its bounds (left
    // and top edges in, right and bottom edges out) and, with precisionHitTest on, also passes
    // shapeHitTestLocalInternal; otherwise null.
    Graphic* hitTest(double localX, double localY);
    // A point in the container's (stage) coordinates, tested against the local bounds, edges
    // included. Fills replace this by their winding test.
    virtual bool shapeHitTest(double stageX, double stageY);
    // The local bounds widened by precisionHitTestDistance on every side, edges included.
    virtual bool shapeHitTestLocalInternal(double localX, double localY);

    // A new GPU context: the geometry and its texture coordinates are rebuilt on the next draw
    // and the material lets go of its program.
    void onContextCreated();

    // Brings the lists up to date: rebuilds when invalid, otherwise maps the texture
    // coordinates again when only they are invalid. The flags are cleared by the draw, after
    // uploading.
    void validateNow();
    // Maps (u, v) of every vertex by the texture matrix, when there is one.
    void applyUVMatrix();
    // Fills `vertices` and `indices`.
    virtual void buildGeometry() = 0;

    std::vector<double> vertices;   // VERTEX_STRIDE floats per vertex
    std::vector<uint32_t> indices;  // three per triangle
    bool isInvalid = false;
    bool uvsInvalid = false;
    ShapePoint minBounds;
    ShapePoint maxBounds;

protected:
    // The container point in the node's own coordinates.
    ShapePoint globalToLocal(double stageX, double stageY) const;

    std::shared_ptr<IMaterial> _material;
    std::optional<ShapeMatrix> _uvMatrix;
    bool _precisionHitTest = false;
    double _precisionHitTestDistance = 0;

private:
    bool mDisposed = false;
    double mX = 0;
    double mY = 0;
    double mScaleX = 1;
    double mScaleY = 1;
};

} // namespace vantrel
