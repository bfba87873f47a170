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
varying vec2 vUv;
void main() {
    gl_FragColor = vec4(texture2D(picture, vUv).rgb, 1.0);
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
    glGenBuffers(1, &mBuffer);
}

GlWindowCompositor::~GlWindowCompositor() {
    glDeleteBuffers(1, &mBuffer);
    glDeleteProgram(mProgram);
}

void GlWindowCompositor::begin(int windowWidth, int windowHeight, uint32_t rgb) {
    mWidth = windowWidth;
    mHeight = windowHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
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
    if (!texture || width <= 0 || height <= 0 || mWidth <= 0 || mHeight <= 0) return;
    const float x0 = 2.0f * float(x) / float(mWidth) - 1.0f;
    const float x1 = 2.0f * float(x + width) / float(mWidth) - 1.0f;
    const float top = 1.0f - 2.0f * float(y) / float(mHeight);
    const float bottom = 1.0f - 2.0f * float(y + height) / float(mHeight);
    // The picture's top row is texture row 0 (v = 0).
    const float quad[] = {x0, top, 0, 0, x1, top, 1, 0, x0, bottom, 0, 1, x1, bottom, 1, 1};
    glUseProgram(mProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(mSamplerLocation, 0);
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
    glScissor(rect.x, mHeight - (rect.y + rect.height), rect.width, rect.height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

BitmapData GlWindowCompositor::read() const {
    BitmapData out(std::max(1, mWidth), std::max(1, mHeight), false, 0);
    if (mWidth <= 0 || mHeight <= 0) return out;
    std::vector<uint8_t> rgba(size_t(mWidth) * size_t(mHeight) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    uint32_t* dst = out.data();
    for (int row = 0; row < mHeight; ++row) {
        // GL's row 0 is the window's bottom row.
        const uint8_t* src = rgba.data() + size_t(mHeight - 1 - row) * size_t(mWidth) * 4;
        for (int x = 0; x < mWidth; ++x) {
            const uint8_t* p = src + size_t(x) * 4;
            dst[size_t(row) * size_t(mWidth) + size_t(x)] =
                0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
    }
    return out;
}

} // namespace vantrel::platform
