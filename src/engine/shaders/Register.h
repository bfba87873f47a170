#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// One register file known to the shader assembler: short name, type code, highest index and flags.
class Register {
public:
    Register(std::string name, std::string longName, uint32_t emitCode, uint32_t range, uint32_t flags);

    uint32_t emitCode() const { return _emitCode; }
    const std::string& longName() const { return _longName; }
    const std::string& name() const { return _name; }
    uint32_t flags() const { return _flags; }
    uint32_t range() const { return _range; }

    std::string toString() const;

private:
    uint32_t _emitCode;
    std::string _name;
    std::string _longName;
    uint32_t _flags;
    uint32_t _range;
};

} // namespace vantrel
