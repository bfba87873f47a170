#pragma once
#include <string>

namespace vantrel {

// Scale modes of RectangleUtil::fit. A holder of constants: never instantiated.
struct ScaleMode {
    ScaleMode() = delete;
    static inline const std::string NONE = "none";
    static inline const std::string NO_BORDER = "noBorder";
    static inline const std::string SHOW_ALL = "showAll";
    static bool isValid(const std::string& mode) { return mode == NONE || mode == NO_BORDER || mode == SHOW_ALL; }
};

} // namespace vantrel
