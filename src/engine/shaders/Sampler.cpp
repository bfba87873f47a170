/*
 * Stores one sampler option and formats it as text; flag holds a shift count and mask an unshifted
 * value.
 */
#include "engine/shaders/Sampler.h"

#include <utility>

namespace vantrel {

Sampler::Sampler(std::string name, uint32_t flag, uint32_t mask) : _flag(flag), _mask(mask), _name(std::move(name)) {}

std::string Sampler::toString() const {
    return "[Sampler name=\"" + _name + "\", flag=\"" + std::to_string(_flag) + "\", mask=" + std::to_string(_mask) +
           "]";
}

} // namespace vantrel
