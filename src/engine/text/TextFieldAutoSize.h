#pragma once
#include <string>

namespace vantrel {

// The auto-size names of a text field. A holder of constants: never instantiated.
struct TextFieldAutoSize {
    TextFieldAutoSize() = delete;

    // The field keeps its size.
    static inline const std::string NONE = "none";
    // The width follows the text; lines do not wrap.
    static inline const std::string HORIZONTAL = "horizontal";
    // The height follows the text.
    static inline const std::string VERTICAL = "vertical";
    static inline const std::string BOTH_DIRECTIONS = "bothDirections";
};

} // namespace vantrel
