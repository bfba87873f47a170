#include "engine/utils/VertexData.h"

#include <cassert>
#include <cstdio>
#include <limits>

namespace vantrel {

namespace {
constexpr int E = VertexData::ELEMENTS_PER_VERTEX;
constexpr int C = VertexData::COLOR_OFFSET;
constexpr int A = VertexData::COLOR_OFFSET + 3;
constexpr int T = VertexData::TEXCOORD_OFFSET;
} // namespace

VertexData::VertexData(int numVertices, bool premultipliedAlpha) : mPremultipliedAlpha(premultipliedAlpha) {
    setNumVertices(numVertices);
}

std::unique_ptr<VertexData> VertexData::clone(int vertexID, int numVertices) const {
    numVertices = clampCount(vertexID, numVertices);
    auto result = std::make_unique<VertexData>(0, mPremultipliedAlpha);
    result->mRawData.assign(mRawData.begin() + vertexID * E, mRawData.begin() + (vertexID + numVertices) * E);
    result->mNumVertices = numVertices;
    return result;
}

void VertexData::copyTo(VertexData& targetData, int targetVertexID, int vertexID, int numVertices) const {
    copyTransformedTo(targetData, targetVertexID, nullptr, vertexID, numVertices);
}

void VertexData::copyTransformedTo(VertexData& targetData, int targetVertexID, const Matrix* matrix, int vertexID,
                                   int numVertices) const {
    numVertices = clampCount(vertexID, numVertices);
    assert(targetVertexID >= 0 && targetVertexID + numVertices <= targetData.mNumVertices);
    const double* source = mRawData.data() + vertexID * E;
    double* target = targetData.mRawData.data() + targetVertexID * E;
    const int count = numVertices * E;
    if (!matrix) {
        for (int i = 0; i < count; ++i) target[i] = source[i];
        return;
    }
    const Matrix& m = *matrix;
    for (int i = 0; i < count; i += E) {
        const double x = source[i], y = source[i + 1];
        target[i] = m.a * x + m.c * y + m.tx;
        target[i + 1] = m.d * y + m.b * x + m.ty;
        for (int j = 2; j < E; ++j) target[i + j] = source[i + j];
    }
}

void VertexData::append(const VertexData& data) {
    mRawData.insert(mRawData.end(), data.mRawData.begin(), data.mRawData.end());
    mNumVertices += data.mNumVertices;
}

void VertexData::setPosition(int vertexID, double x, double y) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    mRawData[vertexID * E] = x;
    mRawData[vertexID * E + 1] = y;
}

Point& VertexData::getPosition(int vertexID, Point& position) const {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    position.x = mRawData[vertexID * E];
    position.y = mRawData[vertexID * E + 1];
    return position;
}

void VertexData::setColorAndAlpha(int vertexID, uint32_t color, double alpha) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    if (alpha < 0.001) alpha = 0.001;
    else if (alpha > 1.0) alpha = 1.0;
    const double multiplier = mPremultipliedAlpha ? alpha : 1.0;
    double* v = mRawData.data() + vertexID * E;
    v[C] = ((color >> 16) & 0xFF) / 255.0 * multiplier;
    v[C + 1] = ((color >> 8) & 0xFF) / 255.0 * multiplier;
    v[C + 2] = (color & 0xFF) / 255.0 * multiplier;
    v[A] = alpha;
}

void VertexData::setColor(int vertexID, uint32_t color) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    double* v = mRawData.data() + vertexID * E;
    const double multiplier = mPremultipliedAlpha ? v[A] : 1.0;
    v[C] = ((color >> 16) & 0xFF) / 255.0 * multiplier;
    v[C + 1] = ((color >> 8) & 0xFF) / 255.0 * multiplier;
    v[C + 2] = (color & 0xFF) / 255.0 * multiplier;
}

uint32_t VertexData::getColor(int vertexID) const {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    const double* v = mRawData.data() + vertexID * E;
    const double divisor = mPremultipliedAlpha ? v[A] : 1.0;
    if (divisor == 0) return 0;
    // Channels of data written from outside may leave 0..1; they are kept within a byte here.
    auto channel = [divisor](double stored) -> uint32_t {
        const double value = stored / divisor * 255.0;
        if (!(value > 0)) return 0;
        if (value >= 255.0) return 255;
        return static_cast<uint32_t>(value);
    };
    return (channel(v[C]) << 16) | (channel(v[C + 1]) << 8) | channel(v[C + 2]);
}

void VertexData::setAlpha(int vertexID, double alpha) {
    if (mPremultipliedAlpha) setColorAndAlpha(vertexID, getColor(vertexID), alpha);
    else mRawData[vertexID * E + A] = alpha;
}

void VertexData::setTexCoords(int vertexID, double u, double v) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    mRawData[vertexID * E + T] = u;
    mRawData[vertexID * E + T + 1] = v;
}

