#include "engine/display/graphics/Graphic.h"

#include "engine/display/materials/IMaterial.h"
#include "engine/display/materials/StandardMaterial.h"

namespace vantrel {

Graphic::Graphic() : _material(std::make_shared<StandardMaterial>()) {}

Graphic::~Graphic() = default;

void Graphic::dispose() {
    if (mDisposed) return;
    mDisposed = true;
    if (_material) {
        _material->dispose();
        _material = nullptr;
    }
    vertices = {};
    indices = {};
    _uvMatrix.reset();
    minBounds = {};
    maxBounds = {};
}

void Graphic::setUVMatrix(std::optional<ShapeMatrix> value) {
    _uvMatrix = value;
    uvsInvalid = true;
}

Graphic* Graphic::hitTest(double localX, double localY) {
    const bool inBounds =
        localX >= minBounds.x && localX < maxBounds.x && localY >= minBounds.y && localY < maxBounds.y;
    if (!inBounds) return nullptr;
    if (_precisionHitTest && !shapeHitTestLocalInternal(localX, localY)) return nullptr;
    return this;
}

bool Graphic::shapeHitTest(double stageX, double stageY) {
    const ShapePoint p = globalToLocal(stageX, stageY);
    return p.x >= minBounds.x && p.x <= maxBounds.x && p.y >= minBounds.y && p.y <= maxBounds.y;
}

bool Graphic::shapeHitTestLocalInternal(double localX, double localY) {
    const double d = _precisionHitTestDistance;
    return localX >= minBounds.x - d && localX <= maxBounds.x + d && localY >= minBounds.y - d &&
           localY <= maxBounds.y + d;
}

void Graphic::onContextCreated() {
    isInvalid = true;
    uvsInvalid = true;
    if (_material) _material->restoreOnLostContext();
}

void Graphic::validateNow() {
    if (isInvalid) {
        buildGeometry();
        applyUVMatrix();
    } else if (uvsInvalid) {
        applyUVMatrix();
    }
}

void Graphic::applyUVMatrix() {
    if (vertices.empty() || !_uvMatrix) return;
    for (size_t i = 0; i + VERTEX_STRIDE <= vertices.size(); i += VERTEX_STRIDE) {
        const ShapePoint uv = _uvMatrix->transformPoint(vertices[i + 7], vertices[i + 8]);
        vertices[i + 7] = uv.x;
        vertices[i + 8] = uv.y;
    }
}

ShapePoint Graphic::globalToLocal(double stageX, double stageY) const {
    return {(stageX - mX) / mScaleX, (stageY - mY) / mScaleY};
}

} // namespace vantrel
