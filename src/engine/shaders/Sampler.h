#pragma once
#include <cstdint>
#include <string>

namespace vantrel {

// One texture sampler option: the word, the shift of its field in the sampler bits and the value it puts there.
class Sampler {
public:
    Sampler(std::string name, uint32_t flag, uint32_t mask);

    uint32_t flag() const { return _flag; }
    uint32_t mask() const { return _mask; }
    const std::string& name() const { return _name; }

    std::string toString() const;

private:
    uint32_t _flag;
    uint32_t _mask;
    std::string _name;
};

} // namespace vantrel
