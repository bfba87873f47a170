#include "engine/display/Quad.h"

#include "engine/core/RenderSupport.h"
#include "engine/display/DisplayObjectContainer.h"

namespace vantrel {

Quad::Quad(double width, double height, uint32_t color, bool premultipliedAlpha)
    : mTinted(color != 0xFFFFFF), mVertexData(4, premultipliedAlpha) {
    mVertexData.setPosition(0, 0.0, 0.0);
    mVertexData.setPosition(1, width, 0.0);
    mVertexData.setPosition(2, 0.0, height);
    mVertexData.setPosition(3, width, height);
    mVertexData.setUniformColor(color);
    onVertexDataChanged();
}

Quad::~Quad() = default;

void Quad::setColor(uint32_t value) {
    for (int i = 0; i < 4; ++i) setVertexColor(i, value);
    mTinted = value != 0xFFFFFF || alpha() != 1.0 ? true : mVertexData.tinted();
}

void Quad::setVertexColor(int vertexID, uint32_t color) {
    mVertexData.setColor(vertexID, color);
    onVertexDataChanged();
    mTinted = color == 0xFFFFFF ? mVertexData.tinted() : true;
}

void Quad::setVertexAlpha(int vertexID, double alpha) {
    mVertexData.setAlpha(vertexID, alpha);
    onVertexDataChanged();
    mTinted = alpha != 1.0 ? true : mVertexData.tinted();
}

void Quad::setAlpha(double value) {
    DisplayObject::setAlpha(value);
    mTinted = value < 1.0 ? true : mVertexData.tinted();
}

void Quad::copyVertexDataTo(VertexData& targetData, int targetVertexID) const {
    mVertexData.copyTo(targetData, targetVertexID, 0, -1);
}

void Quad::copyVertexDataTransformedTo(VertexData& targetData, int targetVertexID, const Matrix* matrix) const {
    mVertexData.copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

void Quad::copyVertexDataTransformedTo(FloatVertexData& targetData, int targetVertexID, const Matrix* matrix) const {
    mVertexData.copyTransformedTo(targetData, targetVertexID, matrix, 0, 4);
}

Rectangle& Quad::getBounds(const DisplayObject* targetSpace, Rectangle& result) const {
    Point corner;
    if (targetSpace == this) {
        mVertexData.getPosition(3, corner);
        result.setTo(0.0, 0.0, corner.x, corner.y);
    } else if (targetSpace == static_cast<const DisplayObject*>(parent()) && rotation() == 0.0 && skewX() == 0.0 && skewY() == 0.0) {
        const double sx = scaleX(), sy = scaleY();
        mVertexData.getPosition(3, corner);
        result.setTo(x() - pivotX() * sx, y() - pivotY() * sy, corner.x * sx, corner.y * sy);
        if (sx < 0) {
            result.width *= -1;
            result.x -= result.width;
        }
        if (sy < 0) {
            result.height *= -1;
            result.y -= result.height;
        }
    } else {
        Matrix matrix;
        getTransformationMatrix(targetSpace, matrix);
        mVertexData.getBounds(&matrix, 0, 4, result);
    }
    return result;
}

void Quad::render(RenderSupport& support, double parentAlpha) { support.batchQuad(*this, parentAlpha); }

} // namespace vantrel
