#pragma once
#include <GLES2/gl2.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Context3D.h"
#include "platform/sdl/GlResource.h"
#include "platform/sdl/GlslTranslatorHook.h"

namespace vantrel::platform {

// A run of constant registers that one uniform receives.
struct GlConstantUniform {
    GLint location;
    ProgramType type;
    int firstRegister;
    int count;
};

// One GL program object and what it reads, shared by every Program3D of a context whose
// translated GLSL is the same text. Its shaders are compiled when it is made (so a program that
// does not compile is refused at upload); the program is linked at first use. Freed with its
// last user, or by the context when it is disposed or lost.
class GlSharedProgram {
public:
    // Compiles both shaders; throws std::runtime_error with the compiler's reason.
    GlSharedProgram(const std::string& vertexGlsl, const std::string& fragmentGlsl,
                    const std::array<GlSamplerFlags, 8>& samplerFlags);
    ~GlSharedProgram() { releaseGl(); }
    GlSharedProgram(const GlSharedProgram&) = delete;
    GlSharedProgram& operator=(const GlSharedProgram&) = delete;

    // Links the program if it is not linked yet; throws std::runtime_error on a link error.
    // Returns true when this call made the GL program object.
    bool link();
    bool linked() const { return mProgram != 0; }
    GLuint glName() const { return mProgram; }
    void releaseGl();

    std::vector<GlConstantUniform> constants;
    std::array<bool, 8> attributes{};
    std::array<bool, 8> samplers{};
    std::array<GlSamplerFlags, 8> samplerFlags{};
    // The wrapper's uniform that scales clip-space y after the translated main() (GlProgram3D::
    // wrapVertexMain): -1 for a picture stored top row first, 1 for the window's framebuffer.
    GLint yDirectionLocation = -1;
    float yDirection = 0;

private:
    GLuint mVertexShader = 0, mFragmentShader = 0, mProgram = 0;
    std::string mLinkError;
};

// A GL program made from two assembled shader programs through the GLSL translator
// (GlslTranslatorHook.h says what the context expects of the GLSL). Programs with the same GLSL
// share one GL program object (GlSharedProgram), linked when first set or drawn with.
class GlProgram3D final : public Program3D, public GlResource {
public:
    using ConstantUniform = GlConstantUniform;

    explicit GlProgram3D(const std::shared_ptr<GlContext3D>& context) : GlResource(context, "The program") {}
    ~GlProgram3D() override;

    // Throws std::runtime_error with the reason: empty bytes, no translator ("Shader translation
    // unavailable"), a translation error, or a GLSL compile error. A link error is reported at
    // first use. A failed upload keeps the program of the previous upload, if any.
    void upload(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) override;
    void dispose() override { disposeResource(); }
    void releaseGl() override;

    // 0 until the program is linked (ensureLinked).
    GLuint glName() const { return mShared ? mShared->glName() : 0; }
    bool uploaded() const { return mShared != nullptr; }
    // Links the GL program at first use; throws std::runtime_error on a link error.
    void ensureLinked();
    // Valid once linked.
    const std::vector<ConstantUniform>& constantUniforms() const { return mShared->constants; }
    // Vertex attributes va<i> and samplers fs<i> the program reads (valid once linked).
    const std::array<bool, 8>& attributesUsed() const { return mShared->attributes; }
    const std::array<bool, 8>& samplersUsed() const { return mShared->samplers; }
    const std::array<GlSamplerFlags, 8>& samplerFlags() const { return mShared->samplerFlags; }
    // The GL program (valid once uploaded).
    GlSharedProgram& shared() const { return *mShared; }

    // The vertex shader with its main() wrapped so that clip-space y is scaled after it by the
    // uniform kYDirectionUniform (exposed for tests).
    static std::string wrapVertexMain(const std::string& glsl);
    static constexpr const char* kYDirectionUniform = "vantrel_yDirection";

private:
    std::shared_ptr<GlSharedProgram> mShared;
};

} // namespace vantrel::platform
