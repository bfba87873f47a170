#pragma once

namespace vantrel {

// How a room is left for another: behind the switcher's black-out (0.5 s to black, the new room is
// built under it, then the black lifts) or by a cross-fade (the new room builds under the old one,
// whose snapshot fades out from 0.5 s to 1.5 s).
enum class Walk { Cross, Black };

} // namespace vantrel
