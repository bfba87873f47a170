/*
 * Maps each enumeration of the GPU context to fixed text, with one overload per enumeration so
 * that the argument's type selects the function. The results are string literals: they stay valid
 * for the whole run and callers must not free them. Each text equals the enumerator's spelling, so
 * renaming an enumerator means changing its text here too.
 */
#include "platform/Context3DNames.h"

namespace vantrel::platform {

// Whatever is not Vertex comes out as "Fragment", so a third program type would need a branch of
// its own.
const char* toString(ProgramType value) { return value == ProgramType::Vertex ? "Vertex" : "Fragment"; }

// Without a default case, compilers that warn about unhandled enumerators can point out one that
// was added to the enumeration but not here.
const char* toString(BlendFactor value) {
    switch (value) {
    case BlendFactor::Zero: return "Zero";
    case BlendFactor::One: return "One";
    case BlendFactor::SourceAlpha: return "SourceAlpha";
    case BlendFactor::OneMinusSourceAlpha: return "OneMinusSourceAlpha";
    case BlendFactor::DestinationAlpha: return "DestinationAlpha";
    case BlendFactor::OneMinusDestinationAlpha: return "OneMinusDestinationAlpha";
    case BlendFactor::SourceColor: return "SourceColor";
    case BlendFactor::OneMinusSourceColor: return "OneMinusSourceColor";
    case BlendFactor::DestinationColor: return "DestinationColor";
    case BlendFactor::OneMinusDestinationColor: return "OneMinusDestinationColor";
    }
    // Only a number cast to the enumeration without matching an enumerator gets here; the caller
    // still receives a printable string, not null.
    return "?";
}

const char* toString(CompareMode value) {
    switch (value) {
    case CompareMode::Always: return "Always";
    case CompareMode::Never: return "Never";
    case CompareMode::Less: return "Less";
    case CompareMode::LessEqual: return "LessEqual";
    case CompareMode::Equal: return "Equal";
    case CompareMode::GreaterEqual: return "GreaterEqual";
    case CompareMode::Greater: return "Greater";
    case CompareMode::NotEqual: return "NotEqual";
    }
    return "?";
}

const char* toString(TriangleFace value) {
    switch (value) {
    case TriangleFace::None: return "None";
    case TriangleFace::Front: return "Front";
    case TriangleFace::Back: return "Back";
    case TriangleFace::FrontAndBack: return "FrontAndBack";
    }
    return "?";
}

const char* toString(VertexFormat value) {
    switch (value) {
    case VertexFormat::Float1: return "Float1";
    case VertexFormat::Float2: return "Float2";
    case VertexFormat::Float3: return "Float3";
    case VertexFormat::Float4: return "Float4";
    case VertexFormat::Bytes4: return "Bytes4";
    }
    return "?";
}

const char* toString(TextureFormat value) {
    switch (value) {
    case TextureFormat::Bgra: return "Bgra";
    case TextureFormat::Compressed: return "Compressed";
    case TextureFormat::CompressedAlpha: return "CompressedAlpha";
    }
    return "?";
}

} // namespace vantrel::platform
