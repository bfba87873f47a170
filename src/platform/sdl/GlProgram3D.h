#pragma once
#include <GLES2/gl2.h>

#include <array>
#include <string>
#include <vector>

#include "platform/Context3D.h"
#include "platform/sdl/GlResource.h"
#include "platform/sdl/GlslTranslatorHook.h"

namespace vantrel::platform {

// A GL program made from two assembled shader programs through the GLSL translator
// (GlslTranslatorHook.h says what the context expects of the GLSL).
class GlProgram3D final : public Program3D, public GlResource {
public:
    // A run of constant registers that one uniform receives.
    struct ConstantUniform {
        GLint location;
        ProgramType type;
        int firstRegister;
        int count;
    };

    explicit GlProgram3D(const std::shared_ptr<GlContext3D>& context) : GlResource(context, "The program") {}
    ~GlProgram3D() override;

    // Throws std::runtime_error with the reason: empty bytes, no translator ("Shader translation
    // unavailable"), a translation error, or a GLSL compile or link error. A failed upload keeps
    // the program of the previous upload, if any.
    void upload(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) override;
    void dispose() override { disposeResource(); }
    void releaseGl() override;

    GLuint glName() const { return mProgram; }
    bool uploaded() const { return mProgram != 0; }
    const std::vector<ConstantUniform>& constantUniforms() const { return mConstants; }
    // Vertex attributes va<i> and samplers fs<i> the program reads.
    const std::array<bool, 8>& attributesUsed() const { return mAttributes; }
    const std::array<bool, 8>& samplersUsed() const { return mSamplers; }
    const std::array<GlSamplerFlags, 8>& samplerFlags() const { return mSamplerFlags; }

    // The vertex shader with its main() wrapped so that y is flipped after it (exposed for tests).
    static std::string flipVertexY(const std::string& glsl);

private:
    std::vector<ConstantUniform> mConstants;
    std::array<bool, 8> mAttributes{};
    std::array<bool, 8> mSamplers{};
    std::array<GlSamplerFlags, 8> mSamplerFlags{};
    GLuint mProgram = 0;
};

} // namespace vantrel::platform
