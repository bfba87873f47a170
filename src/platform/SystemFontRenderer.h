#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/NativeTextFormat.h"
#include "platform/SystemFont.h"

namespace vantrel::platform {

class BitmapData;

// The platform's text renderer: lays text out in system fonts (TrueType files of the DejaVu
// family from the fonts-dejavu-core package) and draws it into bitmaps. It stands behind the
// native text fields, so it draws both the engine's rendered text fields and the fatal-error
// overlay.
//
// Font names: "Verdana", "Arial", "Helvetica", "Tahoma", "_sans" and "sans-serif" are the sans
// face; "Times", "Times New Roman", "Georgia", "_serif" and "serif" the serif face; "Courier",
// "Courier New", "_typewriter" and "monospace" the monospaced face (each also under its DejaVu
// name). Those are the fonts a field finds with embedded fonts on; device fonts find every name,
// an unknown one drawing in the sans face. Bold uses the bold file; italic slants the glyphs.
//
// A field lays its text out 2 pixels inside its edges: lines wrap (when asked) at the field's
// width minus 4 between words, a word longer than a line breaks between characters, and "\n",
// "\r" and "\r\n" end lines.
class SystemFontRenderer {
public:
    // The renderer of the process (fonts are read once, on first use).
    static SystemFontRenderer& shared();

    // Where the font files are looked for (default /usr/share/fonts/truetype/dejavu).
    void setFontDirectory(std::string directory);
    const std::string& fontDirectory() const { return mFontDirectory; }

    // The face for a font name (case-insensitive), or null when the name is unknown and device
    // fonts are off, or when its file cannot be read.
    std::shared_ptr<SystemFont> face(const std::string& name, bool bold, bool deviceFonts);

    struct Line {
        std::u32string text;
        double width = 0; // pixels, trailing spaces not counted
    };
    struct TextLayout {
        std::shared_ptr<SystemFont> font; // null: nothing is drawn and every size is 0
        double scale = 0;                 // pixels per font unit
        std::vector<Line> lines;
        double width = 0;                 // the widest line
        double height = 0;                // every line's height and the gaps between lines
        double ascent = 0;                // from a line's top to its baseline
        double lineStep = 0;              // from one line's top to the next
    };
    // Lays the UTF-8 text out; wrapWidth <= 0 does not wrap.
    TextLayout layout(const std::string& text, const NativeTextFormat& format, double wrapWidth, bool deviceFonts);
    // Draws laid-out text into the bitmap as a field of boxWidth pixels at (tx, ty) shows it
    // (source over destination; colour from the format, alignment within the box).
    void draw(const TextLayout& layout, const NativeTextFormat& format, double boxWidth, BitmapData& target,
              double tx, double ty) const;

private:
    SystemFontRenderer();

    double lineWidth(const SystemFont& font, double scale, const std::u32string& text, size_t begin, size_t end,
                     bool kerning) const;

    std::string mFontDirectory;
    std::map<std::string, std::shared_ptr<SystemFont>> mFaces; // by file name; null when unreadable
};

} // namespace vantrel::platform
