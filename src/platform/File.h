#pragma once
#include <string>
#include <vector>

namespace vantrel::platform {

// A reference to a file or folder by path (the host's file object). It does not open anything;
// reading goes through FileLoader with the reference's url(), which is confined to the media root.
class File {
public:
    File() = default;
    // An absolute path, or one relative to the working folder (made absolute).
    explicit File(const std::string& nativePath);

    // The folder the program's files ship in (MediaRoot).
    static File applicationDirectory();

    // The reference for path taken relative to this one ("./media/a.png", "../b"); an absolute path
    // replaces this one. The result is normalised ("." and ".." folded).
    File resolvePath(const std::string& path) const;

    bool exists() const;
    bool isDirectory() const;
    // Whether the name starts with a dot.
    bool isHidden() const;
    // The last component, with its extension.
    std::string name() const;
    const std::string& nativePath() const { return mPath; }
    // The address FileLoader reads: "app:/..." under the media root, "file://..." elsewhere.
    std::string url() const;
    // The folder's entries ordered by name; empty for a plain file or a missing folder.
    std::vector<File> getDirectoryListing() const;

    // The text form: the path.
    std::string toString() const { return mPath; }

private:
    std::string mPath;
};

} // namespace vantrel::platform
