// Translated shaders compiled, linked and drawn on a real OpenGL ES 2 context (SDL's offscreen driver).
#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sdl/ShaderTranslator.h"
#include "engine/shaders/ShaderAssembler.h"
#include "support/EachRow.h"

using vantrel::ShaderAssembler;
using vantrel::platform::ShaderTranslator;
using vantrel::testing::eachRow;

namespace {

// Side of the window, the render target and the viewport in pixels. The tests derive their probe
// points from it, so kSize / 2 is pixel 8, whose centre lies just right of and above the middle.
constexpr int kSize = 16;
using Vec4 = std::array<float, 4>;

// All tests share one context and one render target, created once and kept in static members. A
// test builds a program from assembly source, draws a quad with it, reads single pixels back and
// deletes the program again.
class ShaderTranslatorGl : public ::testing::Test {
protected:
    // Each step needs the one before it, so the first failure stores its reason in setupError_ and
    // returns. SetUp() then reports that reason for each test.
    static void SetUpTestSuite() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            setupError_ = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        // The attributes have to be set before the window and the context are created, because SDL
        // reads them at that point.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("shader test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window_) {
            setupError_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            setupError_ = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window_, context_);
        // Draw into a texture of our own so the read-back does not depend on the window system.
        glGenTextures(1, &target_);
        glBindTexture(GL_TEXTURE_2D, target_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mip levels, and this texture has only level 0.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &framebuffer_);
        // The framebuffer stays bound after setup. draw() and pixel() never bind one themselves
        // and rely on this.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) setupError_ = "framebuffer incomplete";
        glViewport(0, 0, kSize, kSize);
    }

    // The window and SDL stay up until the process ends: shutting SDL down unloads the GL driver,
    // and the driver's own allocations would then show as leaks of an unknown module.
    static void TearDownTestSuite() {
        // Without a context no GL object was ever created, so there is nothing to delete. With
        // one, the objects go first, while the context that owns them is still there.
        if (context_) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteTextures(1, &target_);
            SDL_GL_DeleteContext(context_);
        }
        context_ = nullptr;
    }

    // A fatal failure in SetUp() makes gtest skip the test body, so no test issues GL calls after
    // a failed setup.
    void SetUp() override { ASSERT_TRUE(setupError_.empty()) << setupError_; }

    // The error check is not fatal: a rejected source marks the test as failed, yet whatever code
    // came out is still returned and goes on to the translator.
    static std::vector<uint8_t> assemble(const char* mode, const std::string& source) {
        ShaderAssembler a;
        auto code = a.assemble(mode, source);
        EXPECT_EQ(a.error(), "") << source;
        return code;
    }

    // Returns 0 on failure and appends the driver's message and the source to `log`. Appending
    // matters because build() compiles two shaders into the same log, and both messages should
    // survive.
    static GLuint compile(GLenum type, const std::string& source, std::string& log) {
        GLuint shader = glCreateShader(type);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint ok = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char buf[2048] = {};
            glGetShaderInfoLog(shader, sizeof buf, nullptr, buf);
            log += std::string("compile: ") + buf + "\n" + source;
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    // Translates, compiles and links a pair; 0 and a reason in `log` on failure.
    static GLuint build(const std::string& vertexSource, const std::string& fragmentSource, std::string& log,
                        ShaderTranslator::ProgramResult* out = nullptr) {
        auto pair = ShaderTranslator::translateProgram(assemble("vertex", vertexSource),
                                                       assemble("fragment", fragmentSource));
        // Copied before the check, so the caller also gets the result of a failed translation.
        if (out) *out = pair;
        if (!pair.ok) {
            log = pair.error;
            return 0;
        }
        // Both stages are compiled before either result is checked, so one run reports the errors
        // of both.
        GLuint vs = compile(GL_VERTEX_SHADER, pair.vertex.glsl, log);
        GLuint fs = compile(GL_FRAGMENT_SHADER, pair.fragment.glsl, log);
        if (!vs || !fs) return 0;
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute bindings only take effect at the next link, so they must come before
        // glLinkProgram. They tie va0 to index 0, va1 to index 1 and so on, which is what draw()
        // counts on. Binding a name the shader does not use is allowed.
        for (int i = 0; i < 8; ++i) glBindAttribLocation(program, i, ("va" + std::to_string(i)).c_str());
        glLinkProgram(program);
        // The shaders are still attached, so this only marks them for deletion. They go away
        // together with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[2048] = {};
            glGetProgramInfoLog(program, sizeof buf, nullptr, buf);
            log = std::string("link: ") + buf + "\n" + pair.vertex.glsl + "\n" + pair.fragment.glsl;
            glDeleteProgram(program);
            return 0;
        }
        return program;
    }

    // Uploads values[i] to register i of the uniform array `name`. The program must already be in
    // use, since glUniform4fv writes to the current one.
    static void setConstants(GLuint program, const char* name, const std::vector<Vec4>& values) {
        // The location is -1 when the linked program has no such active uniform, for example "vc"
        // after "mov op, va0". An empty list is skipped as well, because front() needs an element.
        GLint at = glGetUniformLocation(program, name);
        if (at >= 0 && !values.empty())
            glUniform4fv(at, static_cast<GLsizei>(values.size()), values.front().data());
    }

    // Clears to the given colour, then draws a full-target quad: va0 position, va1 texture coordinates.
    static void draw(GLuint program, const std::vector<Vec4>& vertexConstants,
                     const std::vector<Vec4>& fragmentConstants, Vec4 clear = {0, 0, 0, 0}) {
        // The strip runs bottom left, bottom right, top left, top right. Only x and y are
        // supplied, and GL fills in z = 0 and w = 1, so "mov op, va0" already yields a valid clip
        // position.
        static const float positions[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        // Texture coordinate (0, 0) sits at the bottom left corner, so the first row of a texture
        // lands at low y in the read-back.
        static const float uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        // Has to precede the uniform calls below, which act on the program in use.
        glUseProgram(program);
        setConstants(program, "vc", vertexConstants);
        setConstants(program, "fc", fragmentConstants);
        // Programs without a texture lookup have no fs0. For the others the sampler reads texture
        // unit 0, where the test must have bound its texture.
        GLint sampler = glGetUniformLocation(program, "fs0");
        if (sampler >= 0) glUniform1i(sampler, 0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, positions);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, uvs);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        glDisableVertexAttribArray(1);
    }

    // Reads one pixel of the bound framebuffer, with y counted from the bottom. Channels come back
    // as bytes and are scaled to 0..1, so a shader output of 0.5 reads as about 0.502 or 0.498.
    static Vec4 pixel(int x, int y) {
        uint8_t p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    static std::string text(const Vec4& v) {
        return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " +
               std::to_string(v[3]) + ")";
    }

    // Compares channel by channel. The default tolerance of 0.02 is about five steps of 255, which
    // leaves room for byte rounding and for the limited precision of shader arithmetic.
    static bool near(const Vec4& a, const Vec4& b, float tolerance = 0.02f) {
        for (int i = 0; i < 4; ++i)
            if (std::fabs(a[i] - b[i]) > tolerance) return false;
        return true;
    }

    // Static because the suite-wide setup fills these once and every test object shares them. A
    // null context_ tells the teardown that setup stopped early.
    static inline SDL_Window* window_ = nullptr;
    static inline SDL_GLContext context_ = nullptr;
    static inline GLuint framebuffer_ = 0;
    static inline GLuint target_ = 0;
    static inline std::string setupError_;
};

