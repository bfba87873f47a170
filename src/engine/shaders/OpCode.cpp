/*
 * Stores one opcode row and prints it as a single line, which the shader assembler writes to its
 * debug and verbose logs.
 */
#include "engine/shaders/OpCode.h"

#include <utility>

namespace vantrel {

OpCode::OpCode(std::string name, uint32_t numRegister, uint32_t emitCode, uint32_t flags)
    : _emitCode(emitCode), _flags(flags), _name(std::move(name)), _numRegister(numRegister) {}

std::string OpCode::toString() const {
    return "[OpCode name=\"" + _name + "\", numRegister=" + std::to_string(_numRegister) +
           ", emitCode=" + std::to_string(_emitCode) + ", flags=" + std::to_string(_flags) + "]";
}

} // namespace vantrel
