/*
 * Holds a file reference as path text and asks the system about it afresh on each query, so an
 * answer can change between calls. The constructor and resolvePath() tidy the text, and the
 * existence checks use error codes, so a failed lookup gives false rather than an exception.
 */
#include "platform/File.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/MediaRoot.h"

namespace vantrel::platform {

namespace fs = std::filesystem;

File::File(const std::string& nativePath) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(nativePath), ec);
    mPath = (ec ? fs::path(nativePath) : p).lexically_normal().string();
}

File File::applicationDirectory() { return File(MediaRoot::get()); }

File File::resolvePath(const std::string& path) const {
    std::string rest = path;
    for (char& c : rest)
        if (c == '\\') c = '/';
    fs::path p(rest);
    // With "/data/app" here, "..\b\" has become "../b/"; it joins and folds to "/data/b/" and ends
    // as "/data/b".
    if (p.is_relative()) p = fs::path(mPath) / p;
    File result;
    result.mPath = p.lexically_normal().string();
    // "a/b/" normalises to "a/b/": keep the name reachable.
    while (result.mPath.size() > 1 && result.mPath.back() == '/') result.mPath.pop_back();
    return result;
}

bool File::exists() const {
    std::error_code ec;
    // An empty path is answered without asking the system.
    return !mPath.empty() && fs::exists(fs::path(mPath), ec);
}

bool File::isDirectory() const {
    std::error_code ec;
    return !mPath.empty() && fs::is_directory(fs::path(mPath), ec);
}

bool File::isHidden() const {
    std::string n = name();
    return !n.empty() && n[0] == '.';
}

std::string File::name() const { return fs::path(mPath).filename().string(); }

std::string File::url() const { return MediaRoot::urlOf(mPath); }

std::vector<File> File::getDirectoryListing() const {
    std::vector<File> entries;
    std::error_code ec;
    if (!isDirectory()) return entries;
    for (fs::directory_iterator it(fs::path(mPath), ec), end; !ec && it != end; it.increment(ec)) {
        File f;
        f.mPath = it->path().string();
        entries.push_back(std::move(f));
    }
    // The iterator gives entries in no set order. Whole paths sort as names would, since the
    // entries share one folder prefix.
    std::sort(entries.begin(), entries.end(), [](const File& a, const File& b) { return a.mPath < b.mPath; });
    return entries;
}

} // namespace vantrel::platform
