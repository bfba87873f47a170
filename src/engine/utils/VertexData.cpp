/*
 * Stores and edits vertex attributes in one flat array, where element k of vertex i lies at i * 8
 * + k. Callers size the buffer with setNumVertices or append, then write positions, colours and
 * texture coordinates by index; copyTransformedTo moves ranges between buffers, converting the
 * number type and applying a matrix on the way. The colour methods share mPremultipliedAlpha,
 * which decides whether stored channels must be multiplied or divided by alpha. The array length
 * has to stay at mNumVertices * 8, since the loops and index checks rely on the count.
 */
#include "engine/utils/VertexData.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <limits>

namespace vantrel {

namespace {
constexpr int E = VertexData::ELEMENTS_PER_VERTEX;
constexpr int C = VertexData::COLOR_OFFSET;
constexpr int A = VertexData::COLOR_OFFSET + 3;
constexpr int UV = VertexData::TEXCOORD_OFFSET;
} // namespace

template <class T>
BasicVertexData<T>::BasicVertexData(int numVertices, bool premultipliedAlpha) : mPremultipliedAlpha(premultipliedAlpha) {
    // Relies on mNumVertices already being 0, so that the new vertices get their opaque alpha.
    setNumVertices(numVertices);
}

template <class T> std::unique_ptr<BasicVertexData<T>> BasicVertexData<T>::clone(int vertexID, int numVertices) const {
    numVertices = clampCount(vertexID, numVertices);
    auto result = std::make_unique<BasicVertexData>(0, mPremultipliedAlpha);
    result->mRawData.assign(mRawData.begin() + vertexID * E, mRawData.begin() + (vertexID + numVertices) * E);
    result->mNumVertices = numVertices;
    return result;
}

template <class T>
template <class U>
void BasicVertexData<T>::copyTransformedTo(BasicVertexData<U>& targetData, int targetVertexID, const Matrix* matrix,
                                           int vertexID, int numVertices) const {
    numVertices = clampCount(vertexID, numVertices);
    assert(targetVertexID >= 0 && targetVertexID + numVertices <= targetData.mNumVertices);
    const T* source = mRawData.data() + vertexID * E;
    U* target = targetData.mRawData.data() + targetVertexID * E;
    const int count = numVertices * E;
    if (!matrix) {
        for (int i = 0; i < count; ++i) target[i] = U(source[i]);
        return;
    }
    const double a = matrix->a, b = matrix->b, c = matrix->c, d = matrix->d, tx = matrix->tx, ty = matrix->ty;
    for (int i = 0; i < count; i += E) {
        // Both coordinates are read before either is written, so a range can be transformed onto
        // itself.
        const double x = double(source[i]), y = double(source[i + 1]);
        target[i] = U(a * x + c * y + tx);
        target[i + 1] = U(d * y + b * x + ty);
        for (int j = 2; j < E; ++j) target[i + j] = U(source[i + j]);
    }
}

template <class T> void BasicVertexData<T>::append(const BasicVertexData& data) {
    mRawData.insert(mRawData.end(), data.mRawData.begin(), data.mRawData.end());
    mNumVertices += data.mNumVertices;
}

template <class T> void BasicVertexData<T>::setPosition(int vertexID, double x, double y) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    mRawData[vertexID * E] = x;
    mRawData[vertexID * E + 1] = y;
}

template <class T> Point& BasicVertexData<T>::getPosition(int vertexID, Point& position) const {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    position.x = mRawData[vertexID * E];
    position.y = mRawData[vertexID * E + 1];
    return position;
}

template <class T> void BasicVertexData<T>::setColorAndAlpha(int vertexID, uint32_t color, double alpha) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    // The floor of 0.001 keeps premultiplied colours recoverable: at alpha 0 the channels would be
    // stored as 0 and getColor could not divide them back. With 0xFF8000 at alpha 0.5,
    // premultiplied red is stored as 0.5 and green as about 0.251.
    if (alpha < 0.001) alpha = 0.001;
    else if (alpha > 1.0) alpha = 1.0;
    const double multiplier = mPremultipliedAlpha ? alpha : 1.0;
    T* v = mRawData.data() + vertexID * E;
    v[C] = ((color >> 16) & 0xFF) / 255.0 * multiplier;
    v[C + 1] = ((color >> 8) & 0xFF) / 255.0 * multiplier;
    v[C + 2] = (color & 0xFF) / 255.0 * multiplier;
    v[A] = alpha;
}

