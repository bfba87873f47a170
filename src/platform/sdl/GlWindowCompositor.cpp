#include "platform/sdl/GlWindowCompositor.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::platform {

namespace {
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
uniform float keepAlpha;
varying vec2 vUv;
void main() {
    vec4 c = texture2D(picture, vUv);
    gl_FragColor = vec4(c.rgb, mix(1.0, c.a, keepAlpha));
}
)";

GLuint compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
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
    try {
        fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glBindAttribLocation(mProgram, 0, "position");
    glBindAttribLocation(mProgram, 1, "uv");
    glLinkProgram(mProgram);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(mProgram);
        throw std::runtime_error("Window compositor shaders do not link");
    }
    mSamplerLocation = glGetUniformLocation(mProgram, "picture");
    mKeepAlphaLocation = glGetUniformLocation(mProgram, "keepAlpha");
    glGenBuffers(1, &mBuffer);
}

GlWindowCompositor::~GlWindowCompositor() {
    if (mFrameBuffer) glDeleteFramebuffers(1, &mFrameBuffer);
    if (mFrameTexture) glDeleteTextures(1, &mFrameTexture);
    if (mBitmapTexture) glDeleteTextures(1, &mBitmapTexture);
    glDeleteBuffers(1, &mBuffer);
    glDeleteProgram(mProgram);
}

void GlWindowCompositor::begin(int windowWidth, int windowHeight, uint32_t rgb) {
    mWidth = std::max(1, windowWidth);
    mHeight = std::max(1, windowHeight);
    if (!mFrameTexture || mFrameWidth != mWidth || mFrameHeight != mHeight) {
        if (mFrameBuffer) glDeleteFramebuffers(1, &mFrameBuffer);
        if (mFrameTexture) glDeleteTextures(1, &mFrameTexture);
        glGenTextures(1, &mFrameTexture);
        glBindTexture(GL_TEXTURE_2D, mFrameTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mWidth, mHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &mFrameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mFrameTexture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("Cannot make a window frame of " + std::to_string(mWidth) + "x" +
                                     std::to_string(mHeight));
        mFrameWidth = mWidth;
        mFrameHeight = mHeight;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
    glViewport(0, 0, mWidth, mHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLfloat r, g, b;
    channels(rgb, r, g, b);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlWindowCompositor::drawPicture(GLuint texture, int x, int y, int width, int height) {
    drawTexture(texture, x, y, width, height, false);
}

void GlWindowCompositor::drawBitmap(const BitmapData& bitmap, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const GLint filter = (width == bitmap.width() && height == bitmap.height()) ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    mKeepAlpha = true;
    drawTexture(mBitmapTexture, x, y, width, height, false);
    mKeepAlpha = false;
    glDisable(GL_BLEND);
}

void GlWindowCompositor::drawTexture(GLuint texture, int x, int y, int width, int height, bool intoWindow) {
    if (!texture || width <= 0 || height <= 0) return;
    const float x0 = 2.0f * float(x) / float(mWidth) - 1.0f;
    const float x1 = 2.0f * float(x + width) / float(mWidth) - 1.0f;
    // The frame is stored top row first like the picture; the window's framebuffer has its top
    // row last.
    float top = 2.0f * float(y) / float(mHeight) - 1.0f;
    float bottom = 2.0f * float(y + height) / float(mHeight) - 1.0f;
    if (intoWindow) {
        top = -top;
        bottom = -bottom;
    }
    // The picture's top row is texture row 0 (v = 0).
    const float quad[] = {x0, top, 0, 0, x1, top, 1, 0, x0, bottom, 0, 1, x1, bottom, 1, 1};
    glUseProgram(mProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(mSamplerLocation, 0);
    glUniform1f(mKeepAlphaLocation, mKeepAlpha ? 1.0f : 0.0f);
    glBindBuffer(GL_ARRAY_BUFFER, mBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    for (GLuint i = 2; i < 8; ++i) glDisableVertexAttribArray(i);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
}

void GlWindowCompositor::fill(const PixelRect& rect, uint32_t rgb) {
    if (rect.width <= 0 || rect.height <= 0) return;
    GLfloat r, g, b;
    channels(rgb, r, g, b);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void GlWindowCompositor::finish() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, mWidth, mHeight);
    drawTexture(mFrameTexture, 0, 0, mWidth, mHeight, true);
}

std::optional<BitmapData> GlWindowCompositor::read() const {
    if (!mFrameBuffer) return std::nullopt;
    std::vector<uint8_t> rgba(size_t(mFrameWidth) * size_t(mFrameHeight) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, mFrameBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, mFrameWidth, mFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    BitmapData out(mFrameWidth, mFrameHeight, false, 0);
    uint32_t* dst = out.data();
    for (size_t i = 0, n = size_t(mFrameWidth) * size_t(mFrameHeight); i < n; ++i) {
        const uint8_t* p = rgba.data() + i * 4;
        dst[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
    }
    return out;
}

} // namespace vantrel::platform
