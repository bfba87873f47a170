#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// One row of the shader assembler's opcode table: mnemonic, operand count, emitted code and flags.
class OpCode {
public:
    OpCode(std::string name, uint32_t numRegister, uint32_t emitCode, uint32_t flags);

    uint32_t emitCode() const { return _emitCode; }
    uint32_t flags() const { return _flags; }
    const std::string& name() const { return _name; }
    uint32_t numRegister() const { return _numRegister; }

    std::string toString() const;

private:
    uint32_t _emitCode;
    uint32_t _flags;
    std::string _name;
    uint32_t _numRegister;
};

} // namespace vantrel
