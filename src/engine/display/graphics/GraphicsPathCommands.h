#pragma once

#include <cstdint>

namespace vantrel {

// Command codes of a drawing path, with the numbers each takes from the path's data.
class GraphicsPathCommands {
public:
    GraphicsPathCommands() = delete;

    static constexpr int32_t NO_OP = 0;           // none
    static constexpr int32_t MOVE_TO = 1;         // x, y
    static constexpr int32_t LINE_TO = 2;         // x, y
    static constexpr int32_t CURVE_TO = 3;        // control x, y, anchor x, y
    static constexpr int32_t WIDE_MOVE_TO = 4;    // two skipped numbers, x, y
    static constexpr int32_t WIDE_LINE_TO = 5;    // two skipped numbers, x, y
    static constexpr int32_t CUBIC_CURVE_TO = 6;  // control 1 x, y, control 2 x, y, anchor x, y
};

} // namespace vantrel
