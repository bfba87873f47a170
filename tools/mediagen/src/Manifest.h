#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The media manifest: every stand-in file the build produces, read from the JSON files under
// media/manifest/ and merged. Each entry remembers the file it came from so that every error can
// name it.
namespace vantrel::mediagen {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A line drawing on a picture, drawn over its field and label: where a puzzle is in the picture
// (a tile's conductor, a dial's window, a board's pieces, a word at its place), so that a player can
// solve it by looking.
// Values are kept as written (numbers and lists as text) and may hold {references} to the answers
// header; they are read once the references are filled in (Lines.h).
struct LineShape {
    enum class Kind { Arms, Marks, Ring, Hexagon, Box, Text, Area };
    Kind kind = Kind::Arms;
    std::string value;                          // sides ("TRB"), angles, radii, a hexagon's edges, a box's or an area's corners, or a text
    std::string name;                           // an area's words
    std::string turn;                           // a hexagon's turn in 60-degree steps clockwise
    std::optional<std::array<double, 2>> centre; // default: the middle of the picture
    std::optional<double> radius;               // a hexagon's, centre to corner
    std::optional<double> from, to;             // marks: from and to this distance from the centre
    std::optional<double> twist;                // marks: degrees clockwise the outer end lies past the inner (a spiral's piece)
    std::optional<double> width;                // line width in pixels
    std::optional<double> size;                 // a text's letter size in pixels
    std::string colour;                         // a palette word; empty: ink that stands out
    bool faint = false;                         // drawn at a third of its strength
    // Texts and areas: the pictures (by texture name) that lie over these words on purpose while
    // they are shown (what lies beneath a picture that goes away).
    std::vector<std::string> beneath;
    // Areas: the touch areas (hotspot names) the box names, where its words are neither the area's
    // name nor in what a touch there says.
    std::vector<std::string> answers;
};

// One sub-texture of a sprite sheet (after frame series are expanded).
struct SubTextureEntry {
    std::string name;
    Size size;
    std::optional<std::array<int, 4>> frame; // frameX, frameY, frameWidth, frameHeight
    std::optional<std::string> title;        // the label's first line (default: the name, in words; "": none)
    std::vector<std::string> text;           // extra label lines
    std::optional<std::array<int, 4>> textBox; // where the label goes: left, top, right, bottom
    bool overlay = false;                    // drawn over other pictures: transparent inside
    bool label = true;                       // false: no label (name and text) is drawn
    bool outline = true;                     // an overlay's outline; false: clear to its edges
    std::string fill;                        // a palette word for the colour (default: from the name)
    std::vector<LineShape> lines;            // drawn over the field and the label
    std::vector<std::string> beneath;        // the pictures that lie over its label on purpose (see LineShape)
    std::vector<std::string> answers;        // the touch areas its label names (see LineShape)
    // The size a viewer sees: the untrimmed frame when there is one.
    Size shownSize() const { return frame ? Size{(*frame)[2], (*frame)[3]} : size; }
};

struct AtlasEntry {
    std::string source;       // manifest file
    std::string imagePath;    // relative to media/, ".png" or ".jpg"
    std::string xmlPath;      // the descriptor beside it
    std::vector<SubTextureEntry> textures;
    bool jpeg() const;
};

struct PictureEntry {
    std::string source;
    std::string path;
    Size size;
    bool background = false;
    std::string screen;                // shown on backgrounds
    std::optional<std::string> title;  // the label's first line (default: the name in words, a background's screen; "": none)
    std::vector<std::string> text;     // extra label lines
    std::optional<std::array<int, 4>> textBox; // where the text lines go: left, top, right, bottom
    bool particle = false;             // a soft white dot filling the picture, without label
    bool overlay = false;              // drawn over other pictures: transparent inside
    bool label = true;                 // false: no label (name, screen and text) is drawn
    bool outline = true;               // an overlay's outline; false: clear to its edges
    std::string fill;                  // a palette word for the colour (default: from the name)
    std::vector<LineShape> lines;      // drawn over the field and the label
    std::vector<std::string> beneath;  // the pictures that lie over its label on purpose (see LineShape)
    std::vector<std::string> answers;  // the touch areas its label names (see LineShape)
};

enum class SoundClass { Effect, Music, Ambient };

struct SoundEntry {
    std::string source;
    std::string path;
    SoundClass soundClass = SoundClass::Effect;
    std::optional<double> duration;  // seconds; derived from the name when absent
    std::optional<double> pitch;     // Hz; derived from the name when absent
    std::optional<std::string> morse;
    double morseUnit = 0.1;          // seconds per dot
};

// A file written as given (particle descriptors and other text data).
struct FileEntry {
    std::string source;
    std::string path;
    std::string content;
};

enum class GroupKind { Swap, Clip };

// Pictures that must share one size: textures swapped in one image, or the frames of a clip.
struct GroupEntry {
    std::string source;
    std::string name;
    GroupKind kind = GroupKind::Swap;
    std::vector<std::string> textures; // names (loose pictures by file name without extension)
    std::string prefix;                // or every texture of the same manifest file with this prefix
};

// A room's sheets and the rooms it walks to: on each walk its sheets are loaded together with
// those of that one target and of the groups that are always resident (preloaded groups, the HUD).
struct LoadGroupEntry {
    std::string source;
    std::string name;
    bool always = false;
    std::vector<std::string> sheets;   // atlas image paths, with or without extension
    std::vector<std::string> walksTo;  // other load groups
};

struct FontEntry {
    std::string source;
    std::string face;                  // the name the descriptor declares
    std::string file;                  // output base name: <file>.xml and <file>.png
    int size = 0;                      // pixels
    int lineHeight = 0;                // pixels from line to line; 0: the face's own
    int glyphSize = 0;                 // pixels the faces draw at, below `size`: each glyph in the middle of the line; 0: `size`
    std::vector<std::string> faces;    // font files, first wins; later ones fill missing glyphs
    int firstChar = 32;
    int lastChar = 126;
};

// A part of the stage that the HUD covers over every room (its buttons): a room's background keeps
// its words and touch areas clear of it.
struct KeepClearEntry {
    std::string source;
    std::string name;                  // what covers it ("the hint button")
    std::array<int, 4> box{};          // left, top, right, bottom in stage points
};

struct Manifest {
    std::vector<PictureEntry> pictures;
    std::vector<AtlasEntry> atlases;
    std::vector<SoundEntry> sounds;
    std::vector<FileEntry> files;
    std::vector<GroupEntry> groups;
    std::vector<LoadGroupEntry> loadGroups;
    std::vector<FontEntry> fonts;
    std::vector<KeepClearEntry> keepClear;
    std::vector<std::string> inputs;   // manifest files read, in order
};

// Thrown with every problem found, one per line.
class ManifestError : public std::runtime_error {
public:
    explicit ManifestError(const std::vector<std::string>& problems);
    const std::vector<std::string>& problems() const { return mProblems; }
private:
    std::vector<std::string> mProblems;
};

// Parses one manifest document into `into`; problems are appended to `problems`.
void parseManifestText(const std::string& text, const std::string& sourceName, Manifest& into,
                       std::vector<std::string>& problems);

// Reads every *.json below `dir` (sorted by path, so the merge order is stable) or one file.
// Throws ManifestError when any file is unreadable or malformed.
Manifest loadManifest(const std::filesystem::path& dirOrFile);

// Normalises a media path: accepts "graphics/x.png", "media/graphics/x.png" and
// "./media/graphics/x.png"; returns an empty string and a reason when it is not acceptable.
std::string normaliseMediaPath(const std::string& path, std::string& reason);

// "graphics/a/Lobby_Sprite_01.png" -> "Lobby_Sprite_01" (the name the loader files it under).
std::string assetName(const std::string& path);
// Lower-cased extension without the dot.
std::string extensionOf(const std::string& path);
// The path without its extension.
std::string stripExtension(const std::string& path);

const char* soundClassName(SoundClass c);

} // namespace vantrel::mediagen
