#pragma once
#include <string>

namespace vantrel {

// The names of the texture sampling filters. A holder of constants: never instantiated.
struct TextureSmoothing {
    TextureSmoothing() = delete;

    static inline const std::string NONE = "none";
    static inline const std::string BILINEAR = "bilinear";
    static inline const std::string TRILINEAR = "trilinear";

    // Exactly one of the three names (case-sensitive).
    static bool isValid(const std::string& smoothing) {
        return smoothing == NONE || smoothing == BILINEAR || smoothing == TRILINEAR;
    }
};

} // namespace vantrel
