#include "platform/MediaRoot.h"

#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace vantrel::platform {

namespace fs = std::filesystem;

namespace {

std::string& rootSetting() {
    static std::string root;
    return root;
}

// The root as it was given (absolute, normalised, its links not resolved): an absolute address may
// spell the root this way too.
std::string& rootAsGiven() {
    static std::string root;
    return root;
}

fs::path canonicalDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    if (ec) absolute = dir;
    fs::path canonical = fs::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal() : canonical;
}

fs::path defaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) return exe.parent_path();
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path("/") : cwd;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string percentEncode(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (c == ' ' || c == '%' || c == '?' || c == '#' || c < 0x20 || c == 0x7F) {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool isWithin(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        // A trailing separator of the root shows up as an empty last element.
        if (r->empty() && std::next(r) == root.end()) return true;
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// The steps of an absolute address after the root's own, when its text begins with the root ("."
// and empty steps aside, and with no ".." before the root is reached).
std::optional<std::vector<fs::path>> stepsBelow(const fs::path& text, const fs::path& root) {
    auto t = text.begin();
    for (const fs::path& r : root) {
        if (r.empty()) continue; // a trailing separator of the root
        while (t != text.end() && (t->empty() || *t == ".")) ++t;
        if (t == text.end() || *t != r) return std::nullopt;
        ++t;
    }
    return std::vector<fs::path>(t, text.end());
}

MediaRoot::Resolution refuse(std::string why) {
    MediaRoot::Resolution r;
    r.error = std::move(why);
    return r;
}

} // namespace

void MediaRoot::set(const std::string& directory) {
    const fs::path given = directory.empty() ? defaultRoot() : fs::path(directory);
    std::error_code ec;
    const fs::path absolute = fs::absolute(given, ec);
    rootAsGiven() = (ec ? given : absolute).lexically_normal().string();
    rootSetting() = canonicalDirectory(given).string();
}

std::string MediaRoot::get() {
    if (rootSetting().empty()) set("");
    return rootSetting();
}

MediaRoot::Resolution MediaRoot::resolve(const std::string& address) {
    if (address.find('\0') != std::string::npos) return refuse("the name holds a NUL character");
    if (address.empty()) return refuse("the name is empty");

    std::string rest = address;
    bool isUrl = false;
    // A scheme: a letter, then letters, digits, '+', '-' or '.', then ':'.
    if (std::isalpha(static_cast<unsigned char>(address[0]))) {
        size_t j = 1;
        while (j < address.size() && (std::isalnum(static_cast<unsigned char>(address[j])) || address[j] == '+' ||
                                       address[j] == '-' || address[j] == '.'))
            ++j;
        if (j < address.size() && address[j] == ':') {
            std::string scheme;
            for (size_t k = 0; k < j; ++k) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(address[k])));
            rest = address.substr(j + 1);
            isUrl = true;
            if (scheme == "app") {
                size_t s = rest.find_first_not_of("/\\");
                rest = s == std::string::npos ? std::string() : rest.substr(s);
            } else if (scheme == "file") {
                if (rest.rfind("//", 0) == 0) {
                    size_t slash = rest.find('/', 2);
                    std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
                    if (!host.empty() && host != "localhost") return refuse("files on other hosts are not read");
                    rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
                }
                if (rest.empty() || rest[0] != '/') return refuse("a file address needs an absolute path");
            } else if (scheme == "http" || scheme == "https" || scheme == "ftp" || scheme == "ftps" ||
                       scheme == "ws" || scheme == "wss" || scheme == "rtmp" || scheme == "sftp") {
                return refuse("network addresses are not read");
            } else {
                return refuse("unsupported address scheme '" + scheme + ":'");
            }
        }
    }
    if (isUrl) {
        size_t cut = rest.find_first_of("?#");
        if (cut != std::string::npos) rest.resize(cut);
        rest = percentDecode(rest);
        if (rest.find('\0') != std::string::npos) return refuse("the name holds a NUL character");
    }
    for (char& c : rest)
        if (c == '\\') c = '/';

    const fs::path root(get());
    const fs::path text(rest);
    std::vector<fs::path> steps; // the address's own steps below the root
    if (text.is_absolute()) {
        auto below = stepsBelow(text, root);
        if (!below) below = stepsBelow(text, fs::path(rootAsGiven()));
        if (!below) return refuse("the path leaves the media root");
        steps = std::move(*below);
    } else {
        steps.assign(text.begin(), text.end());
    }

    // The steps are taken by their text: ".." goes back one step of the address. It may not climb
    // above the root, nor out of a step that is a symbolic link (the folder the link leads to has
    // another parent, which the text does not name).
    fs::path path = root;
    size_t depth = 0;
    std::error_code ec;
    for (const fs::path& step : steps) {
        if (step.empty() || step == ".") continue;
        if (step != "..") {
            path /= step;
            ++depth;
            continue;
        }
        if (depth == 0) return refuse("the path leaves the media root");
        const fs::file_status status = fs::symlink_status(path, ec);
        if (ec && status.type() != fs::file_type::not_found)
            return refuse("the path cannot be resolved (" + ec.message() + ")");
        if (fs::is_symlink(status)) return refuse("the path climbs out of a linked folder with '..'");
        path = path.parent_path();
        --depth;
    }

    // Links on the way are followed wherever they lead: whoever installed the root put them there.
    fs::path canonical = fs::weakly_canonical(path, ec);
    if (ec) return refuse("the path cannot be resolved (" + ec.message() + ")");

    Resolution r;
    r.ok = true;
    r.path = canonical.string();
    return r;
}

std::string MediaRoot::urlOf(const std::string& absolutePath) {
    const fs::path root(get());
    fs::path path = fs::path(absolutePath).lexically_normal();
    if (path.is_absolute() && isWithin(path, root)) {
        fs::path rel = path.lexically_relative(root);
        std::string text = rel.generic_string();
        if (text == ".") text.clear();
        return "app:/" + percentEncode(text);
    }
    return "file://" + percentEncode(path.generic_string());
}

} // namespace vantrel::platform
