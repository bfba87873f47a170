#include "rooms/kit/TwoDigits.h"

#include <cstdio>

namespace vantrel {

// Written into a fixed buffer: GCC 12 at -O3 misreads the length of a string built by prepending
// "0" to std::to_string's and warns of an overflow that cannot happen.
std::string twoDigits(int number) {
    char digits[12]; // "-2147483648" and its terminator
    const int length = std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(digits, static_cast<std::size_t>(length));
}

} // namespace vantrel
