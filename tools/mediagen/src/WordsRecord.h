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
// size and what it shows in words, in its own pixels and in the order drawn: rows of words, touch
// areas' boxes with their names, filled boxes. A real file taken in place of a stand-in is listed
// with no pictures.
class WordsRecord {
public:
    struct Picture {
        std::string name;
        Size size;
        std::vector<WordsAt> marks;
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

    // As the tests read it: {"files": {path: {"key", "real", "pictures": [{"name", "size",
    // "marks": [{"kind": "words"|"area"|"box", "box": [left, top, right, bottom], "text"}]}]}}}.
    std::string json() const;
    // An earlier run's record; nullopt when the text is not one.
    static std::optional<WordsRecord> parse(const std::string& text);

private:
    std::map<std::string, File> mFiles;
};

} // namespace vantrel::mediagen
