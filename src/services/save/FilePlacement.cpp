#include "services/save/FilePlacement.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::FilePlacement {

namespace {

// Whether the error of a way says that the file system lacks it (so the next way is tried).
bool lacks(Way way, int error) {
    switch (way) {
    case Way::ExclusiveRename: return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
    // EPERM: "the file system does not support hard links" (and FUSE file systems that refuse them).
    case Way::LinkThenUnlink: return error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EMLINK;
    case Way::CheckedRename: return false;
    }
    return false;
}

} // namespace

bool putBy(Way way, const std::string& from, const std::string& to) {
    if (std::ranges::find(playedAsLacking(), way) != playedAsLacking().end()) {
        errno = way == Way::LinkThenUnlink ? EPERM : EINVAL;
        return false;
    }
    switch (way) {
    case Way::ExclusiveRename:
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
    case Way::LinkThenUnlink:
        if (::link(from.c_str(), to.c_str()) != 0) return false;
        // Both names are on the file now; the old one goes (were this to fail, the file would have
        // two names, and the new one is in place).
        ::unlink(from.c_str());
        return true;
    case Way::CheckedRename: {
        struct stat taken {};
        if (::lstat(to.c_str(), &taken) == 0) {
            errno = EEXIST;
            return false;
        }
        if (errno != ENOENT) return false;
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    }
    errno = EINVAL;
    return false;
}

bool put(const std::string& from, const std::string& to) {
    for (Way way = Way::ExclusiveRename;; way = Way(int(way) + 1)) {
        if (putBy(way, from, to)) return true;
        if (way == Way::CheckedRename || !lacks(way, errno)) return false;
    }
}

std::vector<Way>& playedAsLacking() {
    static std::vector<Way> ways;
    return ways;
}

} // namespace vantrel::FilePlacement
