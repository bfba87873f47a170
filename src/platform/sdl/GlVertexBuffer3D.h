/*
 * Declares a vertex buffer that joins the engine's buffer interface to the GL resource base:
 * dispose() goes through the base, while releaseGl() drops the GL name itself. The vertex count
 * and layout stay fixed after construction.
 */
#pragma once
#include <GLES2/gl2.h>

#include "platform/Context3D.h"
#include "platform/sdl/GlResource.h"

namespace vantrel::platform {

// A vertex buffer in a GL array buffer.
class GlVertexBuffer3D final : public VertexBuffer3D, public GlResource {
public:
    GlVertexBuffer3D(const std::shared_ptr<GlContext3D>& context, int numVertices, int data32PerVertex);
    ~GlVertexBuffer3D() override;

    void uploadFromVector(const float* data, int startVertex, int numVertices) override;
    int numVertices() const override { return mNumVertices; }
    int data32PerVertex() const override { return mData32PerVertex; }
    void dispose() override { disposeResource(); }
    void releaseGl() override;

    // Reads 0 once releaseGl() has run.
    GLuint glName() const { return mBuffer; }

private:
    int mNumVertices, mData32PerVertex;
    GLuint mBuffer = 0;
};

} // namespace vantrel::platform
