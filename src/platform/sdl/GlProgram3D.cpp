/*
 * Turns a pair of vertex and fragment programs into a GL program in two stages. The upload
 * translates both to GLSL, wraps the vertex main() and takes a GlSharedProgram from the context,
 * whose constructor compiles the shaders. ensureLinked() later links it and reads back which
 * attributes, constants and samplers are active, so those tables are filled only after linking.
 * Translation, compile and link failures surface as std::runtime_error with the reason in the
 * text.
 */
#include "platform/sdl/GlProgram3D.h"

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "platform/Context3DChecks.h"
#include "platform/ProgramConstants.h"
#include "platform/sdl/GlContext3D.h"
#include "platform/sdl/GlUtil.h"

namespace vantrel::platform {

namespace {

std::string shaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // At least one byte is allocated so that a length of 0 still gives a terminated buffer;
    // returning c_str() then drops the terminator GL counts in the length.
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    return log.c_str();
}

std::string programLog(GLuint program) {
    GLint len = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &len);
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetProgramInfoLog(program, len, nullptr, log.data());
    return log.c_str();
}

GLuint compile(GLenum type, const std::string& source, const char* which) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = shaderLog(shader);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("Program upload failed: the ") + which +
                                 " shader does not compile: " + log);
    }
    return shader;
}

// "va3" -> 3 for the prefix "va"; -1 when the name is not <prefix><digits>.
int registerIndex(const std::string& name, const char* prefix) {
    // Exactly two lower-case letters are accepted: "vc12" with prefix "vc" gives 12, while a bare
    // "vc" gives -1 and is matched separately in link().
    static const std::regex pattern("^([a-z]{2})([0-9]+)$");
    std::smatch m;
    if (!std::regex_match(name, m, pattern) || m[1] != prefix) return -1;
    return std::stoi(m[2]);
}

void checkNotEmpty(const std::vector<uint8_t>& bytes, const char* which) {
    if (bytes.empty()) throw std::runtime_error(std::string("Program upload failed: the ") + which + " program is empty");
}

GlslProgram translate(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) {
    const auto& translator = glslTranslator();
    if (!translator) throw std::runtime_error("Shader translation unavailable");
    GlslProgram out = translator(vertexProgram, fragmentProgram);
    // The vertex program is looked at first, so its error is the one reported when both fail.
    for (const auto* shader : {&out.vertex, &out.fragment}) {
        if (shader->ok) continue;
        const char* which = shader == &out.vertex ? "vertex" : "fragment";
        throw std::runtime_error(std::string("Program upload failed: the ") + which +
                                 " program cannot be translated: " + shader->error);
    }
    return out;
}

} // namespace

GlSharedProgram::GlSharedProgram(const std::string& vertexGlsl, const std::string& fragmentGlsl,
                                 const std::array<GlSamplerFlags, 8>& flags)
    : samplerFlags(flags) {
    mVertexShader = compile(GL_VERTEX_SHADER, vertexGlsl, "vertex");
    try {
        mFragmentShader = compile(GL_FRAGMENT_SHADER, fragmentGlsl, "fragment");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader is freed
        // here.
        glDeleteShader(mVertexShader);
        throw;
    }
}

void GlSharedProgram::releaseGl() {
    if (mProgram) glDeleteProgram(mProgram);
    if (mVertexShader) glDeleteShader(mVertexShader);
    if (mFragmentShader) glDeleteShader(mFragmentShader);
    mProgram = mVertexShader = mFragmentShader = 0;
}