// The texture lookup words the engine's batches and particles ask for.
std::vector<std::string> engineLookupFlags() {
    // Builds 2 x 3 x 3 x 2 = 36 strings. Repeat, dxt1, trilinear and mipmap give
    // "<2d,repeat,dxt1,linear,miplinear>". Without mipmaps bilinear and trilinear produce the same
    // text, so some entries occur twice.
    std::vector<std::string> all;
    for (bool repeat : {false, true})
        for (const char* format : {"", "dxt1", "dxt5"})
            for (const char* smoothing : {"none", "bilinear", "trilinear"})
                for (bool mipmap : {false, true}) {
                    std::string s = std::string("<2d,") + (repeat ? "repeat" : "clamp");
                    if (*format) s += std::string(",") + format;
                    s += std::string(",") + (std::string(smoothing) == "none" ? "nearest" : "linear");
                    if (!mipmap)
                        s += ",mipnone";
                    else
                        s += std::string(smoothing) == "trilinear" ? ",miplinear" : ",mipnearest";
                    all.push_back(s + ">");
                }
    return all;
}

} // namespace

// Only compiles and links, without drawing. Four fixed pairs and three more for each of the 36
// lookup strings make 112 programs.
TEST_F(ShaderTranslatorGl, EveryEngineProgramCompilesAndLinks) {
    struct Pair {
        std::string vertex, fragment;
    };
    std::vector<Pair> pairs = {
        {"m44 op, va0, vc1 \nmul v0, va1, vc0 \n", "mov oc, v0       \n"},
        {"m44 op, va0, vc0 \nmov v0, va1      \n", "tex oc, v0, fs0 <2d, clamp, linear, mipnone>"},
        {"m44 op, va0, vc0 \nmov v0, va1 \nmov v1, va2 \n", "mul oc, v0, fc0"},
        {"m44 op, va0, vc0 \nmov v0, va1 \nmov v1, va2 \n", "tex ft1, v1, fs0 <2d, repeat, linear> \nmul oc, ft1, fc0"},
    };
    for (const std::string& flags : engineLookupFlags()) {
        pairs.push_back({"m44 op, va0, vc1 \nmul v0, va1, vc0 \nmov v1, va2      \n",
                         "tex ft1,  v1, fs0 " + flags + " \nmul  oc, ft1,  v0       \n"});
        pairs.push_back({"m44 op, va0, vc1 \nmov v1, va2      \n", "tex  oc,  v1, fs0 " + flags + " \n"});
        pairs.push_back({"m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n",
                         "tex ft1, v1, fs0 " + flags + "\nmul oc, ft1, v0"});
    }
    for (const Pair& p : pairs) {
        std::string log;
        GLuint program = build(p.vertex, p.fragment, log);
        // Not fatal, so one broken pair does not hide the others. Deleting program 0 afterwards is
        // silently ignored by GL.
        EXPECT_NE(program, 0u) << log;
        glDeleteProgram(program);
    }
}

