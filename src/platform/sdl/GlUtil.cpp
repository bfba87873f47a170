/*
 * Turns GL error codes into exceptions, converts pixels between 32-bit words and bytes, and picks
 * a depth buffer format by the driver's extensions. The error, extension and renderbuffer helpers
 * act on whatever GL context is current; the pixel converters and glErrorName touch memory alone.
 */
#include "platform/sdl/GlUtil.h"

#include <GLES2/gl2ext.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/BitmapData.h"

namespace vantrel::platform {

std::string glErrorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%04x", error);
        return buf;
    }
    }
}

void throwOnGlError(const char* what) {
    GLenum first = glGetError();
    if (first == GL_NO_ERROR) return;
    // GL can hold several error flags at once. One left behind would be thrown by a later check
    // under the wrong name.
    while (glGetError() != GL_NO_ERROR) {
    }
    throw std::runtime_error(std::string(what) + ": GL error " + glErrorName(first));
}

bool hasGlExtension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!all) return false;
    const size_t n = std::strlen(name);
    // A bare strstr would accept a name that merely begins a longer one. Searching "GL_A" in
    // "GL_AB GL_A" first hits "GL_AB", fails the end test on 'B', and goes on to the second entry.
    for (const char* p = all; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == all || p[-1] == ' ';
        const bool endOk = p[n] == '\0' || p[n] == ' ';
        if (startOk && endOk) return true;
    }
    return false;
}

std::vector<uint8_t> argbToRgba(const BitmapData& bitmap) {
    const auto& px = bitmap.pixels();
    std::vector<uint8_t> out(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const uint32_t p = px[i];
        // 0x80402010 becomes the bytes 40 20 10 80; colours stay multiplied by alpha.
        out[i * 4 + 0] = uint8_t(p >> 16);
        out[i * 4 + 1] = uint8_t(p >> 8);
        out[i * 4 + 2] = uint8_t(p);
        out[i * 4 + 3] = uint8_t(p >> 24);
    }
    return out;
}

void rgbaToArgb(const uint8_t* rgba, int width, int height, BitmapData& destination) {
    // OR-ing this mask in makes pixels of an opaque bitmap FF in alpha whatever the source held,
    // while 0 changes nothing.
    const uint32_t forceAlpha = destination.transparent() ? 0u : 0xFF000000u;
    uint32_t* out = destination.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        // Source rows are width pixels apart, destination rows destination.width(). Nothing is
        // clipped, so width and height must fit inside the destination.
        uint32_t* dst = out + size_t(y) * size_t(destination.width());
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            dst[x] = (uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2])) | forceAlpha;
        }
    }
}

GLuint attachDepthStencil(int width, int height) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    // One packed storage serves both attachment points. Without the extension there is 16-bit
    // depth and no stencil attachment.
    if (hasGlExtension("GL_OES_packed_depth_stencil")) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    // Unbinding leaves the attachment in place; the caller has to delete the returned name.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return rb;
}

} // namespace vantrel::platform
