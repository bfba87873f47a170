#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/geom/Matrix.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace vantrel::platform {
class Context3D;
class IndexBuffer3D;
class VertexBuffer3D;
}

namespace vantrel {

class Engine;
class Event;
class IMaterial;

// The display-tree node that every piece of vector geometry is made of (fills, strokes and the
// primitive shapes). It holds its triangles as a vertex list and an index list, which the
// subclass builds lazily in buildGeometry(), uploads them to the GPU and draws them through its
// material, rebuilds everything after a new GPU context, reports its bounds and answers touch
// targeting with a bounds test and an optional precise test.
//
// Geometry is built and uploaded only when the node is drawn: a node that is never drawn (an
// invisible hotspot) never triangulates and never holds GPU buffers.
//
// Every node made under an engine shares that engine's default shader pair and follows its
// "context3DCreate". A node made while no engine runs gets a process-wide default pair and
// joins the engine that is current when it is first drawn.
class Graphic : public DisplayObject {
public:
    using DisplayObject::getBounds;

    // x, y, z, r, g, b, a, u, v.
    static constexpr int VERTEX_STRIDE = 9;
    // Vertices one GPU vertex buffer takes. Larger geometry is drawn in several parts, each
    // with its own buffers (the index buffer holds 16-bit vertex numbers).
    static constexpr size_t MAX_VERTICES_PER_BUFFER = 65535;
    // Indices one GPU index buffer takes (a whole number of triangles).
    static constexpr size_t MAX_INDICES_PER_BUFFER = 524286;

    Graphic();
    ~Graphic() override;

    Rectangle& getBounds(const DisplayObject* targetSpace, Rectangle& result) const override;
    // With forTouch, an invisible or untouchable node misses. Otherwise the node when the point
    // lies in its bounds (left and top edges in, right and bottom edges out) and, with
    // precisionHitTest on, passes shapeHitTestLocalInternal too.
    std::shared_ptr<DisplayObject> hitTest(const Point& localPoint, bool forTouch = false) override;
    // Builds and uploads what changed, then draws through the material. Throws
    // MissingContextError "Engine context is missing" when there is geometry to draw and no
    // GPU context.
    void render(RenderSupport& support, double parentAlpha) override;

    // A new GPU context: geometry and texture coordinates are rebuilt and uploaded on the next
    // draw, and the material lets go of its program.
    void onContextCreated(Event* event = nullptr);

    const std::shared_ptr<IMaterial>& material() const { return _material; }
    // Does not dispose the previous material.
    void setMaterial(std::shared_ptr<IMaterial> value) { _material = std::move(value); }

    const std::optional<Matrix>& uvMatrix() const { return _uvMatrix; }
    // Maps the texture coordinates again on the next build or draw.
    void setUVMatrix(std::optional<Matrix> value);

    // A stage point, taken into the node's local space, against the local bounds (edges
    // included). Fills replace this by their winding test.
    virtual bool shapeHitTest(double stageX, double stageY);
    bool precisionHitTest() const { return _precisionHitTest; }
    void setPrecisionHitTest(bool value) { _precisionHitTest = value; }
    double precisionHitTestDistance() const { return _precisionHitTestDistance; }
    void setPrecisionHitTestDistance(double value) { _precisionHitTestDistance = value; }
    // The local bounds widened by precisionHitTestDistance on every side, edges included.
    virtual bool shapeHitTestLocalInternal(double localX, double localY);

    // Fills `vertices` and `indices`.
    virtual void buildGeometry() = 0;
    // Maps (u, v) of every vertex by the texture matrix, when there is one.
    void applyUVMatrix();
    // Brings the lists up to date: rebuilds when invalid, otherwise maps the texture
    // coordinates again when only they are invalid; buffers of an outdated build are let go.
    // The flags are cleared by the draw, after uploading.
    void validateNow();

    // The GPU buffers of the last upload: one vertex and one index buffer, or one pair per part
    // for geometry beyond one buffer's limits; none before the first draw and after disposal.
    size_t numBufferParts() const { return mBuffers.size(); }
    platform::VertexBuffer3D* vertexBuffer(size_t part = 0) const {
        return part < mBuffers.size() ? mBuffers[part].vertexBuffer.get() : nullptr;
    }
    platform::IndexBuffer3D* indexBuffer(size_t part = 0) const {
        return part < mBuffers.size() ? mBuffers[part].indexBuffer.get() : nullptr;
    }

    std::vector<double> vertices;   // VERTEX_STRIDE floats per vertex
    std::vector<uint32_t> indices;  // three per triangle
    bool isInvalid = false;
    bool uvsInvalid = false;
    Point minBounds;
    Point maxBounds;

protected:
    // Releases the buffers, the material and the lists, and leaves the engine's context events.
    void onDispose() override;

    std::shared_ptr<IMaterial> _material;
    std::optional<Matrix> _uvMatrix;
    bool _precisionHitTest = false;
    double _precisionHitTestDistance = 0;

private:
    struct BufferSet {
        std::shared_ptr<platform::VertexBuffer3D> vertexBuffer;
        std::shared_ptr<platform::IndexBuffer3D> indexBuffer;
    };

    // Follows the engine's "context3DCreate" (once per node).
    void attachToEngine(Engine* engine);
    void detachFromEngine();
    void uploadBuffers(platform::Context3D& context);
    void uploadPart(platform::Context3D& context, const std::vector<float>& partVertices,
                    const std::vector<uint16_t>& partIndices);
    void disposeBuffers();

    std::vector<BufferSet> mBuffers;
    // The texture coordinates of the pending change are mapped already.
    bool mUVsMapped = false;
    Engine* mEngine = nullptr;
    std::weak_ptr<const void> mEngineAlive;
};

} // namespace vantrel
