#pragma once
#include <string>

#include "engine/errors/Errors.h"

namespace vantrel {

// Where a filter's output goes relative to the filtered object. A holder of constants: constructing
// it throws AbstractClassError.
class FragmentFilterMode {
public:
    // The output first, the object on top of it.
    static inline const std::string BELOW = "below";
    // Only the output (the default).
    static inline const std::string REPLACE = "replace";
    // The object first, the output on top of it.
    static inline const std::string ABOVE = "above";

    FragmentFilterMode() { throw AbstractClassError(); }
};

} // namespace vantrel
