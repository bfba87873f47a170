#pragma once
#include <cstdint>

namespace vantrel {

// A Number as a 32-bit signed integer: the fraction dropped towards zero, NaN and the infinities 0,
// values outside the range wrapped modulo 2^32.
int32_t toInt32(double value);

} // namespace vantrel
