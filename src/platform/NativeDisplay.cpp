/*
 * Keeps a tree of display objects and lays out and draws text fields through the shared
 * SystemFontRenderer. Measuring, line splitting and drawing all go through one cached layout,
 * which is rebuilt when the text, format, width, scale, wrapping or font choice differs from what
 * it was made for. Changing a field therefore needs no separate invalidation call.
 */
#include "platform/NativeDisplay.h"

#include <algorithm>

#include "platform/SystemFontRenderer.h"

namespace vantrel::platform {

void NativeDisplayObject::addChild(std::shared_ptr<NativeDisplayObject> child) {
    if (!child) return;
    // A child has one parent at a time, so it leaves the old one first; adding it again to the
    // same parent moves it to the end. The by-value pointer keeps it alive meanwhile.
    if (child->mParent) child->mParent->removeChild(child.get());
    child->mParent = this;
    mChildren.push_back(std::move(child));
}

void NativeDisplayObject::removeChild(const NativeDisplayObject* child) {
    auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](auto& c) { return c.get() == child; });
    if (it == mChildren.end()) return;
    (*it)->mParent = nullptr;
    mChildren.erase(it);
}

std::shared_ptr<NativeTextField> NativeTextField::fatalError(const std::string& text, double areaWidth,
                                                             double areaHeight) {
    auto field = std::make_shared<NativeTextField>();
    field->font = "Verdana";
    field->size = 12;
    field->color = 0xFFFFFF;
    field->align = "center";
    field->wordWrap = true;
    field->width = areaWidth * 0.75;
    field->autoSize = "center";
    field->text = text;
    // Must run before the position is worked out, as it sets the height. Wrapping leaves the width
    // alone: an area 800 wide gives a field of 600, so x becomes 100.
    field->layout();
    field->x = (areaWidth - field->width) / 2;
    field->y = (areaHeight - field->height) / 2;
    field->background = true;
    field->backgroundColor = 0x440000;
    return field;
}

NativeTextFormat NativeTextField::textFormat() const {
    return NativeTextFormat{font, size, color, bold, italic, underline, align, kerning};
}

void NativeTextField::setTextFormat(const NativeTextFormat& format) {
    font = format.font;
    size = format.size;
    color = format.color;
    bold = format.bold;
    italic = format.italic;
    underline = format.underline;
    align = format.align;
    kerning = format.kerning;
}

void NativeTextField::setDefaultTextFormat(const NativeTextFormat& format) {
    mDefaultTextFormat = format;
    setTextFormat(format);
}

namespace {
// For example, U+20AC takes the three-byte branch and gives E2 82 AC.
std::string toUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}
} // namespace

// The returned reference points into the single cache entry, so it holds only until a call with
// other settings replaces that entry.
const SystemFontRenderer::TextLayout& NativeTextField::layoutAt(double scale) const {
    const NativeTextFormat format = textFormat();
    const auto& c = mLayoutCache;
    if (!c || c->text != text || !(c->format == format) || c->width != width || c->scale != scale ||
        c->wordWrap != wordWrap || c->embedFonts != embedFonts) {
        auto fresh = std::make_shared<LayoutCache>();
        fresh->text = text;
        fresh->format = format;
        fresh->width = width;
        fresh->scale = scale;
        fresh->wordWrap = wordWrap;
        fresh->embedFonts = embedFonts;
        NativeTextFormat scaled = format;
        scaled.size *= scale;
        // A width of 204 at scale 2 wraps at 400. The floor of 1 keeps a very narrow field from
        // passing 0, the value used when wrapping is off.
        const double wrap = wordWrap ? std::max((width - 4) * scale, 1.0) : 0;
        fresh->layout = SystemFontRenderer::shared().layout(text, scaled, wrap, !embedFonts);
        mLayoutCache = std::move(fresh);
    }
    return mLayoutCache->layout;
}

double NativeTextField::textWidth() const { return layoutAt(1).width; }

double NativeTextField::textHeight() const { return layoutAt(1).height; }

std::vector<std::string> NativeTextField::lines() const {
    std::vector<std::string> out;
    for (const auto& line : layoutAt(1).lines) {
        std::u32string text = line.text;
        while (!text.empty() && (text.back() == U' ' || text.back() == U'\t')) text.pop_back();
        out.push_back(toUtf8(text));
    }
    return out;
}

void NativeTextField::layout() {
    const auto& l = layoutAt(1);
    height = l.height + 4;
    // The 4 matches what layoutAt() takes off for wrapping, so text 96 wide gives a field 100
    // wide. A changed width makes the next layoutAt() call rebuild the layout.
    if (autoSize != "none" && !wordWrap) width = l.width + 4;
}

void NativeTextField::draw(BitmapData& target, double tx, double ty, double scale) const {
    NativeTextFormat format = textFormat();
    // Scaled just as in layoutAt(), so the text is drawn at the size it was measured at.
    format.size *= scale;
    SystemFontRenderer::shared().draw(layoutAt(scale), format, width * scale, target, tx, ty);
}

} // namespace vantrel::platform
