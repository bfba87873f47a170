#pragma once
#include <GLES2/gl2.h>

#include <cstdint>

#include "platform/sdl/GlResource.h"
#include "platform/sdl/GlslTranslatorHook.h"

namespace vantrel::platform {

class BitmapData;

// The GL side of both texture kinds: an RGBA texture stored top row first, the mip levels
// uploaded so far, the sampling parameters last applied and, once rendered into, a framebuffer.
class GlTextureBase : public GlResource {
public:
    ~GlTextureBase() override;

    GLuint glName() const { return mTexture; }
    int textureWidth() const { return mWidth; }
    int textureHeight() const { return mHeight; }
    bool isRectangle() const { return mRectangle; }
    // Every mip level down to 1x1 has been uploaded.
    bool mipComplete() const;

    // Sets filtering and wrapping of the texture bound to the active unit for a sampler. Mip
    // filtering applies only to a power-of-two texture whose levels are all uploaded; a rectangle
    // texture always clamps.
    void applySampling(const GlSamplerFlags& flags);
    // Binds a framebuffer that renders into this texture (made on first use).
    void bindFramebuffer(bool depthAndStencil);

    void releaseGl() override;

protected:
    GlTextureBase(const std::shared_ptr<GlContext3D>& context, const char* kind, int width, int height,
                  bool rectangle);
    // Uploads a bitmap (premultiplied ARGB) to a mip level after checking its size.
    void uploadLevel(const BitmapData& source, int mipLevel);
    void disposeTexture();

private:
    int mWidth, mHeight;
    bool mRectangle;
    uint32_t mLevelsUploaded = 0;
    GLuint mTexture = 0;
    GLuint mFramebuffer = 0;
    GLuint mDepthStencil = 0;
    GLint mMinFilter = -1, mMagFilter = -1, mWrap = -1;
};

} // namespace vantrel::platform
