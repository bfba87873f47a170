#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Context3D.h"

namespace vantrel::platform {

// Turns assembled shader-assembly program bytes (version 1, as the engine's ShaderAssembler makes them)
// into GLSL ES 1.00 source. Pure: no GL calls, so it runs without a GPU.
//
// Names in the generated source, for the context that links and feeds it:
//   attributes   va0 .. va7            (bind attribute location n to va<n> before linking)
//   constants    uniform vec4 vc[numConstants] (vertex) / fc[numConstants] (fragment)
//   varyings     v0 .. v7
//   samplers     uniform sampler2D / samplerCube fs0 .. fs7 (set fs<n> to texture unit n)
// The vertex position goes to gl_Position, the fragment colour to gl_FragColor.
// Malformed or truncated bytes give ok == false and a reason; nothing is read past the input.
class ShaderTranslator {
public:
    static constexpr int kMaxSamplers = 8;
    static constexpr int kMaxVertexConstants = 128;
    static constexpr int kMaxFragmentConstants = 28;

    enum class SamplerDimension { TwoD, Cube };
    enum class SamplerFilter { Nearest, Linear };
    enum class SamplerMipmap { None, Nearest, Linear };
    enum class SamplerWrap { Clamp, Repeat };
    enum class SamplerFormat { Rgba, Dxt1, Dxt5, Video };

    // What a program's texture lookups ask of the texture bound to one sampler; the context applies
    // these to that texture per draw. The level-of-detail bias is part of the generated source.
    struct SamplerFlags {
        bool used = false;
        SamplerDimension dimension = SamplerDimension::TwoD;
        SamplerFilter filter = SamplerFilter::Nearest;
        SamplerMipmap mipmap = SamplerMipmap::None;
        SamplerWrap wrap = SamplerWrap::Clamp;
        SamplerFormat format = SamplerFormat::Rgba;
        uint32_t special = 0; // bits: 1 centroid, 2 single, 4 ignore sampler
        bool operator==(const SamplerFlags&) const = default;
    };

    struct Result {
        bool ok = false;
        std::string error;
        std::string glsl;
        ProgramType type = ProgramType::Vertex;
        std::array<SamplerFlags, kMaxSamplers> samplers{};
        // Length of the vc / fc uniform array (0 when the program reads no constant).
        int numConstants = 0;
        // Bit n set: the program declares varying v<n>.
        uint32_t varyings = 0;
    };

    struct ProgramResult {
        bool ok = false;
        std::string error;
        Result vertex;
        Result fragment;
    };

    static Result translate(const std::vector<uint8_t>& bytes);
    static Result translate(const uint8_t* data, size_t size);

    // Translates a vertex and a fragment program that are linked together: the vertex shader also
    // declares (and zeroes) every varying the fragment shader reads, so the pair always links.
    static ProgramResult translateProgram(const std::vector<uint8_t>& vertexProgram,
                                          const std::vector<uint8_t>& fragmentProgram);

private:
    static Result translate(const uint8_t* data, size_t size, uint32_t extraVaryings);
};

} // namespace vantrel::platform
