#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

// The nineteen functions a compiled expression can call. The first twelve take one argument; of the
// seven that take two, only max and min may be written in a text: the compiler rewrites the
// operators into the other five (2*3+4 becomes plus(mul(2,3),4)).
enum class MathFunction : std::uint8_t {
    Sin, Cos, Tan, Ln, Sqrt, Abs, Acos, Asin, Atan, Ceil, Floor, Round,
    Max, Min, Plus, Minus, Mul, Div, Pow,
};

// The names as written in a text, in the order of the enum.
inline constexpr std::array<std::string_view, 19> kMathFunctionNames = {
    "sin", "cos",  "tan",   "ln",    "sqrt", "abs",   "acos",  "asin", "atan", "ceil",
    "floor", "round", "max", "min", "plus", "minus", "mul", "div", "pow"};
inline constexpr std::size_t kOneArgumentFunctions = 12;

constexpr bool takesOneArgument(MathFunction function) {
    return static_cast<std::size_t>(function) < kOneArgumentFunctions;
}

// The function of that name (lowercase), if there is one.
constexpr std::optional<MathFunction> mathFunctionNamed(std::string_view name) {
    for (std::size_t i = 0; i < kMathFunctionNames.size(); ++i) {
        if (kMathFunctionNames[i] == name) return static_cast<MathFunction>(i);
    }
    return std::nullopt;
}

} // namespace vantrel
