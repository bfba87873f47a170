/*
 * Stores one register record and formats it for the shader assembler's logs; an alias shares the
 * record, so the text shows the target's name, not the alias.
 */
#include "engine/shaders/Register.h"

#include <utility>

namespace vantrel {

Register::Register(std::string name, std::string longName, uint32_t emitCode, uint32_t range, uint32_t flags)
    : _emitCode(emitCode), _name(std::move(name)), _longName(std::move(longName)), _flags(flags), _range(range) {}

std::string Register::toString() const {
    return "[Register name=\"" + _name + "\", longName=\"" + _longName + "\", emitCode=" +
           std::to_string(_emitCode) + ", range=" + std::to_string(_range) + ", flags=" + std::to_string(_flags) +
           "]";
}

} // namespace vantrel
