/*
 * Stores bitmaps as RGBA textures and lets them be rendered into. The constructor allocates level
 * 0 and sets filters that need no mip levels; uploads replace levels and record them in a bit
 * mask. applySampling() reads that mask to decide whether mip filtering is possible, and sends GL
 * just the parameters that changed. The framebuffer is made on demand and released with the
 * texture.
 */
#include "platform/sdl/GlTextureBase.h"

#include <stdexcept>

#include "platform/BitmapData.h"
#include "platform/Context3DChecks.h"
#include "platform/sdl/GlUtil.h"

namespace vantrel::platform {

GlTextureBase::GlTextureBase(const std::shared_ptr<GlContext3D>& context, const char* kind, int width, int height,
                             bool rectangle)
    : GlResource(context, kind), mWidth(width), mHeight(height), mRectangle(rectangle) {
    glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter needs mip levels, and a texture holding just level 0 would be
    // incomplete with it.
    applySampling(GlSamplerFlags{});
    checkGl("createTexture");
}

GlTextureBase::~GlTextureBase() {
    // Derived parts are already destroyed here, so the virtual call runs this class's releaseGl().
    if (contextAlive()) releaseGl();
}

bool GlTextureBase::mipComplete() const {
    const int levels = mipLevelCount(mWidth, mHeight);
    // One bit per level: three levels need mask 7, so uploading 0 and 2 (mask 5) is not enough.
    // Shifting a 32-bit value by 32 is undefined, hence the separate case.
    const uint32_t all = levels >= 32 ? 0xFFFFFFFFu : ((1u << levels) - 1u);
    return (mLevelsUploaded & all) == all;
}

void GlTextureBase::applySampling(const GlSamplerFlags& flags) {
    const GLint mag = flags.linear ? GL_LINEAR : GL_NEAREST;
    GLint min = mag;
    if (!mRectangle && flags.mip != GlSamplerFlags::Mip::None && mipComplete()) {
        if (flags.mip == GlSamplerFlags::Mip::Nearest)
            min = flags.linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else
            min = flags.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    const GLint wrap = flags.repeat && !mRectangle ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // The cached values are -1 at first, which matches no GL setting and forces the call.
    if (min != mMinFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mMinFilter = min);
    if (mag != mMagFilter) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mMagFilter = mag);
    if (wrap != mWrap) {
        mWrap = wrap;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
}

void GlTextureBase::uploadLevel(const BitmapData& source, int mipLevel) {
    checkUsable();
    checkMipUpload(mWidth, mHeight, mipLevel, source.width(), source.height());
    const auto rgba = argbToRgba(source);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    // Rows are width * 4 bytes, so an alignment of 4 adds no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, mipLevel, GL_RGBA, source.width(), source.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    noteUpload(size_t(source.width()) * size_t(source.height()) * 4);
    mLevelsUploaded |= 1u << mipLevel;
    // Mip filtering may have become possible (or the parameters must be set again).
    mMinFilter = -1;
    checkGl("uploadFromBitmapData");
}

void GlTextureBase::bindFramebuffer(bool depthAndStencil) {
    if (!mFramebuffer) {
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    }
    // Made at the first request and then kept, also for later calls that ask for no depth.
    if (depthAndStencil && !mDepthStencil) mDepthStencil = attachDepthStencil(mWidth, mHeight);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("Cannot render into this texture: its framebuffer is incomplete");
}

void GlTextureBase::disposeTexture() { disposeResource(); }

void GlTextureBase::releaseGl() {
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mDepthStencil) glDeleteRenderbuffers(1, &mDepthStencil);
    if (mTexture) glDeleteTextures(1, &mTexture);
    mFramebuffer = mDepthStencil = mTexture = 0;
}

} // namespace vantrel::platform
