/*
 * Draws flat rectangles and bitmaps into the window's framebuffer and reads the result back.
 * begin() has to come first in a frame: it stores the size that the other methods clip, flip and
 * scale against, and resets the GL state they rely on. Solid areas are scissored clears and need
 * no shader, while bitmaps go through one small program as a textured quad. Methods that change
 * the colour mask, scissor test or blending put them back to begin()'s settings, so they can
 * follow one another in whatever order.
 */
#include "platform/sdl/GlWindowCompositor.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::platform {

namespace {
// Positions arrive already in clip coordinates, so no matrix is needed.
const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
varying vec2 vUv;
void main() {
    vUv = uv;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(picture, vUv);
}
)";

GLuint compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log is cut to fit the buffer, and the shader is deleted before the throw because no
        // caller has its name yet.
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("Window compositor shader: ") + log);
    }
    return s;
}

void channels(uint32_t rgb, GLfloat& r, GLfloat& g, GLfloat& b) {
    r = GLfloat((rgb >> 16) & 0xFF) / 255.0f;
    g = GLfloat((rgb >> 8) & 0xFF) / 255.0f;
    b = GLfloat(rgb & 0xFF) / 255.0f;
}
} // namespace

GlWindowCompositor::GlWindowCompositor() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = 0;
    // The destructor does not run when a constructor throws, so the vertex shader has to be freed
    // here.
    try {
        fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    // Attribute locations take effect at the next link, so they are bound before it; drawBitmap
    // relies on 0 and 1.
    glBindAttribLocation(mProgram, 0, "position");
    glBindAttribLocation(mProgram, 1, "uv");
    glLinkProgram(mProgram);
    // Attached shaders are merely marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(mProgram);
        throw std::runtime_error("Window compositor shaders do not link");
    }
    mSamplerLocation = glGetUniformLocation(mProgram, "picture");
    glGenBuffers(1, &mBuffer);
}

GlWindowCompositor::~GlWindowCompositor() {
    // The texture exists only if drawBitmap got as far as making it.
    if (mBitmapTexture) glDeleteTextures(1, &mBitmapTexture);
    glDeleteBuffers(1, &mBuffer);
    glDeleteProgram(mProgram);
}

void GlWindowCompositor::begin(int framebufferWidth, int framebufferHeight) {
    // A minimum of 1 keeps drawBitmap from dividing by zero and leaves width 0 to mean that
    // begin() has not run, which read() tests.
    mWidth = std::max(1, framebufferWidth);
    mHeight = std::max(1, framebufferHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, mWidth, mHeight);
    // State left by earlier drawing could clip or hide what follows; clears obey the scissor and
    // the colour mask too.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlWindowCompositor::fill(const PixelRect& rect, uint32_t rgb) {
    // Clips to the window: x = -10 with width 30 leaves 0 to 20. Empty results return early, as
    // glScissor rejects negative sizes.
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.width, mWidth), bottom = std::min(rect.y + rect.height, mHeight);
    if (right <= left || bottom <= top) return;
    GLfloat r, g, b;
    channels(rgb, r, g, b);
    // glClear ignores the viewport, so the scissor confines it. In a window 100 high, a rectangle
    // at y = 10 with height 20 has bottom 30 and is scissored from GL row 70.
    glEnable(GL_SCISSOR_TEST);
    // The window's framebuffer has its bottom row first.
    glScissor(left, mHeight - bottom, right - left, bottom - top);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlWindowCompositor::makeOpaque(const PixelRect& rect) {
    // With colour writes masked off, the clear inside fill() stores just its alpha of 1. Without
    // the reset afterwards, later fills would leave colours unchanged.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    fill(rect, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlWindowCompositor::fillAround(const PixelRect& keep, uint32_t rgb) {
    // Using left and top as lower limits keeps right and bottom from falling below them, so no
    // strip overlaps another even when the rectangle lies outside the window.
    const int left = std::clamp(keep.x, 0, mWidth), right = std::clamp(keep.x + keep.width, left, mWidth);
    const int top = std::clamp(keep.y, 0, mHeight), bottom = std::clamp(keep.y + keep.height, top, mHeight);
    // Top and bottom strips span the full width, the side strips the height between. In an 800x600
    // window, keeping {100, 0, 600, 600} gives two empty strips, which fill() skips, and two side
    // bars 100 wide.
    fill({0, 0, mWidth, top}, rgb);
    fill({0, bottom, mWidth, mHeight - bottom}, rgb);
    fill({0, top, left, bottom - top}, rgb);
    fill({right, top, mWidth - right, bottom - top}, rgb);
}

