/*
 * Wraps a double into 32 bits in steps, so that no cast meets an out-of-range value.
 */
#include "services/sound/ToInt32.h"

#include <cmath>

namespace vantrel {

int32_t toInt32(double value) {
    if (!std::isfinite(value)) return 0;
    const double wrapped = std::fmod(std::trunc(value), 4294967296.0); // exact for doubles
    // Negatives are lifted by 2^32 first: -1.5 truncates to -1, becomes 4294967295 and reads back
    // as -1.
    const auto bits = uint32_t(int64_t(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
    return int32_t(bits);
}

} // namespace vantrel
