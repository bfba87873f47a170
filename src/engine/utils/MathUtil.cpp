/*
 * Rounds integers up to powers of two by doubling.
 */
#include "engine/utils/MathUtil.h"

#include <string>

#include "engine/errors/Errors.h"

namespace vantrel {

int getNextPowerOfTwo(int number) {
    // Up to this limit the doubling below ends at 2^30 at most, within int.
    if (number > (1 << 30)) throw RangeError("Number too large for getNextPowerOfTwo: " + std::to_string(number));
    if (number > 0 && (number & (number - 1)) == 0) return number;
    int result = 1;
    while (result < number) result <<= 1;
    return result;
}

} // namespace vantrel
