/*
 * Builds a font from an XML descriptor and a texture, then lays strings out with it. The
 * constructor turns the descriptor into glyphs that carry their kerning pairs, mending or skipping
 * bad values. createSprite and fillQuadBatch both go through arrangeChars, which breaks, shrinks
 * and aligns the text and returns pointers to pooled position records; they use these at once,
 * because the next arrangement overwrites them. Layout runs in font units and is scaled to the box
 * only at the end. The pool and the helper image are shared state, so layout calls on one font
 * must not overlap.
 */
#include "engine/text/BitmapFont.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/errors/Errors.h"
#include "engine/text/MiniBitmapFont.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"
#include "platform/Log.h"
#include "platform/Utf8.h"

namespace vantrel {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const char* skipSpace(const char* s) {
    while (*s && std::isspace(static_cast<unsigned char>(*s))) ++s;
    return s;
}

// The leading decimal number of the text (sign, digits, fraction, exponent), else not-a-number.
double parseNumber(const char* text) {
    // The accepted prefix is scanned by hand, so "inf", "nan" and hexadecimal, which strtod would
    // take, do not count as such: "12px" gives 12, "0x10" gives 0 and "-." gives not-a-number.
    const char* start = skipSpace(text);
    const char* s = start;
    if (*s == '+' || *s == '-') ++s;
    bool digits = false;
    while (std::isdigit(static_cast<unsigned char>(*s))) ++s, digits = true;
    if (*s == '.') {
        ++s;
        while (std::isdigit(static_cast<unsigned char>(*s))) ++s, digits = true;
    }
    if (!digits) return kNaN;
    // An exponent counts only with a digit after it: "3e2" is 300, while "3e" stays 3.
    if (*s == 'e' || *s == 'E') {
        const char* e = s + 1;
        if (*e == '+' || *e == '-') ++e;
        if (std::isdigit(static_cast<unsigned char>(*e))) {
            while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
            s = e;
        }
    }
    return std::strtod(std::string(start, s).c_str(), nullptr);
}

// A missing attribute and an unreadable one both give not-a-number, which survives the later
// division by the scale, so callers can test for it afterwards.
double number(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? parseNumber(a.value()) : kNaN;
}

// The leading integer of the text (decimal, or hexadecimal after "0x"); false when there is none
// or it does not fit an int.
bool parseInteger(const char* text, long long& out) {
    const char* s = skipSpace(text);
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    int base = 10;
    // Without a hex digit after the "x", the text is read as decimal and yields the leading 0.
    if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && std::isxdigit(static_cast<unsigned char>(s[2]))) {
        base = 16;
        s += 2;
    }
    long long value = 0;
    bool digits = false;
    for (;; ++s) {
        const int c = static_cast<unsigned char>(*s);
        int d;
        if (std::isdigit(c)) d = c - '0';
        else if (base == 16 && std::isxdigit(c)) d = std::tolower(c) - 'a' + 10;
        else break;
        digits = true;
        value = value * base + d;
        // Stopping just above 2^32 keeps the accumulation from overflowing however many digits
        // follow; the exact int range is tested at the end, once the sign is known.
        if (value > (1LL << 32)) return false;
    }
    if (!digits) return false;
    out = negative ? -value : value;
    return out >= std::numeric_limits<int>::min() && out <= std::numeric_limits<int>::max();
}

// An integer attribute: a missing or unreadable one reads as 0; `valid` tells whether it was a
// number that fits an int.
int integer(const pugi::xml_node& node, const char* name, bool* valid = nullptr) {
    long long value = 0;
    const bool ok = parseInteger(node.attribute(name).value(), value);
    if (valid) *valid = ok;
    return ok ? int(value) : 0;
}

bool finite(double v) { return std::isfinite(v); }

} // namespace

