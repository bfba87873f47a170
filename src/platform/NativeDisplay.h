#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantrel::platform {

// The host's own display list, drawn over the GPU picture: only the engine's native overlay and
// the fatal-error text live here. The host draws it after each present (text through its system
// font renderer).
class NativeDisplayObject {
public:
    virtual ~NativeDisplayObject() = default;
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool visible = true;
    NativeDisplayObject* parent() const { return mParent; }

    // Containers only; a leaf ignores children.
    void addChild(std::shared_ptr<NativeDisplayObject> child);
    void removeChild(const NativeDisplayObject* child);
    const std::vector<std::shared_ptr<NativeDisplayObject>>& children() const { return mChildren; }

private:
    NativeDisplayObject* mParent = nullptr;
    std::vector<std::shared_ptr<NativeDisplayObject>> mChildren;
};

using NativeSprite = NativeDisplayObject;

// A system-font text field, as much as the fatal overlay needs.
class NativeTextField : public NativeDisplayObject {
public:
    std::string text;
    std::string font = "Verdana";
    double size = 12;
    uint32_t color = 0xFFFFFF;
    std::string align = "center";
    bool wordWrap = false;
    std::string autoSize = "none";
    bool background = false;
    uint32_t backgroundColor = 0xFFFFFF;
    double width = 100, height = 100;

    // Fits the height (and with autoSize and no word wrap, the width) to the text: a line is
    // size * 1.2 high, a character about size * 0.6 wide. Call after setting text and width.
    void layout();
    // The lines as laid out (word-wrapped at width).
    std::vector<std::string> lines() const;
};

} // namespace vantrel::platform
