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
    // The constant of that name (an empty string, "no smoothing", for anything else), so that the
    // drawing code compares smoothing by address.
    static const std::string& canonical(const std::string& smoothing) {
        static const std::string noSmoothing;
        if (&smoothing == &BILINEAR || &smoothing == &NONE || &smoothing == &TRILINEAR || &smoothing == &noSmoothing)
            return smoothing;
        if (smoothing == BILINEAR) return BILINEAR;
        if (smoothing == NONE) return NONE;
        if (smoothing == TRILINEAR) return TRILINEAR;
        return noSmoothing;
    }
};

} // namespace vantrel