// mName has to be set before the first call, since the message quotes it.
void BitmapFont::warn(const std::string& what) const {
    platform::log("[Engine] Warning: " + what + " in '" + mName + "' font" +
                  (mSource.empty() ? std::string() : " (" + mSource + ")") + ".");
}

BitmapFont::BitmapFont(std::shared_ptr<Texture> texture, const pugi::xml_node& fontXml, std::string source)
    : mSource(std::move(source)) {
    pugi::xml_node descriptor = fontXml;
    if (!texture && !fontXml) {
        texture = MiniBitmapFont::texture();
        descriptor = MiniBitmapFont::xml();
    }
    // The order matters: parseFontXml reads the scale and frame of mTexture, and a descriptor with
    // smooth="0" sets the smoothing on mHelperImage. With a texture but no descriptor, the font
    // keeps the default metrics and has no glyphs until addChar is called.
    mTexture = std::move(texture);
    mHelperImage = std::make_shared<Image>(mTexture);
    if (descriptor) parseFontXml(descriptor);
}

BitmapFont::~BitmapFont() = default;

void BitmapFont::dispose() {
    if (mTexture) mTexture->dispose();
}

// Runs inside the constructor, so its calls to addChar and getChar reach this class's versions
// even when a derived class overrides them.
void BitmapFont::parseFontXml(const pugi::xml_node& fontXml) {
    pugi::xml_node font = fontXml;
    // In a document the root element may come after a declaration or comments, so the first child
    // that is an element is taken.
    if (fontXml.type() == pugi::node_document)
        font = fontXml.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    const double scale = mTexture->scale();
    const Rectangle frame = mTexture->frame();

    const pugi::xml_node info = font.child("info");
    const pugi::xml_node common = font.child("common");
    mName = info.attribute("face").value();
    mSize = number(info, "size") / scale;
    mLineHeight = number(common, "lineHeight") / scale;
    mBaseline = number(common, "base") / scale;
    if (std::string(info.attribute("smooth").value()) == "0") setSmoothing(TextureSmoothing::NONE);

    // Written as a negation so that not-a-number is caught too. A size of -12 becomes 12, while 0
    // or a missing size becomes 16. This comes first because the mended size is the fallback for
    // line height and baseline.
    if (!(mSize > 0)) {
        warn("invalid font size");
        mSize = (mSize == 0 || std::isnan(mSize)) ? 16 : std::abs(mSize);
    }
    // One warning covers a missing element; the two checks below then fill in the size without
    // repeating it.
    if (!common) warn("no 'common' element");
    if (std::isnan(mLineHeight)) {
        if (common) warn("invalid line height");
        mLineHeight = mSize;
    }
    if (std::isnan(mBaseline)) {
        if (common) warn("invalid baseline");
        mBaseline = mSize;
    }

    for (pugi::xml_node chars : font.children("chars")) {
        for (pugi::xml_node c : chars.children("char")) {
            bool idValid = false;
            const int id = integer(c, "id", &idValid);
            const double xOffset = number(c, "xoffset") / scale;
            const double yOffset = number(c, "yoffset") / scale;
            const double xAdvance = number(c, "xadvance") / scale;
            // Pixels become points first and are then shifted by the frame's origin: x="64" at
            // scale 2 with frame.x 5 gives 37.
            const Rectangle region(number(c, "x") / scale + frame.x, number(c, "y") / scale + frame.y,
                                   number(c, "width") / scale, number(c, "height") / scale);
            const std::string idText = c.attribute("id").value();
            // Lookups are made with single UTF-16 code units, so a glyph above 0xFFFF could not be
            // reached by the layout.
            if (!idValid || id < 0 || id > 0xFFFF) {
                warn("invalid character id '" + idText + "'");
                continue;
            }
            // Missing attributes arrive here as not-a-number and an enormous exponent as infinity.
            // One such glyph is dropped without giving up the rest of the font.
            if (!finite(xOffset) || !finite(yOffset) || !finite(xAdvance) || !finite(region.x) ||
                !finite(region.y) || !finite(region.width) || !finite(region.height)) {
                warn("invalid metrics of character " + idText);
                continue;
            }
            std::shared_ptr<Texture> glyphTexture;
            try {
                glyphTexture = Texture::fromTexture(mTexture, &region);
            } catch (const ArgumentError&) {
                warn("character " + idText + " outside the texture");
                continue;
            }
            addChar(id, std::make_shared<BitmapChar>(id, std::move(glyphTexture), xOffset, yOffset, xAdvance));
        }
    }

    // Pairs are read after all the glyphs, because each is stored on its second glyph, which must
    // already exist. A pair whose second glyph was left out is skipped.
    for (pugi::xml_node kernings : font.children("kernings")) {
        for (pugi::xml_node k : kernings.children("kerning")) {
            const int first = integer(k, "first");
            const int second = integer(k, "second");
            const double amount = number(k, "amount") / scale;
            if (auto glyph = getChar(second)) glyph->addKerning(first, amount);
        }
    }
}