Point& VertexData::getTexCoords(int vertexID, Point& texCoords) const {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    texCoords.x = mRawData[vertexID * E + T];
    texCoords.y = mRawData[vertexID * E + T + 1];
    return texCoords;
}

void VertexData::translateVertex(int vertexID, double deltaX, double deltaY) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    mRawData[vertexID * E] += deltaX;
    mRawData[vertexID * E + 1] += deltaY;
}

void VertexData::transformVertex(int vertexID, const Matrix& matrix, int numVertices) {
    assert(vertexID >= 0 && vertexID + numVertices <= mNumVertices);
    for (int i = 0; i < numVertices; ++i) {
        double* v = mRawData.data() + (vertexID + i) * E;
        const double x = v[0], y = v[1];
        v[0] = matrix.a * x + matrix.c * y + matrix.tx;
        v[1] = matrix.d * y + matrix.b * x + matrix.ty;
    }
}

void VertexData::setUniformColor(uint32_t color) {
    for (int i = 0; i < mNumVertices; ++i) setColor(i, color);
}

void VertexData::setUniformAlpha(double alpha) {
    for (int i = 0; i < mNumVertices; ++i) setAlpha(i, alpha);
}

void VertexData::scaleAlpha(int vertexID, double factor, int numVertices) {
    if (factor == 1.0) return;
    numVertices = clampCount(vertexID, numVertices);
    if (mPremultipliedAlpha) {
        for (int i = vertexID; i < vertexID + numVertices; ++i) setAlpha(i, getAlpha(i) * factor);
    } else {
        for (int i = vertexID; i < vertexID + numVertices; ++i) mRawData[i * E + A] *= factor;
    }
}

Rectangle& VertexData::getBounds(const Matrix* matrix, int vertexID, int numVertices, Rectangle& resultRect) const {
    numVertices = clampCount(vertexID, numVertices);
    if (numVertices <= 0) {
        if (matrix) resultRect.setTo(matrix->tx, matrix->ty, 0, 0);
        else resultRect.setEmpty();
        return resultRect;
    }
    constexpr double MAX = std::numeric_limits<double>::max();
    double minX = MAX, maxX = -MAX, minY = MAX, maxY = -MAX;
    for (int i = vertexID; i < vertexID + numVertices; ++i) {
        double x = mRawData[i * E], y = mRawData[i * E + 1];
        if (matrix) {
            const double tx = matrix->a * x + matrix->c * y + matrix->tx;
            const double ty = matrix->b * x + matrix->d * y + matrix->ty;
            x = tx;
            y = ty;
        }
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    resultRect.setTo(minX, minY, maxX - minX, maxY - minY);
    return resultRect;
}

std::string VertexData::toString() const {
    std::string result = "[VertexData \n";
    char line[256];
    for (int i = 0; i < mNumVertices; ++i) {
        const double* v = mRawData.data() + i * E;
        std::snprintf(line, sizeof line, "  [Vertex %d: x=%.1f, y=%.1f, rgb=%x, a=%.2f, u=%.4f, v=%.4f]", i, v[0], v[1],
                      getColor(i), v[A], v[T], v[T + 1]);
        result += line;
        result += i == mNumVertices - 1 ? "\n" : ",\n";
    }
    return result + "]";
}

bool VertexData::tinted() const {
    for (int i = 0; i < mNumVertices; ++i) {
        const double* v = mRawData.data() + i * E;
        if (v[C] != 1.0 || v[C + 1] != 1.0 || v[C + 2] != 1.0 || v[A] != 1.0) return true;
    }
    return false;
}

void VertexData::setPremultipliedAlpha(bool value, bool updateData) {
    if (value == mPremultipliedAlpha) return;
    if (updateData) {
        for (int i = 0; i < mNumVertices; ++i) {
            double* v = mRawData.data() + i * E;
            const double alpha = v[A];
            const double divisor = mPremultipliedAlpha ? alpha : 1.0;
            const double multiplier = value ? alpha : 1.0;
            if (divisor == 0) continue;
            for (int c = C; c < C + 3; ++c) v[c] = v[c] / divisor * multiplier;
        }
    }
    mPremultipliedAlpha = value;
}

void VertexData::setNumVertices(int value) {
    if (value < 0) value = 0;
    const int old = mNumVertices;
    mRawData.resize(static_cast<size_t>(value) * E, 0.0);
    for (int i = old; i < value; ++i) mRawData[i * E + A] = 1.0;
    mNumVertices = value;
}

int VertexData::clampCount(int vertexID, int numVertices) const {
    if (numVertices < 0 || vertexID + numVertices > mNumVertices) numVertices = mNumVertices - vertexID;
    return numVertices;
}

} // namespace vantrel
