#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/text/BitmapChar.h"
#include "engine/text/CharLocation.h"

namespace vantrel {

class Image;
class QuadBatch;
class Sprite;
class Texture;

// A bitmap font: one texture of pre-drawn glyphs and a descriptor in the BMFont XML format
// (<font><info face size smooth/><common lineHeight base/><chars><char id x y width height xoffset
// yoffset xadvance/>...</chars><kernings><kerning first second amount/>...</kernings></font>).
// Pixel values of the descriptor are divided by the texture's scale, so every length is in points.
//
// The font lays a string out in a box: lines break at spaces and tabs (a word that does not fit on
// a line of its own is broken between characters), "\n" and "\r" end lines, the font can shrink one
// point at a time until the text fits (auto scale), lines are aligned horizontally and the block
// vertically by whole font units, and kerning pairs apply between neighbouring glyphs. Text is
// UTF-8; glyphs are looked up by UTF-16 code unit.
//
// A descriptor fault is reported in the log and mended: a size that is 0 or less (or missing)
// becomes 16 or its absolute value, a missing line height or baseline becomes the size, and a glyph
// with a code outside 0..65535, a number that is missing, or a rectangle outside the texture is
// left out.
class BitmapFont {
public:
    static constexpr int NATIVE_SIZE = -1;
    static inline const std::string MINI = "mini";
    static constexpr int CHAR_SPACE = 32;
    static constexpr int CHAR_TAB = 9;
    static constexpr int CHAR_NEWLINE = 10;
    static constexpr int CHAR_CARRIAGE_RETURN = 13;
    // The most glyphs one fillQuadBatch may place (the largest quad batch).
    static constexpr int MAX_FILL_CHARS = 8192;

    // fontXml: the descriptor's root element or its document. With neither a texture nor a
    // descriptor the font is the built-in "mini". A descriptor without a texture throws the image's
    // ArgumentError "Texture cannot be null".
    // source: where the descriptor came from, named in its warnings (empty: not named).
    explicit BitmapFont(std::shared_ptr<Texture> texture = nullptr, const pugi::xml_node& fontXml = pugi::xml_node(),
                        std::string source = {});
    virtual ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // Disposes the texture (and with it every glyph's).
    virtual void dispose();
    // The glyph of a code, or null.
    virtual std::shared_ptr<BitmapChar> getChar(int charID) const;
    // Stores the glyph under the code, replacing an earlier one.
    virtual void addChar(int charID, std::shared_ptr<BitmapChar> bitmapChar);

    // The layout as a new sprite with one image per visible glyph (images keep their default
    // smoothing). A negative fontSize is that many times the font's own size.
    virtual std::shared_ptr<Sprite> createSprite(double width, double height, const std::string& text,
                                                 double fontSize = -1, uint32_t color = 0xFFFFFF,
                                                 const std::string& hAlign = "center",
                                                 const std::string& vAlign = "center", bool autoScale = true,
                                                 bool kerning = true);
    // The layout appended to the batch, one quad per visible glyph, in the font's smoothing.
    // ArgumentError "Bitmap Font text is limited to 8192 characters." when more glyphs are placed
    // (nothing is added then).
    virtual void fillQuadBatch(QuadBatch& quadBatch, double width, double height, const std::string& text,
                               double fontSize = -1, uint32_t color = 0xFFFFFF, const std::string& hAlign = "center",
                               const std::string& vAlign = "center", bool autoScale = true, bool kerning = true);

    const std::string& name() const { return mName; }
    double size() const { return mSize; }
    double lineHeight() const { return mLineHeight; }
    void setLineHeight(double value) { mLineHeight = value; }
    const std::string& smoothing() const;
    void setSmoothing(const std::string& value);
    double baseline() const { return mBaseline; }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }

private:
    void parseFontXml(const pugi::xml_node& fontXml);
    // One record per visible glyph in text order. The records stay the font's: they are valid
    // until the font arranges text again.
    std::vector<CharLocation*> arrangeChars(double width, double height, const std::string& text, double fontSize,
                                            const std::string& hAlign, const std::string& vAlign, bool autoScale,
                                            bool kerning);
    CharLocation* takeLocation(const std::shared_ptr<BitmapChar>& glyph);
    void releaseLocations(std::vector<CharLocation*>& line);

    std::shared_ptr<Texture> mTexture;
    std::map<int, std::shared_ptr<BitmapChar>> mChars;
    // A descriptor fault, with the font and the descriptor's source.
    void warn(const std::string& what) const;

    std::string mName = "unknown";
    std::string mSource;
    double mSize = 14;
    double mLineHeight = 14;
    double mBaseline = 14;
    std::shared_ptr<Image> mHelperImage;
    std::vector<std::unique_ptr<CharLocation>> mCharLocations; // every record the font made
    std::vector<CharLocation*> mCharLocationPool;              // the ones free for reuse
};

} // namespace vantrel