template <class T> void BasicVertexData<T>::setColor(int vertexID, uint32_t color) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    T* v = mRawData.data() + vertexID * E;
    // Premultiplies with the alpha already stored; if that is 0, the channels become 0 and the
    // colour can't be read back.
    const double multiplier = mPremultipliedAlpha ? v[A] : 1.0;
    v[C] = ((color >> 16) & 0xFF) / 255.0 * multiplier;
    v[C + 1] = ((color >> 8) & 0xFF) / 255.0 * multiplier;
    v[C + 2] = (color & 0xFF) / 255.0 * multiplier;
}

template <class T> uint32_t BasicVertexData<T>::getColor(int vertexID) const {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    const T* v = mRawData.data() + vertexID * E;
    const double divisor = mPremultipliedAlpha ? v[A] : 1.0;
    // Premultiplied channels at alpha 0 carry no colour to recover, so black is returned instead
    // of dividing by zero.
    if (divisor == 0) return 0;
    // Channels of data written from outside may leave 0..1; they are kept within a byte here.
    // A level is read as reached a thousandth before it, so that a colour stored in floats (or
    // divided by its alpha) reads back as the byte it was made from.
    auto channel = [divisor](double stored) -> uint32_t {
        // A computed 127.9999 becomes 128.0009 here and truncates to 128 rather than 127.
        const double value = stored / divisor * 255.0 + 1e-3;
        // Written as a negated test so that NaN also ends up as 0; converting it to an integer
        // would be undefined.
        if (!(value > 0)) return 0;
        if (value >= 255.0) return 255;
        return static_cast<uint32_t>(value);
    };
    return (channel(v[C]) << 16) | (channel(v[C + 1]) << 8) | channel(v[C + 2]);
}

template <class T> void BasicVertexData<T>::setAlpha(int vertexID, double alpha) {
    // Changing a premultiplied alpha means rescaling the channels, so the colour is read back with
    // the old alpha first and stored again with the new one, clamped by setColorAndAlpha. Plain
    // channels don't depend on alpha, and there the value is stored as given.
    if (mPremultipliedAlpha) setColorAndAlpha(vertexID, getColor(vertexID), alpha);
    else mRawData[vertexID * E + A] = alpha;
}

template <class T> void BasicVertexData<T>::setTexCoords(int vertexID, double u, double v) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    mRawData[vertexID * E + UV] = u;
    mRawData[vertexID * E + UV + 1] = v;
}

template <class T> Point& BasicVertexData<T>::getTexCoords(int vertexID, Point& texCoords) const {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    texCoords.x = mRawData[vertexID * E + UV];
    texCoords.y = mRawData[vertexID * E + UV + 1];
    return texCoords;
}

template <class T> void BasicVertexData<T>::translateVertex(int vertexID, double deltaX, double deltaY) {
    assert(vertexID >= 0 && vertexID < mNumVertices);
    mRawData[vertexID * E] += deltaX;
    mRawData[vertexID * E + 1] += deltaY;
}

template <class T> void BasicVertexData<T>::transformVertex(int vertexID, const Matrix& matrix, int numVertices) {
    assert(vertexID >= 0 && vertexID + numVertices <= mNumVertices);
    for (int i = 0; i < numVertices; ++i) {
        T* v = mRawData.data() + (vertexID + i) * E;
        // The old x is kept because the second line still needs it after v[0] has been replaced.
        const double x = v[0], y = v[1];
        v[0] = matrix.a * x + matrix.c * y + matrix.tx;
        v[1] = matrix.d * y + matrix.b * x + matrix.ty;
    }
}

template <class T> void BasicVertexData<T>::setUniformColor(uint32_t color) {
    for (int i = 0; i < mNumVertices; ++i) setColor(i, color);
}

template <class T> void BasicVertexData<T>::setUniformAlpha(double alpha) {
    for (int i = 0; i < mNumVertices; ++i) setAlpha(i, alpha);
}

template <class T> void BasicVertexData<T>::scaleAlpha(int vertexID, double factor, int numVertices) {
    if (factor == 1.0) return;
    numVertices = clampCount(vertexID, numVertices);
    if (mPremultipliedAlpha) {
        // As setAlpha with the vertex's own colour, without taking the colour through bytes.
        for (int i = vertexID; i < vertexID + numVertices; ++i) {
            T* v = mRawData.data() + i * E;
            const double alpha = double(v[A]);
            // The same limits as in setColorAndAlpha. Alpha 0.5 with stored red 0.25 and factor
            // 0.5 gives a scaled alpha of 0.25 and red 0.125.
            const double scaled = std::clamp(alpha * factor, 0.001, 1.0);
            // At alpha 0 the division is skipped and the vertex turns black, while its alpha rises
            // to 0.001.
            for (int c = C; c < C + 3; ++c) v[c] = alpha == 0 ? T(0) : T(double(v[c]) / alpha * scaled);
            v[A] = T(scaled);
        }
    } else {
        for (int i = vertexID; i < vertexID + numVertices; ++i) mRawData[i * E + A] *= factor;
    }
}

