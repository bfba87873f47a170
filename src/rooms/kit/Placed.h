#pragma once
#include <string_view>

namespace vantrel {

// A row of a room's picture table: the texture and where its top-left corner lies on the stage.
struct Placed {
    std::string_view texture;
    double x = 0, y = 0;
};

} // namespace vantrel
