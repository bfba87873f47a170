#pragma once

#include <cstdint>
#include <string>

#include "mathparser/MathFunction.h"

namespace vantrel {

// One step of a compiled expression: push a number, push a variable's value, or apply a function to
// the values on the stack (the first value popped is the function's first argument).
struct PolishPair {
    enum class Kind : std::uint8_t { Number, Variable, Function1, Function2 };

    Kind kind = Kind::Number;
    double number = 0;                         // Number
    std::string name{};                        // Variable: lowercase; "e" and "pi" are the constants
    MathFunction function = MathFunction::Sin; // Function1, Function2
};

} // namespace vantrel
