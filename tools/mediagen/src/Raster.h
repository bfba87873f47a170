#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

// Pictures in memory and text drawn into them through FreeType.
namespace vantrel::mediagen {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

// Straight (not premultiplied) RGBA, top row first.
class Image {
public:
    Image(int width, int height, Rgba fill = {0, 0, 0, 0});
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<uint8_t>& pixels() const { return mPixels; }
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    // A frame `thickness` pixels wide along the edges of the rectangle.
    void strokeRect(int x, int y, int w, int h, int thickness, Rgba c);
    // Paints `c` over the pixel with the given coverage (0..255) on an opaque background.
    void blend(int x, int y, uint8_t coverage, Rgba c);
    // Copies `src` with its top-left corner at (x, y); pixels outside are dropped.
    void blit(const Image& src, int x, int y);
    // RGB bytes without alpha (for JPEG).
    std::vector<uint8_t> rgb() const;

private:
    int mWidth, mHeight;
    std::vector<uint8_t> mPixels;
};

// The flat colour a picture of this name gets (the same name, the same colour, always).
Rgba colourForName(const std::string& name);
// 32-bit FNV-1a of the text: the generator's one source of derived numbers.
uint32_t nameHash(const std::string& text);

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

// Owns the FreeType library and the faces opened through it.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens (once) the font file; throws std::runtime_error naming the file on failure.
    FT_Face face(const std::string& path);
    FT_Library library() const { return mLibrary; }

private:
    FT_Library mLibrary = nullptr;
    std::map<std::string, FT_Face> mFaces;
};

// Draws lines of text with one face.
class TextPainter {
public:
    TextPainter(FontLibrary& fonts, const std::string& facePath);
    // Advance width of the text at `px` pixels.
    int measure(const std::string& text, int px);
    // Ascender and line height at `px` pixels.
    int ascender(int px);
    int lineHeight(int px);
    // Draws the text with its baseline at y.
    void draw(Image& image, const std::string& text, int px, int x, int baselineY, Rgba colour);

private:
    void setSize(int px);
    long advance(int px, unsigned glyphIndex); // 26.6 pixels, remembered per size and glyph
    FT_Face mFace;
    int mSize = 0;
    std::map<std::pair<int, unsigned>, long> mAdvances;
};

// The smallest letters a label is drawn in, in pixels.
constexpr int kSmallestLetters = 7;

// Breaks a line of text into rows no wider than maxWidth at px pixels, between words only (at a
// space, which goes, or after '-' or '/'), appending them to rows. False when a word alone is wider.
bool wrapWords(const std::string& line, int px, int maxWidth, TextPainter& painter, std::vector<std::string>& rows);

// A texture's name as a label shows it, in words: "light_blue" reads "light blue", "inven_fuseRed_sm"
// "inven fuse red sm", and a version tag ("v003a001") is left out.
std::string readableName(const std::string& name);

// A rectangle in a picture's pixels.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What a picture shows a player, in the order it is drawn: a row of words and the rectangle it
// takes (a label's row, a text line, a row of an area's name), the box of a touch area with its
// whole name, or a filled box (which hides what was drawn before it).
struct WordsAt {
    enum class Kind { Words, Area, Box };
    // What a row of words belongs to: the picture's label (a background's corner name too), a text
    // drawn on it, or an area's name.
    enum class Part { Label, Text, Area };
    Box box;
    std::string text;
    Kind kind = Kind::Words;
    Part part = Part::Label;
    std::vector<std::string> beneath{}; // rows: the pictures that lie over them on purpose
    std::vector<std::string> answers{}; // areas: the touch areas the box names
};

// What a stand-in's label says: a heading in its top left corner (a background's screen) or, with
// none, a title as the first line (`titleScale` times larger), then lines, centred in the picture or
// in their box. `drawn`, when given, receives where each row of words went.
struct Label {
    std::string heading;
    std::vector<std::string> lines;
    double titleScale = 1.0;
    std::optional<Box> box;
    std::vector<WordsAt>* drawn = nullptr;
};

// Paints a particle texture: a white ellipse filling the image, opaque in the middle and fading to
// transparent at its rim (a round dot in a square image, a streak in a tall one).
void paintParticle(Image& image);

// The two inks of the stand-ins' words: dark, and light (an overlay's letters, over a dark rim).
inline constexpr Rgba kDarkInk{24, 24, 24, 255};
inline constexpr Rgba kLightInk{250, 250, 250, 255};

// The ink that stands out on a field of this colour: of the dark and the light ink, the one whose
// contrast with it is the greater (never less than 4:1).
Rgba inkOn(Rgba field);

// Paints a stand-in: a flat colour field (`colourForName` of its name, or a palette colour), a
// thin border, and its label, as large as fits. Returns what of the label does not fit the picture
// even in the smallest letters ("" when all of it fits).
std::string paintStandIn(Image& image, Rgba field, const Label& label, TextPainter& painter);

// Paints the stand-in of a picture drawn over others: transparent inside, with an outline in its
// colour (unless `outline` is false) and its label as light letters with a dark rim, so that what
// lies beneath stays visible. Returns what does not fit, as paintStandIn does.
std::string paintOverlay(Image& image, Rgba colour, const Label& label, TextPainter& painter, bool outline);

} // namespace vantrel::mediagen
