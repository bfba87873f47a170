#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geom/Matrix.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace vantrel {

// The engine's container of vertex attributes: one flat array of numbers, eight per vertex
// (x, y, red, green, blue, alpha, u, v). Display objects keep theirs in doubles (VertexData); quad
// batches keep theirs in floats (FloatVertexData), the form the GPU takes, so a batch is filled in
// one pass and uploaded as it is. When premultipliedAlpha is set, red, green and blue are stored
// multiplied by the vertex's alpha; the stored alpha is always the plain one.
//
// Count arguments of -1 mean "up to the last vertex". Operations documented as clamped cut a count
// that is negative or reaches past the end down to numVertices - vertexID. Vertex indices are the
// caller's responsibility (checked by assertions in debug builds only).
template <class T> class BasicVertexData {
public:
    using Element = T;
    static constexpr int ELEMENTS_PER_VERTEX = 8;
    static constexpr int POSITION_OFFSET = 0;
    static constexpr int COLOR_OFFSET = 2;
    static constexpr int TEXCOORD_OFFSET = 6;

    explicit BasicVertexData(int numVertices, bool premultipliedAlpha = false);
    virtual ~BasicVertexData() = default;
    BasicVertexData(const BasicVertexData&) = default;
    BasicVertexData& operator=(const BasicVertexData&) = default;

    // A new object with the same flag holding the n vertices from vertexID (clamped).
    std::unique_ptr<BasicVertexData> clone(int vertexID = 0, int numVertices = -1) const;
    // copyTransformedTo without a matrix.
    template <class U>
    void copyTo(BasicVertexData<U>& targetData, int targetVertexID = 0, int vertexID = 0, int numVertices = -1) const {
        copyTransformedTo(targetData, targetVertexID, nullptr, vertexID, numVertices);
    }
    // Copies n vertices (clamped) into the target from targetVertexID on, transforming positions when a
    // matrix is given (computed in doubles). The target's count, flag and colours stay as they are; it
    // must be large enough.
    template <class U>
    void copyTransformedTo(BasicVertexData<U>& targetData, int targetVertexID = 0, const Matrix* matrix = nullptr,
                           int vertexID = 0, int numVertices = -1) const;
    // Appends data's vertices as they are (whatever its premultiplied flag).
    void append(const BasicVertexData& data);

    void setPosition(int vertexID, double x, double y);
    Point& getPosition(int vertexID, Point& position) const;
    void setColorAndAlpha(int vertexID, uint32_t color, double alpha);
    void setColor(int vertexID, uint32_t color);
    uint32_t getColor(int vertexID) const;
    void setAlpha(int vertexID, double alpha);
    double getAlpha(int vertexID) const { return double(mRawData[vertexID * ELEMENTS_PER_VERTEX + COLOR_OFFSET + 3]); }
    void setTexCoords(int vertexID, double u, double v);
    Point& getTexCoords(int vertexID, Point& texCoords) const;

    void translateVertex(int vertexID, double deltaX, double deltaY);
    // Transforms n vertices from vertexID (not clamped).
    void transformVertex(int vertexID, const Matrix& matrix, int numVertices = 1);
    void setUniformColor(uint32_t color);
    void setUniformAlpha(double alpha);
    // Multiplies the alpha of n vertices (clamped); a factor of exactly 1 does nothing.
    void scaleAlpha(int vertexID, double factor, int numVertices = 1);

    // Bounds of n vertices (clamped), transformed by the matrix when one is given.
    Rectangle& getBounds(const Matrix* matrix, int vertexID, int numVertices, Rectangle& resultRect) const;
    Rectangle getBounds(const Matrix* matrix = nullptr, int vertexID = 0, int numVertices = -1) const {
        Rectangle r;
        return getBounds(matrix, vertexID, numVertices, r);
    }

    std::string toString() const;

    // True when any colour or alpha element is not exactly 1.
    bool tinted() const;
    // Changes the flag; with updateData the stored colours are converted (vertices of alpha 0 stay).
    void setPremultipliedAlpha(bool value, bool updateData = true);
    bool premultipliedAlpha() const { return mPremultipliedAlpha; }

    int numVertices() const { return mNumVertices; }
    // Resizes; new vertices are at (0, 0), black, opaque, with texture coordinates (0, 0).
    void setNumVertices(int value);
    std::vector<T>& rawData() { return mRawData; }
    const std::vector<T>& rawData() const { return mRawData; }

private:
    template <class U> friend class BasicVertexData;

    // n clamped to the vertices that exist from vertexID on.
    int clampCount(int vertexID, int numVertices) const;

    std::vector<T> mRawData;
    bool mPremultipliedAlpha;
    int mNumVertices = 0;
};

using VertexData = BasicVertexData<double>;
using FloatVertexData = BasicVertexData<float>;

extern template class BasicVertexData<double>;
extern template class BasicVertexData<float>;

} // namespace vantrel