void GlWindowCompositor::drawBitmap(const BitmapData& bitmap, const PixelRect& rect) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // Premultiplied 0xAARRGGBB pixels become premultiplied RGBA bytes.
    std::vector<uint8_t> rgba(bitmap.pixels().size() * 4);
    for (size_t i = 0; i < bitmap.pixels().size(); ++i) {
        const uint32_t p = bitmap.pixels()[i];
        rgba[i * 4 + 0] = uint8_t(p >> 16);
        rgba[i * 4 + 1] = uint8_t(p >> 8);
        rgba[i * 4 + 2] = uint8_t(p);
        rgba[i * 4 + 3] = uint8_t(p >> 24);
    }
    if (!mBitmapTexture) glGenTextures(1, &mBitmapTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mBitmapTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The storage is specified anew at each call, since bitmaps may differ in size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // At equal size nearest sampling copies pixels exactly; linear smooths a stretched picture.
    const GLint filter = (rect.width == bitmap.width() && rect.height == bitmap.height()) ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // OpenGL ES 2 samples textures whose sides are not powers of two only with clamped edges and a
    // filter without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnable(GL_BLEND);
    // The colours already carry their alpha, so the source factor is one; multiplying again would
    // darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The window stays opaque.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    // Maps pixels to -1..1: in a window 800 wide, x = 200 and width 400 give -0.5 and 0.5.
    const float x0 = 2.0f * float(rect.x) / float(mWidth) - 1.0f;
    const float x1 = 2.0f * float(rect.x + rect.width) / float(mWidth) - 1.0f;
    // The bitmap's top row (v = 0) at the rectangle's top, which is up in GL's window coordinates.
    const float top = 1.0f - 2.0f * float(rect.y) / float(mHeight);
    const float bottom = 1.0f - 2.0f * float(rect.y + rect.height) / float(mHeight);
    // Four vertices of x, y, u, v in strip order: top left, top right, bottom left, bottom right.
    // That makes the stride 16 bytes and puts uv at byte 8.
    const float quad[] = {x0, top, 0, 0, x1, top, 1, 0, x0, bottom, 0, 1, x1, bottom, 1, 1};
    glUseProgram(mProgram);
    glUniform1i(mSamplerLocation, 0);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // Arrays still enabled from other drawing could point into unrelated buffers.
    for (GLuint i = 2; i < 8; ++i) glDisableVertexAttribArray(i);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

std::optional<BitmapData> GlWindowCompositor::read() const {
    if (mWidth == 0) return std::nullopt;
    std::vector<uint8_t> rgba(size_t(mWidth) * size_t(mHeight) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    BitmapData out(mWidth, mHeight, false, 0);
    uint32_t* dst = out.data();
    for (int y = 0; y < mHeight; ++y) {
        // glReadPixels delivers the bottom row first, so with height 600 output row 0 comes from
        // row 599.
        const uint8_t* row = rgba.data() + size_t(mHeight - 1 - y) * size_t(mWidth) * 4;
        for (int x = 0; x < mWidth; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            dst[size_t(y) * size_t(mWidth) + size_t(x)] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
    }
    return out;
}

} // namespace vantrel::platform
