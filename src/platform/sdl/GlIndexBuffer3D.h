#pragma once
#include <GLES2/gl2.h>

#include "platform/Context3D.h"
#include "platform/sdl/GlResource.h"

namespace vantrel::platform {

// An index buffer of 16-bit indices in a GL element array buffer.
class GlIndexBuffer3D final : public IndexBuffer3D, public GlResource {
public:
    GlIndexBuffer3D(const std::shared_ptr<GlContext3D>& context, int numIndices);
    ~GlIndexBuffer3D() override;

    void uploadFromVector(const uint16_t* data, int startOffset, int count) override;
    int numIndices() const override { return mNumIndices; }
    void dispose() override { disposeResource(); }
    void releaseGl() override;

    GLuint glName() const { return mBuffer; }

private:
    int mNumIndices;
    GLuint mBuffer = 0;
};

} // namespace vantrel::platform
