#pragma once
#include <string>

namespace vantrel::platform {

// The folder the program's files ship in (it holds "media/"), and the only place files are read
// from. Addresses are resolved against it:
//
//   "./media/a.png", "media/a.png"      relative paths, under the root
//   "app:/media/a.png"                  the application address form ("%20" and other escapes decoded)
//   "file:///<root>/media/a.png"        accepted only when it names a place under the root
//   "/<root>/media/a.png"               an absolute path, likewise
//
// The root's "media" and "fonts" folders may be symbolic links to folders elsewhere (a build's): an
// address through one of them names what lies inside the folder the link leads to.
//
// Everything else is refused with a reason: a path that leaves the root ("..", an absolute path
// elsewhere, a symbolic link pointing out of it or out of a linked folder), a network address
// (http:, https:, ftp: ...) or any other scheme, and names holding a NUL character.
class MediaRoot {
public:
    struct Resolution {
        bool ok = false;
        std::string path;  // absolute, symbolic links resolved (when ok)
        std::string error; // why the address was refused (when not ok)
    };

    MediaRoot() = delete;

    // Sets the root folder (made absolute). Until set, the folder of the running program is used, or
    // the working folder when that cannot be found.
    static void set(const std::string& directory);
    static std::string get();

    static Resolution resolve(const std::string& address);
    // The application address of a path under the root ("app:/media/a%20b.png"); a path outside the
    // root gets a "file://" address, which resolve() then refuses.
    static std::string urlOf(const std::string& absolutePath);
};

} // namespace vantrel::platform
