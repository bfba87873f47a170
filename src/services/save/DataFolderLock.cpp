#include "services/save/DataFolderLock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

namespace vantrel {

namespace fs = std::filesystem;

namespace {

// The folders whose locks this process holds, by device and inode.
std::vector<std::pair<dev_t, ino_t>>& heldFolders() {
    static std::vector<std::pair<dev_t, ino_t>> folders;
    return folders;
}

} // namespace

DataFolderLock::DataFolderLock(const std::string& folder) {
    if (folder.empty()) return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        refuse(folder, "the folder cannot be made: " + ec.message());
        return;
    }
    const std::string file = (fs::path(folder) / FILE_NAME).string();
    // Opened for writing (nothing is written): on a network file system (NFS) an exclusive flock needs
    // a file open for writing. Where writing is refused (a file only its owner may write, a read-only
    // file system), reading is enough for a local lock, so a folder that takes no new file still
    // locks once the file is there. Never through a link (one could make a file anywhere); something
    // else in its place (a FIFO) does not hold the opening up.
    const auto openAs = [&](int access) {
        const int flags = access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        return seams().open ? seams().open(file, flags) : ::open(file.c_str(), flags, 0644);
    };
    myFd = openAs(O_RDWR);
    if (myFd < 0 && (errno == EACCES || errno == EROFS)) myFd = openAs(O_RDONLY);
    if (myFd < 0) {
        refuse(folder, errno == ELOOP ? file + " is a symbolic link, which is not followed"
                                      : "cannot open " + file + ": " + std::strerror(errno));
        return;
    }
    struct stat opened {};
    if (::fstat(myFd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        refuse(folder, file + " is not a plain file");
        return;
    }
    const int locked = seams().lock ? seams().lock(myFd, LOCK_EX | LOCK_NB) : ::flock(myFd, LOCK_EX | LOCK_NB);
    if (locked != 0) {
        if (errno != EWOULDBLOCK) {
            refuse(folder, std::string("the file system refuses the lock: ") + std::strerror(errno));
            return;
        }
        ::close(myFd);
        myFd = -1;
        myState = State::InUse;
        return;
    }
    struct stat held {};
    if (::stat(folder.c_str(), &held) != 0) {
        refuse(folder, std::strerror(errno));
        return;
    }
    myDevice = held.st_dev;
    myInode = held.st_ino;
    heldFolders().emplace_back(myDevice, myInode);
    myState = State::Held;
}

DataFolderLock::~DataFolderLock() {
    if (myState == State::Held) {
        auto& held = heldFolders();
        if (auto it = std::ranges::find(held, std::pair{myDevice, myInode}); it != held.end()) held.erase(it);
    }
    if (myFd >= 0) ::close(myFd);
}

void DataFolderLock::refuse(const std::string& folder, const std::string& why) {
    if (myFd >= 0) ::close(myFd);
    myFd = -1;
    myState = State::Refused;
    myReason = why;
    platform::log("[Save] the data folder " + folder + " cannot be locked (" + why +
                  "), so another copy of the game could use it at the same time");
}

bool DataFolderLock::heldFor(const std::string& folder) {
    struct stat named {};
    if (folder.empty() || ::stat(folder.c_str(), &named) != 0) return false;
    return std::ranges::find(heldFolders(), std::pair{named.st_dev, named.st_ino}) != heldFolders().end();
}

DataFolderLock::Seams& DataFolderLock::seams() {
    static Seams seams;
    return seams;
}

} // namespace vantrel