std::shared_ptr<BitmapChar> BitmapFont::getChar(int charID) const {
    auto it = mChars.find(charID);
    return it == mChars.end() ? nullptr : it->second;
}

void BitmapFont::addChar(int charID, std::shared_ptr<BitmapChar> bitmapChar) { mChars[charID] = std::move(bitmapChar); }

// Each image copies its values out of the record, so the sprite stays valid when the font arranges
// other text.
std::shared_ptr<Sprite> BitmapFont::createSprite(double width, double height, const std::string& text, double fontSize,
                                                 uint32_t color, const std::string& hAlign, const std::string& vAlign,
                                                 bool autoScale, bool kerning) {
    const std::vector<CharLocation*> locations =
        arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
    auto sprite = std::make_shared<Sprite>();
    for (const CharLocation* location : locations) {
        auto image = location->bitmapChar->createImage();
        image->setX(location->x);
        image->setY(location->y);
        image->setScaleX(location->scale);
        image->setScaleY(location->scale);
        image->setColor(color);
        sprite->addChild(image);
    }
    return sprite;
}

void BitmapFont::fillQuadBatch(QuadBatch& quadBatch, double width, double height, const std::string& text,
                               double fontSize, uint32_t color, const std::string& hAlign, const std::string& vAlign,
                               bool autoScale, bool kerning) {
    const std::vector<CharLocation*> locations =
        arrangeChars(width, height, text, fontSize, hAlign, vAlign, autoScale, kerning);
    // One helper image serves every quad; its smoothing is the font's own, so it carries over from
    // call to call.
    mHelperImage->setColor(color);
    // Tested before the first addImage, so a text that is too long leaves the batch untouched.
    if (locations.size() > size_t(MAX_FILL_CHARS))
        throw ArgumentError("Bitmap Font text is limited to " + std::to_string(MAX_FILL_CHARS) + " characters.");
    for (const CharLocation* location : locations) {
        mHelperImage->setTexture(location->bitmapChar->texture());
        // The glyphs differ in size, so the reused image must take on the size of its new texture
        // before it is added.
        mHelperImage->readjustSize();
        mHelperImage->setX(location->x);
        mHelperImage->setY(location->y);
        mHelperImage->setScaleY(location->scale);
        mHelperImage->setScaleX(location->scale);
        quadBatch.addImage(*mHelperImage, 1.0, nullptr, {});
    }
}

const std::string& BitmapFont::smoothing() const { return mHelperImage->smoothing(); }

void BitmapFont::setSmoothing(const std::string& value) { mHelperImage->setSmoothing(value); }

