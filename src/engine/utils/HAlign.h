#pragma once
#include <string>

namespace vantrel {

// Horizontal alignment names. A holder of constants: never instantiated.
struct HAlign {
    HAlign() = delete;
    static inline const std::string LEFT = "left";
    static inline const std::string CENTER = "center";
    static inline const std::string RIGHT = "right";
    static bool isValid(const std::string& v) { return v == LEFT || v == CENTER || v == RIGHT; }
};

} // namespace vantrel