// Checks that the translated text is accepted, not what it computes. Besides the opcodes it covers
// partial write masks and constants indexed through va1.x, vt6.w and vt5.y. The fragment side
// reads v0, v1 and v2, so all three varyings have to match at link time.
TEST_F(ShaderTranslatorGl, VertexProgramWithEveryArithmeticOpcodeCompiles) {
    const char* vertex = "mov vt0, va0\nadd vt1, vt0, vc0\nsub vt1, vt1, vc1.x\nmul vt1.xy, vt1, vc2\n"
                         "div vt1, vt1, vc3\nrcp vt2, vt1.y\nmin vt2, vt2, vc0\nmax vt2, vt2, vc1\n"
                         "frc vt3, vt2\nsqt vt3, vt3\nrsq vt3.z, vt3\npow vt3, vt3, vc2\nlog vt4, vt3\n"
                         "exp vt4, vt4\nnrm vt5.xyz, vt4\nsin vt5.w, vt4.x\ncos vt6, vt5\ncrs vt6.xyz, vt5, vt4\n"
                         "dp3 vt7.x, vt6, vt5\ndp4 vt7.y, vt6, vt5\nabs vt7.z, vt6.z\nneg vt7.w, vt6.w\n"
                         "sat vt7, vt7\nm33 vt0.xyz, vt7, vc4\nm34 vt1.xyz, vt7, vc4\nsge vt2, vt0, vt1\n"
                         "slt vt3, vt0, vt1\nsgn vt4, vt2\nseq vt5, vt3, vt4\nsne vt6, vt3, vt4\n"
                         "mov vt0, vc[va1.x+2]\nadd vt0, vt0, vc[vt6.w]\nm44 vt1, vt0, vc[vt5.y+4]\n"
                         "m44 op, va0, vc4\nmov v0, vt1\nadd v1, vt2, vt3\nmov v2.xz, vt4.yw\n";
    std::string log;
    GLuint program = build(vertex, "add ft0, v0, v1\nadd oc, ft0, v2", log);
    EXPECT_NE(program, 0u) << log;
    glDeleteProgram(program);
}

