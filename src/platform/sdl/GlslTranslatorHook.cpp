/*
 * Holds the one translator in use for the process and adapts the engine's ShaderTranslator to it.
 * A call passes both programs to the engine together, then copies each result into the plain
 * structs the GL code reads.
 */
#include "platform/sdl/GlslTranslatorHook.h"

#include "platform/sdl/ShaderTranslator.h"

namespace vantrel::platform {

namespace {

GlslShader toGlsl(const ShaderTranslator::Result& r) {
    GlslShader out;
    out.ok = r.ok;
    out.error = r.error;
    out.glsl = r.glsl;
    // Stops at the shorter of the two lists; samplers beyond it keep their unused defaults.
    for (size_t i = 0; i < out.samplers.size() && i < r.samplers.size(); ++i) {
        const auto& in = r.samplers[i];
        auto& flags = out.samplers[i];
        flags.used = in.used;
        flags.linear = in.filter == ShaderTranslator::SamplerFilter::Linear;
        flags.mip = in.mipmap == ShaderTranslator::SamplerMipmap::None      ? GlSamplerFlags::Mip::None
                    : in.mipmap == ShaderTranslator::SamplerMipmap::Nearest ? GlSamplerFlags::Mip::Nearest
                                                                            : GlSamplerFlags::Mip::Linear;
        flags.repeat = in.wrap == ShaderTranslator::SamplerWrap::Repeat;
    }
    return out;
}

GlslProgram translateWithEngine(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) {
    const auto result = ShaderTranslator::translateProgram(vertexProgram, fragmentProgram);
    GlslProgram out{toGlsl(result.vertex), toGlsl(result.fragment)};
    // result.ok can be false with both halves fine, and a caller that checks just the halves would
    // miss it.
    if (!result.ok && out.vertex.ok && out.fragment.ok) {
        // Both translate alone but not as a pair: report it on the vertex side.
        out.vertex.ok = false;
        out.vertex.error = result.error;
    }
    return out;
}

GlslTranslator& slot() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static GlslTranslator translator = translateWithEngine;
    return translator;
}

} // namespace

// Replaces what references from glslTranslator() see. An empty function is stored as such and does
// not bring the default back.
void setGlslTranslator(GlslTranslator translator) { slot() = std::move(translator); }

const GlslTranslator& glslTranslator() { return slot(); }

GlslTranslator perProgramTranslator(std::function<GlslShader(const std::vector<uint8_t>& bytes, bool fragment)> one) {
    // Each program is translated without sight of the other, so matching varyings are up to the
    // supplied function.
    return [one](const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram) {
        return GlslProgram{one(vertexProgram, false), one(fragmentProgram, true)};
    };
}

} // namespace vantrel::platform
