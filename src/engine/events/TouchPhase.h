#pragma once
#include <string>

namespace vantrel {

// The phases of a touch. A class of constants only: constructing it throws AbstractClassError.
class TouchPhase {
public:
    // A pointer over the stage without contact (mouse only); also the phase of a new touch.
    static inline const std::string HOVER = "hover";
    // Contact starts.
    static inline const std::string BEGAN = "began";
    // The contact moved.
    static inline const std::string MOVED = "moved";
    // The contact is still down and was not updated in this cycle (set by the touch processor).
    static inline const std::string STATIONARY = "stationary";
    // Contact ends; the touch is dropped at the end of the cycle that reports it.
    static inline const std::string ENDED = "ended";

    TouchPhase();
};

} // namespace vantrel
