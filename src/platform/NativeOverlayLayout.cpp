/*
 * Flattens a native display list into drawable text items. A depth-first walk carries the
 * accumulated position and scale down the tree and appends a field before its children, so later
 * items draw over earlier ones. A hidden object drops its whole subtree.
 */
#include "platform/NativeOverlayLayout.h"

#include <algorithm>
#include <cmath>

namespace vantrel::platform {

namespace {
struct Transform {
    double x = 0, y = 0, scaleX = 1, scaleY = 1; // global = (x + local.x * scaleX, y + local.y * scaleY)
};

void visit(const NativeDisplayObject& object, const Transform& parent, std::vector<NativeOverlayItem>& out) {
    if (!object.visible) return;
    // With the parent at x 10 and scale 2, a child at x 5 lands at 10 + 5 * 2 = 20.
    Transform t{parent.x + object.x * parent.scaleX, parent.y + object.y * parent.scaleY,
                parent.scaleX * object.scaleX, parent.scaleY * object.scaleY};
    if (auto* field = dynamic_cast<const NativeTextField*>(&object)) {
        NativeOverlayItem item;
        item.field = field;
        item.x = t.x;
        item.y = t.y;
        item.scaleX = t.scaleX;
        item.scaleY = t.scaleY;
        if (field->background) {
            // Rounds the edges, not the size, so touching fields share an edge: x 10.4 and width
            // 5.3 give 10 to 16. A negative scale swaps the edges, hence min and abs below.
            const double x0 = std::round(t.x), x1 = std::round(t.x + field->width * t.scaleX);
            const double y0 = std::round(t.y), y1 = std::round(t.y + field->height * t.scaleY);
            item.hasBackground = true;
            item.background = PixelRect{int(std::min(x0, x1)), int(std::min(y0, y1)), int(std::abs(x1 - x0)),
                                        int(std::abs(y1 - y0))};
            item.backgroundColor = field->backgroundColor & 0xFFFFFFu;
        }
        out.push_back(item);
    }
    for (const auto& child : object.children())
        if (child) visit(*child, t, out);
}
} // namespace

std::vector<NativeOverlayItem> layoutNativeOverlay(const NativeDisplayObject& root) {
    std::vector<NativeOverlayItem> out;
    visit(root, Transform{}, out);
    return out;
}

} // namespace vantrel::platform
