#include "platform/NativeDisplay.h"

#include <algorithm>

#include "platform/SystemFontRenderer.h"

namespace vantrel::platform {

void NativeDisplayObject::addChild(std::shared_ptr<NativeDisplayObject> child) {
    if (!child) return;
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
SystemFontRenderer::TextLayout layoutOf(const NativeTextField& field, double scale = 1) {
    NativeTextFormat format = field.textFormat();
    format.size *= scale;
    const double wrap = field.wordWrap ? (field.width - 4) * scale : 0;
    return SystemFontRenderer::shared().layout(field.text, format, field.wordWrap ? std::max(wrap, 1.0) : 0,
                                               !field.embedFonts);
}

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

double NativeTextField::textWidth() const { return layoutOf(*this).width; }

double NativeTextField::textHeight() const { return layoutOf(*this).height; }

std::vector<std::string> NativeTextField::lines() const {
    std::vector<std::string> out;
    for (const auto& line : layoutOf(*this).lines) {
        std::u32string text = line.text;
        while (!text.empty() && (text.back() == U' ' || text.back() == U'\t')) text.pop_back();
        out.push_back(toUtf8(text));
    }
    return out;
}

void NativeTextField::layout() {
    const auto l = layoutOf(*this);
    height = l.height + 4;
    if (autoSize != "none" && !wordWrap) width = l.width + 4;
}

void NativeTextField::draw(BitmapData& target, double tx, double ty, double scale) const {
    NativeTextFormat format = textFormat();
    format.size *= scale;
    SystemFontRenderer::shared().draw(layoutOf(*this, scale), format, width * scale, target, tx, ty);
}

} // namespace vantrel::platform
