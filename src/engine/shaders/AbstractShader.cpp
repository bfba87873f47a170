/*
 * Assembles shader text through one shared assembler and keeps the outcome in the shader.
 */
#include "engine/shaders/AbstractShader.h"

#include "engine/shaders/ShaderAssembler.h"

namespace vantrel {

ShaderAssembler& AbstractShader::assembler() {
    static ShaderAssembler* shared = new ShaderAssembler(false);
    return *shared;
}

void AbstractShader::compileShader(std::string_view shaderType, std::string_view shaderText) {
    ShaderAssembler& a = assembler();
    a.assemble(shaderType, shaderText, 1, false);
    // Copied out, because the next compile reuses the same assembler.
    _opCode = a.shadercode();
    mError = a.error();
}

} // namespace vantrel
