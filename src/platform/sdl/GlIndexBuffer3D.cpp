/*
 * Keeps a fixed number of 16-bit indices in GL memory: the constructor reserves the storage,
 * uploads overwrite ranges of it, and the buffer name is freed while the context is alive.
 */
#include "platform/sdl/GlIndexBuffer3D.h"

#include <stdexcept>

#include "platform/Context3DChecks.h"

namespace vantrel::platform {

GlIndexBuffer3D::GlIndexBuffer3D(const std::shared_ptr<GlContext3D>& context, int numIndices)
    : GlResource(context, "The index buffer"), mNumIndices(numIndices) {
    glGenBuffers(1, &mBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffer);
    // Reserves two bytes per index, so 100 indices take 200 bytes, with no contents until an
    // upload.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(numIndices) * 2, nullptr, GL_DYNAMIC_DRAW);
    checkGl("createIndexBuffer");
}

GlIndexBuffer3D::~GlIndexBuffer3D() {
    if (contextAlive()) releaseGl();
}

void GlIndexBuffer3D::uploadFromVector(const uint16_t* data, int startOffset, int count) {
    checkUsable();
    checkIndexUpload(mNumIndices, startOffset, count);
    // An empty upload returns before the null check, so it may pass null data.
    if (count == 0) return;
    if (!data) throw std::invalid_argument("No index data");
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffer);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, GLintptr(startOffset) * 2, GLsizeiptr(count) * 2, data);
    noteUpload(size_t(count) * 2);
    checkGl("IndexBuffer3D.uploadFromVector");
}

void GlIndexBuffer3D::releaseGl() {
    if (mBuffer) glDeleteBuffers(1, &mBuffer);
    mBuffer = 0;
}

} // namespace vantrel::platform
