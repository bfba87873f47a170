#include "support/StandInRecord.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef VANTREL_BUILD_DIR
#error "VANTREL_BUILD_DIR names the build tree (the generator's record of words lies in it)"
#endif

namespace vantrel::testing {

namespace fs = std::filesystem;

const StandInRecord& StandInRecord::built() {
    // Built on the first call. If the constructor throws, nothing is kept and the next call tries
    // again.
    static const StandInRecord record(builtPath());
    return record;
}

fs::path StandInRecord::builtPath() { return fs::path(VANTREL_BUILD_DIR) / "mediagen" / "words.json"; }

StandInRecord::StandInRecord(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened and text that does not parse both end as an empty optional, and
    // so in the same exception.
    std::optional<mediagen::WordsRecord> read = in ? mediagen::WordsRecord::parse(text.str()) : std::nullopt;
    if (!read) throw std::runtime_error("no record of the stand-ins' words at " + path.string() + " (build vantrel_media)");
    mRecord = std::move(*read);
    // `emplace` keeps the first entry: of "a/x.png" and "b/x.png", "x" leads to "a/x.png", since
    // files come in path order.
    for (const auto& [file, entry] : mRecord.files()) mPaths.emplace(fs::path(file).stem().string(), file);
}

// Without a size, the first picture of that name in the file is returned, even if others share the
// name.
const StandInRecord::Picture* StandInRecord::picture(const std::string& path, std::string_view name, const mediagen::Size* size) const {
    const auto file = files().find(path);
    if (file == files().end()) return nullptr;
    for (const Picture& p : file->second.pictures)
        if (p.name == name && (!size || p.size == *size)) return &p;
    return nullptr;
}

// Gives an empty list, not an error, when no file holds the name.
std::vector<const StandInRecord::Picture*> StandInRecord::named(std::string_view name) const {
    std::vector<const Picture*> found;
    for (const auto& [path, file] : files())
        for (const Picture& p : file.pictures)
            if (p.name == name) found.push_back(&p);
    return found;
}

} // namespace vantrel::testing
