#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Constants.h"
#include "Manifest.h"
#include "WordsRecord.h"

namespace vantrel::mediagen {

struct GeneratorOptions {
    std::filesystem::path overrideDir;  // real media laid out like the output (empty: none)
    std::filesystem::path fontDir = "/usr/share/fonts";
    std::string labelFont = "truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::path fontsManifest; // the one manifest file allowed to declare fonts (empty: any)
    // English words, one a line: a label made from a name must be made of them (ScreenWords.h).
    std::filesystem::path wordList = "/usr/share/dict/words";
    // The header that lists the rooms' class names (src/rooms/kit/RoomNames.h), none of which a
    // screen's corner names in words (empty: none is known).
    std::filesystem::path roomNames;
    unsigned threads = 1;               // files generated at the same time
    // Stands for the generator's own code (a digest of the program): a file made by another
    // generator is made again. Empty: every file is made again on every run.
    std::string generatorKey;
    // An earlier run's record of where the pictures' words went (null: none). A picture file the
    // sink holds is kept only when this record has its words too.
    const WordsRecord* earlierWords = nullptr;
};

// Where generated files go, by path relative to the output root. Each file comes with its key: a
// digest of everything its bytes were made from (the entry, the generator, the label font).
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(const std::string& relPath, const std::vector<uint8_t>& bytes, uint64_t key) = 0;
    // Whether relPath already holds what `key` stands for (made by an earlier run and still there).
    // A sink that remembers nothing never does.
    virtual bool holds(const std::string& relPath, uint64_t key) const { return false; }
    // Keeps relPath as it is, in place of a write: it holds what `key` stands for.
    virtual void keep(const std::string& relPath, uint64_t key) {}
};

struct Report {
    int generated = 0;                 // files made this run
    int copied = 0;                    // real files taken from the override folder this run
    int upToDate = 0;                  // files the sink already held, left as they are
    std::vector<std::string> warnings;
    std::vector<std::string> inputs;   // every file read, for the build's dependency list
    WordsRecord words;                 // where every picture file made or kept shows words
};

// Checks the manifest (structure, text references, the same-size and sheet-collision rules, no
// file name or code name on screen, words that can be read) and writes every media file it lists,
// recording where each picture shows words (`Report::words`). A real file at the same path under the override folder
// is copied as it is instead. Files the sink already holds for the same key are kept, not made
// again (so only what changed is rewritten). Throws ManifestError listing every problem, before
// anything is written; other failures throw std::runtime_error.
Report generateMedia(const Manifest& manifest, const Constants& constants, const GeneratorOptions& options, Sink& sink);

// Renders the manifest's bitmap fonts (or copies real ones from <override>/fonts/) to
// <file>.xml and <file>.png, and returns in `embedded` the files for the program to carry.
Report generateFonts(const Manifest& manifest, const GeneratorOptions& options, Sink& sink,
                     std::vector<std::pair<std::string, std::vector<uint8_t>>>& embedded);

// Writes into a folder, leaving files whose bytes are unchanged untouched. With a record file it
// remembers each file's key and size from one run to the next, so that a file whose key has not
// changed is kept as it is, and files dropped from the manifest are removed.
class FolderSink : public Sink {
public:
    // record: the earlier run's list of files (one "<key> <size> <path>" a line), read now and
    // rewritten by removeStale(); empty: none.
    explicit FolderSink(std::filesystem::path root, std::filesystem::path record = {});
    void write(const std::string& relPath, const std::vector<uint8_t>& bytes, uint64_t key) override;
    bool holds(const std::string& relPath, uint64_t key) const override;
    void keep(const std::string& relPath, uint64_t key) override;
    // Paths of this run (written or kept), sorted.
    std::vector<std::string> written() const;
    // Deletes the files of the earlier run's record that this run did not produce, then records
    // this run's files there. Returns how many were deleted.
    int removeStale();

private:
    struct Made {
        uint64_t key = 0;
        uintmax_t size = 0;
        bool keyed = false; // false: a record line without key and size (an older record)
    };
    std::filesystem::path mRoot;
    std::filesystem::path mRecord;
    std::map<std::string, Made> mEarlier;
    std::map<std::string, Made> mNow;
};

std::vector<uint8_t> readFile(const std::filesystem::path& path);
// Writes only when the content differs (keeps time stamps of unchanged files).
void writeFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace vantrel::mediagen
