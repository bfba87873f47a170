#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Manifest.h"
#include "Raster.h"

namespace vantrel::mediagen {

// Where the generator wrote words in each picture it made, for the game's tests to find them on the
// screen: per file, the key it was made for and, for each picture in it (a loose picture, by its
// texture name, the file name without extension; each sub-texture of a sheet, by its name), its
// size and what it shows in words, in its own pixels and in the order drawn: rows of words (of its
// label, of a text, of an area's name; with the pictures they lie beneath on purpose), touch areas'
// boxes with their names (and the touch areas they name, when the manifest ties them), filled
// boxes. Beside them: whether the picture covers the whole stage, is an overlay or carries line
// drawings, and the touch areas its label names. A real file taken in place of a stand-in is listed
// with no pictures.
class WordsRecord {
public:
    struct Picture {
        std::string name;
        Size size;
        std::vector<WordsAt> marks;
        bool stage = false, overlay = false, drawing = false;
        std::vector<std::string> answers{};
    };
    struct File {
        uint64_t key = 0;
        bool real = false;
        std::vector<Picture> pictures;
    };

    void add(const std::string& path, File file);
    // The file's entry when it was made for `key`, else null.
    const File* find(const std::string& path, uint64_t key) const;
    const std::map<std::string, File>& files() const { return mFiles; }

    // As the tests read it: {"files": {path: {"key", "real", "pictures": [{"name", "size", "stage",
    // "overlay", "drawing", "answers": [names], "marks": [{"kind": "words"|"area"|"box", "box": [left,
    // top, right, bottom], "text", "part": "label"|"text"|"area" (words), "beneath": [names] (words),
    // "answers": [names] (areas)}]}]}}}; empty lists are left out.
    std::string json() const;
    // An earlier run's record; nullopt when the text is not one.
    static std::optional<WordsRecord> parse(const std::string& text);

private:
    std::map<std::string, File> mFiles;
};

} // namespace vantrel::mediagen