// Records are owned by mCharLocations through unique pointers, so the raw pointers stay valid when
// that vector grows. A reused record still has its old x, y and scale, which arrangeChars must
// overwrite.
CharLocation* BitmapFont::takeLocation(const std::shared_ptr<BitmapChar>& glyph) {
    if (mCharLocationPool.empty()) {
        mCharLocations.push_back(std::make_unique<CharLocation>(glyph));
        return mCharLocations.back().get();
    }
    CharLocation* location = mCharLocationPool.back();
    mCharLocationPool.pop_back();
    location->bitmapChar = glyph;
    return location;
}

// Clearing the line after handing its records back keeps them from entering the pool twice, which
// would let two glyphs share one record.
void BitmapFont::releaseLocations(std::vector<CharLocation*>& line) {
    mCharLocationPool.insert(mCharLocationPool.end(), line.begin(), line.end());
    line.clear();
}

std::vector<CharLocation*> BitmapFont::arrangeChars(double width, double height, const std::string& text,
                                                    double fontSize, const std::string& hAlign,
                                                    const std::string& vAlign, bool autoScale, bool kerning) {
    std::vector<CharLocation*> result;
    if (text.empty()) return result;
    const std::u16string chars = platform::utf8ToUtf16(text);
    const int numChars = int(chars.size());

    // -1 gives the font's own size: with mSize 16, -1 becomes 16 and -2 becomes 32.
    if (fontSize < 0) fontSize *= -mSize;

    // Each line holds its records and, beside them, the index in the text of each record's
    // character (missing characters have no record).
    std::vector<std::vector<CharLocation*>> lines;
    std::vector<CharLocation*> currentLine;
    std::vector<int> currentIndices;
    bool finished = false;
    double scale = 1, containerWidth = 0, containerHeight = 0, currentY = 0;

    // Each pass is one attempt at one font size. It first returns the records of the failed
    // attempt, so shrinking reuses them instead of making new ones.
    while (!finished) {
        for (auto& line : lines) releaseLocations(line);
        lines.clear();
        releaseLocations(currentLine);
        currentIndices.clear();

        // The box is converted into font units, so glyph metrics can be used unscaled: size 8 with
        // mSize 16 gives scale 0.5, and a box 200 wide becomes 400.
        scale = fontSize / mSize;
        containerWidth = width / scale;
        containerHeight = height / scale;
        currentY = 0;

        // When not even one line fits in the height, the attempt places nothing and goes straight
        // to the shrink step.
        if (mLineHeight <= containerHeight) {
            int lastWhiteSpace = -1;
            int lastCharID = -1;
            int lastMissingLogged = -1;
            double currentX = 0;

            for (int i = 0; i < numChars; ++i) {
                bool lineFull = false;
                const int charID = chars[size_t(i)];
                const std::shared_ptr<BitmapChar> glyph = getChar(charID);

                if (charID == CHAR_NEWLINE || charID == CHAR_CARRIAGE_RETURN) {
                    lineFull = true;
                } else if (!glyph) {
                    // A character visited again after a break is reported once per attempt.
                    if (i > lastMissingLogged) {
                        platform::log("[Engine] Missing character: " + std::to_string(charID));
                        lastMissingLogged = i;
                    }
                } else {
                    if (charID == CHAR_SPACE || charID == CHAR_TAB) lastWhiteSpace = i;
                    // After a line start lastCharID is -1, which is no code unit. A missing
                    // character does not change it, so the glyphs on either side of one are kerned
                    // as neighbours.
                    if (kerning) currentX += glyph->getKerning(lastCharID);

                    CharLocation* location = takeLocation(glyph);
                    location->x = currentX + glyph->xOffset();
                    location->y = currentY + glyph->yOffset();
                    currentLine.push_back(location);
                    currentIndices.push_back(i);

                    currentX += glyph->xAdvance();
                    lastCharID = charID;

                    // The image's right edge decides, not the pen position. With glyphs 10 wide
                    // and a box of 35, the "c" of "ab cd" ends at 40: its record is removed, i
                    // goes back to the space at index 2, and the next line starts with "c".
                    if (location->x + glyph->width() > containerWidth) {
                        // Back to the last space or tab, or one character back when the line has
                        // none: the records of the characters after that point leave the line.
                        const int keepUpTo = lastWhiteSpace == -1 ? i - 1 : lastWhiteSpace;
                        while (!currentIndices.empty() && currentIndices.back() > keepUpTo) {
                            mCharLocationPool.push_back(currentLine.back());
                            currentLine.pop_back();
                            currentIndices.pop_back();
                        }
                        // Otherwise i would return to the same glyph on line after line until the
                        // height ran out.
                        if (currentLine.empty()) break; // not even one glyph fits: the attempt fails
                        i = keepUpTo;
                        lineFull = true;
                    }
                }

                // Tested before lineFull, so a newline as the last character adds no empty line.
                // After a break, i has usually been moved back, and the text is not yet done.
                if (i == numChars - 1) {
                    lines.push_back(std::move(currentLine));
                    currentLine.clear();
                    currentIndices.clear();
                    finished = true;
                } else if (lineFull) {
                    lines.push_back(std::move(currentLine));
                    currentLine.clear();
                    // A space or tab at the break is dropped.
                    if (lastWhiteSpace == i && !currentIndices.empty() && currentIndices.back() == i) {
                        mCharLocationPool.push_back(lines.back().back());
                        lines.back().pop_back();
                    }
                    currentIndices.clear();
                    // The next line's bottom must fit, not just its top: with line height 10 and a
                    // box of 25, a second line is allowed (20) and a third is not (30). Stopping
                    // here leaves finished false, so the attempt counts as failed.
                    if (currentY + 2 * mLineHeight <= containerHeight) {
                        currentX = 0;
                        currentY += mLineHeight;
                        lastWhiteSpace = -1;
                        lastCharID = -1;
                    } else {
                        break;
                    }
                }
            }
        }

        // Sizes above 3 are reduced by 1 and tried again, so 4 is followed by a last try at 3.
        // Without auto scale, or at the smallest size, the lines that did fit are kept and the
        // rest of the text is cut off. An infinite size would never shrink, hence the finite test.
        if (autoScale && !finished && fontSize > 3 && std::isfinite(fontSize)) fontSize -= 1;
        else finished = true;
    }

    // currentY is the top of the last line, so adding one line height gives the block's bottom.
    // Any vAlign other than "bottom" and "center" leaves the block at the top.
    double bottom = currentY + mLineHeight;
    double yOffset = 0;
    if (vAlign == "bottom") yOffset = containerHeight - bottom;
    else if (vAlign == "center") yOffset = (containerHeight - bottom) * 0.5;
    yOffset = std::trunc(yOffset);

    for (auto& line : lines) {
        if (line.empty()) continue;
        const CharLocation* last = line.back();
        // Taking off the offset and adding the advance gives the pen position after the last
        // glyph: x 32, offset 2 and advance 10 give 40. Centred in 101 units, the line moves by
        // 30.5, cut to 30.
        const double right = last->x - last->bitmapChar->xOffset() + last->bitmapChar->xAdvance();
        double xOffset = 0;
        if (hAlign == "right") xOffset = containerWidth - right;
        else if (hAlign == "center") xOffset = (containerWidth - right) * 0.5;
        xOffset = std::trunc(xOffset);

        for (CharLocation* location : line) {
            location->x = scale * (location->x + xOffset);
            location->y = scale * (location->y + yOffset);
            location->scale = scale;
            // A glyph without area takes up room in the line but gives the caller nothing to draw.
            if (location->bitmapChar->width() > 0 && location->bitmapChar->height() > 0) result.push_back(location);
            // The records go back to the pool while the result still points at them. They keep
            // their values only until the next arrangement takes them.
            mCharLocationPool.push_back(location);
        }
        line.clear();
    }
    releaseLocations(currentLine);
    return result;
}

} // namespace vantrel
