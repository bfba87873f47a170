#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantrel::platform {

// The seam between GlProgram3D::upload and the translation of assembled shader bytes to GLSL ES
// 1.00. By default it is the engine's ShaderTranslator; tests may plug in a stand-in with
// setGlslTranslator(). With an empty translator, upload throws "Shader translation unavailable".
//
// What the context expects of the GLSL it is given:
// - vertex attributes are named va0 .. va7 (the context binds attribute location i to va<i>);
// - constant registers are uniforms of vec4: either arrays `vc[N]` / `fc[N]` starting at register 0,
//   or single registers `vc<i>` / `fc<i>`; the context uploads its CPU copy of the registers into
//   whichever it finds, before every draw;
// - samplers are `uniform sampler2D fs<i>` for sampler i (the context binds texture unit i);
// - the vertex shader writes clip coordinates as the assembly computes them, with y pointing up.
//   The context flips y itself (it wraps main()), so that pictures are stored top row first in
//   every render target and textures are sampled with v = 0 at the top row.

// How a fragment program samples with sampler i (from the assembled sampler options).
struct GlSamplerFlags {
    enum class Mip { None, Nearest, Linear };
    bool used = false;
    bool linear = false;  // filter: linear, else nearest
    Mip mip = Mip::None;
    bool repeat = false;  // wrap: repeat, else clamp
};

struct GlslShader {
    bool ok = false;
    std::string error;  // why not ok
    std::string glsl;   // the shader source, GLSL ES 1.00
    std::array<GlSamplerFlags, 8> samplers{}; // fragment shaders only
};

// A vertex and fragment pair, translated together so that their varyings always match.
struct GlslProgram {
    GlslShader vertex;
    GlslShader fragment;
};

// Takes the assembled vertex and fragment programs.
using GlslTranslator =
    std::function<GlslProgram(const std::vector<uint8_t>& vertexProgram, const std::vector<uint8_t>& fragmentProgram)>;

// A pair translator made of a per-program one (for stand-ins in tests).
GlslTranslator perProgramTranslator(std::function<GlslShader(const std::vector<uint8_t>& bytes, bool fragment)> one);

void setGlslTranslator(GlslTranslator translator);
// The translator in use; empty when none is plugged in.
const GlslTranslator& glslTranslator();

} // namespace vantrel::platform
