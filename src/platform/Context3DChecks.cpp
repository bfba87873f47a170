/*
 * Compares sizes, ranges and slot numbers with the limits in the header and throws with the
 * offending numbers in the message. Nothing is stored between calls, so callers may check in
 * whatever order suits them. Larger checks build on smaller ones: a mip upload first validates the
 * level and then derives its size, and a vertex binding first validates the slot and then the room
 * its format takes. The draw check also returns the number of indices to read.
 */
#include "platform/Context3DChecks.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vantrel::platform {

namespace {
std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
} // namespace

// A power of two has a single set bit, so clearing the lowest set bit leaves zero: 8 & 7 is 0, but
// 6 & 5 is 4. Zero would pass that test as well, hence the value > 0.
bool isPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// The lower bound matters for the shorter side of an oblong texture, which reaches 1 before the
// longer one does: 2 >> 2 is 0 but gives 1.
int mipLevelSize(int size, int level) { return std::max(1, size >> level); }

int mipLevelCount(int width, int height) {
    int levels = 1;
    // The longer side decides, so that both reach 1 at the last level: 8x2 steps through 8, 4, 2,
    // 1 and has 4 levels.
    for (int s = std::max(width, height); s > 1; s >>= 1) ++levels;
    return levels;
}

void checkBackBufferSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw std::invalid_argument("Back buffer size must be from 1 to " + std::to_string(kMaxTextureSize) +
                                    " pixels a side: " + sizeText(width, height));
}

void checkTextureSize(int width, int height, bool powerOfTwo) {
    if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize)
        throw std::invalid_argument("Texture size must be from 1 to " + std::to_string(kMaxTextureSize) +
                                    " pixels a side: " + sizeText(width, height));
    // Each side is tested by itself, so oblong sizes such as 256x64 pass.
    if (powerOfTwo && (!isPowerOfTwo(width) || !isPowerOfTwo(height)))
        throw std::invalid_argument("Texture size must be a power of two: " + sizeText(width, height));
}

void checkMipUpload(int tw, int th, int mipLevel, int bw, int bh) {
    // This must precede the size calculation, which shifts by mipLevel and needs it in range. An
    // 8x2 texture accepts levels 0 to 3, and level 2 then takes a 2x1 bitmap only.
    if (mipLevel < 0 || mipLevel >= mipLevelCount(tw, th))
        throw std::out_of_range("Texture of " + sizeText(tw, th) + " has no mip level " + std::to_string(mipLevel));
    const int lw = mipLevelSize(tw, mipLevel), lh = mipLevelSize(th, mipLevel);
    if (bw != lw || bh != lh)
        throw std::invalid_argument("Bitmap of " + sizeText(bw, bh) + " does not fit mip level " +
                                    std::to_string(mipLevel) + " of " + sizeText(lw, lh));
}

void checkVertexBufferSize(int numVertices, int data32PerVertex) {
    if (numVertices < 1 || numVertices > kMaxVertices)
        throw std::invalid_argument("A vertex buffer holds from 1 to " + std::to_string(kMaxVertices) +
                                    " vertices: " + std::to_string(numVertices));
    if (data32PerVertex < 1 || data32PerVertex > kMaxData32PerVertex)
        throw std::invalid_argument("A vertex has from 1 to " + std::to_string(kMaxData32PerVertex) +
                                    " 32-bit values: " + std::to_string(data32PerVertex));
}

void checkIndexBufferSize(int numIndices) {
    if (numIndices < 1 || numIndices > kMaxIndices)
        throw std::invalid_argument("An index buffer holds from 1 to " + std::to_string(kMaxIndices) +
                                    " indices: " + std::to_string(numIndices));
}

void checkVertexUpload(int numVertices, int startVertex, int count) {
    // The end is exclusive: in a buffer of 4 vertices, 2 from vertex 2 fit and 3 do not. An empty
    // upload at vertex 4 passes.
    if (startVertex < 0 || count < 0 || startVertex + count > numVertices)
        throw std::out_of_range("Vertices " + std::to_string(startVertex) + " + " + std::to_string(count) +
                                " lie outside a buffer of " + std::to_string(numVertices));
}

void checkIndexUpload(int numIndices, int startOffset, int count) {
    if (startOffset < 0 || count < 0 || startOffset + count > numIndices)
        throw std::out_of_range("Indices " + std::to_string(startOffset) + " + " + std::to_string(count) +
                                " lie outside a buffer of " + std::to_string(numIndices));
}

int vertexFormatWords(VertexFormat format) {
    switch (format) {
    case VertexFormat::Float1: return 1;
    case VertexFormat::Float2: return 2;
    case VertexFormat::Float3: return 3;
    case VertexFormat::Float4: return 4;
    // Four bytes share one 32-bit word, so this takes as much room as Float1.
    case VertexFormat::Bytes4: return 1;
    }
    // Reached only by a value that is no enumerator; it counts as the largest format.
    return 4;
}

void checkAttributeIndex(int index) {
    if (index < 0 || index >= kMaxAttributes)
        throw std::out_of_range("Vertex attribute " + std::to_string(index) + " does not exist (0 to " +
                                std::to_string(kMaxAttributes - 1) + ")");
}

void checkVertexBinding(int index, int data32PerVertex, int bufferOffset, VertexFormat format) {
    checkAttributeIndex(index);
    // Offsets count 32-bit values, not bytes: in a vertex of 8 values a Float3 fits at offset 5 (5
    // + 3 = 8) but not at 6.
    if (bufferOffset < 0 || bufferOffset + vertexFormatWords(format) > data32PerVertex)
        throw std::out_of_range("Attribute at offset " + std::to_string(bufferOffset) +
                                " does not fit a vertex of " + std::to_string(data32PerVertex) + " values");
}

void checkSampler(int sampler) {
    if (sampler < 0 || sampler >= kMaxSamplers)
        throw std::out_of_range("Texture sampler " + std::to_string(sampler) + " does not exist (0 to " +
                                std::to_string(kMaxSamplers - 1) + ")");
}

void checkNotDisposed(bool disposed, const char* what) {
    if (disposed) throw std::runtime_error(std::string(what) + " is disposed");
}

int drawIndexCount(int numIndices, int firstIndex, int numTriangles) {
    // firstIndex may equal numIndices, which leaves nothing to draw rather than being an error.
    if (firstIndex < 0 || firstIndex > numIndices)
        throw std::out_of_range("First index " + std::to_string(firstIndex) + " lies outside a buffer of " +
                                std::to_string(numIndices));
    // Any negative numTriangles takes the whole triangles that remain. With 10 indices from index
    // 2, 8 are left and 8 / 3 * 3 gives 6, so the last two are dropped.
    const int count = numTriangles < 0 ? (numIndices - firstIndex) / 3 * 3 : numTriangles * 3;
    // Only an explicit count can ask for too much; the rounded one above stays within the buffer.
    if (numTriangles >= 0 && (long long)firstIndex + (long long)numTriangles * 3 > numIndices)
        throw std::out_of_range(std::to_string(numTriangles) + " triangles from index " +
                                std::to_string(firstIndex) + " need more than the buffer's " +
                                std::to_string(numIndices) + " indices");
    return count;
}

} // namespace vantrel::platform
