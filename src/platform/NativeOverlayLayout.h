#pragma once
#include <cstdint>
#include <vector>

#include "platform/Context3D.h"
#include "platform/NativeDisplay.h"

namespace vantrel::platform {

// One text field of the native display list as the host draws it: its background rectangle in
// window pixels (when it has a background) and the placement of its text.
struct NativeOverlayItem {
    const NativeTextField* field = nullptr;
    bool hasBackground = false;
    PixelRect background;      // the field's width x height, placed and scaled, rounded to pixels
    uint32_t backgroundColor = 0;
    double x = 0, y = 0;       // the field's top-left corner in window pixels
    double scaleX = 1, scaleY = 1; // the product of its own and its parents' scales
};

// The visible text fields of a native display list in drawing order (parents before children,
// children in order), placed through every parent's position and scale.
std::vector<NativeOverlayItem> layoutNativeOverlay(const NativeDisplayObject& root);

} // namespace vantrel::platform
