#pragma once
#include <cstdint>
#include <string>

namespace vantrel::platform {

// The character format of a native text field's text: font name, size in pixels, colour
// (0xRRGGBB), style, paragraph alignment ("left", "center", "right"; others act as "left") and
// whether kerning pairs apply.
struct NativeTextFormat {
    std::string font = "Verdana";
    double size = 12;
    uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::string align = "left";
    bool kerning = false;

    bool operator==(const NativeTextFormat&) const = default;
};

} // namespace vantrel::platform
