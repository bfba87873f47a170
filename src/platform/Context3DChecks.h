#pragma once
#include "platform/Context3D.h"

namespace vantrel::platform {

// Argument checks shared by every Context3D implementation, so that the recording fake refuses
// what the real context refuses, with the same messages. Each throws std::invalid_argument or
// std::out_of_range with the reason.

constexpr int kMaxTextureSize = 4096;   // textures and the back buffer, per side
constexpr int kMaxVertices = 65535;     // per vertex buffer
constexpr int kMaxData32PerVertex = 64;
constexpr int kMaxIndices = 524287;     // per index buffer
constexpr int kMaxSamplers = 8;         // texture samplers fs0..fs7
constexpr int kMaxAttributes = 8;       // vertex attributes va0..va7

bool isPowerOfTwo(int value);
// Size of a mip level of a side: size >> level, at least 1.
int mipLevelSize(int size, int level);
// Number of mip levels down to 1x1.
int mipLevelCount(int width, int height);

void checkBackBufferSize(int width, int height);
void checkTextureSize(int width, int height, bool powerOfTwo);
// A bitmap uploaded to a mip level must have exactly that level's size.
void checkMipUpload(int textureWidth, int textureHeight, int mipLevel, int bitmapWidth, int bitmapHeight);
void checkVertexBufferSize(int numVertices, int data32PerVertex);
void checkIndexBufferSize(int numIndices);
void checkVertexUpload(int numVertices, int startVertex, int count);
void checkIndexUpload(int numIndices, int startOffset, int count);
// 32-bit words an attribute of the format takes in a vertex.
int vertexFormatWords(VertexFormat format);
void checkAttributeIndex(int index);
void checkVertexBinding(int index, int data32PerVertex, int bufferOffset, VertexFormat format);
void checkSampler(int sampler);
// What a disposed (or lost) context or resource answers to any use but dispose().
inline constexpr const char* kContextDisposedMessage = "The GPU context is disposed";
// What uploadCompressedTextureFromByteArray throws (std::runtime_error).
inline constexpr const char* kCompressedUnsupportedMessage = "Compressed textures are not supported";
// Throws std::runtime_error("<what> is disposed") when disposed is set.
void checkNotDisposed(bool disposed, const char* what);

// Indices drawTriangles reads: numTriangles * 3, or all from firstIndex on when numTriangles is -1.
int drawIndexCount(int numIndices, int firstIndex, int numTriangles);

} // namespace vantrel::platform
