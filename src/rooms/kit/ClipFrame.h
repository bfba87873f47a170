#pragma once
#include <string_view>

namespace vantrel {

// A frame a room inserts into one of its clips: the texture it shows and for how long (seconds).
struct ClipFrame {
    std::string_view texture{};
    double seconds = 0;
};

} // namespace vantrel
