#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Constants.h"
#include "Manifest.h"

namespace vantrel::mediagen {

struct GeneratorOptions {
    std::filesystem::path overrideDir;  // real media laid out like the output (empty: none)
    std::filesystem::path fontDir = "/usr/share/fonts";
    std::string labelFont = "truetype/dejavu/DejaVuSans-Bold.ttf";
    std::filesystem::path fontsManifest; // the one manifest file allowed to declare fonts (empty: any)
    unsigned threads = 1;               // files generated at the same time
};

// Where generated files go, by path relative to the output root.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(const std::string& relPath, const std::vector<uint8_t>& bytes) = 0;
};

struct Report {
    int generated = 0;
    int copied = 0;                    // real files taken from the override folder
    std::vector<std::string> warnings;
    std::vector<std::string> inputs;   // every file read, for the build's dependency list
};

// Checks the manifest (structure, text references, the same-size and sheet-collision rules)
// and writes every media file it lists. A real file at the same path under the override folder
// is copied as it is instead. Throws ManifestError listing every problem, before anything is
// written; other failures throw std::runtime_error.
Report generateMedia(const Manifest& manifest, const Constants& constants, const GeneratorOptions& options, Sink& sink);

// Renders the manifest's bitmap fonts (or copies real ones from <override>/fonts/) to
// <file>.xml and <file>.png, and returns in `embedded` the files for the program to carry.
Report generateFonts(const Manifest& manifest, const GeneratorOptions& options, Sink& sink,
                     std::vector<std::pair<std::string, std::vector<uint8_t>>>& embedded);

// Writes into a folder, leaving files whose bytes are unchanged untouched; remembers what it
// wrote so that files dropped from the manifest can be removed from an earlier run.
class FolderSink : public Sink {
public:
    explicit FolderSink(std::filesystem::path root) : mRoot(std::move(root)) {}
    void write(const std::string& relPath, const std::vector<uint8_t>& bytes) override;
    // Paths written, sorted.
    std::vector<std::string> written() const;
    // Deletes the files of the previous run's record that this run did not write, then
    // records this run's files there. Returns how many were deleted.
    int removeStale(const std::filesystem::path& record);

private:
    std::filesystem::path mRoot;
    std::vector<std::string> mWritten;
};

std::vector<uint8_t> readFile(const std::filesystem::path& path);
// Writes only when the content differs (keeps time stamps of unchanged files).
void writeFileIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

} // namespace vantrel::mediagen
