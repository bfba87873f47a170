/*
 * Runs the media generator for tests and hands back its results as maps from path to bytes or as
 * decoded pictures. Small JSON manifests are generated into memory on each call, while the
 * repository's whole manifest is generated into a folder on disk under a file lock, so that test
 * processes running at once can share it. Media and words already made by the build are read from
 * their own places. The large results sit in function-local statics: the first call pays for them,
 * and later calls in that process get the same reference.
 */
#include "SharedMedia.h"

#include <cstdlib>
#include <stdexcept>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Fingerprint.h"

namespace vantrel::mediagen::testing {

namespace fs = std::filesystem;

namespace {

// Holds an exclusive lock on a file for its lifetime.
class FolderLock {
public:
    explicit FolderLock(const fs::path& file) : mFd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        // Without LOCK_NB the call waits for another holder to finish instead of failing.
        if (mFd < 0 || ::flock(mFd, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + file.string());
    }
    ~FolderLock() {
        if (mFd >= 0) ::close(mFd); // closing releases the lock
    }
    // A copy would close the same descriptor twice, and the first close would drop the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int mFd;
};

} // namespace

fs::path repoManifestDir() { return fs::path(MEDIAGEN_SOURCE_ROOT) / "media" / "manifest"; }

Constants repoAnswers() { return Constants::fromHeaderFile(fs::path(MEDIAGEN_SOURCE_ROOT) / "src/services/PuzzleAnswers.h"); }

// Uses default options, without the fonts manifest and room names that repoOptions() sets.
std::map<std::string, Picture> generateWithAnswers(const std::string& json) {
    MemorySink sink;
    generateMedia(parse(json), repoAnswers(), GeneratorOptions(), sink);
    return picturesOf(sink.files);
}

// An empty string means the manifest built; exceptions other than ManifestError pass through to
// the test.
std::string problemsWithAnswers(const std::string& json) {
    try {
        MemorySink sink;
        generateMedia(parse(json), repoAnswers(), GeneratorOptions(), sink);
    } catch (const ManifestError& e) {
        return joined(e.problems());
    }
    return {};
}

GeneratorOptions repoOptions() {
    GeneratorOptions o;
    o.fontsManifest = repoManifestDir() / "fonts.json";
    o.roomNames = fs::path(MEDIAGEN_SOURCE_ROOT) / "src/rooms/kit/RoomNames.h";
    return o;
}

const std::map<std::string, std::vector<uint8_t>>& sharedRepoMedia() {
    static const std::map<std::string, std::vector<uint8_t>> files = [] {
        const fs::path dir = MEDIAGEN_TEST_MEDIA;
        fs::create_directories(dir);
        // Held until the lambda returns, so it covers reading back too: another process can't
        // rewrite or remove files halfway through.
        FolderLock lock(dir / "lock");
        GeneratorOptions options = repoOptions();
        options.threads = 3;
        // This test program holds the generator's code: a rebuilt one makes the files again. (Its
        // size and time stand for it: a digest of its bytes costs more than the check saves.)
        const fs::path self = fs::read_symlink("/proc/self/exe");
        options.generatorKey = Fingerprint::hex(
            Fingerprint()
                .text(self.string())
                .integer(static_cast<int64_t>(fs::file_size(self)))
                .integer(static_cast<int64_t>(fs::last_write_time(self).time_since_epoch().count()))
                .value());
        FolderSink sink(dir / "media", dir / "record.txt");
        generateMedia(loadManifest(repoManifestDir()), repoAnswers(), options, sink);
        sink.removeStale();
        std::map<std::string, std::vector<uint8_t>> read;
        // Goes by the sink's own list, not by what the folder holds.
        for (const auto& path : sink.written()) read[path] = readFile(dir / "media" / path);
        return read;
    }();
    return files;
}

// The error_code overload makes a missing path or a failed lookup return false instead of
// throwing.
bool realFileAt(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(MEDIAGEN_SOURCE_ROOT) / "media" / path, ec);
}

const std::map<std::string, std::vector<uint8_t>>& builtRepoMedia() {
    static const std::map<std::string, std::vector<uint8_t>> files = [] {
        const fs::path built = MEDIAGEN_BUILD_MEDIA;
        std::map<std::string, std::vector<uint8_t>> read;
        for (const auto& entry : fs::recursive_directory_iterator(built)) {
            if (!entry.is_regular_file()) continue;
            const std::string path = fs::relative(entry.path(), built).generic_string();
            // Leaves out paths that also exist in the source tree's media folder.
            if (!realFileAt(path)) read[path] = readFile(entry.path());
        }
        return read;
    }();
    return files;
}

std::map<std::string, Picture> builtPicturesIn(const std::string& path) {
    const Files& built = builtRepoMedia();
    Files one;
    // For "graphics/X/a.png" this looks up that path and "graphics/X/a.xml"; whichever is absent
    // is skipped.
    for (const std::string& file : {path, path.substr(0, path.rfind('.')) + ".xml"})
        if (const auto found = built.find(file); found != built.end()) one.insert(*found);
    return picturesOf(one);
}

const WordsRecord& builtWords() {
    static const WordsRecord words = [] {
        const std::vector<uint8_t> bytes = readFile(MEDIAGEN_BUILD_WORDS);
        std::optional<WordsRecord> read = WordsRecord::parse(std::string(bytes.begin(), bytes.end()));
        // A throw leaves the static unset, so the next call tries again.
        if (!read) throw std::runtime_error("no record of words at " MEDIAGEN_BUILD_WORDS);
        return *read;
    }();
    return words;
}

// Counts pixels that differ from the top left one by more than 6 in at least one channel: against
// a red of 100, 106 is not counted but 107 is. The corner must therefore show the background.
// Right and bottom are exclusive.
int standingOut(const Picture& p, Box r) {
    const Rgba first = p.at(r.left, r.top);
    const auto apart = [](int a, int b) { return std::abs(a - b) > 6; };
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const Rgba c = p.at(x, y);
            count += apart(c.r, first.r) || apart(c.g, first.g) || apart(c.b, first.b) || apart(c.a, first.a);
        }
    return count;
}

} // namespace vantrel::mediagen::testing
