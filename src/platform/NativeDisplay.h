#pragma once
#include <cstdint>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeTextFormat.h"
#include "platform/SystemFontRenderer.h"

namespace vantrel::platform {

class BitmapData;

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

// A text field drawn by the platform's system-font renderer (SystemFontRenderer): the fatal-error
// overlay, and the engine's rendered text fields, which draw one into a bitmap. The format
// members apply to the whole text.
class NativeTextField : public NativeDisplayObject {
public:
    // The fatal-error text: Verdana 12, white on 0x440000, word-wrapped to three quarters of the
    // area's width and centred in the area (width x height, in the coordinates of its parent).
    static std::shared_ptr<NativeTextField> fatalError(const std::string& text, double areaWidth, double areaHeight);

    std::string text;
    std::string font = "Verdana";
    double size = 12;
    uint32_t color = 0xFFFFFF;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool kerning = false;
    std::string align = "center";
    bool wordWrap = false;
    // Embedded fonts find only the renderer's named fonts; device fonts find any name.
    bool embedFonts = false;
    std::string autoSize = "none";
    bool background = false;
    uint32_t backgroundColor = 0xFFFFFF;
    double width = 100, height = 100;
    // Platform filters: kept for the renderer, which applies none.
    std::vector<std::any> filters;

    // The format of the whole text.
    NativeTextFormat textFormat() const;
    // Formats the whole text (the default format stays).
    void setTextFormat(const NativeTextFormat& format);
    const NativeTextFormat& defaultTextFormat() const { return mDefaultTextFormat; }
    // Stores the default format and formats the whole text with it.
    void setDefaultTextFormat(const NativeTextFormat& format);

    // The laid-out text's size in pixels (0 x 0 for no text or no font).
    double textWidth() const;
    double textHeight() const;
    // Fits the height (and with autoSize and no word wrap, the width) to the text: the text's
    // size plus the 2-pixel margins. Call after setting text and width.
    void layout();
    // The lines as laid out (word-wrapped at width when wordWrap is on).
    std::vector<std::string> lines() const;
    // Draws the text (not the background) into the bitmap as the field shows it at (tx, ty),
    // with the field scaled by `scale` (the font size and the box grow with it).
    void draw(BitmapData& target, double tx = 0, double ty = 0, double scale = 1) const;

private:
    // The layout of the text at a scale, kept until the text, the format or the box changes.
    const SystemFontRenderer::TextLayout& layoutAt(double scale) const;

    NativeTextFormat mDefaultTextFormat;
    struct LayoutCache {
        std::string text;
        NativeTextFormat format;
        double width = 0, scale = 0;
        bool wordWrap = false, embedFonts = false;
        SystemFontRenderer::TextLayout layout;
    };
    mutable std::shared_ptr<LayoutCache> mLayoutCache;
};

} // namespace vantrel::platform