template <class T> Rectangle& BasicVertexData<T>::getBounds(const Matrix* matrix, int vertexID, int numVertices, Rectangle& resultRect) const {
    numVertices = clampCount(vertexID, numVertices);
    if (numVertices <= 0) {
        // With nothing to measure, the box shrinks to the point the matrix maps the origin to, or
        // to an empty rectangle without a matrix.
        if (matrix) resultRect.setTo(matrix->tx, matrix->ty, 0, 0);
        else resultRect.setEmpty();
        return resultRect;
    }
    constexpr double MAX = std::numeric_limits<double>::max();
    double minX = MAX, maxX = -MAX, minY = MAX, maxY = -MAX;
    for (int i = vertexID; i < vertexID + numVertices; ++i) {
        double x = mRawData[i * E], y = mRawData[i * E + 1];
        if (matrix) {
            // Transforming the vertices one by one, rather than the corners of a finished box,
            // keeps the bounds tight under rotation. Both results are computed before x and y are
            // overwritten.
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

template <class T> std::string BasicVertexData<T>::toString() const {
    std::string result = "[VertexData \n";
    char line[256];
    for (int i = 0; i < mNumVertices; ++i) {
        const T* v = mRawData.data() + i * E;
        std::snprintf(line, sizeof line, "  [Vertex %d: x=%.1f, y=%.1f, rgb=%x, a=%.2f, u=%.4f, v=%.4f]", i, v[0], v[1],
                      getColor(i), v[A], v[UV], v[UV + 1]);
        result += line;
        result += i == mNumVertices - 1 ? "\n" : ",\n";
    }
    return result + "]";
}

template <class T> bool BasicVertexData<T>::tinted() const {
    for (int i = 0; i < mNumVertices; ++i) {
        const T* v = mRawData.data() + i * E;
        // Exact comparison works because white at alpha 1 is stored as 255 / 255.0, which is
        // exactly 1 in both number types. Fresh vertices are black and so count as tinted.
        if (v[C] != 1.0 || v[C + 1] != 1.0 || v[C + 2] != 1.0 || v[A] != 1.0) return true;
    }
    return false;
}

template <class T> void BasicVertexData<T>::setPremultipliedAlpha(bool value, bool updateData) {
    if (value == mPremultipliedAlpha) return;
    if (updateData) {
        for (int i = 0; i < mNumVertices; ++i) {
            T* v = mRawData.data() + i * E;
            const double alpha = v[A];
            // As the flag is changing, just one of divisor and multiplier is alpha. Red 0.8 at
            // alpha 0.5 becomes 0.4 when premultiplying and 0.8 again when undoing it.
            const double divisor = mPremultipliedAlpha ? alpha : 1.0;
            const double multiplier = value ? alpha : 1.0;
            if (divisor == 0) continue;
            for (int c = C; c < C + 3; ++c) v[c] = v[c] / divisor * multiplier;
        }
    }
    mPremultipliedAlpha = value;
}

template <class T> void BasicVertexData<T>::setNumVertices(int value) {
    if (value < 0) value = 0;
    const int old = mNumVertices;
    // resize fills new elements with 0, so the loop has to set the alpha to 1. Growing from 2 to 4
    // vertices takes the array from 16 to 32 elements and sets elements 21 and 29; when shrinking,
    // the loop doesn't run.
    mRawData.resize(static_cast<size_t>(value) * E, 0.0);
    for (int i = old; i < value; ++i) mRawData[i * E + A] = 1.0;
    mNumVertices = value;
}

template <class T> int BasicVertexData<T>::clampCount(int vertexID, int numVertices) const {
    // With 6 vertices and a start of 4, a count of -1 or 5 becomes 2.
    if (numVertices < 0 || vertexID + numVertices > mNumVertices) numVertices = mNumVertices - vertexID;
    return numVertices;
}

template class BasicVertexData<double>;
template class BasicVertexData<float>;
// Instantiating the class doesn't cover its member templates, so the four source and target pairs
// are listed separately; a new element type needs its own lines or its users fail to link.
template void BasicVertexData<double>::copyTransformedTo(BasicVertexData<double>&, int, const Matrix*, int, int) const;
template void BasicVertexData<double>::copyTransformedTo(BasicVertexData<float>&, int, const Matrix*, int, int) const;
template void BasicVertexData<float>::copyTransformedTo(BasicVertexData<float>&, int, const Matrix*, int, int) const;
template void BasicVertexData<float>::copyTransformedTo(BasicVertexData<double>&, int, const Matrix*, int, int) const;

} // namespace vantrel