bool GlSharedProgram::link() {
    if (mProgram) return false;
    // A failed link is remembered: later calls throw the same text without linking again.
    if (!mLinkError.empty()) throw std::runtime_error(mLinkError);
    if (!mVertexShader || !mFragmentShader) throw std::runtime_error("The program has been released");
    GLuint program = glCreateProgram();
    glAttachShader(program, mVertexShader);
    glAttachShader(program, mFragmentShader);
    // Attribute bindings take effect at link time, so they come before glLinkProgram; va3 then
    // sits at location 3.
    for (int i = 0; i < 8; ++i) glBindAttribLocation(program, GLuint(i), ("va" + std::to_string(i)).c_str());
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        mLinkError = "Program link failed: the shaders do not link: " + programLog(program);
        glDeleteProgram(program);
        throw std::runtime_error(mLinkError);
    }
    // The linked program keeps what it needs; the shader objects can go.
    glDetachShader(program, mVertexShader);
    glDetachShader(program, mFragmentShader);
    glDeleteShader(mVertexShader);
    glDeleteShader(mFragmentShader);
    mVertexShader = mFragmentShader = 0;

    char nameBuf[256];
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(program, GLuint(i), sizeof nameBuf, nullptr, &size, &type, nameBuf);
        const int index = registerIndex(nameBuf, "va");
        if (index >= 0 && index < 8) attributes[size_t(index)] = true;
    }
    // glUniform1i below writes to the current program, so it is made current first.
    glUseProgram(program);
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof nameBuf, nullptr, &size, &type, nameBuf);
        std::string name = nameBuf;
        const GLint location = glGetUniformLocation(program, nameBuf);
        // GL reports an array by its first element, so "vc[0]" becomes "vc"; the location was
        // already fetched under the full name.
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
        for (ProgramType t : {ProgramType::Vertex, ProgramType::Fragment}) {
            const char* prefix = t == ProgramType::Vertex ? "vc" : "fc";
            const int max = ProgramConstants::registerCount(t);
            // An array named by the bare prefix covers registers from 0: "vc" of size 20 gives a
            // run of 20, cut to the register count. A name such as "vc5", if in range, gives a run
            // of one at register 5.
            if (name == prefix && size >= 1) {
                constants.push_back({location, t, 0, std::min<int>(size, max)});
            } else if (int reg = registerIndex(name, prefix); reg >= 0 && reg < max) {
                constants.push_back({location, t, reg, 1});
            }
        }
        // Sampler fs3 reads texture unit 3; it is set once here, since the value stays with the
        // program.
        if (int sampler = registerIndex(name, "fs"); sampler >= 0 && sampler < 8 && type == GL_SAMPLER_2D) {
            samplers[size_t(sampler)] = true;
            glUniform1i(location, sampler);
        }
    }
    yDirectionLocation = glGetUniformLocation(program, GlProgram3D::kYDirectionUniform);
    // Linking sets uniforms to 0, so this matches what the program holds and differs from both
    // real directions, 1 and -1.
    yDirection = 0;
    glUseProgram(0);
    // Set last, so linked() turns true once the tables are filled.
    mProgram = program;
    return true;
}

GlProgram3D::~GlProgram3D() {
    if (contextAlive()) releaseGl();
}

// Renames the first main() found and appends a new one that calls it and then scales
// gl_Position.y. Both "void main()" and "void main(void)" match.
std::string GlProgram3D::wrapVertexMain(const std::string& glsl) {
    static const std::regex mainDecl(R"(\bvoid\s+main\s*\(\s*(void\s*)?\))");
    std::smatch m;
    if (!std::regex_search(glsl, m, mainDecl))
        throw std::runtime_error("Program upload failed: the translated vertex shader has no main()");
    return std::string(m.prefix()) + "void vantrel_translated_main()" + std::string(m.suffix()) + "\nuniform float " +
           kYDirectionUniform + ";\nvoid main() {\n    vantrel_translated_main();\n    gl_Position.y *= " +
           kYDirectionUniform + ";\n}\n";
}

void GlProgram3D::upload(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) {
    checkUsable();
    checkNotEmpty(vertexProgram, "vertex");
    checkNotEmpty(fragmentProgram, "fragment");
    const GlslProgram translated = translate(vertexProgram, fragmentProgram);
    auto ctx = context();
    if (!ctx) throw std::runtime_error(kContextDisposedMessage);
    auto shared = ctx->sharedProgram(wrapVertexMain(translated.vertex.glsl), translated.fragment.glsl,
                                     translated.fragment.samplers);
    // Replaced only after translation and compilation succeeded, so a throw above leaves the
    // earlier program in place.
    mShared = std::move(shared);
    checkGl("Program3D.upload");
}

// Does nothing before an upload, or when another GlProgram3D sharing the program has linked it.
// link() returns true just for the call that made the GL program, so the context is told once.
void GlProgram3D::ensureLinked() {
    if (!mShared || mShared->linked()) return;
    if (mShared->link()) {
        if (auto ctx = context()) ctx->noteProgramLinked();
    }
    checkGl("Program3D link");
}

void GlProgram3D::releaseGl() {
    // The shared program goes with its last user (its destructor frees the GL objects).
    mShared.reset();
}

} // namespace vantrel::platform
