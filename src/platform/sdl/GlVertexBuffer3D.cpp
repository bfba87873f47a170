/*
 * Allocates a GL array buffer at its full size once and then overwrites ranges of it. Positions
 * and counts are in vertices, each mData32PerVertex values of 4 bytes.
 */
#include "platform/sdl/GlVertexBuffer3D.h"

#include <stdexcept>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

GlVertexBuffer3D::GlVertexBuffer3D(const std::shared_ptr<GlContext3D>& context, int numVertices, int data32PerVertex)
    : GlResource(context, "The vertex buffer"), mNumVertices(numVertices), mData32PerVertex(data32PerVertex) {
    glGenBuffers(1, &mBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // Null data reserves storage without filling it: 100 vertices of 5 values take 2000 bytes.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(numVertices) * data32PerVertex * 4, nullptr, GL_DYNAMIC_DRAW);
    checkGl("createVertexBuffer");
}

GlVertexBuffer3D::~GlVertexBuffer3D() {
    if (contextAlive()) releaseGl();
}

void GlVertexBuffer3D::uploadFromVector(const float* data, int startVertex, int count) {
    checkUsable();
    checkVertexUpload(mNumVertices, startVertex, count);
    // Leaving before the pointer check lets an empty upload pass null.
    if (count == 0) return;
    if (!data) throw std::invalid_argument("No vertex data");
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    // With 5 values per vertex, startVertex 10 gives byte offset 200.
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(startVertex) * mData32PerVertex * 4,
                    GLsizeiptr(count) * mData32PerVertex * 4, data);
    noteUpload(size_t(count) * size_t(mData32PerVertex) * 4);
    checkGl("VertexBuffer3D.uploadFromVector");
}

void GlVertexBuffer3D::releaseGl() {
    if (mBuffer) glDeleteBuffers(1, &mBuffer);
    // Zeroing the name makes a second release do nothing.
    mBuffer = 0;
}

} // namespace vantrel::platform
