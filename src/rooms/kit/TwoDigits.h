#pragma once
#include <string>

namespace vantrel {

// A number written with at least two digits, as the rooms number their pictures, hotspots and saved
// keys: 7 -> "07", 12 -> "12", 123 -> "123" (a negative number keeps its sign: -3 -> "-3").
//
//     picture("numBlock_" + twoDigits(n), at.x, at.y);
std::string twoDigits(int number);

} // namespace vantrel
