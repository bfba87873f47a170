#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shaders/IShader.h"

namespace vantrel {

class ShaderAssembler;

// A shader whose program is assembled once, from shader-assembly text, when it is made.
// Subclasses call compileShader from their constructor. A fault in the text is kept in
// error() (the program is then empty), never thrown.
class AbstractShader : public IShader {
public:
    const std::vector<uint8_t>& opCode() const override { return _opCode; }
    // No constants of its own.
    void setConstants(platform::Context3D& context, int firstRegister) override {}
    // Why the text did not assemble, "" when it did.
    const std::string& error() const { return mError; }

protected:
    AbstractShader() = default;
    // shaderType is "vertex" or "fragment"; version 1, the platform's limits kept.
    void compileShader(std::string_view shaderType, std::string_view shaderText);

private:
    // One assembler serves every shader of the process.
    static ShaderAssembler& assembler();

    std::vector<uint8_t> _opCode;
    std::string mError;
};

} // namespace vantrel