// Each case computes a colour from constants alone. The target stores 0..1 per channel, so inputs
// are chosen to land in that range or to be clamped on purpose: neg of 0.25 is -0.25 and reads as
// 0. For sgn the case scales and shifts the result, so -1, 0 and 1 become 0, 0.5 and 1.
TEST_F(ShaderTranslatorGl, FragmentOpcodesComputeTheirResults) {
    struct Case {
        const char* source;
        // Entry i is uploaded to fci. The matrix cases therefore put the vector in fc0 and the
        // rows from fc1 on: m33 takes (1, 0.5, 0.25) with row (0, 1, 0) and gets 0.5 as its first
        // component.
        std::vector<Vec4> constants;
        // The colour as read back, after clamping. The cases with a three-component result write
        // ft0.xyz and fill ft0.w with a separate mov, so that alpha has a known value too.
        Vec4 expected;
    } cases[] = {
        {"mov oc, fc0", {{0.25f, 0.5f, 0.75f, 1}}, {0.25f, 0.5f, 0.75f, 1}},
        {"mov oc, fc0.wzyx", {{0.25f, 0.5f, 0.75f, 1}}, {1, 0.75f, 0.5f, 0.25f}},
        {"mov ft0, fc0\nmov ft0.yw, fc1\nmov oc, ft0", {{0.1f, 0.2f, 0.3f, 0.4f}, {0.9f, 0.8f, 0.7f, 0.6f}},
         {0.1f, 0.8f, 0.3f, 0.6f}},
        {"mov oc, fc0.y", {{0.1f, 0.6f, 0.3f, 0.4f}}, {0.6f, 0.6f, 0.6f, 0.6f}},
        {"add oc, fc0, fc1", {{0.1f, 0.2f, 0.3f, 0.4f}, {0.5f, 0.5f, 0.5f, 0.5f}}, {0.6f, 0.7f, 0.8f, 0.9f}},
        {"sub oc, fc0, fc1", {{1, 0.8f, 0.6f, 1}, {0.5f, 0.5f, 0.5f, 0}}, {0.5f, 0.3f, 0.1f, 1}},
        {"mul oc, fc0, fc1", {{0.5f, 1, 0.25f, 1}, {0.5f, 0.5f, 2, 1}}, {0.25f, 0.5f, 0.5f, 1}},
        {"div oc, fc0, fc1", {{0.5f, 1, 0.3f, 1}, {2, 4, 0.6f, 1}}, {0.25f, 0.25f, 0.5f, 1}},
        {"rcp oc, fc0", {{2, 4, 8, 1}}, {0.5f, 0.25f, 0.125f, 1}},
        {"min oc, fc0, fc1", {{0.2f, 0.8f, 0.5f, 1}, {0.6f, 0.4f, 0.5f, 0}}, {0.2f, 0.4f, 0.5f, 0}},
        {"max oc, fc0, fc1", {{0.2f, 0.8f, 0.5f, 1}, {0.6f, 0.4f, 0.5f, 0}}, {0.6f, 0.8f, 0.5f, 1}},
        {"frc oc, fc0", {{1.25f, 2.5f, -0.25f, 3}}, {0.25f, 0.5f, 0.75f, 0}},
        {"sqt oc, fc0", {{0.25f, 0.04f, 1, 0.64f}}, {0.5f, 0.2f, 1, 0.8f}},
        {"rsq oc, fc0", {{4, 16, 1, 1.5625f}}, {0.5f, 0.25f, 1, 0.8f}},
        {"pow oc, fc0, fc1", {{0.5f, 0.25f, 0.81f, 1}, {2, 0.5f, 0.5f, 3}}, {0.25f, 0.5f, 0.9f, 1}},
        {"log oc, fc0", {{2, 1.4142135f, 1, 1}}, {1, 0.5f, 0, 0}},
        {"exp oc, fc0", {{-1, -2, 0, -0.5f}}, {0.5f, 0.25f, 1, 0.70711f}},
        {"nrm ft0.xyz, fc0\nmov ft0.w, fc1.x\nmov oc, ft0", {{3, 0, 4, 5}, {1, 0, 0, 0}}, {0.6f, 0, 0.8f, 1}},
        {"sin oc, fc0", {{0.5235988f, 1.5707963f, 0, 0.2f}}, {0.5f, 1, 0, 0.19867f}},
        {"cos oc, fc0", {{1.0471976f, 0, 1.5707963f, 1}}, {0.5f, 1, 0, 0.5403f}},
        // Operand order matters: the reversed cross product would be negative (and show as 0).
        {"crs ft0.xyz, fc0, fc1\nmov ft0.w, fc2.x\nmov oc, ft0", {{1, 0, 0, 0}, {0, 0.5f, 0, 0}, {1, 0, 0, 0}},
         {0, 0, 0.5f, 1}},
        {"dp3 oc, fc0, fc1", {{0.5f, 0.5f, 0.5f, 9}, {0.2f, 0.4f, 0.2f, 9}}, {0.4f, 0.4f, 0.4f, 0.4f}},
        {"dp4 oc, fc0, fc1", {{0.5f, 0.5f, 0.5f, 0.5f}, {0.2f, 0.4f, 0.2f, 0.4f}}, {0.6f, 0.6f, 0.6f, 0.6f}},
        {"abs oc, fc0", {{-0.5f, 0.25f, -1, 1}}, {0.5f, 0.25f, 1, 1}},
        {"neg oc, fc0", {{-0.5f, 0.25f, -1, -1}}, {0.5f, 0, 1, 1}},
        {"sat ft0, fc0\nmul oc, ft0, fc1", {{-1, 0.5f, 2, 1}, {0.5f, 0.5f, 0.5f, 0.5f}}, {0, 0.25f, 0.5f, 0.5f}},
        // Matrix rows are consecutive constants; component k is the dot product with row k.
        {"m33 ft0.xyz, fc0, fc1\nmov ft0.w, fc4.x\nmov oc, ft0",
         {{1, 0.5f, 0.25f, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}},
         {0.5f, 0.25f, 1, 1}},
        {"m34 ft0.xyz, fc0, fc1\nmov ft0.w, fc4.x\nmov oc, ft0",
         {{0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}},
         {0.4f, 0.1f, 0.2f, 1}},
        {"m44 oc, fc0, fc1",
         {{0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},
         {0.4f, 0.1f, 0.2f, 0.3f}},
        {"sge oc, fc0, fc1", {{1, 0, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 2}}, {1, 0, 1, 0}},
        {"slt oc, fc0, fc1", {{1, 0, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 2}}, {0, 1, 0, 1}},
        {"sgn ft0, fc0\nmul ft0, ft0, fc1\nadd oc, ft0, fc1", {{-3, 0, 2, 1}, {0.5f, 0.5f, 0.5f, 0.5f}},
         {0, 0.5f, 1, 1}},
        {"seq oc, fc0, fc1", {{1, 0.5f, 0.25f, 1}, {1, 0.25f, 0.25f, 0}}, {1, 0, 1, 0}},
        {"sne oc, fc0, fc1", {{1, 0.5f, 0.25f, 1}, {1, 0.25f, 0.25f, 0}}, {0, 1, 0, 1}},
    };
    eachRow(cases, [&](const auto& c) {
        std::string log;
        GLuint program = build("mov op, va0", c.source, log);
        // The fatal assertion returns from the lambda, so a row whose program failed to build is
        // never drawn.
        ASSERT_NE(program, 0u) << c.source << "\n" << log;
        draw(program, {}, c.constants);
        // The quad covers the whole target and the colour is the same everywhere, so one pixel in
        // the middle is enough.
        Vec4 got = pixel(kSize / 2, kSize / 2);
        EXPECT_TRUE(near(got, c.expected)) << c.source << ": got " << text(got) << ", expected " << text(c.expected);
        glDeleteProgram(program);
    });
}

TEST_F(ShaderTranslatorGl, KilDiscardsTheFragmentOnlyWhenNegative) {
    std::string log;
    GLuint program = build("mov op, va0", "kil fc0.y\nmov oc, fc1", log);
    ASSERT_NE(program, 0u) << log;
    // Opaque blue differs from the red that the program writes, so a discarded fragment can be
    // told from a drawn one.
    const Vec4 clear = {0, 0, 1, 1};
    draw(program, {}, {{0, -1, 0, 0}, {1, 0, 0, 1}}, clear);
    EXPECT_TRUE(near(pixel(3, 3), clear)) << text(pixel(3, 3));
    // draw() clears again first, so the red expected here can only come from this second draw.
    draw(program, {}, {{0, 0.5f, 0, 0}, {1, 0, 0, 1}}, clear);
    EXPECT_TRUE(near(pixel(3, 3), {1, 0, 0, 1})) << text(pixel(3, 3));
    glDeleteProgram(program);
}

TEST_F(ShaderTranslatorGl, MatrixTransformUsesConstantRows) {
    std::string log;
    GLuint program = build("m44 op, va0, vc0", "mov oc, fc0", log);
    ASSERT_NE(program, 0u) << log;
    // x' = 0.5 x + 0.5: the quad covers the right half only. The translation sits in each row's w.
    draw(program, {{0.5f, 0, 0, 0.5f}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, {{0, 1, 0, 1}});
    // Pixel 2 has its centre at clip x = 2.5 / 8 - 1 = -0.69, left of the quad, and pixel 13 at
    // 0.69, inside it. If the constants were taken as columns, the quad would span -1 to 0.33 and
    // both checks would fail.
    EXPECT_TRUE(near(pixel(2, kSize / 2), {0, 0, 0, 0})) << text(pixel(2, kSize / 2));
    EXPECT_TRUE(near(pixel(kSize - 3, kSize / 2), {0, 1, 0, 1})) << text(pixel(kSize - 3, kSize / 2));
    glDeleteProgram(program);
}

TEST_F(ShaderTranslatorGl, RelativeConstantAddressingAndVaryings) {
    std::string log;
    GLuint program = build("mov op, va0\nmov v0, vc[vc0.x+1]", "mov oc, v0", log);
    ASSERT_NE(program, 0u) << log;
    // vc0.x is 2, so vc[vc0.x+1] reads vc3. Losing the offset would give the green of vc2. All
    // four vertices write the same value, so interpolation leaves it unchanged.
    draw(program, {{2, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0.2f, 0.4f, 0.6f, 0.8f}}, {});
    EXPECT_TRUE(near(pixel(kSize / 2, kSize / 2), {0.2f, 0.4f, 0.6f, 0.8f})) << text(pixel(kSize / 2, kSize / 2));
    glDeleteProgram(program);
}

TEST_F(ShaderTranslatorGl, TextureLookupWithTheReportedSamplerFlags) {
    std::string log;
    ShaderTranslator::ProgramResult pair;
    GLuint program = build("mov op, va0\nmov v0, va1", "tex ft0, v0, fs0 <2d,clamp,nearest,mipnone>\nmul oc, ft0, fc0",
                           log, &pair);
    ASSERT_NE(program, 0u) << log;
    // Index 0 belongs to fs0, the sampler the source names.
    const auto& flags = pair.fragment.samplers[0];
    ASSERT_TRUE(flags.used);

    // A 2x2 texture: red, green on the first row, blue, white on the second.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glActiveTexture(GL_TEXTURE0);
    // Setup can leave the render target's texture bound to this unit. Replacing it keeps the draw
    // from sampling the texture it is writing to.
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    // What the context does per draw with the flags the translation reports.
    const GLint filter = flags.filter == ShaderTranslator::SamplerFilter::Linear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = flags.wrap == ShaderTranslator::SamplerWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    EXPECT_EQ(flags.mipmap, ShaderTranslator::SamplerMipmap::None);
    // With no mipmaps the plain filter serves for minifying as well. Leaving the default would
    // make this single-level texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // Two texels stretch over 16 pixels, so this filter decides the picture: nearest gives four
    // flat quarters of 8 x 8 pixels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);

    // The factor halves red only: the red texel becomes (0.5, 0, 0, 1) and white (0.5, 1, 1, 1),
    // while green and blue stay as they are. This shows that the lookup result went through the
    // multiplication.
    draw(program, {}, {{0.5f, 1, 1, 1}});
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_TRUE(near(pixel(3, 3), {0.5f, 0, 0, 1})) << text(pixel(3, 3));
    // Pixel 12 has u = 12.5 / 16 = 0.78 and falls in the second texel, while pixel 3 has 0.22 and
    // falls in the first.
    EXPECT_TRUE(near(pixel(kSize - 4, 3), {0, 1, 0, 1})) << text(pixel(kSize - 4, 3));
    EXPECT_TRUE(near(pixel(3, kSize - 4), {0, 0, 1, 1})) << text(pixel(3, kSize - 4));
    EXPECT_TRUE(near(pixel(kSize - 4, kSize - 4), {0.5f, 1, 1, 1})) << text(pixel(kSize - 4, kSize - 4));
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
}
