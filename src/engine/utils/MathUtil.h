#pragma once
#include <cstdint>

namespace vantrel {

inline constexpr double PI = 3.141592653589793;

// deg / 180 * pi
inline double deg2rad(double deg) { return deg / 180.0 * PI; }
// rad / pi * 180
inline double rad2deg(double rad) { return rad / PI * 180.0; }

// A power of two (> 0) is returned unchanged; otherwise the smallest power of two, from 1 up, that is
// not less than the number; 1 or less gives 1. Defined up to 2^30: larger numbers throw RangeError.
int getNextPowerOfTwo(int number);

} // namespace vantrel
