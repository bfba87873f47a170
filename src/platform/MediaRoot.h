#pragma once
#include <string>

namespace vantrel::platform {

// The folder the program's files ship in (it holds "media/"), and the only place an address may
// name. Addresses are resolved against it:
//
//   "./media/a.png", "media/a.png"      relative paths, under the root
//   "app:/media/a.png"                  the application address form ("%20" and other escapes decoded)
//   "file:///<root>/media/a.png"        accepted only when it names a place under the root
//   "/<root>/media/a.png"               an absolute path, likewise
//
// An address is taken by its own text: relative paths and application addresses go down from the
// root; an absolute path (or file address) must begin with the root, spelled as it was set or with
// its links resolved. ".." goes back one step of the text: it may not climb above the root, nor back
// out of a step that is a symbolic link (the kernel would go to the parent of the folder the link
// leads to, which the text does not name), so "media/graphics/../x" is refused when
// "media/graphics" is a link and is "media/x" when it is a folder.
//
// Symbolic links inside the root were put there by whoever installed it (a build's "media" and
// "fonts" folders, a distribution's shared files): they are followed wherever they lead, to a folder
// or to a file.
//
// Everything else is refused with a reason: a path whose text leaves the root (".." past the root or
// out of a link, an absolute path elsewhere), a network address (http:, https:, ftp: ...) or any
// other scheme, and names holding a NUL character.
class MediaRoot {
public:
    struct Resolution {
        bool ok = false;
        // Absolute, symbolic links resolved (when ok); outside the root when a link inside it leads
        // there.
        std::string path;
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
