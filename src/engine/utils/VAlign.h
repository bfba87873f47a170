#pragma once
#include <string>

namespace vantrel {

// Vertical alignment names. A holder of constants: never instantiated.
struct VAlign {
    VAlign() = delete;
    static inline const std::string TOP = "top";
    static inline const std::string CENTER = "center";
    static inline const std::string BOTTOM = "bottom";
    static bool isValid(const std::string& v) { return v == TOP || v == CENTER || v == BOTTOM; }
};

} // namespace vantrel
